#pragma once
// The component types that data files may name, each with its field table. Every game folder
// has one registration function that adds its types here; there is no static-initialisation
// magic, so what is registered is what those functions say.

#include "engine/data/FieldTable.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>

namespace engine {

struct ComponentType {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> create;
    FieldList fields;
    // The address the field table works on (the declared type inside the component).
    std::function<void*(Component&)> fieldOwner;
    // The live singleton of the type, for types that keep a static Instance.
    std::function<Component*()> instance;
};

template <class T>
concept HasInstanceRef = requires {
    T::Instance.Get();
};

class TypeRegistry {
public:
    static TypeRegistry& Global();

    // Adds T under `name`; adding the same type again replaces its entry.
    template <class T> ComponentType& Add(std::string name);

    const ComponentType* Find(std::string_view name) const;
    const ComponentType* Find(const Component& component) const;
    std::string NameOf(const Component& component) const;
    std::vector<std::string> Names() const;

private:
    ComponentType& Insert(ComponentType type);
    std::unordered_map<std::string, std::unique_ptr<ComponentType>> byName_;
    std::unordered_map<std::type_index, ComponentType*> byType_;
};

template <class T> ComponentType& TypeRegistry::Add(std::string name) {
    static_assert(std::is_base_of_v<Component, T>);
    ComponentType type;
    type.name = std::move(name);
    type.type = typeid(T);
    type.create = [] { return std::make_unique<T>(); };
    type.fieldOwner = [](Component& component) -> void* { return static_cast<T*>(&component); };
    if constexpr (requires(FieldTable<T> & table) { T::DeclareFields(table); }) {
        FieldTable<T> table(type.fields);
        T::DeclareFields(table);
    }
    if constexpr (HasInstanceRef<T>)
        type.instance = [] { return static_cast<Component*>(T::Instance.Get()); };
    return Insert(std::move(type));
}

} // namespace engine
