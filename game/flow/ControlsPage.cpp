/*
 * Lets the player give actions new keys and set two movement options. ChooseAction leaves an
 * action's index in waitingFor_, Update takes the next key pressed, and Bind works out the change
 * on a copy of the bindings. Apply then puts the copy into use, saves it and reports it; the two
 * presets go through it as well. While the panel is open, a change of the bindings or of
 * waitingFor_ needs a Refresh to be seen.
 */
#include "game/flow/ControlsPage.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/services/Files.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "game/audio/AudioManager.h"
#include "game/flow/ControlsList.h"
#include "game/flow/GameManager.h"
#include "game/flow/InGameMenu.h"
#include "game/flow/MenuOptions.h"

#include <algorithm>
#include <fmt/format.h>

namespace game {

namespace {

// Indexed by the manager's stepSpeed, so the clamps to 0..2 and the modulo 3 below must change
// along with its length.
constexpr const char* kStepSpeedNames[] = {"Normal", "Fast", "Instant"};

// Goes by the name's prefix; a key with neither prefix counts as a keyboard key.
bool IsPadKey(std::string_view key) {
    return key.starts_with("pad ") || key.starts_with("left stick ");
}

// The keyboard keys of the WASD preset, by action; pad buttons stay the game's own.
const std::pair<const char*, const char*> kWasd[] = {
    {"step forward", "w"}, {"step back", "s"},       {"strafe left", "a"},     {"strafe right", "d"},
    {"turn left", "q"},    {"turn right", "e"},      {"turn around", "x"},     {"dim the light", "["},
    {"restore the light", "]"},
};

// The action's keys with its keyboard key (or pad button, as `key` is) replaced by `key`.
std::vector<std::string> WithKey(const engine::KeyAction& action, const std::string& key) {
    // Replaces just the first key of the same kind: "s", "pad up", "left stick up" given "w"
    // becomes "w", "pad up", "left stick up". With no key of that kind the new one is added at the
    // end.
    std::vector<std::string> keys = action.keys;
    const auto same = std::ranges::find_if(keys, [&](const std::string& each) { return IsPadKey(each) == IsPadKey(key); });
    if (same != keys.end())
        *same = key;
    else
        keys.push_back(key);
    return keys;
}

} // namespace

void ControlsPage::DeclareFields(engine::FieldTable<ControlsPage>& table) {
    table.Field("panel", &ControlsPage::panel)
        .Field("rows", &ControlsPage::rows)
        .Field("status", &ControlsPage::status)
        .Field("bufferLabel", &ControlsPage::bufferLabel)
        .Field("speedLabel", &ControlsPage::speedLabel);
}

void ControlsPage::Awake() {
    Instance = this;
    if (panel) panel->SetActive(false);
    // The flag is shared by those who listen for back: one already set means another has used the
    // press, and setting it claims the press for this page. The first press drops a pending
    // choice, and the next closes the page.
    InGameMenu::backOverMenu.Subscribe(this, [this](bool& closed) {
        if (closed || !Shown()) return;
        closed = true;
        if (waitingFor_) {
            waitingFor_.reset();
            Refresh();
            return;
        }
        Close();
    });
}

// A page without a panel counts as closed, which keeps Update and the back handler idle.
bool ControlsPage::Shown() const {
    return panel && panel->ActiveSelf();
}

void ControlsPage::Open() {
    if (!panel) return;
    panel->SetActive(true);
    // Dropped before Refresh, so the rows open with their keys and not with a prompt.
    waitingFor_.reset();
    if (status) status->text = "Choose an action, then press its new key or pad button";
    Refresh();
    world().System<engine::EventSystem>().SelectFirstIn(*panel);
}

void ControlsPage::Close() {
    if (!panel) return;
    panel->SetActive(false);
    waitingFor_.reset();
}

// Row i stands for action i. Rows beyond the last action are hidden, and actions beyond the last
// row are not drawn.
void ControlsPage::Refresh() {
    const auto& actions = world().System<engine::Input>().Bindings().Actions();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        engine::GameObject* row = rows[i].Get();
        if (!row) continue;
        row->SetActive(i < actions.size());
        if (i >= actions.size()) continue;
        engine::GameObject* label = row->FindChild("Label");
        auto* text = label ? label->GetComponent<engine::Text>() : nullptr;
        if (!text) continue;
        // An empty waitingFor_ equals no index, so without a pending choice each row lists its
        // keys.
        text->text = waitingFor_ == i ? fmt::format("{}: <color=#f2cc73>press a key…</color>",
                                                    ControlsList::KeyText(actions[i].name))
                                      : ControlsList::ActionLine(actions[i]);
    }
    const GameManager* manager = GameManager::Instance.Get();
    if (bufferLabel)
        bufferLabel->text = fmt::format("Buffered moves: {}", manager && manager->bufferMoves ? "On" : "Off");
    // The clamp keeps a number outside the table from reading past it; with no manager the first
    // name is shown.
    if (speedLabel)
        speedLabel->text = fmt::format("Step speed: {}", kStepSpeedNames[manager ? std::clamp(manager->stepSpeed, 0, 2) : 0]);
}

