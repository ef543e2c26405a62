#pragma once
// The save slots beside the one save file: eight the player picks by number, three the game fills
// as the hero enters another level (the oldest of them goes), and one the quick-save key fills.
// Each is a file of the save file's own form in "slots/" beside it, with a small ".info" file that
// says what the slot list shows: the level, the play time, the hero's level, when it was saved and,
// where the renderer gives pictures, a thumbnail of the view. A slot whose files cannot be read is
// damaged: it is kept as it is, listed so, and written over only when the player says so.

#include "engine/core/Result.h"
#include "engine/services/DateTime.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class World;
}

namespace game {

struct SlotId {
    enum class Kind { Named, Auto, Quick };
    Kind kind = Kind::Named;
    int number = 1; // 1 to 8 for a named slot, 1 to 3 for an autosave, 1 for the quick slot
    bool operator==(const SlotId&) const = default;
};

// Three bytes (RGB) a pixel, rows bottom-up.
struct SlotThumbnail {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;
};

struct SlotInfo {
    std::string level; // the level's name, "Level 1"
    float playSeconds = 0;
    int heroLevel = 1;
    std::string savedAt; // local date and time, "2027-01-02 13:40"
    // Rises with every slot saved, so the oldest autosave is known even within one minute.
    std::int64_t serial = 0;
    SlotThumbnail thumbnail; // empty where no renderer gave one
};

enum class SlotState { Empty, Ready, Damaged };

struct SlotListing {
    SlotId id;
    SlotState state = SlotState::Empty;
    SlotInfo info;
    std::string problem; // why a damaged slot cannot be read
};

class SaveSlots {
public:
    static constexpr int kNamedSlots = 8;
    static constexpr int kAutoSlots = 3;
    static constexpr int kThumbnailWidth = 128;
    static constexpr int kThumbnailHeight = 72;

    // The named slots, the autosaves, then the quick slot.
    static std::vector<SlotId> AllSlots();
    // "3", "auto2", "quick": the runner's names.
    static std::string SlotName(SlotId slot);
    static std::optional<SlotId> ParseSlot(std::string_view name);
    // "Slot 3", "Autosave 2", "Quick save": the slot list's names.
    static std::string DisplayName(SlotId slot);

    static std::filesystem::path Folder(engine::World& world);
    static std::filesystem::path SaveFile(engine::World& world, SlotId slot);
    static std::filesystem::path InfoFile(engine::World& world, SlotId slot);

    // Reads the slot's files whole: empty, ready (with what it shows) or damaged (and why).
    static SlotListing Read(engine::World& world, SlotId slot);
    static std::vector<SlotListing> ReadAll(engine::World& world);

    // What a slot saved now shows of the game under way.
    static SlotInfo CurrentInfo(engine::World& world, const engine::LocalDateTime& when);
    // Saves the game under way into the slot. A damaged slot is refused unless `overDamaged`
    // (the player was asked). Where the renderer gives pictures, the next frame drawn becomes
    // the slot's thumbnail.
    static engine::Result<void> Write(engine::World& world, SlotId slot, bool overDamaged = false);
    // Where the next autosave goes: an empty autosave slot, else the oldest readable one; none
    // when every one is damaged.
    static std::optional<SlotId> NextAutoSlot(engine::World& world);
    // Continues from the slot as Continue does from the save file (a fade, the dungeon again, the
    // slot applied). An empty or damaged slot is refused before anything changes.
    static engine::Result<void> Load(engine::World& world, SlotId slot);

    // "3: Level 1, 00:02:13, hero level 2", "3: empty", "3: damaged".
    static std::string ListingLine(const SlotListing& listing);

    // Adds a thumbnail to the slot's info file, unless another save has replaced it since.
    static engine::Result<void> AddThumbnail(const std::filesystem::path& infoFile, std::int64_t serial,
                                             const SlotThumbnail& thumbnail);
};

} // namespace game
