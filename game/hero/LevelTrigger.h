#pragma once
// The doorway of a level: entering it tells the hero where he is (the object's name is the
// level's display name), points the auto-map at the level and sets the level's ambient loop,
// fog, view distance and hero light. It fires again each time the hero comes in. The auto-map
// centres on the trigger's object, so it stands in the middle of its level, its volume moved onto
// the doorway. A save keeps none of this: after a load, the trigger of the level the hero stands
// in (the nearest to him, if the level has several) sets it all again, without the greeting.

#include "engine/core/Component.h"
#include "engine/core/Signal.h"
#include "engine/data/FieldTable.h"
#include "engine/render/Light.h"
#include "game/triggers/CollidableHero.h"

#include <string>

namespace game {

class LevelTrigger : public CollidableHero {
public:
    // Far clipping distances of the main camera: a foggy level is seen only as far as its fog.
    static constexpr float kFoggyFarClip = 18;
    static constexpr float kClearFarClip = 150;
    static constexpr float kMapCameraHeight = 20;
    // The Level of a gallery: no level of the map table, so the map's level buttons never show
    // one and the forest's page shows the forest only.
    static constexpr int kGalleryLevel = -1;

    // The hero came into a level: its display name, after the level and the map camera are set
    // (the auto-map titles its page with it).
    static inline engine::Signal<std::string> levelEntered;

    int Level = 0;
    bool fog = true;
    bool heroLight = true;
    // The hero's light; when the scene names none, the light on the hero found at start-up.
    engine::Ref<engine::Light> lt;
    engine::Ref<engine::GameObject> mapCamera;

    static void DeclareFields(engine::FieldTable<LevelTrigger>& table) {
        table.Field("Level", &LevelTrigger::Level)
            .Field("fog", &LevelTrigger::fog)
            .Field("heroLight", &LevelTrigger::heroLight)
            .Field("lt", &LevelTrigger::lt);
    }

    void Awake() override;
    void Start() override;
    void TriggerEnter(engine::Collider& other) override;

private:
    void FindTargets();
    // Steps 1 to 6 of entering; the hero is told the level's name only when `greet`.
    void EnterLevel(bool greet);
    // Whether this is the trigger whose settings hold where the hero stands now.
    bool HoldsWhereTheHeroStands() const;
};

} // namespace game
