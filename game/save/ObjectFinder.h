#pragma once
// Hierarchy searches of the save system. Names compare exactly; `root` itself never matches,
// except in GetFirstParentOfType. Name searches compare all direct children before any
// grandchild, and finish each child's subtree before the next child's. Component searches take
// live components only and work for interfaces too (ObjectFinder::GetFirstParentOfType<ISaveable>).

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <string_view>
#include <vector>

namespace game {

class ObjectFinder {
public:
    static engine::GameObject* GetFirstChildWithName(const engine::GameObject& root, std::string_view name);
    static engine::GameObject* GetFirstChildWithNameRecusive(const engine::GameObject& root,
                                                             std::string_view name);
    static std::vector<engine::GameObject*> GetChildWithName(const engine::GameObject& root,
                                                             std::string_view name);
    static std::vector<engine::GameObject*> GetChildWithNameRecursive(const engine::GameObject& root,
                                                                      std::string_view name);

    // The first M of the object (in component order), or null.
    template <class M> static M* FirstOf(const engine::GameObject& object) {
        for (const auto& component : object.Components())
            if (auto* found = dynamic_cast<M*>(component.get()); found && component->IsAlive()) return found;
        return nullptr;
    }
    template <class M> static std::vector<M*> AllOf(const engine::GameObject& object) {
        std::vector<M*> found;
        for (const auto& component : object.Components())
            if (auto* typed = dynamic_cast<M*>(component.get()); typed && component->IsAlive())
                found.push_back(typed);
        return found;
    }

    // Each direct child's M, or else the child layer below that child, in child order.
    template <class M> static std::vector<M*> GetFirstChildLayerOfType(const engine::GameObject& root) {
        std::vector<M*> layer;
        CollectChildLayer(root, layer);
        return layer;
    }
    template <class M> static std::vector<M*> GetDirectChildsOfType(const engine::GameObject& root) {
        std::vector<M*> found;
        for (const auto& child : root.Children())
            if (M* each = FirstOf<M>(*child)) found.push_back(each);
        return found;
    }
    // Every M of the nearest object, from root itself upward, that has any.
    template <class M> static std::vector<M*> GetFirstParentOfType(const engine::GameObject& root) {
        for (const engine::GameObject* object = &root; object; object = object->Parent())
            if (std::vector<M*> found = AllOf<M>(*object); !found.empty()) return found;
        return {};
    }

private:
    template <class M> static void CollectChildLayer(const engine::GameObject& root, std::vector<M*>& layer) {
        for (const auto& child : root.Children()) {
            if (M* found = FirstOf<M>(*child))
                layer.push_back(found);
            else
                CollectChildLayer(*child, layer);
        }
    }
    static void SearchNames(const engine::GameObject& root, std::string_view name, bool firstOnly,
                            bool recurse, std::vector<engine::GameObject*>& found);
};

} // namespace game
