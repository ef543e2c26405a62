#include "game/GameCommands.h"

#include "engine/audio/Audio.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/World.h"
#include "engine/data/ValueText.h"
#include "engine/runner/ScriptRunner.h"
#include "game/automap/Map.h"
#include "game/automap/MapNote.h"
#include "game/automap/MapNotes.h"
#include "game/condition/HealthSystem.h"
#include "game/condition/XPSystem.h"
#include "game/doors/DoorLeaves.h"
#include "game/enemies/EnemyAI.h"
#include "game/flow/GameDifficulty.h"
#include "game/flow/GameManager.h"
#include "game/flow/InGameMenu.h"
#include "game/flow/SlideUI.h"
#include "game/hero/GridCrawlerController.h"
#include "game/inventory/InventoryItem.h"
#include "game/inventory/InventoryLogText.h"
#include "game/inventory/InventoryManager.h"
#include "game/inventory/InventorySlot.h"
#include "game/inventory/Note.h"
#include "game/level/LevelBuilder.h"
#include "game/level/LevelCells.h"
#include "game/messages/HeroText.h"
#include "game/save/SaveLoadSystem.h"
#include "game/save/SaveableEntity.h"
#include "game/slots/SaveSlots.h"
#include "game/spells/HeroCastSpell.h"
#include "game/spells/MagicSpellBook.h"
#include "game/spells/SpellTable.h"
#include "game/traps/TrapStatus.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <memory>

