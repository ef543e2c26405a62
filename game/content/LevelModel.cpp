/*
 * Builds a LevelModel from a loaded scene in three passes: the levels and their cells, then the
 * things standing on them, then the steps between neighbouring open cells. All levels share one
 * run of cell indices, fixed in the first pass, and the later passes store those indices instead
 * of pointers into the map. The second pass also notes which scene objects block the way and how
 * far the hero's ray goes, and the third needs both to tell a step stopped by a door from one
 * stopped by a wall. The last pass switches scene objects off, so it has to stay last. Mistakes
 * met on the way are added to the model's problems and do not stop the reading.
 */
#include "game/content/LevelModel.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/data/Content.h"
#include "engine/data/EnumNames.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/condition/SecretTrigger.h"
#include "game/condition/XPTrigger.h"
#include "game/doors/Boulder.h"
#include "game/doors/Door1BouldersPuzzle.h"
#include "game/doors/Door3BouldersPuzzle.h"
#include "game/doors/DoorAuto.h"
#include "game/doors/DoorButton.h"
#include "game/doors/DoorChain.h"
#include "game/doors/DoorGems.h"
#include "game/doors/DoorHaste.h"
#include "game/doors/DoorKey.h"
#include "game/doors/DoorLever.h"
#include "game/doors/DoorLock.h"
#include "game/doors/DoorMain.h"
#include "game/doors/DoorPressurePlatePuzzle.h"
#include "game/doors/DoubleDoorLever.h"
#include "game/doors/LeverPuzzle.h"
#include "game/doors/MovingWall.h"
#include "game/doors/Rocks.h"
#include "game/doors/SpiderPressurePlatePuzzle.h"
#include "game/enemies/EnemyAI.h"
#include "game/flow/DemoEnd.h"
#include "game/hero/Descend.h"
#include "game/hero/GridCrawlerController.h"
#include "game/hero/LevelTrigger.h"
#include "game/hero/Spinner.h"
#include "game/hero/Teleporter.h"
#include "game/level/LevelBuilder.h"
#include "game/level/LevelCells.h"
#include "game/story/StoryTriggers.h"
#include "game/story/Wizard.h"
#include "game/traps/HatchHoleTrap.h"
#include "game/traps/TrapStatus.h"
#include "game/world/Chest.h"
#include "game/world/Crate.h"
#include "game/world/MagicItems.h"
#include "game/world/Pickup.h"
#include "game/world/Valuables.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <map>

namespace game {
namespace {

// Serves both as the child name looked up under a level's root and as the label of the thing made
// from it.
constexpr const char* kStairsLanding = "Stairs Landing";

// A little slack on a click's reach: the ray meets the collider's face, nearer than its centre.
constexpr float kReachSlack = 0.25f;

// Fills one model from one world and is used once: every pass appends to the model, so a second
// Read on the same pair would list everything twice.
class ModelReader {
public:
    ModelReader(engine::World& world, LevelModel& model) : world_(world), model_(model) {}

