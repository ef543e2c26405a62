/*
 * Registers the story components by name and gives those with saved state a record type. WizText
 * gets none, so a line on show is not saved through here.
 */
#include "engine/data/TypeRegistry.h"
#include "game/Registration.h"
#include "game/save/SaveRecordTypes.h"
#include "game/story/Cat.h"
#include "game/story/StoryTriggers.h"
#include "game/story/WizText.h"
#include "game/story/Wizard.h"

namespace game {

void RegisterStoryTypes(engine::TypeRegistry& registry) {
    registry.Add<WizText>("WizText");
    registry.Add<Wizard>("Wizard");
    registry.Add<WizardEnd>("WizardEnd");
    registry.Add<WizardEndTrigger>("WizardEndTrigger");
    registry.Add<TextTrigger>("TextTrigger");
    registry.Add<Cat>("Cat");
    registry.Add<CatTrigger>("CatTrigger");

    SaveRecordTypes& records = SaveRecordTypes::Global();
    // Wizard and WizardEnd both call their record WizData; the class name before the plus sign
    // keeps the two apart.
    records.AddComponentRecord<Wizard>("Wizard+WizData");
    records.AddComponentRecord<WizardEnd>("WizardEnd+WizData");
    records.AddComponentRecord<WizardEndTrigger>("WizardEndTrigger+TriggerData");
    records.AddComponentRecord<TextTrigger>("TextTrigger+TriggerData");
    records.AddComponentRecord<Cat>("Cat+CatData");
    records.AddComponentRecord<CatTrigger>("CatTrigger+TriggerData");
}

} // namespace game
