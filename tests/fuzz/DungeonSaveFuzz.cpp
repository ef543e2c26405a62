// Fuzz target for continuing a game: a real save of the Dungeon (made at start-up by the shipped
// game, the hero a few steps in with a full bag) has its values changed and is loaded into the
// live Dungeon, which then runs a frame. The input picks one of the save's entities and says which
// of its numbers and truth values become what (interesting values or the input's own bytes); that
// entity's record is loaded as a save holding just it, as a Continue applies a file. Whatever the
// values, the load must not crash or reach undefined arithmetic, no enemy may come out of it with
// more health than a heal above its maximum, and after the frame the hero must stand on an open
// cell with his hit points and mana within their ranges.

#include "engine/audio/Audio.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/services/Files.h"
#include "game/condition/HealthSystem.h"
#include "game/enemies/EnemyAI.h"
#include "game/hero/GridCrawlerController.h"
#include "game/level/LevelCells.h"
#include "game/save/SaveDocument.h"
#include "game/save/SaveLoadSystem.h"
#include "game/save/SaveableEntity.h"
#include "game/save/SaveablePrefabs.h"
#include "game/story/Wizard.h"
#include "tests/fuzz/FuzzContent.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fmt/format.h>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

namespace {

constexpr double kFrame = 1.0 / 60.0;

// One top-level entity of the real save, as a document of its own, and where its values stand.
struct SavedEntity {
    std::string id;
    std::string text;
    std::vector<std::pair<std::size_t, std::size_t>> values; // offset and length of each
};

struct Fixture {
    std::unique_ptr<engine::World> world;
    std::vector<SavedEntity> entities;
};

bool ValueStart(char c) {
    return c == '-' || (c >= '0' && c <= '9') || c == 't' || c == 'f';
}

// The numbers and truth values of a document written by the game: each stands after ": " or
// alone on its line in a list, and ends at a comma or the line's end.
std::vector<std::pair<std::size_t, std::size_t>> FindValues(const std::string& text) {
    std::vector<std::pair<std::size_t, std::size_t>> values;
    for (std::size_t line = 0; line < text.size();) {
        std::size_t end = text.find('\n', line);
        if (end == std::string::npos) end = text.size();
        std::size_t at = text.find_first_not_of(' ', line);
        if (at < end && text[at] == '"') {
            const std::size_t colon = text.find("\": ", at);
            at = colon != std::string::npos && colon < end ? colon + 3 : end;
        }
        if (at < end && ValueStart(text[at])) {
            std::size_t stop = end;
            if (text[stop - 1] == ',') --stop;
            values.emplace_back(at, stop - at);
        }
        line = end + 1;
    }
    return values;
}

void BuildDungeon(engine::World& world) {
    world.System<engine::Audio>().UseBackend<engine::RecordingAudioBackend>();
    world.ReseedDice(1);
    if (!world.LoadSceneNow("Dungeon")) std::abort();
    for (int frame = 0; frame < 150; ++frame) // the opening fade is over
        world.Step(kFrame);
}

Fixture& TheFixture() {
    static Fixture* fixture = [] {
        auto* made = new Fixture;
        engine::Content& content = fuzzing::ShippedContent();
        const std::filesystem::path data =
            std::filesystem::temp_directory_path() / ("draskmere-dungeon-save-fuzz-" + std::to_string(::getpid()));
        engine::Files::SetDataFolder(data);
        game::Wizard::skipOpening = true;
        made->world = std::make_unique<engine::World>(content);
        engine::World& world = *made->world;
        BuildDungeon(world);
        // What a player would have a few minutes in: a full bag and a few steps taken.
        if (game::GridCrawlerController* hero = game::GridCrawlerController::Instance.Get())
            hero->TeleportTo({16, 0, 28}, 180.0f);
        for (int frame = 0; frame < 10; ++frame)
            world.Step(kFrame);
        game::SaveablePrefabs::UpdateTable(world);
        game::StateDictionary state;
        game::SaveLoadSystem::SaveState(world, state);
        for (const auto& [id, record] : state.Entries()) {
            game::StateDictionary one;
            one.Set(id, record);
            engine::Result<std::string> text = game::WriteSaveDocument(one);
            if (!text) std::abort(); // the game's own save must write
            SavedEntity entity{id, std::move(*text), {}};
            entity.values = FindValues(entity.text);
            made->entities.push_back(std::move(entity));
        }
        if (made->entities.empty()) std::abort();
        return made;
    }();
    return *fixture;
}

// Reads a number of `bytes` little-endian bytes from the input, or 0 past its end.
std::uint64_t Take(const std::uint8_t*& data, std::size_t& size, std::size_t bytes) {
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < bytes && size > 0; ++i, ++data, --size)
        value |= static_cast<std::uint64_t>(*data) << (8 * i);
    return value;
}

