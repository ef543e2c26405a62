/*
 * Folds group settings from the outermost object inward: EffectOn gathers the parent chain and
 * passes a neutral effect through Apply for each object.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"

#include <vector>

namespace engine {

void CanvasGroup::DeclareFields(FieldTable<CanvasGroup>& table) {
    table.Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

CanvasGroupEffect CanvasGroup::Apply(const CanvasGroupEffect& outer, const GameObject& object) {
    CanvasGroupEffect effect = outer;
    for (const CanvasGroup* group : object.GetComponents<CanvasGroup>()) {
        if (!group->Enabled()) continue;
        // Resets before this group's own values are applied, also dropping earlier groups on the
        // same object: under an outer alpha of 0.5, an ignoring group at 0.8 gives 0.8, not 0.4.
        if (group->ignoreParentGroups) effect = {};
        effect.alpha *= Clamp01(group->alpha);
        effect.interactable = effect.interactable && group->interactable;
        effect.blocksRaycasts = effect.blocksRaycasts && group->blocksRaycasts;
    }
    return effect;
}

CanvasGroupEffect CanvasGroup::EffectOn(const GameObject& object) {
    std::vector<const GameObject*> chain;
    for (const GameObject* each = &object; each; each = each->Parent())
        chain.push_back(each);
    CanvasGroupEffect effect;
    // Runs in reverse, root first, since a group that ignores its parents must discard only what
    // lies above it.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        effect = Apply(effect, **it);
    return effect;
}

} // namespace engine