    // The order matters. Things are placed by cell index, so the levels come first; the steps look
    // up blockers and the cast distance that ReadThings gathers.
    void Read() {
        ReadLevels();
        ReadThings();
        ReadSteps();
    }

private:
    // Works in two rounds: the first sizes the levels and hands out their index ranges, the second
    // fills the per-cell vectors, which can only be sized once the total cell count is known.
    void ReadLevels() {
        for (const LevelCells* cells : world_.FindObjectsOfType<LevelCells>()) {
            ModelLevel level;
            level.cells = cells;
            level.key = cells->LevelKey();
            level.name = cells->LevelName();
            level.height = static_cast<int>(cells->rows.size());
            // The widest row sets the width, so the level is a full rectangle; the cells a shorter
            // row lacks still have an index but stay closed.
            for (const std::string& row : cells->rows)
                level.width = std::max(level.width, static_cast<int>(row.size()));
            // A running total gives each level its own range: a first level of 10 by 8 takes 0 to
            // 79, and the next one starts at 80.
            level.firstCell = model_.cellCount;
            model_.cellCount += level.width * level.height;
            // The parent of the cells object is taken as the level's root. The map gets the index
            // the level is about to have, so this must come before the push_back below. Without a
            // parent the level is still added, but LevelOf cannot find it and its number stays -2.
            if (const engine::GameObject* root = cells->gameObject().Parent()) {
                roots_[root] = static_cast<int>(model_.levels.size());
                const std::vector<LevelTrigger*> triggers = root->GetComponentsInChildren<LevelTrigger>(true);
                if (!triggers.empty()) level.number = triggers.front()->Level;
            }
            level.gallery = level.number == LevelTrigger::kGalleryLevel;
            model_.levels.push_back(std::move(level));
        }
        // Every cell starts closed, and only a character equal to kOpen opens it in the last loop.
        model_.open.assign(static_cast<std::size_t>(model_.cellCount), 0);
        model_.cellLevel.assign(static_cast<std::size_t>(model_.cellCount), 0);
        // Writes each level's number over its range, so that CellOf can tell the level of an index
        // without a search. CellOf gives wrong levels before this has run.
        for (int level = 0; level < static_cast<int>(model_.levels.size()); ++level) {
            const ModelLevel& each = model_.levels[static_cast<std::size_t>(level)];
            std::fill_n(model_.cellLevel.begin() + each.firstCell, each.width * each.height, level);
        }
        // The defaults stand for every step ReadSteps passes over: no blocker, but walled. A step
        // off the map, from a closed cell or into one is therefore refused without being written
        // again.
        model_.stepBlocker.assign(static_cast<std::size_t>(model_.cellCount), {-1, -1, -1, -1});
        model_.stepWalled.assign(static_cast<std::size_t>(model_.cellCount), {true, true, true, true});
        for (int level = 0; level < static_cast<int>(model_.levels.size()); ++level) {
            const ModelLevel& each = model_.levels[static_cast<std::size_t>(level)];
            for (int row = 0; row < each.height; ++row) {
                // The column loop runs to this row's own length, not the level's width, since
                // reading a shorter row up to the width would run past its end.
                const std::string& line = each.cells->rows[static_cast<std::size_t>(row)];
                for (int column = 0; column < static_cast<int>(line.size()); ++column)
                    if (line[static_cast<std::size_t>(column)] == LevelCells::kOpen)
                        model_.open[static_cast<std::size_t>(model_.CellIndex(level, column, row))] = 1;
            }
        }
    }

    // The level an object was built into, or -1 for a thing the scene places itself.
    int LevelOf(const engine::GameObject& object) const {
        // Climbs from the object itself, so the nearest registered root wins, and a root counts as
        // being on its own level.
        for (const engine::GameObject* at = &object; at; at = at->Parent())
            if (const auto found = roots_.find(at); found != roots_.end()) return found->second;
        return -1;
    }

    // The cell index nearest to a world point: on `level` when given and the point lies on its
    // map, else on whichever level has an open cell there; -1 when none.
    int CellAt(const engine::Vector3& point, int level = -1) const {
        // On the given level a closed cell is accepted too, as doors and buttons may stand in the
        // rock. If the point is off that map the search goes on through the other levels, so the
        // result can lie on a level other than the one asked for.
        if (level >= 0) {
            const ModelLevel& each = model_.levels[static_cast<std::size_t>(level)];
            if (const auto cell = each.cells->NearestCell(point)) return model_.CellIndex(level, cell->column, cell->row);
        }
        // Here only open cells count, and the first level in order that has one at the point wins.
        for (int other = 0; other < static_cast<int>(model_.levels.size()); ++other)
            if (const auto cell = model_.levels[static_cast<std::size_t>(other)].cells->NearestCell(point);
                cell && cell->kind == LevelCells::kOpen)
                return model_.CellIndex(other, cell->column, cell->row);
        return -1;
    }

    // Where a thing stands: the middle of its own volume when it has one (a doorway's volume may
    // be moved off its object), else its object.
    static engine::Vector3 PlaceOf(const engine::Component& thing) {
        if (const auto* volume = thing.GetComponent<engine::Collider>()) return volume->WorldBounds().Center();
        return thing.transform().Position();
    }

