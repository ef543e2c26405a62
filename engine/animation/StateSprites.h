#pragma once
// Shows a picture per animation state: after the frame's updates, the sprite renderer on this
// object takes the tile listed for the animator's current state (a chest shows its open lid while
// "Open" or "OpenFast" plays). A state not listed leaves the picture as it is.

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/data/FieldTable.h"

#include <string>
#include <vector>

namespace engine {
class SpriteRenderer;
}

namespace engine {

struct StateSprite {
    std::string state;
    std::string sprite; // tile name
    static void DeclareFields(FieldTable<StateSprite>& table) {
        table.Field("state", &StateSprite::state).Field("sprite", &StateSprite::sprite);
    }
};

class StateSprites final : public Component {
public:
    Ref<Animator> animator;
    std::vector<StateSprite> states;

    static void DeclareFields(FieldTable<StateSprites>& table) {
        table.Field("animator", &StateSprites::animator).Field("states", &StateSprites::states);
    }

    void LateUpdate() override;

private:
    Ref<SpriteRenderer> renderer_; // the object's, found once
};

} // namespace engine
