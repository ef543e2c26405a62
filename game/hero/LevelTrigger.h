#pragma once
// The doorway of a level: entering it tells the hero where he is (the object's name is the
// level's display name), points the auto-map at the level and sets the level's look: its ambient
// loop, fog (colour and distances; the view ends where the fog does), ambient light, sky colour
// (the main camera's clear colour) and hero light. The look's defaults are the dungeon's own
// (near-black fog from 4 to 18 units, dim violet light, black sky, the "Spooky" loop, "Forest"
// for a level named Forest), so a level that sets nothing looks as the dungeon always did. It fires again each time the hero comes in. The auto-map
// centres on the trigger's object, so it stands in the middle of its level, its volume moved onto
// the doorway. A save keeps none of this: after a load, the trigger of the level the hero stands
// in (the nearest to him, if the level has several) sets it all again, without the greeting; so
// does the trigger of the level a new game starts in.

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
    engine::Color fogColor{0.02f, 0.02f, 0.03f, 1};
    float fogStart = 4;
    float fogEnd = kFoggyFarClip;
    // The light every surface gets; the ambient light switch's bright colour while in the level.
    engine::Color ambientColor{0.22f, 0.2f, 0.24f, 1};
    // A loop of the ambient library; empty for the dungeon's usual choice.
    std::string ambientLoop;
    engine::Color skyColor{0, 0, 0, 1};
    bool heroLight = true;
    // The hero's light; when the scene names none, the light on the hero found at start-up.
    engine::Ref<engine::Light> lt;
    engine::Ref<engine::GameObject> mapCamera;

    static void DeclareFields(engine::FieldTable<LevelTrigger>& table) {
        table.Field("Level", &LevelTrigger::Level)
            .Field("fog", &LevelTrigger::fog)
            .Field("fogColor", &LevelTrigger::fogColor)
            .Field("fogStart", &LevelTrigger::fogStart)
            .Field("fogEnd", &LevelTrigger::fogEnd)
            .Field("ambientColor", &LevelTrigger::ambientColor)
            .Field("ambientLoop", &LevelTrigger::ambientLoop)
            .Field("skyColor", &LevelTrigger::skyColor)
            .Field("heroLight", &LevelTrigger::heroLight)
            .Field("lt", &LevelTrigger::lt);
    }

    // The hero was put down somewhere at once (the runner's teleport): the level he stands in now
    // is entered as walking in through its doorway enters it, greeting and all, unless its look
    // holds already.
    static void EnterWhereTheHeroStands(engine::World& world);

    void Awake() override;
    void Start() override;
    void TriggerEnter(engine::Collider& other) override;

private:
    // The trigger whose look was set last.
    static inline engine::Ref<LevelTrigger> holding_;

    void FindTargets();
    // The loop to play here: ambientLoop when the library has it, else the usual choice.
    std::string AmbientLoopName() const;
    // Steps 1 to 6 of entering; the hero is told the level's name only when `greet`.
    void EnterLevel(bool greet);
    // Whether this is the trigger whose settings hold where the hero stands now.
    bool HoldsWhereTheHeroStands() const;
    bool HeroInVolume() const;
    bool entered_ = false;
};

} // namespace game