    // Records a thing with two places: the cell of its volume, where it acts, and the cell of its
    // object, where it is drawn. If a chest's volume is centred in column 4, row 6 and its object
    // stands in row 5, row becomes 6 and drawRow 5. Returns the index in things, or -1 when it
    // stands on no level.
    int Add(ThingKind kind, const engine::Component& component, std::string label) {
        const int index = AddAt(kind, component.gameObject(), PlaceOf(component), std::move(label));
        if (index < 0) return index;
        // Only things that were placed are entered, so a plate whose door was not placed finds no
        // entry and keeps owner -1.
        byComponent_[&component] = index;
        ModelThing& thing = Thing(index);
        // CellAt may fall back to another level, and a drawing cell from there would be
        // meaningless here. In that case the drawing place stays the acting cell AddAt has set.
        if (const int stands = CellAt(component.transform().Position(), thing.level);
            stands >= 0 && model_.CellOf(stands)[0] == thing.level) {
            thing.drawColumn = model_.CellOf(stands)[1];
            thing.drawRow = model_.CellOf(stands)[2];
        }
        return index;
    }
    // Places a thing by a point the caller chooses, and does not enter it in byComponent_. Nothing
    // is removed from things while reading, so the index returned stays good for as long as later
    // code appends.
    int AddAt(ThingKind kind, const engine::GameObject& object, const engine::Vector3& place, std::string label) {
        const int cell = CellAt(place, LevelOf(object));
        if (cell < 0) {
            // There is no level to name, so the problem carries an empty key and -1 for its cell,
            // and the object's path is what identifies it.
            model_.problems.push_back({{}, -1, -1, fmt::format("the {} \"{}\" stands on no level", label, object.Path())});
            return -1;
        }
        const auto [cellLevel, column, row] = model_.CellOf(cell);
        ModelThing thing;
        thing.kind = kind;
        thing.level = cellLevel;
        thing.column = thing.drawColumn = column;
        thing.row = thing.drawRow = row;
        thing.label = std::move(label);
        thing.object = object.Path();
        model_.things.push_back(std::move(thing));
        return static_cast<int>(model_.things.size()) - 1;
    }
    // The reference holds only until the next Add or AddAt, since a growing vector may move its
    // elements; keep the index across such calls.
    ModelThing& Thing(int index) { return model_.things[static_cast<std::size_t>(index)]; }

    // The cell a teleporter, stairs or drop sets the hero on; a missing or misplaced target is
    // a mistake named with the thing.
    void SetTarget(int index, const engine::GameObject* target) {
        // A -1 from Add is let through quietly, so calls can be nested as SetTarget(Add(...),
        // ...); AddAt has already reported that thing.
        if (index < 0) return;
        ModelThing& thing = Thing(index);
        // No level is passed, because stairs and drops may lead to another level than their own.
        const int cell = target ? CellAt(target->transform().Position()) : -1;
        if (cell < 0 || !model_.open[static_cast<std::size_t>(cell)]) {
            model_.problems.push_back({Key(thing.level), thing.column, thing.row,
                                       fmt::format("the {} leads nowhere: {}", thing.label,
                                                   target ? "its target stands on no open cell" : "it has no target")});
            // The target stays -1, and so no landing is made for this thing later.
            return;
        }
        thing.target = cell;
    }
    std::string Key(int level) const { return model_.levels[static_cast<std::size_t>(level)].key; }

    // The open cells of the thing's level from which a click reaches the collider: near enough
    // and with no wall or rock between the hero's eye and it.
    void SetClickCells(int index, std::initializer_list<const engine::Collider*> colliders, float reach) {
        if (index < 0) return;
        ModelThing& thing = Thing(index);
        const ModelLevel& level = model_.levels[static_cast<std::size_t>(thing.level)];
        // Each collider gets its own handle, while clickCells gathers the cells of all of them. A
        // null collider or one off the level's map adds no handle, so handles may be fewer than
        // the colliders passed in.
        for (const engine::Collider* collider : colliders) {
            if (!collider) continue;
            const engine::Vector3 target = collider->WorldBounds().Center();
            const auto near = level.cells->NearestCell(target);
            if (!near) continue;
            ModelHandle& handle = thing.handles.emplace_back();
            handle.object = collider->gameObject().Path();
            handle.x = target.x;
            handle.z = target.z;
            // Tries the 5 by 5 block around the collider's cell, which keeps the work small; a
            // cell further off is not listed, however long the reach.
            for (int row = near->row - 2; row <= near->row + 2; ++row)
                for (int column = near->column - 2; column <= near->column + 2; ++column) {
                    if (column < 0 || row < 0 || column >= level.width || row >= level.height) continue;
                    const int cell = model_.CellIndex(thing.level, column, row);
                    if (!model_.open[static_cast<std::size_t>(cell)]) continue;
                    const engine::Vector3 eye = level.cells->CellCentre(column, row);
                    // Measured on the floor plane, so the height of a button does not count. With
                    // a reach of 3, a cell centre 3.2 away passes and one 3.3 away does not.
                    const float distance = std::hypot(target.x - eye.x, target.z - eye.z);
                    if (distance > reach + kReachSlack || !InSight(level, eye, target)) continue;
                    handle.cells.push_back(cell);
                    // A cell that reaches two handles is listed under both, but only once in
                    // clickCells.
                    if (std::find(thing.clickCells.begin(), thing.clickCells.end(), cell) == thing.clickCells.end())
                        thing.clickCells.push_back(cell);
                }
        }
    }
    // No wall or rock cell lies on the line from the eye to the target, short of the target's
    // own face.
    static bool InSight(const ModelLevel& level, const engine::Vector3& eye, const engine::Vector3& target) {
        const float length = std::hypot(target.x - eye.x, target.z - eye.z);
        // Samples the line every 0.25 and stops 0.75 short, because the collider may be set in a
        // closed cell that would hide it from everywhere. At length 3 the samples run from 0.25 to
        // 2.0. At length 1 or less there are none and the target counts as seen, which also keeps
        // a zero length from being divided by.
        for (float along = 0.25f; along < length - 0.75f; along += 0.25f) {
            const float t = along / length;
            const engine::Vector3 point = eye + (target - eye) * t;
            const auto cell = level.cells->NearestCell(point);
            if (!cell || cell->kind != LevelCells::kOpen) return false;
        }
        return true;
    }

