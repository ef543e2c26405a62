#include "game/slots/SlotKeeper.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "game/flow/GameManager.h"
#include "game/hero/GridCrawlerController.h"
#include "game/hero/LevelTrigger.h"
#include "game/messages/HeroText.h"
#include "game/slots/SaveSlots.h"

namespace game {

namespace {

constexpr float kMessageFade = 0.5f;
constexpr SlotId kQuickSlot{SlotId::Kind::Quick, 1};

void TellHero(const std::string& text) {
    if (HeroText::Instance) HeroText::Instance->hero(text, kMessageFade);
}

bool InputFrozen() {
    return GameManager::PlayerInputFrozen();
}

} // namespace

void SlotKeeper::DeclareFields(engine::FieldTable<SlotKeeper>&) {}

void SlotKeeper::Awake() {
    // The first level entered (at the start, or the one a load puts the hero in) is where he is;
    // each other one after it is a level he came into.
    LevelTrigger::levelEntered.Subscribe(this, [this](const std::string& title) {
        if (!levelTitle_.empty() && title != levelTitle_) autosavePending_ = true;
        levelTitle_ = title;
    });
}

void SlotKeeper::Update() {
    const engine::Input& input = world().System<engine::Input>();
    if (!InputFrozen()) {
        if (input.GetKeyDown("f5")) QuickSave();
        if (input.GetKeyDown("f9")) QuickLoad();
    }
    // A level entered in the scene's first frame (a loaded game whose hero was put down in
    // another level before it) waits for that frame's end: until then the walkers have not taken
    // their places, and the save would be refused.
    if (autosavePending_ && world().SceneFramesRun() > 0 && !InputFrozen() &&
        GridCrawlerController::moveState == GridCrawlerController::moveStateIdle) {
        autosavePending_ = false;
        AutoSave();
    }
}

void SlotKeeper::QuickSave() {
    if (auto written = SaveSlots::Write(world(), kQuickSlot); !written) {
        engine::Log::Errorf("The game was not quick-saved: {}", written.error);
        TellHero(SaveSlots::Read(world(), kQuickSlot).state == SlotState::Damaged
                     ? "The quick save cannot be read: save over it from the slot list"
                     : "The game could not be saved");
        return;
    }
    TellHero("Quick saved");
}

void SlotKeeper::QuickLoad() {
    if (auto loading = SaveSlots::Load(world(), kQuickSlot); !loading) {
        engine::Log::Warningf("No quick load: {}", loading.error);
        TellHero(SaveSlots::Read(world(), kQuickSlot).state == SlotState::Empty ? "No quick save yet"
                                                                                 : "The quick save cannot be read");
    }
}

void SlotKeeper::AutoSave() {
    const std::optional<SlotId> slot = SaveSlots::NextAutoSlot(world());
    if (!slot) {
        engine::Log::Warning("No autosave: every autosave slot is damaged, and each is kept as it is");
        return;
    }
    if (auto written = SaveSlots::Write(world(), *slot); !written)
        engine::Log::Errorf("The autosave was not written: {}", written.error);
    else
        engine::Log::Infof("Autosaved to {}", SaveSlots::DisplayName(*slot));
}

} // namespace game
