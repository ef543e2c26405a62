#include "game/content/ContentCheck.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/Content.h"
#include "engine/data/SceneBuilder.h"
#include "engine/render/TileAtlas.h"
#include "engine/services/AssetFolder.h"
#include "game/content/LevelSolver.h"
#include "game/doors/DoorGems.h"
#include "game/doors/LeverPuzzle.h"
#include "game/doors/MovingWall.h"
#include "game/doors/ToggleDoor.h"
#include "game/enemies/EnemyAI.h"
#include "game/inventory/ItemTable.h"
#include "game/save/SaveableEntity.h"
#include "game/world/Clickable.h"
#include "game/world/Crate.h"
#include "game/world/LootDrop.h"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <set>

namespace game {
namespace {

constexpr double kFrame = 1.0 / 60.0;

void Add(ContentReport& report, std::string what) {
    report.problems.push_back({{}, -1, -1, std::move(what)});
}

// The errors the log took since it was last cleared.
std::vector<std::string> LoggedErrors() {
    std::vector<std::string> errors;
    for (const engine::LogLine& line : engine::Log::Lines())
        if (line.level == engine::LogLevel::Error) errors.push_back(line.text);
    return errors;
}

void CheckScenesBuild(engine::World& world, ContentReport& report) {
    const std::vector<std::string> scenes = world.content().SceneNames();
    if (scenes.empty()) Add(report, "there are no scenes");
    for (const std::string& scene : scenes) {
        engine::Log::Clear();
        const bool loaded = world.LoadSceneNow(scene);
        if (loaded)
            for (int frame = 0; frame < 2; ++frame) // Awake and Start run without a complaint
                world.Step(kFrame);
        const std::vector<std::string> errors = LoggedErrors();
        for (const std::string& error : errors)
            Add(report, fmt::format("scene {}: {}", scene, error));
        if (!loaded && errors.empty()) Add(report, fmt::format("scene {} does not load", scene));
    }
}

// Builds every scene with nothing woken, hands it to `look` (`roots` empty and `error` set when
// the scene is refused), and takes it down again.
void BuildEachScene(engine::World& world,
                    const std::function<void(const std::string& scene, const std::vector<engine::GameObject*>& roots,
                                             const std::string& error)>& look) {
    for (const std::string& scene : world.content().SceneNames()) {
        std::vector<engine::GameObject*> roots;
        std::string error;
        world.BeginConstruction();
        const bool built = engine::BuildScene(world, scene, roots, error);
        world.EndConstruction();
        look(scene, built ? roots : std::vector<engine::GameObject*>{}, built ? std::string() : error);
        for (engine::GameObject* root : roots)
            world.DestroyImmediate(root);
    }
}

// A save finds each object's record by its save ID. Waking hands a clashing object a fresh random
// ID, which no save can find again, so the IDs are read as built, before anything wakes.
void CheckSaveIds(engine::World& world, ContentReport& report) {
    BuildEachScene(world, [&](const std::string& scene, const std::vector<engine::GameObject*>& roots, const std::string&) {
        std::map<std::string, std::string> holders; // save ID -> the object holding it
        for (const engine::GameObject* root : roots)
            for (const SaveableEntity* saveable : root->GetComponentsInChildren<SaveableEntity>(true)) {
                if (saveable->m_ID.empty()) continue; // given a random one when it wakes
                const auto [holder, isFirst] = holders.emplace(saveable->m_ID, saveable->gameObject().Path());
                if (!isFirst)
                    Add(report, fmt::format("scene {}: \"{}\" and \"{}\" share the save ID \"{}\"", scene,
                                            saveable->gameObject().Path(), holder->second, saveable->m_ID));
            }
    });
}

// What the hero works by hand (see ClickTest.h): a script's `click PATH` and the playing bot name
// each by its path, so two side by side with one name leave the second out of reach.
bool WorkedByHand(const engine::GameObject& object) {
    for (const auto& component : object.Components()) {
        const engine::Component* each = component.get();
        if (dynamic_cast<const Clickable*>(each) || dynamic_cast<const ToggleDoor*>(each) ||
            dynamic_cast<const DoorGems*>(each) || dynamic_cast<const LeverPuzzle*>(each) ||
            dynamic_cast<const MovingWall*>(each))
            return true;
    }
    return false;
}

void CheckClickedThingsNamed(engine::World& world, ContentReport& report) {
    BuildEachScene(world, [&](const std::string& scene, const std::vector<engine::GameObject*>& roots, const std::string&) {
        std::function<void(const std::vector<const engine::GameObject*>&)> look =
            [&](const std::vector<const engine::GameObject*>& siblings) {
                std::map<std::string, int> named; // a name among the siblings worked by hand, and how many bear it
                for (const engine::GameObject* sibling : siblings)
                    if (WorkedByHand(*sibling) && ++named[sibling->Name()] == 2)
                        Add(report, fmt::format("scene {}: two things worked by hand are both \"{}\": a click by "
                                                "that path reaches only the first; give each a name of its own",
                                                scene, sibling->Path()));
                for (const engine::GameObject* sibling : siblings) {
                    std::vector<const engine::GameObject*> children;
                    for (const auto& child : sibling->Children())
                        children.push_back(child.get());
                    look(children);
                }
            };
        look({roots.begin(), roots.end()});
    });
}

// A crate or barrel picks one entry of its loot list only when the list has four or more, the
// fourth set: one placed with a shorter list opens empty for good, and nothing else says so.
void CheckContainersLoot(engine::World& world, ContentReport& report) {
    BuildEachScene(world, [&](const std::string& scene, const std::vector<engine::GameObject*>& roots, const std::string&) {
        const auto check = [&](const char* kind, const engine::Component& container, const std::vector<std::string>& loot) {
            if (loot.empty() || LootListCanDrop(loot)) return;
            Add(report, fmt::format("scene {}: the {} \"{}\" gives nothing: its loot list ({}) needs four entries "
                                    "or more, the fourth set",
                                    scene, kind, container.gameObject().Path(), fmt::join(loot, ", ")));
        };
        for (const engine::GameObject* root : roots) {
            for (const Crate* crate : root->GetComponentsInChildren<Crate>(true)) check("crate", *crate, crate->Loot);
            for (const Barrel* barrel : root->GetComponentsInChildren<Barrel>(true))
                check("barrel", *barrel, barrel->Loot);
        }
    });
}

// Every template file reads as JSON (the scenes' builds find the rest of its mistakes).
void CheckTemplatesRead(const engine::World& world, ContentReport& report) {
    for (const std::string& name : world.content().TemplateNames()) {
        std::string error;
        if (!world.content().Template(name, error).json) Add(report, error);
    }
}

void CheckTemplatesInstantiate(engine::World& world, ContentReport& report) {
    for (const std::string& name : world.content().TemplateNames()) {
        engine::Log::Clear();
        engine::GameObject* copy = world.Instantiate(name, {0, 0, 0}, engine::Identity());
        if (!copy) {
            const std::vector<std::string> errors = LoggedErrors();
            Add(report, fmt::format("template {} does not build: {}", name,
                                    errors.empty() ? std::string("(no reason given)") : errors.back()));
            continue;
        }
        world.DestroyImmediate(copy);
    }
}

// The item table read against the tiles of the atlas the build packed; without `atlasRequired` a
// missing atlas only leaves the tiles unchecked.
std::vector<ItemRow> CheckItemTable(const engine::World& world, ContentReport& report, bool atlasRequired) {
    std::set<std::string> tiles;
    const std::filesystem::path assets = engine::FindAssetFolder();
    engine::TileAtlas atlas;
    std::string error;
    if (assets.empty() || !atlas.Load(assets / "atlas.json", error)) {
        if (atlasRequired)
            Add(report, fmt::format("the atlas cannot be read, so the item table's tiles are not checked: {}",
                                assets.empty() ? std::string("no assets folder found") : error));
    } else
        for (const auto& [name, tile] : atlas.Tiles())
            tiles.insert(name);
    std::string text;
    std::vector<ItemRow> rows;
    if (!world.content().ReadFile(kItemTableFile, text, error)) {
        Add(report, error);
        return rows;
    }
    std::string errors;
    ReadItemTable(kItemTableFile, text, tiles.empty() ? nullptr : &tiles, rows, errors);
    for (std::size_t start = 0; start < errors.size();) {
        const std::size_t end = std::min(errors.find('\n', start), errors.size());
        if (end > start) Add(report, errors.substr(start, end - start));
        start = end + 1;
    }
    return rows;
}

struct ItemRole {
    const char* what;
    std::vector<int> ids;
    int equipType; // what using the item asks of it
};

// Using an item picks what it does by kind and ID together: an ID of the wrong kind would
// answer "Unknown" when clicked.
const ItemRole kItemRoles[]{
    {"keys", {1, 2, 3, 4, 5, 6}, 0},
    {"the food that hurts", {7, 158}, 0},
    {"food", {8, 9, 10, 11, 12, 13, 14, 59}, 4},
    {"healing potions", {15, 16}, 4},
    {"mana potions", {17, 18}, 5},
    {"the potion restoring both", {19}, 6},
    {"spell scrolls",
     {22, 23, 24, 25, 26, 27, 28, 29, 127, 128, 129, 130, 131, 132, 133, 134, 135, 136, 137, 138},
     10},
    {"the rope", {60}, 0},
    {"teleport devices", {120, 143, 144}, 0},
    {"special potions and the poison cure", {139, 140, 141, 159}, 0},
    {"notes", {142, 151, 152, 153, 154, 155, 156, 157}, 0},
    {"gems", {148, 149, 150}, 0},
};

void CheckItemRoles(const std::vector<ItemRow>& rows, ContentReport& report) {
    std::map<int, const ItemRow*> byID;
    for (const ItemRow& row : rows)
        byID.emplace(row.itemID, &row);
    for (const ItemRole& role : kItemRoles)
        for (int id : role.ids) {
            const auto found = byID.find(id);
            if (found == byID.end())
                Add(report, fmt::format("{}: item ID {} ({}) has no row", kItemTableFile, id, role.what));
            else if (found->second->equipType != role.equipType)
                Add(report, fmt::format("{}:{}: item ID {} is one of {}, of kind {}, not {}", kItemTableFile,
                                        found->second->line, id, role.what, role.equipType,
                                        found->second->equipType));
        }
    // The food and potions heal what their kind says they do.
    for (int id : {8, 15, 16, 19})
        if (const auto found = byID.find(id); found != byID.end() && found->second->health <= 0)
            Add(report, fmt::format("{}:{}: item ID {} heals no health", kItemTableFile, found->second->line, id));
    for (int id : {17, 18, 19})
        if (const auto found = byID.find(id); found != byID.end() && found->second->mana <= 0)
            Add(report, fmt::format("{}:{}: item ID {} restores no mana", kItemTableFile, found->second->line, id));
}

// An enemy's templates and loot, and the shots the weapons and staffs fire, are names the game
// only looks up in play: a misspelt one costs a fight its shot or a death its drop, silently.
void CheckEnemiesAndShots(engine::World& world, const std::vector<ItemRow>& rows, ContentReport& report) {
    const std::vector<std::string> names = world.content().TemplateNames();
    const std::set<std::string> templates(names.begin(), names.end());
    for (const std::string& name : names) {
        engine::GameObject* copy = world.Instantiate(name, {0, 0, 0}, engine::Identity());
        if (!copy) continue; // named by the template check
        for (const EnemyAI* enemy : copy->GetComponentsInChildren<EnemyAI>(true)) {
            for (const std::string* named : {&enemy->tempCollider, &enemy->DieEffect, &enemy->projectilePrefab})
                if (!named->empty() && !templates.contains(*named))
                    Add(report, fmt::format("enemy {} names the template {}, which does not exist", name, *named));
            bool dropsSomething = false;
            for (const std::string& loot : enemy->Loot) {
                if (loot.empty()) continue;
                dropsSomething = true;
                if (!templates.contains(loot))
                    Add(report, fmt::format("enemy {} drops {}, which is no template", name, loot));
            }
            // The third entry decides whether anything drops at all.
            if (dropsSomething &&
                (enemy->Loot.size() <= EnemyAI::kLootDecider || enemy->Loot[EnemyAI::kLootDecider].empty()))
                Add(report, fmt::format("enemy {}'s loot can never drop: the entry that decides is empty", name));
        }
        world.DestroyImmediate(copy);
    }
    for (const ItemRow& row : rows)
        if (!row.projectile.empty() && !templates.contains(row.projectile))
            Add(report, fmt::format("{}:{}: item ID {} shoots {}, which is no template", kItemTableFile, row.line,
                                    row.itemID, row.projectile));
}

} // namespace

std::string ContentProblem::Line() const {
    if (level.empty()) return "content: " + what;
    if (column < 0) return fmt::format("level {}: {}", level, what);
    return fmt::format("level {} cell {},{}: {}", level, column, row, what);
}

std::string ContentReport::Text() const {
    std::string text;
    for (const ContentProblem& problem : problems)
        text += problem.Line() + "\n";
    if (Passed())
        text += fmt::format("content ok: {} levels, {} secrets, every level can be finished\n", levels, secrets);
    return text;
}

void CheckSceneSaveIds(engine::World& world, ContentReport& report) {
    CheckSaveIds(world, report);
}

void CheckSceneClickNames(engine::World& world, ContentReport& report) {
    CheckClickedThingsNamed(world, report);
}

void CheckSceneContainers(engine::World& world, ContentReport& report) {
    CheckContainersLoot(world, report);
}

void CheckTemplatesBuild(engine::World& world, ContentReport& report) {
    CheckTemplatesInstantiate(world, report);
    engine::Log::Clear();
}

void CheckItems(const engine::World& world, ContentReport& report) {
    CheckItemRoles(CheckItemTable(world, report, true), report);
}

void CheckEnemies(engine::World& world, ContentReport& report) {
    ContentReport named; // the item table's own mistakes are CheckItems' to name
    CheckEnemiesAndShots(world, CheckItemTable(world, named, false), report);
}

void CheckContentFiles(engine::World& world, ContentReport& report) {
    CheckScenesBuild(world, report);
    CheckSceneSaveIds(world, report);
    CheckSceneClickNames(world, report);
    CheckSceneContainers(world, report);
    CheckTemplatesBuild(world, report);
    CheckItems(world, report);
    CheckEnemies(world, report);
    engine::Log::Clear();
}

void CheckContentAtStart(engine::World& world, ContentReport& report) {
    BuildEachScene(world, [&](const std::string& scene, const std::vector<engine::GameObject*>&, const std::string& error) {
        if (!error.empty()) Add(report, fmt::format("scene {}: {}", scene, error));
    });
    CheckTemplatesRead(world, report);
    // A content folder for one scene (a test's) may have no item table; the full check names it.
    if (std::string text, error; world.content().ReadFile(kItemTableFile, text, error))
        CheckItemRoles(CheckItemTable(world, report, false), report);
}

nlohmann::json ContentProblemsScene(const ContentReport& report) {
    std::string text = "The game's content has mistakes, so the game cannot start.\n"
                       "Mend these (the file and line come first), then start again:\n\n";
    constexpr std::size_t kShownLines = 24; // what fits the screen; the rest is on standard error
    for (std::size_t index = 0; index < report.problems.size() && index < kShownLines; ++index)
        text += report.problems[index].Line() + "\n";
    if (report.problems.size() > kShownLines)
        text += fmt::format("... and {} more (printed on standard error)\n", report.problems.size() - kShownLines);
    text += "\nClose the window to quit.";
    using nlohmann::json;
    return {{"objects",
             json::array(
                 {{{"name", "Main Camera"},
                   {"tag", "MainCamera"},
                   {"components", json::array({{{"type", "Camera"}, {"clearColor", {0.08, 0.02, 0.02, 1}}}})}},
                  {{"name", "Canvas"},
                   {"components", json::array({{{"type", "Canvas"}, {"referenceResolution", {1280, 720}}, {"matchWidthOrHeight", 0.5}}})},
                   {"children",
                    json::array({{{"name", "Problems"},
                                  {"components",
                                   json::array({{{"type", "RectTransform"}, {"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {-60, -60}}},
                                                {{"type", "Text"},
                                                 {"text", text},
                                                 {"fontSize", 16},
                                                 {"richText", false},
                                                 {"alignment", "upperLeft"},
                                                 {"color", {1, 0.9, 0.8, 1}},
                                                 {"raycastTarget", false}}})}}})}}})}};
}

ContentReport CheckContent(engine::World& world) {
    ContentReport report;
    CheckContentFiles(world, report);
    if (!world.LoadSceneNow(kSolvedScene)) {
        Add(report, fmt::format("the scene {} does not load, so no level is solved", kSolvedScene));
        return report;
    }
    SolveLoadedLevels(world, report);
    engine::Log::Clear();
    return report;
}

} // namespace game