// The index is that of the row and of the action alike. Choosing a second row while one waits
// simply moves the wait to it.
void ControlsPage::ChooseAction(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= world().System<engine::Input>().Bindings().Actions().size())
        return;
    waitingFor_ = static_cast<std::size_t>(index);
    if (status) status->text = "Press the new key or pad button (Escape keeps the old one)";
    Refresh();
}

void ControlsPage::Update() {
    if (!Shown()) return;
    const engine::Input& input = world().System<engine::Input>();
    // The title screen has no menu to pass Escape on; the dungeon's comes through it.
    if (!InGameMenu::Instance && input.GetKeyDown("escape")) {
        if (waitingFor_) {
            waitingFor_.reset();
            Refresh();
        } else {
            Close();
        }
        return;
    }
    if (!waitingFor_) return;
    const std::optional<std::string_view> key = input.PhysicalKeyDown();
    // Escape is not taken as a key here: with a menu present, its back event is what cancels the
    // wait.
    if (!key || *key == "escape") return;
    // The wait is emptied before binding, so the row shows its keys again even when Bind refuses;
    // another try needs a new choice.
    const std::size_t index = *std::exchange(waitingFor_, std::nullopt);
    if (auto bound = Bind(index, std::string(*key)); !bound && status) status->text = bound.error;
    Refresh();
}

// Changes are made to a copy, so a failure at any step leaves the keys in use untouched. A key
// that another action holds is traded: if step forward has "s" and step back "w", giving "w" to
// step forward hands "s" to step back.
engine::Result<void> ControlsPage::Bind(std::size_t index, const std::string& key) {
    engine::Input& input = world().System<engine::Input>();
    engine::KeyBindings bindings = input.Bindings();
    const auto& actions = bindings.Actions();
    if (index >= actions.size()) return engine::Fail(fmt::format("there is no action {}", index));
    // Copied because SetKeys below changes the list that actions refers to, while the old keys are
    // still needed.
    const engine::KeyAction chosen = actions[index];
    const std::string keyText = ControlsList::KeyText(key);
    // Counts as success, but nothing is applied or written.
    if (std::ranges::find(chosen.keys, key) != chosen.keys.end()) {
        if (status) status->text = fmt::format("{} already presses {}", keyText, chosen.name);
        return {};
    }
    const auto given = std::ranges::find_if(chosen.keys, [&](const std::string& each) { return IsPadKey(each) == IsPadKey(key); });
    // The key that WithKey will push out, as both take the first of the same kind. Empty when the
    // action has none of that kind, and then there is nothing to trade.
    const std::optional<std::string> replaced = given != chosen.keys.end() ? std::optional(*given) : std::nullopt;
    std::string said = fmt::format("{} now presses {}", keyText, chosen.name);
    for (std::size_t other = 0; other < actions.size(); ++other) {
        if (other == index) continue;
        const engine::KeyAction& clash = actions[other];
        if (std::ranges::find(clash.keys, key) == clash.keys.end()) continue;
        std::vector<std::string> keys = clash.keys;
        if (replaced) {
            std::ranges::replace(keys, key, *replaced);
            said += fmt::format("; it pressed {}, which takes {} instead", clash.name, ControlsList::KeyText(*replaced));
        } else {
            // With nothing to hand over, the other action just loses the key, unless that would
            // leave it with none; then the whole change is refused.
            std::erase(keys, key);
            if (keys.empty())
                return engine::Fail(fmt::format("{} is the only key of {}: give {} another key first", keyText,
                                                clash.name, clash.name));
            said += fmt::format("; it no longer presses {}", clash.name);
        }
        if (auto set = bindings.SetKeys(other, std::move(keys)); !set) return set;
    }
    if (auto set = bindings.SetKeys(index, WithKey(chosen, key)); !set) return set;
    Apply(bindings, said);
    return {};
}

