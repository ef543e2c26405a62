#pragma once
// The two pyramid devices of the inventory: using one sends the hero to every enabled target
// tagged for the other pyramid (Pyramid1 to the "Pyramid2" marks, Pyramid2 to the "Pyramid1"
// marks) on the level he stands on (anywhere, when he stands on no level). A target whose
// collider is off cannot be reached; with none the hero stays put.

#include "engine/core/Component.h"
#include "engine/data/FieldTable.h"

#include <string_view>
#include <vector>

namespace game {

class PyramidTeleport : public engine::Component {
public:
    float Delay = 0.4f;
    engine::Ref<engine::GameObject> Hero;
    std::vector<engine::Ref<engine::GameObject>> Targets;

    template <class Pyramid> static void DeclareFields(engine::FieldTable<Pyramid>& table) {
        table.Field("Delay", &Pyramid::Delay);
    }

    // Finds the targets of the hero's level; one teleport starts for each whose collider is
    // enabled, so with several the hero ends at the last one found.
    void test();

    void Start() override;

protected:
    explicit PyramidTeleport(std::string_view targetTag) : targetTag_(targetTag) {}

private:
    engine::Sequence Teleport(engine::Ref<engine::GameObject> target);
    std::string_view targetTag_;
};

class Pyramid1 : public PyramidTeleport {
public:
    static inline engine::Ref<Pyramid1> Instance;
    Pyramid1() : PyramidTeleport("Pyramid2") {}
    void Awake() override { Instance = this; }
};

class Pyramid2 : public PyramidTeleport {
public:
    static inline engine::Ref<Pyramid2> Instance;
    Pyramid2() : PyramidTeleport("Pyramid1") {}
    void Awake() override { Instance = this; }
};

} // namespace game
