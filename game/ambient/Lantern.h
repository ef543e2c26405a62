#pragma once
// A steady light that goes out while the main camera is more than 20 units away.

#include "engine/core/Component.h"
#include "engine/data/FieldTable.h"
#include "engine/render/Light.h"

namespace game {

class Lantern : public engine::Component {
public:
    engine::Ref<engine::Light> lt;
    engine::Ref<engine::GameObject> cam;

    static void DeclareFields(engine::FieldTable<Lantern>& table) { table.Field("lt", &Lantern::lt); }

    void Start() override;
    void Update() override;
};

} // namespace game
