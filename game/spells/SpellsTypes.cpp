/*
 * Makes the spell components known by name to the type registry, the save records and the UI
 * actions. Only the spell book and the spell slot get a save record, so nothing of a tornado is
 * saved through here.
 */
#include "engine/data/TypeRegistry.h"
#include "engine/ui/UiActions.h"
#include "game/Registration.h"
#include "game/save/SaveRecordTypes.h"
#include "game/spells/HeroAreaSpell.h"
#include "game/spells/HeroCastSpell.h"
#include "game/spells/HeroTornadoSpell.h"
#include "game/spells/MagicSpellBook.h"

namespace game {

void RegisterSpellsTypes(engine::TypeRegistry& registry) {
    registry.Add<MagicSpellBook>("MagicSpellBook");
    registry.Add<HeroCastSpell>("HeroCastSpell");
    registry.Add<HeroAreaSpell>("HeroAreaSpell");
    registry.Add<HeroTornadoSpell>("HeroTornadoSpell");

    SaveRecordTypes& records = SaveRecordTypes::Global();
    // The record's name is the class and its nested struct joined by a plus sign.
    records.AddComponentRecord<MagicSpellBook>("MagicSpellBook+SpellBookData");
    records.AddComponentRecord<HeroCastSpell>("HeroCastSpell+SpellData");

    engine::UiActions::Register<HeroCastSpell>("ChangeActionSprite", &HeroCastSpell::ChangeActionSprite);
    engine::UiActions::Register<HeroCastSpell>("CastSpell", &HeroCastSpell::CastSpell);
}

} // namespace game
