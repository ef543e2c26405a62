/*
 * Keeps maps from id to object and from id to component, plus a queue of closures that fill in
 * references. Names are collected while a file is built and ResolveAll runs the queue afterwards,
 * so a reference may point to something named further down. The pointers are not owned, so what
 * they name must outlive the lookups.
 */
#include "engine/data/FieldReadContext.h"

#include "engine/core/Component.h"

#include <fmt/format.h>

namespace engine {

void FieldReadContext::NameObject(const std::string& id, GameObject& object, std::string& error) {
    if (id.find('/') != std::string::npos) {
        error = fmt::format("id \"{}\" must not contain '/'", id);
        return;
    }
    // The first holder of an id keeps it. `error` is untouched on success, so callers pass it in
    // empty and test it afterwards.
    if (!objects_.emplace(id, &object).second || components_.contains(id))
        error = fmt::format("id \"{}\" is used twice in this file", id);
}

void FieldReadContext::NameComponent(const std::string& id, Component& component, std::string& error) {
    if (!components_.emplace(id, &component).second || objects_.contains(id))
        error = fmt::format("id \"{}\" is used twice in this file", id);
}

GameObject* FieldReadContext::FindObject(std::string_view reference) const {
    const std::size_t slash = reference.find('/');
    const std::string id(reference.substr(0, slash));
    GameObject* object = nullptr;
    if (auto found = objects_.find(id); found != objects_.end())
        object = found->second;
    else if (auto component = components_.find(id); component != components_.end())
        object = &component->second->gameObject();
    // For "door/hinge/pin" the id is "door" and FindChild gets "hinge/pin". Without a slash, slash
    // + 1 would wrap round to 0.
    if (!object || slash == std::string_view::npos) return object;
    return object->FindChild(reference.substr(slash + 1));
}

Component* FieldReadContext::FindComponent(std::string_view id) const {
    auto found = components_.find(std::string(id));
    return found == components_.end() ? nullptr : found->second;
}

void FieldReadContext::Defer(std::string where, std::function<bool(std::string&)> resolve) {
    deferred_.push_back({std::move(where), std::move(resolve)});
}

bool FieldReadContext::ResolveAll(std::string& error) {
    for (Deferred& deferred : deferred_) {
        std::string problem;
        if (!deferred.resolve(problem)) {
            error = fmt::format("{}: {}", deferred.where, problem);
            return false;
        }
    }
    deferred_.clear();
    return true;
}

} // namespace engine