namespace game {

namespace {

// ---- the hero's condition in `state` --------------------------------------------------------------

void AddConditionLines(std::vector<std::string>& lines) {
    // Without a health system one line stands in for three, so a script should find lines by their
    // label and not by their position.
    if (const HealthSystem* health = HealthSystem::Instance.Get()) {
        lines.push_back(fmt::format("hit points = {}/{}", engine::ToText(health->hitPoint),
                                    engine::ToText(health->maxHitPoint)));
        lines.push_back(fmt::format("mana = {}/{}", engine::ToText(health->manaPoint),
                                    engine::ToText(health->maxManaPoint)));
        lines.push_back(fmt::format("totals = luck {}, strength {}, moves {}, kills {}, secrets {}",
                                    health->luckTotal, health->strengthTotal, health->movesTotal,
                                    health->killsTotal, health->secretsTotal));
    } else {
        lines.push_back("health = none");
    }
    if (const XPSystem* experience = XPSystem::Instance.Get())
        lines.push_back(fmt::format("experience = {}, level = {}", experience->TotalExp, experience->Level));
    else
        lines.push_back("experience = none");
}

// ---- the inventory in `state`, picking up and using -------------------------------------------------

// Each full slot as SLOT:ID in index order, a stack with its amount after an x (6:7x2).
void AddInventoryLines(std::vector<std::string>& lines) {
    InventoryManager* inventory = InventoryManager::Instance.Get();
    // Returning here also leaves out the damage, armor, max mana and log lines, which are written
    // further down.
    if (!inventory) {
        lines.push_back("inventory = none");
        return;
    }
    std::string held = "inventory =";
    for (std::size_t i = 0; i < inventory->inventorySlots.size(); ++i) {
        const InventorySlot* slot = inventory->inventorySlots[i].Get();
        // A skipped slot still uses up its index: with only slots 0 and 3 full, the entries begin
        // with 0: and 3:.
        if (!slot || !slot->isFull || !slot->currentItem) continue;
        const int itemID = slot->currentItem->itemID;
        held += fmt::format(" {}:{}", i, itemID);
        // A null counter means no amount is printed; a counter that stands at zero would still
        // print x0.
        if (const int* counter = inventory->Counter(itemID)) held += fmt::format("x{}", *counter);
    }
    lines.push_back(held);
    lines.push_back(fmt::format("damage = {}", inventory->weaponDamage));
    if (const HealthSystem* health = HealthSystem::Instance.Get()) {
        lines.push_back(fmt::format("armor = {}", health->armorTotal));
        lines.push_back(fmt::format("max mana = {}", engine::ToText(health->maxManaPoint)));
    }
    // Either the singleton or its text may be missing; the log line is then written with an empty
    // string, so it is present whenever there is an inventory.
    const engine::Text* log =
        InventoryLogText::Instance ? InventoryLogText::Instance->popupText.Get() : nullptr;
    lines.push_back(fmt::format("log = {}", engine::ToText(log ? log->text : std::string())));
}

// Reads a whole number, leaving value untouched on failure. 7 passes and 2.5 does not, as its
// truncation differs. The 1e9 limit keeps the cast within int, whose 32-bit maximum is about
// 2.1e9, and also refuses infinity; NaN fails the comparison with its own truncation.
bool ParseWhole(const std::string& text, int& value) {
    double number = 0;
    if (!engine::ScriptRunner::ParseNumber(text, number) || std::trunc(number) != number ||
        std::abs(number) > 1e9)
        return false;
    value = static_cast<int>(number);
    return true;
}

// `doors = ID:state ...`: every door within three cells of the hero, by save ID.
std::string DoorsLine(const engine::World& world) {
    constexpr float kReach = 3 * kCellSize;
    std::vector<std::string> doors;
    const GridCrawlerController* hero = GridCrawlerController::Instance.Get();
    if (hero)
        for (const auto& [component, door] : world.FindObjectsOfInterface<DoorLeaves>()) {
            const engine::Vector3 apart = component->transform().Position() - hero->transform().Position();
            if (std::hypot(apart.x, apart.z) > kReach) continue;
            const SaveableEntity* entity = component->GetComponent<SaveableEntity>();
            const std::string& id = entity ? entity->m_ID : component->gameObject().Name();
            doors.push_back(fmt::format("{}:{}", id, door->DoorStateName()));
        }
    std::sort(doors.begin(), doors.end());
    return doors.empty() ? "doors =" : fmt::format("doors = {}", fmt::join(doors, " "));
}

// Both commands look the inventory up when they run, not when they are registered, so they can be
// added before an inventory exists.
void AddInventoryCommands(engine::ScriptRunner& runner) {
    runner.AddCommand("pickup", "pickup ITEMID", [](const auto& arguments, std::string& reply) {
        int itemID = 0;
        // The comma sets reply first and then makes false the returned value; the other handlers
        // refuse in the same way. The size test must stay in front, as it guards arguments[0].
        if (arguments.size() != 1 || !ParseWhole(arguments[0], itemID))
            return reply = "usage: pickup ITEMID", false;
        InventoryManager* inventory = InventoryManager::Instance.Get();
        if (!inventory) return reply = "there is no inventory to pick up into", false;
        // The command counts as done whatever PickupItem returns, so a script has to read the
        // reply to learn the outcome.
        reply = fmt::format("pickup = {}", inventory->PickupItem(itemID));
        return true;
    });
    // As a click on the slot's icon does.
    runner.AddCommand("use", "use SLOT", [](const auto& arguments, std::string& reply) {
        int index = 0;
        if (arguments.size() != 1 || !ParseWhole(arguments[0], index))
            return reply = "usage: use SLOT", false;
        InventoryManager* inventory = InventoryManager::Instance.Get();
        if (!inventory) return reply = "there is no inventory", false;
        const engine::Result<InventorySlot*> found = inventory->SlotAt(index);
        if (!found) return reply = found.error, false;
        // The first star opens the Result and the second follows the slot pointer inside it, which
        // is why the error check has to come before.
        InventorySlot& slot = **found;
        if (!slot.isFull || !slot.currentItem)
            return reply = fmt::format("inventory slot {} is empty", index), false;
        slot.currentItem->Use();
        return true;
    });
}

// ---- the enemies in `state` --------------------------------------------------------------------------

// Each awake enemy as ID@X,Z:HEALTH, by the cell it stands on or is stepping to, `:chasing` after
// it while it chases.
std::string EnemiesLine(const engine::World& world) {
    std::string line = "enemies =";
    for (const EnemyAI* enemy : world.FindObjectsOfType<EnemyAI>()) {
        if (!enemy->enemyAwake || enemy->enemyDead) continue;
        const SaveableEntity* entity = enemy->GetComponent<SaveableEntity>();
        const std::string& id =
            entity && !entity->GetID().empty() ? entity->GetID() : enemy->gameObject().Name();
        line += fmt::format(" {}@{},{}:{}", id, engine::ToText(enemy->newEnemyPos.x),
                            engine::ToText(enemy->newEnemyPos.z), enemy->currentHealth);
        if (enemy->enemyChase) line += ":chasing";
    }
    return line;
}

// ---- saving and continuing ------------------------------------------------------------------------

std::string SlotUsage(const std::string& given) {
    return fmt::format("there is no save slot \"{}\" (1 to {}, auto1 to auto{}, quick)", given,
                       SaveSlots::kNamedSlots, SaveSlots::kAutoSlots);
}

void AddSaveCommands(engine::ScriptRunner& runner, engine::World& world) {
    // With a slot: into that save slot, a damaged one refused.
    runner.AddCommand("save", "save [SLOT]", [&world](const auto& arguments, std::string& reply) {
        if (arguments.size() > 1) return reply = "usage: save [SLOT]", false;
        if (arguments.empty()) {
            // The script goes on once the save is on the disk, so what it does next (a crash
            // test's kill) comes after a save the game has acknowledged.
            if (!SaveLoadSystem::SaveNew(world) || !SaveLoadSystem::WaitForSaves(world))
                return reply = "the game was not saved (the log says why)", false;
            return true;
        }
        const std::optional<SlotId> slot = SaveSlots::ParseSlot(arguments[0]);
        if (!slot) return reply = SlotUsage(arguments[0]), false;
        if (auto written = SaveSlots::Write(world, *slot); !written) return reply = written.error, false;
        return true;
    });
    // Continues as the menus do: a fade, then the Dungeon reloads and the save is applied; the
    // script's next frames carry it out (GameManager::delay seconds and one frame). With a slot,
    // from that slot; an empty or damaged one is refused and nothing changes.
    runner.AddCommand("load", "load [SLOT]", [&world](const auto& arguments, std::string& reply) {
        if (arguments.size() > 1) return reply = "usage: load [SLOT]", false;
        if (!GameManager::Instance) return reply = "there is no game manager to continue the game", false;
        if (arguments.empty()) {
            GameManager::Instance->ContinueGame();
            return true;
        }
        const std::optional<SlotId> slot = SaveSlots::ParseSlot(arguments[0]);
        if (!slot) return reply = SlotUsage(arguments[0]), false;
        if (auto loading = SaveSlots::Load(world, *slot); !loading) return reply = loading.error, false;
        return true;
    });
    runner.AddCommand("slots", "slots", [&world](const auto& arguments, std::string& reply) {
        if (!arguments.empty()) return reply = "usage: slots", false;
        std::vector<std::string> lines;
        for (const SlotListing& listing : SaveSlots::ReadAll(world))
            lines.push_back(SaveSlots::ListingLine(listing));
        reply = fmt::format("{}", fmt::join(lines, "\n"));
        return true;
    });
    runner.AddCommand("savefile", "savefile", [&world](const auto& arguments, std::string& reply) {
        if (!arguments.empty()) return reply = "usage: savefile", false;
        reply = SaveLoadSystem::fullSavePath(world).string();
        return true;
    });
}

// ---- placing the hero ----------------------------------------------------------------------------

// The hero moves only along the grid's four directions, so only quarter turns are headings.
bool ParseHeading(const std::string& text, float& heading) {
    double degrees = 0;
    // The remainder of infinity or NaN is NaN, which differs from 0, so those are refused along
    // with headings such as 45.
    if (!engine::ScriptRunner::ParseNumber(text, degrees) || std::fmod(degrees, 90) != 0) return false;
    // Brings the heading into 0 up to but not including 360. The inner remainder keeps the sign,
    // so 360 is added before the second one: -90 gives -90, then 270, then 270; 450 gives 90, then
    // 450, then 90.
    heading = static_cast<float>(std::fmod(std::fmod(degrees, 360) + 360, 360));
    return true;
}

// `mapnote X Z ICON TEXT`: a note on the map at the open cell nearest the world point, as a
// click on the map page puts one; `remove` for ICON takes the note there away.
void AddMapNoteCommand(engine::ScriptRunner& runner, engine::World& world) {
    runner.AddCommand(
        "mapnote", "mapnote X Z ICON [TEXT]", [&world](const auto& arguments, std::string& reply) {
            double x = 0;
            double z = 0;
            if (arguments.size() < 3 || !engine::ScriptRunner::ParseNumber(arguments[0], x) ||
                !engine::ScriptRunner::ParseNumber(arguments[1], z))
                return reply = "usage: mapnote X Z ICON [TEXT]", false;
            const engine::Vector3 point{static_cast<float>(x), 0, static_cast<float>(z)};
            if (arguments[2] == "remove") {
                if (auto removed = MapNotes::Remove(world, point); !removed)
                    return reply = removed.error, false;
                return true;
            }
            const std::optional<NoteIcon> icon = MapNote::ParseIcon(arguments[2]);
            if (!icon)
                return reply = fmt::format(
                           "\"{}\" is not a note icon (danger, key, locked, secret, chest, stairs, "
                           "question, star, or remove)",
                           arguments[2]),
                       false;
            std::vector<std::string> words(arguments.begin() + 3, arguments.end());
            if (auto placed = MapNotes::Place(world, point, *icon, fmt::format("{}", fmt::join(words, " ")));
                !placed)
                return reply = placed.error, false;
            return true;
        });
}

// Checks run from the text to the world: number of arguments, coordinates, heading, hero, cell.
// The hero is moved last, so a refused teleport leaves it where it was.
void AddTeleportCommand(engine::ScriptRunner& runner, engine::World& world) {
    runner.AddCommand(
        "teleport", "teleport X Z [HEADING]", [&world](const auto& arguments, std::string& reply) {
            double x = 0;
            double z = 0;
            float heading = 0;
            // The count is tested first because the parses after it read arguments[0] and
            // arguments[1].
            if (arguments.size() < 2 || arguments.size() > 3 ||
                !engine::ScriptRunner::ParseNumber(arguments[0], x) ||
                !engine::ScriptRunner::ParseNumber(arguments[1], z))
                return reply = "usage: teleport X Z [HEADING]", false;
            if (arguments.size() == 3 && !ParseHeading(arguments[2], heading))
                return reply = fmt::format("heading {} is not a multiple of 90 degrees (0 north, 90 east)",
                                           arguments[2]),
                       false;
            GridCrawlerController* hero = GridCrawlerController::Instance.Get();
            if (!hero) return reply = "there is no hero to teleport", false;
            // The search point lies at height 0, and its error text becomes the reply. The hero is
            // sent to the centre of the cell found, not to the typed X and Z.
            const engine::Result<LevelCells::Cell> cell =
                FindOpenCell(world, {static_cast<float>(x), 0, static_cast<float>(z)});
            if (!cell) return reply = cell.error, false;
            // heading still holds 0 when no third argument was given, and 0 means north; passing
            // nullopt keeps "not given" apart from "face north".
            hero->TeleportTo(cell->centre,
                             arguments.size() == 3 ? std::optional<float>(heading) : std::nullopt);
            return true;
        });
}

// The panel in front of the play view, the innermost first (the dialog stands over the menu).
std::string OpenPanel() {
    if (const InGameMenu* menu = InGameMenu::Instance.Get()) {
        if (menu->DialogShown()) return "dialog";
        if (menu->OptionsActive) return "options";
        if (menu->MenuActive) return "menu";
    }
    // A note is read from the bag and stands in front of it.
    if (Note::Instance && Note::Instance->NoteShown) return "note";
    if (const SlideUI* pages = SlideUI::Instance.Get()) {
        if (pages->InventoryActive) return "inventory";
        if (pages->MapActive) return "map";
        if (pages->SpellBookActive) return "spellbook";
    }
    return "none";
}

// ---- the spell book and the timed effects in `state` -------------------------------------------------

// The spells owned by number, the chosen one, and each running effect as Name:SECONDS left.
void AddSpellLines(std::vector<std::string>& lines) {
    if (const MagicSpellBook* book = MagicSpellBook::Instance.Get()) {
        std::string owned = "spells =";
        for (const SpellRow& row : kSpells)
            if (book->Owns(row.number)) owned += fmt::format(" {}", row.number);
        lines.push_back(owned);
    } else {
        lines.push_back("spells = none");
    }
    const HeroCastSpell* cast = HeroCastSpell::Instance.Get();
    if (!cast) {
        lines.push_back("chosen spell = none");
        lines.push_back("effects = none");
        return;
    }
    lines.push_back(fmt::format("chosen spell = {}", cast->Spell));
    std::string running = "effects =";
    using Effect = HeroCastSpell::Effect;
    for (Effect effect :
         {Effect::Haste, Effect::Rage, Effect::Imortal, Effect::Invisible, Effect::MagicFootPrint})
        if (cast->IsActive(effect))
            running += fmt::format(" {}:{}", HeroCastSpell::EffectName(effect), cast->Counter(effect));
    lines.push_back(running);
}

// ---- the traps near the hero in `state` -----------------------------------------------------------

constexpr int kTrapCellsShown = 3;

// Each trap within three cells of the hero as ID:state, sorted by ID.
void AddTrapLines(std::vector<std::string>& lines, const engine::World& world) {
    std::vector<std::string> traps;
    if (const GridCrawlerController* hero = GridCrawlerController::Instance.Get())
        for (const TrapReport& trap : TrapsNear(world, hero->transform().Position(), kTrapCellsShown))
            traps.push_back(fmt::format("{}:{}", trap.id, TrapStateName(trap.state)));
    lines.push_back(traps.empty() ? "traps =" : fmt::format("traps = {}", fmt::join(traps, " ")));
}

} // namespace

void AddGameCommands(engine::ScriptRunner& runner, engine::World& world) {
    // `state`: the scene, where the hero is and what the player was just told and heard, the level the
    // map shows, the map tiles placed and the enemies awake. Sounds are those started since the previous
    // `state` (headless runs record what they play).
    auto soundsSeen = std::make_shared<std::size_t>(0);
    runner.AddCommand("state", "state", [&world, soundsSeen](const auto& arguments, std::string& reply) {
        if (!arguments.empty()) return reply = "usage: state", false;
        std::vector<std::string> lines;
        lines.push_back(fmt::format("scene = {}", world.ActiveSceneName()));
        lines.push_back(fmt::format("moveState = {}", GridCrawlerController::moveState));
        lines.push_back(fmt::format("open = {}", OpenPanel()));
        lines.push_back(fmt::format("input frozen = {}", GameManager::PlayerInputFrozen()));
        if (GridCrawlerController* hero = GridCrawlerController::Instance.Get()) {
            lines.push_back(fmt::format("hero position = {}", engine::ToText(hero->transform().Position())));
            lines.push_back(
                fmt::format("hero heading = {}", engine::ToText(hero->transform().EulerAngles().y)));
        } else {
            lines.push_back("hero = none");
        }
        const engine::Text* message = HeroText::Instance ? HeroText::Instance->heroText.Get() : nullptr;
        lines.push_back(fmt::format("message = {}", engine::ToText(message ? message->text : std::string())));
        std::vector<std::string> sounds;
        if (auto* recording =
                dynamic_cast<engine::RecordingAudioBackend*>(&world.System<engine::Audio>().Backend())) {
            const auto& log = recording->Log();
            for (std::size_t i = std::min(*soundsSeen, log.size()); i < log.size(); ++i)
                sounds.push_back(log[i].clip);
            *soundsSeen = log.size();
        }
        lines.push_back(fmt::format("sounds = {}", engine::ToText(sounds)));
        AddConditionLines(lines);
        AddInventoryLines(lines);
        if (const GameManager* manager = GameManager::Instance.Get())
            lines.push_back(fmt::format("level = {} {}", manager->Level, Map::LevelTitle(manager->Level)));
        lines.push_back(fmt::format("map tiles = {}", Map::TileCount(world)));
        lines.push_back(EnemiesLine(world));
        lines.push_back(DoorsLine(world));
        AddTrapLines(lines, world);
        AddSpellLines(lines);
        lines.push_back(fmt::format("difficulty = {}", DifficultyName(CurrentDifficulty())));
        reply = fmt::format("{}", fmt::join(lines, "\n"));
        return true;
    });
    // `seed N`: the world's random numbers from here on are the same on every run, so a transcript of
    // a fight (its damage, its pauses) stays the same.
    runner.AddCommand("seed", "seed N", [&world](const auto& arguments, std::string& reply) {
        int seed = 0;
        if (arguments.size() != 1 || !ParseWhole(arguments[0], seed) || seed < 0)
            return reply = "usage: seed N", false;
        world.ReseedDice(static_cast<std::uint32_t>(seed));
        return true;
    });
    AddSaveCommands(runner, world);
    AddTeleportCommand(runner, world);
    AddMapNoteCommand(runner, world);
    AddInventoryCommands(runner);
}

} // namespace game