    // Enters the object that bars the way for a thing, for BlockerOf to find. A null blocker or a
    // thing that was not placed is passed over; if two things name the same object, the later one
    // holds it.
    void Blocks(const engine::GameObject* blocker, int index) {
        if (blocker && index >= 0) blockers_[blocker] = index;
    }

    // The item a loot template gives: its Pickup's item ID, read from the template.
    int LootItem(const std::string& templateName) const {
        // Zero stands for no item, and it is the answer for an empty name, a template that cannot
        // be read and one without a Pickup alike.
        if (templateName.empty()) return 0;
        std::string error;
        const engine::ContentDocument document = world_.content().Template(templateName, error);
        if (!document.json || !document.json->contains("components")) return 0;
        // The first Pickup decides. The is_object test comes first because value() throws on JSON
        // that is not an object.
        for (const nlohmann::json& component : (*document.json)["components"])
            if (component.is_object() && component.value("type", "") == "Pickup")
                return component.value("itemID", 0);
        return 0;
    }

    // Handles door types that share the fields doorOpen and DoorCollider. Doors worked by a click
    // get their click cells separately.
    template <class Door> void ReadDoors(ThingKind kind, const char* label) {
        for (Door* door : world_.FindObjectsOfType<Door>()) {
            const int index = Add(kind, *door, label);
            if (index < 0) continue;
            Thing(index).startsOpen = door->doorOpen;
            // The blocker is the collider's object, which need not be the door's own. BlockerOf
            // climbs from whatever the ray struck, so a hit on this object or on a child of it
            // leads back to the door.
            Blocks(door->DoorCollider ? &door->DoorCollider->gameObject() : nullptr, index);
        }
    }

    // Needs the doors of the puzzle to have been read already, since the owner is found through
    // the entry Add made for the door. Otherwise owner stays -1.
    template <class Plate> void ReadPlates() {
        for (Plate* plate : world_.FindObjectsOfType<Plate>()) {
            const int index = Add(ThingKind::Plate, *plate, fmt::format("plate {}", plate->trigger));
            if (index < 0) continue;
            Thing(index).number = plate->trigger;
            if (plate->door)
                if (const auto found = byComponent_.find(plate->door.Get()); found != byComponent_.end())
                    Thing(index).owner = found->second;
        }
    }

