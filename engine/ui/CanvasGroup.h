#pragma once
// Settings that an object passes down to everything below it: an alpha that multiplies the
// alpha of every graphic, whether controls below can be used, and whether graphics below stop
// pointer rays (a dragged icon turns that off so the slot under the pointer receives the drop).
// Groups nest by multiplying alphas and and-ing the flags, up to a group that ignores its parents.

#include "engine/core/Component.h"
#include "engine/data/FieldTable.h"

namespace engine {

struct CanvasGroupEffect {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};

class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    static void DeclareFields(FieldTable<CanvasGroup>& table);

    // The combined effect of the enabled groups on the object and above it.
    static CanvasGroupEffect EffectOn(const GameObject& object);
    // `outer` with the enabled groups of this one object applied.
    static CanvasGroupEffect Apply(const CanvasGroupEffect& outer, const GameObject& object);
};

} // namespace engine
