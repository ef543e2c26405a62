/*
 * Holds the launch and landing shared by shots, as free functions that work on whichever component
 * they are handed.
 */
#include "game/enemies/Shots.h"

#include "engine/core/World.h"

namespace game {

engine::Rigidbody* LaunchShot(engine::Component& shot, float speed) {
    engine::Rigidbody* body = shot.GetComponent<engine::Rigidbody>();
    if (body) body->velocity = shot.transform().Forward() * speed;
    return body;
}

void LandShot(engine::Component& shot, const std::string& impact, double impactLife) {
    engine::World& world = shot.world();
    // The effect is made before the shot is removed because it takes its place and rotation from
    // it.
    if (!impact.empty())
        if (engine::GameObject* effect =
                world.Instantiate(impact, shot.transform().Position(), shot.transform().Rotation()))
            world.Destroy(effect, impactLife);
    world.Destroy(&shot.gameObject());
}

} // namespace game
