/*
 * Carries a request for a new or continued game across a scene change. The menu methods set what
 * the next scene needs and start ChangeScene, which fades to black, waits and loads. OnSceneLoaded
 * then uses up the load request, reads the options afresh and lifts the black cover. This works
 * because the object survives scene changes and keeps listening for them.
 */
#include "game/flow/GameManager.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/services/Device.h"
#include "engine/services/SettingsStore.h"
#include "game/audio/AudioManager.h"
#include "game/flow/EasyFader.h"
#include "game/save/SaveLoadSystem.h"

namespace game {

void GameManager::DeclareFields(engine::FieldTable<GameManager>& table) {
    // freezePlayerInput is read-only since it is worked out from the holds and has no stored value
    // to set.
    table.Field("Level", &GameManager::Level)
        .Field("noClip", &GameManager::noClip)
        .Field("godMode", &GameManager::godMode)
        .Field("Version", &GameManager::Version)
        .Field("cursorArrow", &GameManager::cursorArrow)
        .ReadOnlyField("freezePlayerInput", [](const GameManager& manager) { return manager.freezePlayerInput(); })
        .Field("loadGame", &GameManager::loadGame)
        .Field("delay", &GameManager::delay)
        .Field("Ambient", &GameManager::Ambient)
        .Field("bobEnabled", &GameManager::bobEnabled)
        .Field("arrowsEnabled", &GameManager::arrowsEnabled)
        .Field("mobile", &GameManager::mobile)
        .Field("swapUI", &GameManager::swapUI)
        .Field("softHurtFlash", &GameManager::softHurtFlash)
        .Field("coolDownTimerWeaponSlot", &GameManager::coolDownTimerWeaponSlot)
        .Field("coolDownTimerMagicSlot", &GameManager::coolDownTimerMagicSlot)
        .Field("coolDownTimerSpellSlot", &GameManager::coolDownTimerSpellSlot)
        .Field("difficulty", &GameManager::difficulty);
}

void GameManager::Awake() {
    if (Instance && Instance.Get() != this) {
        world().DestroyImmediate(&gameObject()); // the first one stays
        return;
    }
    Instance = this;
    world().System<engine::Device>().SetScreenNeverSleeps(true);
    gameObject().SetSurvivesSceneChange(true);
}

void GameManager::OnEnable() {
    // Keeps a repeated enable from adding a second listener, which would run OnSceneLoaded twice
    // for one load.
    if (listening_) return;
    listening_ = true;
    world().OnSceneLoaded(this, [this](const std::string& scene) { OnSceneLoaded(scene); });
}

void GameManager::OnDisable() {
    listening_ = false;
    world().RemoveSceneLoadedListeners(this);
}

void GameManager::Start() {
    world().System<engine::Device>().SetCursor(cursorArrow, {0, 0});
    inputHolds_.Clear();
}

void GameManager::NewGame() {
    StartSequence(ChangeScene("Dungeon"));
    // Drops every hold at once, the one death took included, without waiting for the fade.
    inputHolds_.Clear();
}

void GameManager::ContinueGame() {
    // Forgets a file left by an earlier ContinueFrom, so the ordinary save is read.
    loadFile.clear();
    // A save made before difficulties has no record of one: it was played on normal.
    difficulty = Difficulty::Normal;
    // Nothing is read yet; the flag waits for OnSceneLoaded, when the new scene exists.
    loadGame = true;
    StartSequence(ChangeScene("Dungeon"));
    inputHolds_.Clear();
}

void GameManager::ContinueFrom(const std::filesystem::path& file) {
    ContinueGame();
    // Must come after ContinueGame, which clears the path; set before it, the ordinary save would
    // be loaded instead.
    loadFile = file;
}

void GameManager::MainMenu() {
    StartSequence(ChangeScene("MainMenu"));
    inputHolds_.Clear();
}

// The name is taken by value because the sequence goes on after the caller has returned, when a
// reference to the caller's temporary string would be dangling.
engine::Sequence GameManager::ChangeScene(std::string scene) {
    EasyFader::FadeIn(world(), EasyFader::kBlack, delay);
    co_await engine::WaitSeconds(delay);
    world().LoadScene(scene);
}

void GameManager::OnSceneLoaded(const std::string& scene) {
    // The save system restores a continued game here, before any object of the scene starts.
    if (loadGame) loadFile.empty() ? SaveLoadSystem::Load(world()) : SaveLoadSystem::LoadFrom(world(), loadFile);
    // The request counts for one load; left set, the next scene, even the main menu, would restore
    // the save again.
    loadGame = false;
    loadFile.clear();

    engine::SettingsStore& settings = world().System<engine::SettingsStore>();
    Ambient = settings.GetFloat("Ambient", 1);
    if (AudioManager::Instance)
        AudioManager::Instance->SetVolume(Ambient, AudioManager::AudioChannel::Ambient);
    if (scene == "MainMenu" && AudioManager::Instance) AudioManager::Instance->PlayAmbient("MainTheme", 1);
    bobEnabled = settings.GetInt("HeadBob", 0) == 1;
    mobile = settings.GetInt("Touch", 0) == 1;
    // Arrows have no stored setting read here; they are the opposite of touch.
    arrowsEnabled = !mobile;
    swapUI = settings.GetInt("Swap", 0) == 1;
    bufferMoves = settings.GetInt("BufferMoves", 0) == 1;
    // A stored value outside the three speeds is pulled to the nearest: 5 becomes 2 and -1 becomes
    // 0.
    stepSpeed = std::clamp(settings.GetInt("StepSpeed", 0), 0, 2);
    softHurtFlash = settings.GetInt("SoftFlash", 1) == 1;

    EasyFader::FadeIn(world(), EasyFader::kBlack, 0);
    // The fade starts from the cover's present alpha, so after ChangeScene has brought it to about
    // 1, clearing takes about the full two seconds.
    EasyFader::FadeOut(world(), EasyFader::kBlack, 2);
}

} // namespace game