// The value a change writes: one of the values that broke loads before, or the input's own.
std::string NewValue(const std::string_view old, const std::uint8_t*& data, std::size_t& size) {
    static constexpr const char* kInteresting[] = {
        "0",           "-1",          "1",          "-0.0",        "0.5",         "2e19",
        "-2e19",       "1e30",        "-3e38",      "3.4e38",      "1e-45",       "1e-40",
        "2147483647",  "-2147483648", "4294967296", "100000.5",    "99999",       "-100001",
        "true",        "false",       "1e300",      "123456789012", "16",         "-4"};
    const auto kind = Take(data, size, 1);
    switch (kind % 5) {
    case 0:
    case 1:
        return kInteresting[Take(data, size, 1) % std::size(kInteresting)];
    case 2:
        return std::to_string(static_cast<std::int32_t>(Take(data, size, 4)));
    case 3: {
        const std::uint64_t bits = Take(data, size, 8);
        double value = 0;
        std::memcpy(&value, &bits, sizeof value);
        return std::isfinite(value) ? fmt::format("{:.9g}", value) : std::string("1e39");
    }
    default: // the old value turned about: a truth value flipped, a number negated
        if (old == "true") return "false";
        if (old == "false") return "true";
        return old.starts_with('-') ? std::string(old.substr(1)) : "-" + std::string(old);
    }
}

// The records the last inputs loaded, oldest first: the world carries what each left behind, so a
// broken invariant may come of several of them together.
struct RecentLoads {
    static constexpr std::size_t kKept = 32;
    std::string texts[kKept];
    std::size_t count = 0;
    void Add(std::string text) { texts[count++ % kKept] = std::move(text); }
};
RecentLoads recentLoads;

// An invariant broken: says which, and what was loaded before it, ahead of the crash report.
[[noreturn]] void Broken(const std::string& what) {
    const std::size_t first = recentLoads.count > RecentLoads::kKept ? recentLoads.count - RecentLoads::kKept : 0;
    for (std::size_t i = first; i < recentLoads.count; ++i)
        std::fprintf(stderr, "DungeonSaveFuzz: load %zu of %zu:\n%s\n", i + 1, recentLoads.count,
                     recentLoads.texts[i % RecentLoads::kKept].c_str());
    std::fprintf(stderr, "DungeonSaveFuzz: %s\n", what.c_str());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    TheFixture();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fixture& fixture = TheFixture();
    engine::World& world = *fixture.world;
    if (size < 2) return 0;
    const SavedEntity& entity = fixture.entities[Take(data, size, 2) % fixture.entities.size()];
    if (entity.values.empty()) return 0;
    // At most eight changes, applied from the last place in the text to the first.
    std::vector<std::pair<std::size_t, std::string>> changes;
    while (size >= 3 && changes.size() < 8) {
        const std::size_t which = Take(data, size, 2) % entity.values.size();
        const auto [at, length] = entity.values[which];
        if (std::ranges::any_of(changes, [&](const auto& change) { return change.first == which; })) continue;
        changes.emplace_back(which, NewValue(std::string_view(entity.text).substr(at, length), data, size));
    }
    std::ranges::sort(changes, std::greater<>{}, &std::pair<std::size_t, std::string>::first);
    std::string text = entity.text;
    for (const auto& [which, value] : changes) {
        const auto [at, length] = entity.values[which];
        text.replace(at, length, value);
    }

    engine::Log::Clear();
    engine::Result<game::StateDictionary> state = game::ReadSaveDocument(text);
    if (!state) return 0; // a value of the wrong kind (a number for a truth value) refuses the file
    // As SaveLoadSystem::Load applies a file, but for the template table, which no input changes
    // (made once at start-up), and the word that a save was applied, which only the hero's place
    // is heard for (the levels' triggers look where he stands) and which costs more than the rest.
    recentLoads.Add(std::move(text));
    game::SaveLoadSystem::LoadState(world, *state);
    if (const game::SaveableEntity* loaded = game::SaveableEntity::FindID(world, entity.id))
        for (const game::EnemyAI* enemy : loaded->gameObject().GetComponentsInChildren<game::EnemyAI>(true))
            if (enemy->currentHealth > enemy->maxHealth + static_cast<int>(game::EnemyAI::kHealOnSharedElement))
                Broken(fmt::format("enemy {} has health {}, more than a heal above its maximum {}",
                                   enemy->gameObject().Path(), enemy->currentHealth, enemy->maxHealth));
    if (entity.id == "hero") game::SaveLoadSystem::gameLoaded.Emit();
    world.Step(kFrame);

    if (world.ActiveSceneName() != "Dungeon") {
        BuildDungeon(world); // the hero died of what was loaded: play on in a fresh Dungeon
        return 0;
    }
    if (const game::GridCrawlerController* hero = game::GridCrawlerController::Instance.Get()) {
        const engine::Result<game::LevelCells::Cell> cell = game::FindOpenCell(world, hero->newPos);
        if (!cell) Broken("the hero stands on no open cell: " + cell.error);
    }
    if (const game::HealthSystem* health = game::HealthSystem::Instance.Get()) {
        if (!(health->hitPoint >= 0 && health->hitPoint <= health->maxHitPoint))
            Broken(fmt::format("hit points {} outside 0..{}", health->hitPoint, health->maxHitPoint));
        // Equipment taken off lowers the maximum, not the mana: it may stand above the maximum.
        if (!(health->manaPoint >= 0 && health->manaPoint <= game::HealthSystem::kLargestPoints))
            Broken(fmt::format("mana {} outside 0..{}", health->manaPoint, game::HealthSystem::kLargestPoints));
    }
    engine::Log::Clear();
    return 0;
}