    // The order of the blocks sets the order of things and carries two dependencies: doors come
    // before their plates, and everything with a target before the landings made from those
    // targets.
    void ReadThings() {
        for (Pickup* pickup : world_.FindObjectsOfType<Pickup>()) {
            const int index = Add(ThingKind::Pickup, *pickup, fmt::format("item {}", pickup->itemID));
            if (index >= 0) Thing(index).itemID = pickup->itemID;
            SetClickCells(index, {pickup->GetComponent<engine::Collider>()}, pickup->DistanceToObject);
        }
        for (MagicItems* item : world_.FindObjectsOfType<MagicItems>()) {
            const int index = Add(ThingKind::MagicItem, *item, std::string(engine::EnumName(item->Type)));
            SetClickCells(index, {item->GetComponent<engine::Collider>()}, item->DistanceToObject);
        }
        // Valuables share the kind of the magic items; the label tells them apart, and itemID
        // stays 0 for both.
        for (Valuables* item : world_.FindObjectsOfType<Valuables>()) {
            const int index = Add(ThingKind::MagicItem, *item, std::string(engine::EnumName(item->Type)));
            SetClickCells(index, {item->GetComponent<engine::Collider>()}, item->DistanceToObject);
        }
        for (Chest* chest : world_.FindObjectsOfType<Chest>()) {
            const int index = Add(ThingKind::Container, *chest, "chest");
            if (index >= 0) Thing(index).itemID = LootItem(chest->Loot);
        }
        // Gives an item only when the templates agree. Two that both give item 29 yield 29; one
        // giving 29 and one giving 31 yield 0. Empty names are passed over.
        const auto onlyItem = [this](const std::vector<std::string>& loot) {
            int item = 0;
            for (const std::string& each : loot) {
                if (each.empty()) continue;
                const int id = LootItem(each);
                if (item && id != item) return 0; // a choice at random: nothing certain
                item = id;
            }
            return item;
        };
        for (Crate* crate : world_.FindObjectsOfType<Crate>()) {
            const int index = Add(ThingKind::Container, *crate, "crate");
            if (index >= 0) Thing(index).itemID = onlyItem(crate->Loot);
        }
        for (Barrel* barrel : world_.FindObjectsOfType<Barrel>()) {
            const int index = Add(ThingKind::Container, *barrel, "barrel");
            if (index >= 0) Thing(index).itemID = onlyItem(barrel->Loot);
        }
        for (SecretTrigger* secret : world_.FindObjectsOfType<SecretTrigger>())
            Add(ThingKind::Secret, *secret, "secret");
        for (XPTrigger* spot : world_.FindObjectsOfType<XPTrigger>())
            Add(ThingKind::XPSpot, *spot, "experience spot");
        for (EnemyAI* enemy : world_.FindObjectsOfType<EnemyAI>())
            Add(ThingKind::Enemy, *enemy, enemy->gameObject().Name());

        ReadDoors<DoorMain>(ThingKind::WalkInDoor, "door");
        ReadDoors<DoorAuto>(ThingKind::WalkInDoor, "door");
        ReadDoors<DoorHaste>(ThingKind::HasteDoor, "haste door");
        ReadDoors<DoubleDoorLever>(ThingKind::WalkInDoor, "gate");
        ReadDoors<DoorButton>(ThingKind::HandDoor, "button door");
        ReadDoors<DoorChain>(ThingKind::HandDoor, "chain door");
        ReadDoors<DoorLever>(ThingKind::HandDoor, "lever door");
        for (DoorButton* door : world_.FindObjectsOfType<DoorButton>())
            SetClickCells(byComponent_[door], {door->ButtonCollider1.Get(), door->ButtonCollider2.Get()},
                          door->DistanceToButton);
        for (DoorChain* door : world_.FindObjectsOfType<DoorChain>())
            SetClickCells(byComponent_[door], {door->ChainCollider1.Get(), door->ChainCollider2.Get()},
                          door->DistanceToButton);
        for (DoorLever* door : world_.FindObjectsOfType<DoorLever>())
            SetClickCells(byComponent_[door], {door->ButtonCollider1.Get(), door->ButtonCollider2.Get()},
                          door->DistanceToButton);
        ReadKeyDoors<DoorKey>();
        ReadKeyDoors<DoorLock>();
        for (DoorGems* door : world_.FindObjectsOfType<DoorGems>()) {
            const int index = Add(ThingKind::GemDoor, *door, "gem door");
            if (index < 0) continue;
            Thing(index).startsOpen = door->doorOpen;
            Blocks(door->DoorCollider ? &door->DoorCollider->gameObject() : nullptr, index);
            // The three sockets give three handles. A cell in clickCells reaches at least one of
            // them, not necessarily all, so use the handles to tell which.
            SetClickCells(index, {door->Gem1Collider.Get(), door->Gem2Collider.Get(), door->Gem3Collider.Get()},
                          door->DistanceToGem);
        }
        ReadDoors<Door1BouldersPuzzle>(ThingKind::BoulderDoor, "boulder door");
        ReadDoors<Door3BouldersPuzzle>(ThingKind::BoulderDoor, "boulder door");
        ReadDoors<DoorPressurePlatePuzzle>(ThingKind::PlateDoor, "plate door");
        ReadDoors<SpiderPressurePlatePuzzle>(ThingKind::SpiderDoor, "spider plate door");
        // These follow the puzzle doors above, because each plate looks its door up by component.
        ReadPlates<Door1BouldersTrigger>();
        ReadPlates<Door3BouldersTrigger>();
        ReadPlates<DoorPressurePlateTrigger>();
        ReadPlates<SpiderPressurePlateTrigger>();

        for (MovingWall* wall : world_.FindObjectsOfType<MovingWall>()) {
            const int index = Add(ThingKind::SinkingWall, *wall, "wall with a hidden button");
            // The blocker is the wall part that moves, not the object carrying the component, so a
            // step stopped by it is put down to this thing and not to plain wall.
            Blocks(wall->wallTransform.Get(), index);
            SetClickCells(index, {wall->ButtonCollider1.Get()}, wall->DistanceToButton);
        }
        for (LeverPuzzle* wall : world_.FindObjectsOfType<LeverPuzzle>()) {
            const int index = Add(ThingKind::SinkingWall, *wall, "lever wall");
            Blocks(wall->wallTransform.Get(), index);
            SetClickCells(index,
                          {wall->ButtonCollider1.Get(), wall->ButtonCollider2.Get(), wall->ButtonCollider3.Get(),
                           wall->ButtonCollider4.Get()},
                          wall->DistanceToButton);
        }
        for (Rocks* rocks : world_.FindObjectsOfType<Rocks>()) {
            const int index = Add(ThingKind::RockFall, *rocks, "rock fall");
            if (index < 0 || !rocks->RockPile) continue;
            // The thing itself stands where its volume is entered, and the pile's cell is kept
            // apart. With no pile, or one on no cell, partCells stays empty, so check it before
            // reading its first entry.
            if (const int pile = CellAt(rocks->RockPile->transform().Position(), Thing(index).level); pile >= 0)
                Thing(index).partCells.push_back(pile);
        }
        for (Boulder* boulder : world_.FindObjectsOfType<Boulder>())
            Add(ThingKind::Boulder, *boulder, "boulder");

        for (Teleporter* teleporter : world_.FindObjectsOfType<Teleporter>())
            SetTarget(Add(ThingKind::Teleporter, *teleporter, "teleporter"), teleporter->Target.Get());
        for (Descend* stairs : world_.FindObjectsOfType<Descend>())
            SetTarget(Add(ThingKind::Stairs, *stairs, "stairs"), stairs->Target.Get());
        for (HatchHoleTrap* pit : world_.FindObjectsOfType<HatchHoleTrap>())
            SetTarget(Add(ThingKind::Drop, *pit, "pit"), pit->Target.Get());
        for (Spinner* spinner : world_.FindObjectsOfType<Spinner>())
            Add(ThingKind::Spinner, *spinner, "spinner");
        // Traps of different classes are gathered by a cast to TrapStatus. The hatches are left
        // out because they went in as drops above and would be listed twice.
        for (engine::Component* component : world_.FindObjectsOfType<engine::Component>())
            if (dynamic_cast<TrapStatus*>(component) && !dynamic_cast<HatchHoleTrap*>(component))
                Add(ThingKind::Trap, *component, "trap");
        for (LevelTrigger* doorway : world_.FindObjectsOfType<LevelTrigger>())
            Add(ThingKind::Doorway, *doorway, "doorway");
        for (WizardEndTrigger* ending : world_.FindObjectsOfType<WizardEndTrigger>())
            Add(ThingKind::Ending, *ending, "ending");
        for (DemoEnd* ending : world_.FindObjectsOfType<DemoEnd>())
            Add(ThingKind::Ending, *ending, "ending");
        // The count is taken before the loop because the loop appends to the same vector. With 40
        // things, a teleporter at index 12 gets its landing at 40 or later with owner 12, and the
        // landings themselves are not visited. The cell is already known from SetTarget, so AddAt
        // is not needed.
        const std::size_t movers = model_.things.size();
        for (std::size_t index = 0; index < movers; ++index)
            if (const int target = model_.things[index].target; target >= 0) {
                const auto [level, column, row] = model_.CellOf(target);
                ModelThing landing;
                landing.kind = ThingKind::Landing;
                landing.level = level;
                landing.column = landing.drawColumn = column;
                landing.row = landing.drawRow = row;
                landing.label = "landing";
                landing.owner = static_cast<int>(index);
                model_.things.push_back(std::move(landing));
            }
        // The device index follows kPyramidDevices and runs against the tag numbers: device 0,
        // item 120, goes with "Pyramid2", and device 1, item 143, with "Pyramid1".
        for (std::size_t device = 0; device < kPyramidDevices.size(); ++device) {
            const char* tag = device == 0 ? "Pyramid2" : "Pyramid1";
            for (engine::GameObject* mark : world_.FindObjectsWithTag(tag)) {
                const auto* volume = mark->GetComponent<engine::Collider>();
                const int index = AddAt(ThingKind::PyramidMark, *mark, mark->transform().Position(), tag);
                if (index < 0) continue;
                const ModelThing& placed = Thing(index);
                Thing(index).number = device == 0 ? 2 : 1;
                std::vector<int>& targets = model_.deviceTargets[device];
                // The first mark placed fills the list with -1 for every level, and later calls
                // change nothing. A device with no placed mark keeps an empty list, so check its
                // size before indexing by level.
                targets.resize(model_.levels.size(), -1);
                // A mark whose volume is missing or off is still listed as a thing but is no
                // destination. Of several on one level the last overwrites the others.
                if (volume && volume->Enabled())
                    targets[static_cast<std::size_t>(placed.level)] = model_.CellIndex(placed.level, placed.column, placed.row);
            }
        }
        // Where the hero arrives from above, by the world plan's name, even while the stairs that
        // lead there are still missing.
        for (const auto& [root, level] : roots_)
            if (const engine::GameObject* landing = root->FindChild(kStairsLanding))
                AddAt(ThingKind::Landing, *landing, landing->transform().Position(), kStairsLanding);
        if (engine::GameObject* hero = world_.FindWithTag("Hero")) {
            if (auto* controller = hero->GetComponent<GridCrawlerController>()) {
                // A distance of zero or less would test nothing, so one cell's length is used
                // instead. ReadSteps casts with this value, and without a hero it keeps the same
                // default.
                castDistance_ = controller->castDistance > 0 ? controller->castDistance : kCellSize;
                Add(ThingKind::Start, *controller, "start");
            }
        }
    }

