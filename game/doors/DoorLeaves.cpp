#include "game/doors/DoorLeaves.h"

#include "engine/core/Math.h"

namespace game {

namespace {

// A direction in the world as the leaf's parent sees it, so a door turned to face east opens
// just as one facing north.
engine::Vector3 InParentSpace(const engine::GameObject& leaf, const engine::Vector3& worldDirection) {
    const engine::Transform* parent = leaf.transform().Parent();
    return parent ? glm::inverse(parent->Rotation()) * worldDirection : worldDirection;
}

} // namespace

std::string_view DoorLeaves::DoorStateName() const {
    if (DoorMoving()) return "moving";
    return doorOpen ? "open" : "closed";
}

void DoorLeaves::StartLeaves(const engine::Component& door, LeafLayout layout) {
    DoorAudio = door.GetComponent<engine::AudioSource>();
    leaves_.clear();
    auto add = [this](const engine::Ref<engine::GameObject>& leaf, const engine::Vector3& offset) {
        if (!leaf) return;
        const engine::Vector3 closed = leaf->transform().LocalPosition();
        leaves_.push_back({leaf, closed, closed + offset});
    };
    switch (layout) {
    case LeafLayout::Rising:
        if (doorTransform)
            add(doorTransform,
                distanceToMove * InParentSpace(*doorTransform, doorTransform->transform().Up()));
        break;
    case LeafLayout::SlidingApart:
        // Against the left leaf's own left axis: the left leaf stands turned half round, so it
        // slides away from the right one.
        if (doorTransformLeft)
            add(doorTransformLeft,
                distanceToMove * InParentSpace(*doorTransformLeft, doorTransformLeft->transform().Right()));
        if (doorTransformRight)
            add(doorTransformRight,
                distanceToMove * InParentSpace(*doorTransformRight, doorTransformRight->transform().Right()));
        break;
    case LeafLayout::ApartAlongZ:
        add(doorTransformLeft, {0, 0, -distanceToMove});
        add(doorTransformRight, {0, 0, distanceToMove});
        break;
    }
    if (doorOpen) PlaceLeaves(1);
}

void DoorLeaves::PlaceLeaves(float openFraction) {
    for (const Leaf& each : leaves_)
        if (each.leaf)
            each.leaf->transform().SetLocalPosition(engine::Lerp(each.closed, each.opened, openFraction));
}

void DoorLeaves::SetBlocking(bool blocking) {
    if (DoorCollider) DoorCollider->gameObject().SetActive(blocking);
}

void DoorLeaves::PlayOnDoor(const engine::AudioClipRef& clip) {
    if (DoorAudio && !clip.Empty()) DoorAudio->PlayOneShot(clip);
}

} // namespace game
