#pragma once
// The title screen of the MainMenu scene: New game, Continue, Options and Credits. New game and
// Continue each act once, fade the theme out and hand over to the game manager's scene change.
// The options panel holds the five toggles of the in-game options with the same settings keys;
// the arrow-pad and touch toggles are a pair of which exactly one is on.
//
// Panels are shown and hidden by moving them 2000 units; the credits by enabling them. Each one
// selects its first control as it opens (New game when the scene starts), and going back selects
// again what was selected before, so the menu can be played from the keyboard.

#include "engine/core/Component.h"
#include "engine/data/FieldTable.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiEvent.h"

#include <array>

namespace game {

class MainMenu : public engine::Component {
public:
    engine::Ref<engine::GameObject> Menu;
    engine::Ref<engine::GameObject> Options;
    engine::Ref<engine::GameObject> Credits;
    engine::Vector2 MenuShowPosition{0, 0};
    engine::Vector2 MenuHidePosition{0, 0};
    engine::Vector2 OptionsShowPosition{0, 0};
    engine::Vector2 OptionsHidePosition{0, 0};
    engine::Ref<engine::Toggle> AmbientToggle;
    engine::Ref<engine::Toggle> HeadBobToggle;
    engine::Ref<engine::Toggle> ArrowsToggle;
    engine::Ref<engine::Toggle> TouchToggle;
    engine::Ref<engine::Toggle> SwapToggle;
    engine::Ref<engine::Toggle> SoftFlashToggle;
    bool NewGamePressed = false;
    bool ContinuePressed = false;

    static void DeclareFields(engine::FieldTable<MainMenu>& table);

    void NewGame();
    void Continue();
    void ShowOptions();
    void ShowMenu();
    void ShowCredits();
    void HideCredits();

    void AmbientSound(bool value);
    void HeadBob(bool value);
    void Arrows(bool value);
    void Touch(bool value);
    void Swap(bool value);
    void SoftFlash(bool value);
    void OnToggleAmbient(bool value) { AmbientSound(value); }
    void OnToggleHeadBob(bool value) { HeadBob(value); }
    void OnToggleArrows(bool value) { Arrows(value); }
    void OnToggleTouch(bool value) { Touch(value); }
    void OnToggleSwap(bool value) { Swap(value); }
    void OnToggleSoftFlash(bool value) { SoftFlash(value); }

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    void Select(const engine::Ref<engine::GameObject>& panel);
    void SelectAgain(engine::Ref<engine::GameObject>& remembered);

    std::array<std::pair<engine::Ref<engine::Toggle>, engine::UiListenerId>, 6> listeners_{};
    engine::Ref<engine::GameObject> selectedBeforeOptions_;
    engine::Ref<engine::GameObject> selectedBeforeCredits_;
};

} // namespace game
