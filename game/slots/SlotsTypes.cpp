/*
 * Registers the slot components by name, so they can be created from data, and exposes six of the
 * page's methods as UI actions found by their strings.
 */
#include "engine/data/TypeRegistry.h"
#include "engine/ui/UiActions.h"
#include "game/Registration.h"
#include "game/slots/SlotKeeper.h"
#include "game/slots/SlotsPage.h"

namespace game {

void RegisterSlotsTypes(engine::TypeRegistry& registry) {
    registry.Add<SlotKeeper>("SlotKeeper");
    registry.Add<SlotsPage>("SlotsPage");
    engine::UiActions::Register<SlotsPage>("OpenForSave", &SlotsPage::OpenForSave);
    engine::UiActions::Register<SlotsPage>("OpenForLoad", &SlotsPage::OpenForLoad);
    engine::UiActions::Register<SlotsPage>("Close", &SlotsPage::Close);
    // The one action here with an argument, the row's index counted from 0.
    engine::UiActions::Register<SlotsPage>("ChooseSlot", &SlotsPage::ChooseSlot);
    engine::UiActions::Register<SlotsPage>("AnswerYes", &SlotsPage::AnswerYes);
    engine::UiActions::Register<SlotsPage>("AnswerNo", &SlotsPage::AnswerNo);
}

} // namespace game
