/*
 * Ties the flow components to the names used for them as text. The component types go into the
 * registry passed in, the methods that UI controls call go into UiActions, and the save records go
 * into a global table of their own. An action is registered together with its class, so one action
 * name can appear for several classes without meaning the same method.
 */
#include "engine/data/TypeRegistry.h"
#include "engine/ui/UiActions.h"
#include "game/Registration.h"
#include "game/flow/ControlsList.h"
#include "game/flow/ControlsPage.h"
#include "game/flow/DemoEnd.h"
#include "game/flow/EasyFader.h"
#include "game/flow/GameDifficulty.h"
#include "game/flow/GameManager.h"
#include "game/flow/HeroDies.h"
#include "game/flow/HideUI.h"
#include "game/flow/InGameMenu.h"
#include "game/flow/Intro.h"
#include "game/flow/IntroText.h"
#include "game/flow/MainMenu.h"
#include "game/flow/Outro.h"
#include "game/flow/SlideUI.h"
#include "game/flow/Uptime.h"
#include "game/save/SaveRecordTypes.h"

namespace game {

void RegisterFlowTypes(engine::TypeRegistry& registry) {
    // Just the type is added here; the manager's scene-change actions come further down, beside
    // those of the main menu.
    registry.Add<GameManager>("GameManager");
    // The fader has a name here although EasyFader::Request also creates one in code when none
    // exists yet.
    registry.Add<EasyFader>("EasyFader");
    registry.Add<HideUI>("HideUI");
    registry.Add<ControlsList>("ControlsList");
    engine::UiActions::Register<ControlsList>("ShowControls", &ControlsList::ShowControls);
    engine::UiActions::Register<ControlsList>("HideControls", &ControlsList::HideControls);
    registry.Add<ControlsPage>("ControlsPage");
    engine::UiActions::Register<ControlsPage>("Open", &ControlsPage::Open);
    engine::UiActions::Register<ControlsPage>("Close", &ControlsPage::Close);
    // Unlike its neighbours this action takes an argument, the index of the binding to change, so
    // the control that calls it has to supply one.
    engine::UiActions::Register<ControlsPage>("ChooseAction", &ControlsPage::ChooseAction);
    engine::UiActions::Register<ControlsPage>("DefaultKeys", &ControlsPage::DefaultKeys);
    engine::UiActions::Register<ControlsPage>("WasdKeys", &ControlsPage::WasdKeys);
    engine::UiActions::Register<ControlsPage>("ToggleBufferedMoves", &ControlsPage::ToggleBufferedMoves);
    engine::UiActions::Register<ControlsPage>("NextStepSpeed", &ControlsPage::NextStepSpeed);
    registry.Add<SlideUI>("SlideUI");
    engine::UiActions::Register<SlideUI>("OpenMap", &SlideUI::OpenMap);
    engine::UiActions::Register<SlideUI>("OpenInventory", &SlideUI::OpenInventory);
    engine::UiActions::Register<SlideUI>("OpenSpellBook", &SlideUI::OpenSpellBook);
    registry.Add<HeroDies>("HeroDies");
    registry.Add<Uptime>("Uptime");
    SaveRecordTypes::Global().AddComponentRecord<Uptime>("Uptime+UptimeData");
    registry.Add<GameDifficulty>("GameDifficulty");
    // The record name joins the component and its nested data struct with a plus sign. The load
    // error in GameDifficulty.cpp spells out the same name, so a change here has to be made there
    // too.
    SaveRecordTypes::Global().AddComponentRecord<GameDifficulty>("GameDifficulty+DifficultyData");
    // The chooser gets no save record. It changes the game manager's difficulty, and the
    // GameDifficulty component is what copies that value and saves it.
    registry.Add<DifficultyChooser>("DifficultyChooser");
    engine::UiActions::Register<DifficultyChooser>("NextDifficulty", &DifficultyChooser::NextDifficulty);
    registry.Add<Intro>("Intro");
    registry.Add<Outro>("Outro");
    // No action is needed for this one, because walking into its trigger volume starts the
    // sequence.
    registry.Add<DemoEnd>("DemoEnd");
    registry.Add<IntroText1>("IntroText1");
    registry.Add<IntroText2>("IntroText2");
    registry.Add<IntroText3>("IntroText3");
    registry.Add<MainMenu>("MainMenu");
    // ContinueFrom is not among these actions; it needs a file path, and code calls it directly.
    engine::UiActions::Register<GameManager>("NewGame", &GameManager::NewGame);
    engine::UiActions::Register<GameManager>("ContinueGame", &GameManager::ContinueGame);
    // The name "MainMenu" serves three times in this function: as a component type, as this action
    // of the game manager and as an action of InGameMenu. The in-game one releases the clock
    // before it calls the manager's.
    engine::UiActions::Register<GameManager>("MainMenu", &GameManager::MainMenu);
    engine::UiActions::Register<MainMenu>("NewGame", &MainMenu::NewGame);
    engine::UiActions::Register<MainMenu>("Continue", &MainMenu::Continue);
    engine::UiActions::Register<MainMenu>("ShowOptions", &MainMenu::ShowOptions);
    engine::UiActions::Register<MainMenu>("ShowMenu", &MainMenu::ShowMenu);
    engine::UiActions::Register<MainMenu>("ShowCredits", &MainMenu::ShowCredits);
    engine::UiActions::Register<MainMenu>("HideCredits", &MainMenu::HideCredits);
    engine::UiActions::Register<MainMenu>("AmbientSound", &MainMenu::AmbientSound);
    engine::UiActions::Register<MainMenu>("HeadBob", &MainMenu::HeadBob);
    engine::UiActions::Register<MainMenu>("Arrows", &MainMenu::Arrows);
    engine::UiActions::Register<MainMenu>("Touch", &MainMenu::Touch);
    engine::UiActions::Register<MainMenu>("Swap", &MainMenu::Swap);
    registry.Add<InGameMenu>("InGameMenu");
    engine::UiActions::Register<InGameMenu>("ShowMenu", &InGameMenu::ShowMenu);
    engine::UiActions::Register<InGameMenu>("ResumeGame", &InGameMenu::ResumeGame);
    engine::UiActions::Register<InGameMenu>("SaveGame", &InGameMenu::SaveGame);
    // These three form one exchange: LoadGame shows the dialog, and either answer hides it and
    // then toggles the menu through ShowMenu.
    engine::UiActions::Register<InGameMenu>("LoadGame", &InGameMenu::LoadGame);
    engine::UiActions::Register<InGameMenu>("LoadGameYes", &InGameMenu::LoadGameYes);
    engine::UiActions::Register<InGameMenu>("LoadGameNo", &InGameMenu::LoadGameNo);
    engine::UiActions::Register<InGameMenu>("ShowOptions", &InGameMenu::ShowOptions);
    engine::UiActions::Register<InGameMenu>("MainMenu", &InGameMenu::MainMenu);
    // These take the new state as a bool. InGameMenu also attaches its own listeners to its
    // toggles in OnEnable, and that is how the soft flash toggle is heard, which has no action
    // here.
    engine::UiActions::Register<InGameMenu>("AmbientSound", &InGameMenu::AmbientSound);
    engine::UiActions::Register<InGameMenu>("HeadBob", &InGameMenu::HeadBob);
    engine::UiActions::Register<InGameMenu>("Arrows", &InGameMenu::Arrows);
    engine::UiActions::Register<InGameMenu>("Touch", &InGameMenu::Touch);
    engine::UiActions::Register<InGameMenu>("Swap", &InGameMenu::Swap);
}

} // namespace game