void ControlsPage::Apply(const engine::KeyBindings& bindings, const std::string& said) {
    engine::Input& input = world().System<engine::Input>();
    // Put into use before saving, so a failed write is logged and the new keys still work for this
    // run.
    input.SetBindings(bindings);
    if (auto saved = bindings.Save(engine::Files::DataFolder()); !saved)
        engine::Log::Errorf("The key bindings were not written: {}", saved.error);
    if (status) status->text = said;
    if (AudioManager::Instance) AudioManager::Instance->PlaySound2D("Sign");
    Refresh();
}

void ControlsPage::DefaultKeys() {
    engine::KeyBindings bindings = world().System<engine::Input>().Bindings();
    const auto& defaults = bindings.Defaults();
    // Relies on the defaults and the bindings listing their actions in the same order.
    for (std::size_t i = 0; i < defaults.size(); ++i)
        (void)bindings.SetKeys(i, defaults[i].keys);
    Apply(bindings, "Every action has the game's own keys again");
}

void ControlsPage::WasdKeys() {
    engine::KeyBindings bindings = world().System<engine::Input>().Bindings();
    const auto& defaults = bindings.Defaults();
    for (std::size_t i = 0; i < defaults.size(); ++i) {
        // Starts from the default keys and not the present ones, so the player's own changes go,
        // pad buttons included. A default of "s", "pad up" for step forward becomes "w", "pad up";
        // an action not in the table gets its defaults back.
        std::vector<std::string> keys = defaults[i].keys;
        for (const auto& [action, key] : kWasd)
            if (defaults[i].name == action) keys = WithKey(defaults[i], key);
        (void)bindings.SetKeys(i, std::move(keys));
    }
    Apply(bindings, "W, S, A and D walk and strafe, Q and E turn, X turns around; [ and ] dim and restore the light");
}

void ControlsPage::ToggleBufferedMoves() {
    if (!GameManager::Instance) return;
    GameManager::Instance->bufferMoves = !GameManager::Instance->bufferMoves;
    menu_options::StoreInt(world(), "BufferMoves", GameManager::Instance->bufferMoves ? 1 : 0);
    Refresh();
}

void ControlsPage::NextStepSpeed() {
    if (!GameManager::Instance) return;
    // A reference, so the step below changes the manager's own value, which is then stored.
    int& speed = GameManager::Instance->stepSpeed;
    // Goes 0, 1, 2 and back to 0. Clamping first brings a stray value into the cycle: 7 counts as
    // 2 and becomes 0.
    speed = (std::clamp(speed, 0, 2) + 1) % 3;
    menu_options::StoreInt(world(), "StepSpeed", speed);
    Refresh();
}

} // namespace game