    // Differs from ReadDoors in that the label and the key come from the door's Type and the
    // keyholes are read in the same loop.
    template <class Door> void ReadKeyDoors() {
        for (Door* door : world_.FindObjectsOfType<Door>()) {
            const int index = Add(ThingKind::KeyDoor, *door,
                                  fmt::format("{} door", engine::EnumName(door->Type)));
            if (index < 0) continue;
            // The Type's enumerators carry item IDs as their values, so the cast alone gives the
            // ID of the key asked for.
            Thing(index).key = static_cast<int>(door->Type);
            Thing(index).startsOpen = door->doorOpen;
            Blocks(door->DoorCollider ? &door->DoorCollider->gameObject() : nullptr, index);
            SetClickCells(index, {door->KeyCollider1.Get(), door->KeyCollider2.Get()}, door->DistanceToButton);
        }
    }

    // Each step between open cells as the hero's own ray test sees it, with enemies, boulders and
    // the wizard of the opening out of the way (enemies are left out, the solver moves the
    // boulders, and the wizard is gone once his opening has played); webs are looked past.
    void ReadSteps() {
        for (Wizard* wizard : world_.FindObjectsOfType<Wizard>())
            wizard->gameObject().SetActive(false);
        for (EnemyAI* enemy : world_.FindObjectsOfType<EnemyAI>())
            enemy->gameObject().SetActive(false);
        for (Boulder* boulder : world_.FindObjectsOfType<Boulder>())
            boulder->gameObject().SetActive(false);
        auto& physics = world_.System<engine::Physics>();
        // Comes after the objects are switched off and before the first ray, so that the rays test
        // the scene as it now stands.
        physics.SyncTransforms();
        for (int cell = 0; cell < model_.cellCount; ++cell) {
            if (!model_.open[static_cast<std::size_t>(cell)]) continue;
            const auto [level, column, row] = model_.CellOf(cell);
            const LevelCells& cells = *model_.levels[static_cast<std::size_t>(level)].cells;
            const engine::Vector3 from = cells.CellCentre(column, row);
            // Each pair of cells is tested from both sides, and the two results are kept apart,
            // since a ray may meet something one way and not the other.
            for (int heading = 0; heading < 4; ++heading) {
                const int next = model_.Neighbour(cell, heading);
                // A skipped step keeps the walled default from ReadLevels.
                if (next < 0 || !model_.open[static_cast<std::size_t>(next)]) continue;
                const auto [nextLevel, nextColumn, nextRow] = model_.CellOf(next);
                // A neighbour is on the same level, so the same cells serve for both ends; their
                // centres differ, so the length to normalise by is not zero.
                const engine::Vector3 direction = glm::normalize(cells.CellCentre(nextColumn, nextRow) - from);
                engine::RaycastHit hit;
                bool walled = false;
                if (RayPastWebs(physics, from, direction, hit)) {
                    // A known blocker is looked for before the tag. A door is thus noted as
                    // something that may give way, with walled false, even if its tag is among the
                    // blocking ones. Any other hit walls the step only if its tag is in
                    // kBlockingTags.
                    const int blocker = BlockerOf(hit.collider ? &hit.collider->gameObject() : hit.object);
                    if (blocker >= 0)
                        model_.stepBlocker[static_cast<std::size_t>(cell)][static_cast<std::size_t>(heading)] = blocker;
                    else
                        walled = std::find(GridCrawlerController::kBlockingTags.begin(),
                                           GridCrawlerController::kBlockingTags.end(),
                                           hit.Tag()) != GridCrawlerController::kBlockingTags.end();
                }
                // Written for every pair of open cells, because the default is true and a free
                // step has to be cleared.
                model_.stepWalled[static_cast<std::size_t>(cell)][static_cast<std::size_t>(heading)] = walled;
            }
        }
    }
    // The step's ray, looking past webs: a strike cuts a web, bare-handed too.
    bool RayPastWebs(engine::Physics& physics, engine::Vector3 from, const engine::Vector3& direction,
                     engine::RaycastHit& hit) const {
        // The distance still to go, shared by all the casts of one step, so passing webs does not
        // lengthen the reach. With 3 to go and a web at 1.0, the next cast starts 0.01 beyond the
        // web and has 1.99 left.
        float left = castDistance_;
        while (physics.Raycast(from, direction, left, hit, engine::kDefaultRaycastLayers)) {
            if (hit.Tag() != "Web") return true;
            // The small push keeps the next cast from starting on the face just struck and meeting
            // the same web again.
            constexpr float kPast = 0.01f;
            left -= hit.distance + kPast;
            if (left <= 0) return false;
            from = hit.point + direction * kPast;
        }
        // After a false return hit may still hold a web, so it is to be read only on true.
        return false;
    }
    // The nearest registered object going up from the one struck wins; null gives -1, the same as
    // an object nobody registered.
    int BlockerOf(const engine::GameObject* object) const {
        for (const engine::GameObject* at = object; at; at = at->Parent())
            if (const auto found = blockers_.find(at); found != blockers_.end()) return found->second;
        return -1;
    }

