#pragma once
// The Controls page of the options: every action with its keys, each a button; choosing one waits
// for the next key or pad button, which then presses that action. A key another action had moves
// over, and that action takes the key it replaced (the page says so); a key that is another
// action's only one, with nothing to give back, is refused. Two presets set every key at once: the
// game's own, and WASD to walk and strafe with Q and E to turn (the light keys move to [ and ]).
// The movement feel is chosen here too: buffered moves on or off, and the step speed. Every
// change is stored at once (bindings.json, the settings store); Escape or Back leaves the page,
// and Escape while waiting for a key leaves the action as it was.

#include "engine/core/Component.h"
#include "engine/data/FieldTable.h"
#include "engine/input/KeyBindings.h"
#include "engine/ui/Text.h"

#include <optional>
#include <string>
#include <vector>

namespace game {

class ControlsPage : public engine::Component {
public:
    static inline engine::Ref<ControlsPage> Instance;

    engine::Ref<engine::GameObject> panel;
    // One button a binding, in the bindings' order, each with a "Label" Text below it.
    std::vector<engine::Ref<engine::GameObject>> rows;
    engine::Ref<engine::Text> status;
    engine::Ref<engine::Text> bufferLabel;
    engine::Ref<engine::Text> speedLabel;

    static void DeclareFields(engine::FieldTable<ControlsPage>& table);

    void Open();
    void Close();
    bool Shown() const;
    // Waits for the key that is to press the action at `index`.
    void ChooseAction(int index);
    bool Waiting() const { return waitingFor_.has_value(); }
    // Binds `key` to the action at `index`, resolving a clash as the header says.
    engine::Result<void> Bind(std::size_t index, const std::string& key);
    void DefaultKeys();
    void WasdKeys();
    void ToggleBufferedMoves();
    void NextStepSpeed();

    void Awake() override;
    void Update() override;

private:
    void Apply(const engine::KeyBindings& bindings, const std::string& said);
    void Refresh();

    std::optional<std::size_t> waitingFor_;
};

} // namespace game
