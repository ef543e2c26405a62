/*
 * Keeps component types in two maps: one by name, which owns the entries, and one by C++ type,
 * which points into them, so Insert changes both together. A lookup that misses gives null.
 */
#include "engine/data/TypeRegistry.h"

#include <algorithm>

namespace engine {

TypeRegistry& TypeRegistry::Global() {
    static TypeRegistry registry;
    return registry;
}

ComponentType& TypeRegistry::Insert(ComponentType type) {
    if (auto old = byType_.find(type.type); old != byType_.end()) {
        byName_.erase(old->second->name);
        byType_.erase(old);
    }
    if (auto sameName = byName_.find(type.name); sameName != byName_.end()) {
        // The type entry goes first, because its key is read from the ComponentType that erasing
        // the name destroys.
        byType_.erase(sameName->second->type);
        byName_.erase(sameName);
    }
    auto entry = std::make_unique<ComponentType>(std::move(type));
    ComponentType& inserted = *entry;
    byType_[inserted.type] = &inserted;
    byName_[inserted.name] = std::move(entry);
    return inserted;
}

const ComponentType* TypeRegistry::Find(std::string_view name) const {
    auto found = byName_.find(std::string(name));
    return found == byName_.end() ? nullptr : found->second.get();
}

const ComponentType* TypeRegistry::Find(const Component& component) const {
    // typeid sees the runtime class, so an unregistered subclass of a registered type is not
    // found.
    auto found = byType_.find(typeid(component));
    return found == byType_.end() ? nullptr : found->second;
}

std::string TypeRegistry::NameOf(const Component& component) const {
    const ComponentType* type = Find(component);
    return type ? type->name : typeid(component).name();
}

std::vector<std::string> TypeRegistry::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, type] : byName_)
        names.push_back(name);
    // Hash map order is unspecified; sorting makes the list repeatable.
    std::ranges::sort(names);
    return names;
}

} // namespace engine