    engine::World& world_;
    LevelModel& model_;
    // From a level's root object to its index in levels. It is ordered by address, so walking
    // through it does not follow the order of the levels.
    std::map<const engine::GameObject*, int> roots_;
    // From an object that bars the way to the index of its thing, filled by Blocks and read by
    // BlockerOf.
    std::map<const engine::GameObject*, int> blockers_;
    // From a component to the index of its thing, for linking things to one another. Marks and
    // landings placed through AddAt are not in it.
    std::map<const engine::Component*, int> byComponent_;
    float castDistance_ = kCellSize;
};

} // namespace

// The reader and its maps end with this call, but each level's cells still points into the world,
// so the world must outlive the model.
LevelModel LevelModel::Read(engine::World& world) {
    LevelModel model;
    ModelReader(world, model).Read();
    return model;
}

// Counts row by row within the level's range: with firstCell 80 and width 10, column 3 of row 2 is
// 80 + 20 + 3 = 103. Nothing is checked, so a column beyond the width would give a cell of another
// row.
int LevelModel::CellIndex(int level, int column, int row) const {
    const ModelLevel& each = levels[static_cast<std::size_t>(level)];
    return each.firstCell + row * each.width + column;
}

// Undoes CellIndex: 103 on that level is 23 within it, so column 23 % 10 = 3 and row 23 / 10 = 2.
// The index must be a real cell; a -1 for none has to be caught by the caller.
std::array<int, 3> LevelModel::CellOf(int index) const {
    const int level = cellLevel[static_cast<std::size_t>(index)];
    const ModelLevel& each = levels[static_cast<std::size_t>(level)];
    const int local = index - each.firstCell;
    return {level, local % each.width, local / each.width};
}

// Only tells whether the neighbour is on the map, not whether it is open.
int LevelModel::Neighbour(int index, int heading) const {
    const auto [level, column, row] = CellOf(index);
    const ModelLevel& each = levels[static_cast<std::size_t>(level)];
    const int nextColumn = column + kStepColumn[static_cast<std::size_t>(heading)];
    const int nextRow = row + kStepRow[static_cast<std::size_t>(heading)];
    // Tests the column and row, not the index, since an index wraps from one row into the next:
    // 109 is the last cell of row 2 in a level 10 wide starting at 80, and 110 is the first of row
    // 3, not its eastern neighbour.
    if (nextColumn < 0 || nextRow < 0 || nextColumn >= each.width || nextRow >= each.height) return -1;
    return CellIndex(level, nextColumn, nextRow);
}

} // namespace game
