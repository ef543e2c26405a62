#pragma once
// The one object that lives from the first scene to the end: the flags the rest of the game
// reads every frame (input frozen, god mode, no-clip, control scheme, the level the map shows,
// the attack cool-downs), the player's options read from the settings store at every scene
// load, and the three scene changes the menus ask for, each behind a fade to black.

#include "engine/core/Component.h"
#include "engine/core/Holds.h"
#include "engine/data/FieldTable.h"
#include "game/flow/GameDifficulty.h"

#include <filesystem>
#include <string>

namespace game {

class GameManager : public engine::Component {
public:
    static inline engine::Ref<GameManager> Instance;

    int Level = 0;
    bool noClip = false;
    bool godMode = false;
    std::string Version = "1.0";
    std::string cursorArrow;
    bool loadGame = false;
    float delay = 1;
    float Ambient = 0;
    bool bobEnabled = false;
    bool arrowsEnabled = true;
    bool mobile = false;
    bool swapUI = false;
    // Movement feel, from the Controls options ("BufferMoves", "StepSpeed"); both off by default.
    // One press during a step or turn is kept and starts the next move the frame it ends.
    bool bufferMoves = false;
    // Steps and turns take their time (0), half of it (1), or one frame (2).
    int stepSpeed = 0;
    bool softHurtFlash = true; // the red flash of a blow at half strength, so the HUD stays readable
    float coolDownTimerWeaponSlot = 0;
    float coolDownTimerMagicSlot = 0;
    float coolDownTimerSpellSlot = 0;
    // What the game under way is played on; a new game takes what the title screen chose.
    Difficulty difficulty = Difficulty::Normal;
    // The file the next continue reads in place of the save file (a save slot's); empty for it.
    std::filesystem::path loadFile;

    static void DeclareFields(engine::FieldTable<GameManager>& table);

    // The hero takes no movement, attack, spell or click input while any part holds his input:
    // a page, the menu, a trap's jolt, a fall, a story scene, his death. Each holder takes and
    // releases its own hold, so closing a page never frees a hero that a trap or death holds.
    bool freezePlayerInput() const { return inputHolds_.Held(); }
    void HoldInput(const engine::Object& holder, bool held) { inputHolds_.Set(holder, held); }
    bool InputHeldBy(const engine::Object& holder) const { return inputHolds_.HeldBy(holder); }
    // Death's hold outlives the Dungeon: it lasts until a new game, a continue or the main menu.
    void HoldInputUntilNextGame() { inputHolds_.Take(*this); }
    // Without a game manager (a test's small scene) nothing is held.
    static void HoldPlayerInput(const engine::Object& holder, bool held) {
        if (Instance) Instance->HoldInput(holder, held);
    }
    static bool PlayerInputFrozen() { return Instance && Instance->freezePlayerInput(); }

    void NewGame();
    void ContinueGame();
    // Continues from another file of the save's form, as ContinueGame does from the save file.
    void ContinueFrom(const std::filesystem::path& file);
    void MainMenu();
    void OnSceneLoaded(const std::string& scene);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    engine::Sequence ChangeScene(std::string scene);
    bool listening_ = false;
    engine::Holds inputHolds_;
};

} // namespace game
