#pragma once
// The base of things in the dungeon that react to a click or tap within reach: items lying on
// the floor, signs, fountains and wall torches. Every frame in which the primary button goes down
// it tests the click (see ClickedThisFrame); a hit calls OnClick, which each kind overrides.

#include "engine/core/Component.h"
#include "engine/data/FieldTable.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"

#include <string>

namespace game {

class Clickable : public engine::Component {
public:
    float DistanceToObject = 4; // reach in world units
    engine::Ref<engine::Camera> cam;
    engine::Ref<engine::Collider> TriggerCollider;

    template <class T> static void DeclareClickableFields(engine::FieldTable<T>& table) {
        table.Field("DistanceToObject", &Clickable::DistanceToObject);
    }

    virtual void OnClick() {}

    void Start() override;
    void Update() override;

protected:
    // Switches off the collider and the picture: the thing is gone from the dungeon, though its
    // object (and its record) stays.
    void HideFromWorld();
    // The usual way a found thing goes: its sound, then out of the world.
    void PlayAndHide(const std::string& sound);

private:
    // Pressed this frame, input not frozen, no UI element selected or under the pointer, and the
    // ray through the pointer hits this object's own collider within reach on an object not
    // tagged "UI".
    bool ClickedThisFrame() const;
};

} // namespace game
