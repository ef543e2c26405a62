/*
 * Looks up the animator's current state in a list and puts the first match's tile on a sprite
 * renderer.
 */
#include "engine/animation/StateSprites.h"

#include "engine/render/SpriteRenderer.h"

#include <algorithm>

namespace engine {

void StateSprites::LateUpdate() {
    // An empty reference is looked up again each frame, so a renderer added later is still found.
    if (!renderer_) renderer_ = GetComponent<SpriteRenderer>();
    SpriteRenderer* renderer = renderer_.Get();
    if (!animator || !renderer) return;
    const std::string& current = animator->CurrentState();
    const auto shown = std::find_if(states.begin(), states.end(),
                                    [&](const StateSprite& each) { return each.state == current; });
    if (shown != states.end()) renderer->sprite = shown->sprite;
}

} // namespace engine
