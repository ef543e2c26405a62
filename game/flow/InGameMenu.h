#pragma once
// The dungeon's pause menu: resume, save, load (after a yes/no question), the options and the way
// back to the main menu. While the menu, its options or its dialog is open the game is paused
// (the game clock stands still; sounds and play time run on) and the hero takes no input. It refuses to open over an open page (map, inventory, spell book)
// and while the HUD is away (a story scene, free look).
//
// The options are the main menu's five toggles with the same settings keys; here the arrow-pad
// toggle also shows or hides the pad, and the swap toggle trades the HUD's bottom corners between
// the arrow pad and the hero panel. Panels are shown and hidden by moving them 2000 units, and
// each selects its first control as it opens, so the menu can be played from the keyboard.

#include "engine/core/Component.h"
#include "engine/core/Signal.h"
#include "engine/data/FieldTable.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiEvent.h"

#include <array>

namespace engine {
class RectTransform;
}

namespace game {

class InGameMenu : public engine::Component {
public:
    static inline engine::Ref<InGameMenu> Instance;

    engine::Ref<engine::GameObject> Menu;
    engine::Ref<engine::GameObject> Options;
    engine::Ref<engine::GameObject> ArrowsPad;
    engine::Ref<engine::GameObject> Dialog;
    engine::Ref<engine::RectTransform> ArrowsRect;
    engine::Ref<engine::RectTransform> HeroRect;
    engine::Vector2 MenuShowPosition{0, 0};
    engine::Vector2 MenuHidePosition{0, 0};
    engine::Vector2 OptionsShowPosition{0, 0};
    engine::Vector2 OptionsHidePosition{0, 0};
    bool MenuActive = false;
    bool OptionsActive = false;
    engine::Ref<engine::Toggle> AmbientToggle;
    engine::Ref<engine::Toggle> HeadBobToggle;
    engine::Ref<engine::Toggle> ArrowsToggle;
    engine::Ref<engine::Toggle> TouchToggle;
    engine::Ref<engine::Toggle> SwapToggle;
    engine::Ref<engine::Toggle> SoftFlashToggle;

    static void DeclareFields(engine::FieldTable<InGameMenu>& table);

    void ShowMenu();
    void ResumeGame() { ShowMenu(); }
    void SaveGame();
    void LoadGame();
    void LoadGameYes();
    void LoadGameNo();
    void ShowOptions();
    void MainMenu();
    bool DialogShown() const;
    // The menu, its options or its dialog stands in front of the play view.
    bool IsOpen() const { return MenuActive || OptionsActive || DialogShown(); }
    // Escape with no page open: answers No to the dialog, leaves the options, or toggles the menu.
    void Back();
    // A page opened from the menu over it (the save slots) hears Escape first: it closes itself
    // and sets the flag, and the menu stays as it is.
    static inline engine::Signal<bool&> backOverMenu;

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

    static void bottomLeft(engine::RectTransform& rect);
    static void bottomRight(engine::RectTransform& rect);

    void Awake() override { Instance = this; }
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    engine::Sequence SaveSequence();
    engine::Sequence LoadSequence();
    void Select(const engine::Ref<engine::GameObject>& panel);
    // The hero's input and the game clock are held exactly while the menu, its options or its
    // dialog is open.
    void HoldWhileOpen();

    std::array<std::pair<engine::Ref<engine::Toggle>, engine::UiListenerId>, 6> listeners_{};
};

} // namespace game
