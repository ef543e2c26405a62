/*
 * Reduces the direction of a blow to one of four sides of the view and lights that side's edge
 * object for a moment. ShowBlowFrom picks the side with SideOf and starts its Hold sequence, whose
 * handle is kept per side, so edges on different sides light and fade independently.
 */
#include "game/condition/BlowEdges.h"

#include "engine/core/World.h"
#include "engine/render/Camera.h"

#include <cmath>

namespace game {

void BlowEdges::DeclareFields(engine::FieldTable<BlowEdges>& table) {
    table.Field("Front", &BlowEdges::Front)
        .Field("Right", &BlowEdges::Right)
        .Field("Behind", &BlowEdges::Behind)
        .Field("Left", &BlowEdges::Left)
        .Field("holdSeconds", &BlowEdges::holdSeconds);
}

void BlowEdges::Awake() {
    Instance = this;
    for (Side side : {Side::front, Side::right, Side::behind, Side::left})
        if (engine::GameObject* edge = Edge(side)) edge->SetActive(false);
}

BlowEdges::Side BlowEdges::SideOf(const engine::Vector3& forward, const engine::Vector3& toSource) {
    // Right of a view along +z (north) is +x (east): the world is left-handed with y up.
    const float ahead = forward.x * toSource.x + forward.z * toSource.z;
    // Looking along (0, 0, 1) at a source offset by (3, 0, 1), ahead is 1 and across is 3, which
    // gives right.
    const float across = forward.z * toSource.x - forward.x * toSource.z;
    if (std::abs(ahead) >= std::abs(across)) return ahead >= 0 ? Side::front : Side::behind;
    return across > 0 ? Side::right : Side::left;
}

void BlowEdges::ShowBlowFrom(const engine::Vector3& source) {
    const engine::Camera* camera = engine::Camera::Main(world());
    const engine::GameObject* hero = world().FindWithTag("Hero");
    const engine::Transform* view = camera ? &camera->transform() : hero ? &hero->transform() : nullptr;
    if (!view) return;
    const Side side = SideOf(view->Forward(), source - view->Position());
    const auto index = static_cast<std::size_t>(side);
    // Without this the older Hold would darken the edge too early: with blows at 0 and 0.3 seconds
    // and a hold of 0.5, at 0.5 instead of 0.8.
    StopSequence(holds_[index]);
    holds_[index] = StartSequence(Hold(side));
}

bool BlowEdges::Lit(Side side) const {
    const engine::GameObject* edge = Edge(side);
    return edge && edge->ActiveSelf();
}

engine::Sequence BlowEdges::Hold(Side side) {
    if (engine::GameObject* edge = Edge(side)) edge->SetActive(true);
    co_await engine::WaitSeconds(holdSeconds);
    // Looked up afresh, since the edge may have gone during the wait.
    if (engine::GameObject* edge = Edge(side)) edge->SetActive(false);
}

engine::GameObject* BlowEdges::Edge(Side side) const {
    switch (side) {
    case Side::front:
        return Front.Get();
    case Side::right:
        return Right.Get();
    case Side::behind:
        return Behind.Get();
    case Side::left:
        return Left.Get();
    }
    return nullptr;
}

} // namespace game
