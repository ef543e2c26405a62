#pragma once
// A cloud of small sprites (flies, bats, wisps) fluttering at random around the swarm's centre:
// each flies endless straight legs between random points of a disc in the centre's local x-y
// plane, and can be mirrored toward the way it flies.

#include "engine/core/Component.h"
#include "engine/data/FieldTable.h"

#include <string>

namespace game {

class Swarm : public engine::Component {
public:
    float MaxRadius = 4;
    int Speed = 3;
    int SwarmAmount = 30;
    std::string SwarmPrefab; // one sprite; needs a sprite renderer
    bool FlipSprite = true;
    bool InitiateFromCenter = true;
    bool InitiateWithDelay = true;
    float Delay = 0.1f;
    // Legs are timed by the distance from the centre to their end, not from their start, so
    // sprites speed up and slow down.
    bool VariableSpeed = true;

    static void DeclareFields(engine::FieldTable<Swarm>& table);

    void Start() override;

private:
    engine::Sequence CreateSwarm();
    // False when the sprite cannot be made.
    bool CreateSprite();
    engine::Sequence Fly(engine::Ref<engine::GameObject> sprite);
    engine::Vector3 PointInDisc();
};

} // namespace game
