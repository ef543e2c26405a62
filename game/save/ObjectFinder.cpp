/*
 * Searches an object's hierarchy by name through one shared walk, SearchNames, to which the four
 * public searches pass two flags: stop at the first match, and go below the direct children. The
 * walk appends to a vector its caller supplies, and the single-object searches return that
 * vector's front, or null when it stayed empty. Results are plain pointers that give the caller no
 * ownership.
 */
#include "game/save/ObjectFinder.h"

namespace game {

void ObjectFinder::SearchNames(const engine::GameObject& root, std::string_view name, bool firstOnly,
                               bool recurse, std::vector<engine::GameObject*>& found) {
    for (const auto& child : root.Children())
        if (child->Name() == name) {
            found.push_back(child.get());
            if (firstOnly) return;
        }
    if (!recurse) return;
    // Depth-first from here on: in root{A{B{x}}, C{x}} the x below B is found before the one below
    // C.
    for (const auto& child : root.Children()) {
        SearchNames(*child, name, firstOnly, recurse, found);
        // `found` is shared by the whole recursion, so this test ends every level at once; it
        // relies on the search having started with an empty vector.
        if (firstOnly && !found.empty()) return;
    }
}

engine::GameObject* ObjectFinder::GetFirstChildWithName(const engine::GameObject& root,
                                                        std::string_view name) {
    std::vector<engine::GameObject*> found;
    SearchNames(root, name, true, false, found);
    return found.empty() ? nullptr : found.front();
}

engine::GameObject* ObjectFinder::GetFirstChildWithNameRecusive(const engine::GameObject& root,
                                                                std::string_view name) {
    std::vector<engine::GameObject*> found;
    SearchNames(root, name, true, true, found);
    return found.empty() ? nullptr : found.front();
}

std::vector<engine::GameObject*> ObjectFinder::GetChildWithName(const engine::GameObject& root,
                                                                std::string_view name) {
    std::vector<engine::GameObject*> found;
    SearchNames(root, name, false, false, found);
    return found;
}

std::vector<engine::GameObject*> ObjectFinder::GetChildWithNameRecursive(const engine::GameObject& root,
                                                                         std::string_view name) {
    std::vector<engine::GameObject*> found;
    SearchNames(root, name, false, true, found);
    return found;
}

} // namespace game
