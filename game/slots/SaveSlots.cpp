/*
 * Keeps each save slot as a pair of files, a save and a small JSON info, and derives everything it
 * knows about a slot from those files; nothing is cached between calls. Read is the centre: it
 * sorts a slot into empty, damaged or ready, and Write, Load, NextAutoSlot and ReadAll all decide
 * by its answer. Write puts down the save first, then the info with a fresh serial, and asks for a
 * picture that AddThumbnail later merges into that info. The serial ties these steps together: it
 * orders the autosaves by age and tells a late picture whether its save is still the one in the
 * slot.
 */
#include "game/slots/SaveSlots.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/services/Crypto.h"
#include "engine/services/Device.h"
#include "engine/services/Files.h"
#include "game/automap/Map.h"
#include "game/condition/XPSystem.h"
#include "game/flow/GameManager.h"
#include "game/flow/Uptime.h"
#include "game/save/SaveLoadSystem.h"
#include "game/save/SaveablePrefabs.h"

#include <algorithm>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace game {

namespace {

constexpr std::string_view kAutoPrefix = "auto";
constexpr std::string_view kQuickName = "quick";

// Parsing runs with exceptions turned off, so malformed text comes back as a discarded value and
// turns into an ordinary failure. Requiring an object here lets the callers look members up by
// name without checking the kind again.
engine::Result<nlohmann::json> ReadInfoJson(const std::filesystem::path& file) {
    engine::Result<std::string> text = engine::Files::ReadText(file);
    if (!text) return engine::Fail(text.error);
    nlohmann::json json = nlohmann::json::parse(*text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return engine::Fail(fmt::format("{} is not a JSON object", file.string()));
    return json;
}

// The info's members, each checked for its kind; the thumbnail must hold exactly its pixels.
engine::Result<SlotInfo> InfoFromJson(const nlohmann::json& json, const std::filesystem::path& file) {
    const auto fail = [&](std::string_view member, std::string_view expected) {
        return engine::Fail(fmt::format("{}: \"{}\" is not {}", file.string(), member, expected));
    };
    SlotInfo info;
    const auto level = json.find("level");
    if (level == json.end() || !level->is_string()) return fail("level", "a text");
    info.level = level->get<std::string>();
    const auto seconds = json.find("playSeconds");
    // Written as a negated comparison so that a value that does not compare at all is refused
    // together with the negative ones.
    if (seconds == json.end() || !seconds->is_number() || !(seconds->get<double>() >= 0))
        return fail("playSeconds", "a number of seconds");
    info.playSeconds = seconds->get<float>();
    const auto heroLevel = json.find("heroLevel");
    if (heroLevel == json.end() || !heroLevel->is_number_integer()) return fail("heroLevel", "a whole number");
    info.heroLevel = heroLevel->get<int>();
    const auto savedAt = json.find("savedAt");
    if (savedAt == json.end() || !savedAt->is_string()) return fail("savedAt", "a text");
    info.savedAt = savedAt->get<std::string>();
    const auto serial = json.find("serial");
    if (serial == json.end() || !serial->is_number_integer()) return fail("serial", "a whole number");
    info.serial = serial->get<std::int64_t>();
    // The thumbnail is the one optional member, since Write stores the info before any picture
    // exists. Once present it must be whole: a bad thumbnail fails the entire info, and Read then
    // lists the slot as damaged.
    if (const auto thumbnail = json.find("thumbnail"); thumbnail != json.end()) {
        if (!thumbnail->is_object()) return fail("thumbnail", "an object");
        const auto width = thumbnail->find("width");
        const auto height = thumbnail->find("height");
        const auto rgb = thumbnail->find("rgb");
        if (width == thumbnail->end() || height == thumbnail->end() || rgb == thumbnail->end() ||
            !width->is_number_integer() || !height->is_number_integer() || !rgb->is_string())
            return fail("thumbnail", "a width, a height and its pixels");
        const int w = width->get<int>();
        const int h = height->get<int>();
        engine::Result<engine::Bytes> pixels = engine::Base64Decode(rgb->get<std::string>());
        // The bounds are tested before the product, so a negative size never reaches the unsigned
        // casts and the multiplication stays small. A picture of 128 by 72 must hold 128 * 72 * 3
        // = 27648 bytes.
        if (w < 1 || h < 1 || w > 1024 || h > 1024 || !pixels ||
            pixels->size() != static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 3)
            return fail("thumbnail", "a picture of its width and height");
        info.thumbnail = {w, h, std::move(*pixels)};
    }
    return info;
}

// The member names must match those InfoFromJson looks up, as every one but the thumbnail is
// required there.
nlohmann::json InfoToJson(const SlotInfo& info) {
    nlohmann::json json = {{"level", info.level},       {"playSeconds", info.playSeconds},
                           {"heroLevel", info.heroLevel}, {"savedAt", info.savedAt},
                           {"serial", info.serial}};
    // A width of 0 means no picture; the member is then left out altogether, which InfoFromJson
    // accepts.
    if (info.thumbnail.width > 0)
        json["thumbnail"] = {{"width", info.thumbnail.width},
                             {"height", info.thumbnail.height},
                             {"rgb", engine::Base64Encode(info.thumbnail.rgb)}};
    return json;
}

engine::Result<void> WriteInfo(const std::filesystem::path& file, const nlohmann::json& json) {
    return engine::Files::WriteText(file, json.dump(2) + "\n");
}

// The highest serial of any readable slot info, without reading the saves themselves.
std::int64_t HighestSerial(engine::World& world) {
    // Starting from 0 gives the first save of all serial 1. An info without a whole-number serial
    // is passed over, so one bad file does not stop a new save from being numbered. With serials
    // 4, 7 and 5 on disk the result is 7, and Write uses 8.
    std::int64_t highest = 0;
    for (SlotId slot : SaveSlots::AllSlots()) {
        const std::filesystem::path file = SaveSlots::InfoFile(world, slot);
        if (!engine::Files::Exists(file)) continue;
        if (engine::Result<nlohmann::json> json = ReadInfoJson(file))
            if (const auto serial = json->find("serial"); serial != json->end() && serial->is_number_integer())
                highest = std::max(highest, serial->get<std::int64_t>());
    }
    return highest;
}

} // namespace

// This list defines which slots exist: eight named, three automatic and one quick, twelve in all.
// ParseSlot, ReadAll and HighestSerial walk it, so a slot left out here would be neither found by
// name, listed nor counted for serials.
std::vector<SlotId> SaveSlots::AllSlots() {
    std::vector<SlotId> slots;
    for (int i = 1; i <= kNamedSlots; ++i)
        slots.push_back({SlotId::Kind::Named, i});
    for (int i = 1; i <= kAutoSlots; ++i)
        slots.push_back({SlotId::Kind::Auto, i});
    slots.push_back({SlotId::Kind::Quick, 1});
    return slots;
}

// The name is also part of the file names, as in "slot-3.save" or "slot-auto2.info", so changing
// it would leave existing saves unfound. It must differ for each slot, or two slots would share
// their files.
std::string SaveSlots::SlotName(SlotId slot) {
    switch (slot.kind) {
    case SlotId::Kind::Auto:
        return fmt::format("{}{}", kAutoPrefix, slot.number);
    case SlotId::Kind::Quick:
        return std::string(kQuickName);
    case SlotId::Kind::Named:
        break;
    }
    return std::to_string(slot.number);
}

// Compares with the names SlotName makes instead of taking the text apart, so only exact names of
// existing slots match: "auto2" is found, while "03", "9" and "auto4" give nothing.
std::optional<SlotId> SaveSlots::ParseSlot(std::string_view name) {
    for (SlotId slot : AllSlots())
        if (SlotName(slot) == name) return slot;
    return std::nullopt;
}

std::string SaveSlots::DisplayName(SlotId slot) {
    switch (slot.kind) {
    case SlotId::Kind::Auto:
        return fmt::format("Autosave {}", slot.number);
    case SlotId::Kind::Quick:
        return "Quick save";
    case SlotId::Kind::Named:
        break;
    }
    return fmt::format("Slot {}", slot.number);
}

std::filesystem::path SaveSlots::Folder(engine::World& world) {
    return SaveLoadSystem::fullSavePath(world).parent_path() / "slots";
}

std::filesystem::path SaveSlots::SaveFile(engine::World& world, SlotId slot) {
    return Folder(world) / fmt::format("slot-{}.save", SlotName(slot));
}

std::filesystem::path SaveSlots::InfoFile(engine::World& world, SlotId slot) {
    return Folder(world) / fmt::format("slot-{}.info", SlotName(slot));
}

SlotListing SaveSlots::Read(engine::World& world, SlotId slot) {
    SlotListing listing;
    listing.id = slot;
    const std::filesystem::path save = SaveFile(world, slot);
    const std::filesystem::path info = InfoFile(world, slot);
    const bool hasSave = engine::Files::Exists(save);
    const bool hasInfo = engine::Files::Exists(info);
    if (!hasSave && !hasInfo) return listing;
    // From here on at least one of the files exists, so the slot counts as damaged until every
    // check has passed. Each early return below only has to add its reason.
    listing.state = SlotState::Damaged;
    if (!hasSave) {
        listing.problem = fmt::format("{} is missing", save.string());
        return listing;
    }
    // The save is loaded in full only to prove that it can be read; the state is dropped at once.
    // That makes Read as costly as a load, and ReadAll repeats it for every slot that has a save.
    if (engine::Result<StateDictionary> state = SaveLoadSystem::LoadFileAt(save, SaveLoadSystem::encrypt); !state) {
        listing.problem = state.error;
        return listing;
    }
    if (!hasInfo) {
        listing.problem = fmt::format("{} is missing", info.string());
        return listing;
    }
    engine::Result<nlohmann::json> json = ReadInfoJson(info);
    if (!json) {
        listing.problem = json.error;
        return listing;
    }
    engine::Result<SlotInfo> read = InfoFromJson(*json, info);
    if (!read) {
        listing.problem = read.error;
        return listing;
    }
    listing.info = std::move(*read);
    listing.state = SlotState::Ready;
    return listing;
}

std::vector<SlotListing> SaveSlots::ReadAll(engine::World& world) {
    std::vector<SlotListing> listings;
    for (SlotId slot : AllSlots())
        listings.push_back(Read(world, slot));
    return listings;
}

// Parts of the game that are absent leave the defaults standing: no level name, 0 seconds played,
// hero level 1. The serial stays 0 here, and Write must set it before the info is stored.
SlotInfo SaveSlots::CurrentInfo(engine::World& world, const engine::LocalDateTime& when) {
    SlotInfo info;
    info.level = GameManager::Instance ? Map::LevelTitle(GameManager::Instance->Level) : "";
    if (const Uptime* uptime = world.FindObjectOfType<Uptime>()) info.playSeconds = uptime->Seconds;
    if (XPSystem::Instance) info.heroLevel = XPSystem::Instance->Level;
    info.savedAt = engine::FormatDateTime(when, "yyyy-MM-dd HH:mm");
    return info;
}

engine::Result<void> SaveSlots::Write(engine::World& world, SlotId slot, bool overDamaged) {
    // Before the scene's first frame its walkers have not taken their places.
    if (world.SceneFramesRun() == 0)
        return engine::Fail(fmt::format("{} was not saved: the scene has not run its first frame yet",
                                        DisplayName(slot)));
    // Only a damaged slot is held back; a ready one is overwritten without a question. With
    // `overDamaged` the old files are not read at all.
    if (!overDamaged)
        if (const SlotListing listing = Read(world, slot); listing.state == SlotState::Damaged)
            return engine::Fail(fmt::format("{} cannot be read ({}); it is kept as it is", DisplayName(slot),
                                            listing.problem));
    SaveablePrefabs::UpdateTable(world);
    StateDictionary state;
    SaveLoadSystem::SaveState(world, state);
    // The save goes first, and a failure here leaves the info untouched. If a slot was empty and
    // the info then cannot be written, Read finds a save without its info and reports the slot as
    // damaged rather than empty.
    if (auto written = SaveLoadSystem::SaveFileAt(SaveFile(world, slot), state, SaveLoadSystem::encrypt); !written)
        return written;
    SlotInfo info = CurrentInfo(world, engine::LocalDateTime::Now());
    // The slot's own former info is still on disk at this point and is counted if readable, so the
    // new serial differs from the one it replaces. AddThumbnail depends on that to recognise a
    // picture that comes too late.
    info.serial = HighestSerial(world) + 1;
    const std::filesystem::path infoFile = InfoFile(world, slot);
    if (auto written = WriteInfo(infoFile, InfoToJson(info)); !written) return written;
    // The callback holds its own copies of the path and the serial, so it does not depend on this
    // call's locals. The slot is already complete without a picture, which is why a failure there
    // is only logged.
    world.System<engine::Device>().RequestFramePicture(
        kThumbnailWidth, kThumbnailHeight, [infoFile, serial = info.serial](const engine::FramePicture& picture) {
            if (auto added = AddThumbnail(infoFile, serial, {picture.width, picture.height, picture.rgb}); !added)
                engine::Log::Warningf("The slot's thumbnail was not kept: {}", added.error);
        });
    return {};
}

engine::Result<void> SaveSlots::AddThumbnail(const std::filesystem::path& infoFile, std::int64_t serial,
                                             const SlotThumbnail& thumbnail) {
    engine::Result<nlohmann::json> json = ReadInfoJson(infoFile);
    if (!json) return engine::Fail(json.error);
    const auto kept = json->find("serial");
    if (kept == json->end() || !kept->is_number_integer() || kept->get<std::int64_t>() != serial)
        return {}; // saved over since: that save asks for its own picture
    SlotInfo info;
    // A throwaway info carries the picture through InfoToJson, so the thumbnail's form is defined
    // in one place. Only that member of the parsed file is replaced; the others are written back
    // as they were read.
    info.thumbnail = thumbnail;
    (*json)["thumbnail"] = InfoToJson(info)["thumbnail"];
    return WriteInfo(infoFile, *json);
}

std::optional<SlotId> SaveSlots::NextAutoSlot(engine::World& world) {
    std::optional<SlotId> oldest;
    std::int64_t oldestSerial = 0;
    for (int i = 1; i <= kAutoSlots; ++i) {
        const SlotListing listing = Read(world, {SlotId::Kind::Auto, i});
        // The lowest-numbered empty slot wins at once, before any age is compared.
        if (listing.state == SlotState::Empty) return listing.id;
        if (listing.state != SlotState::Ready) continue;
        // The smallest serial is the oldest save: with 12, 9 and 10 in the three slots, the second
        // is chosen. Serials are used because the saved time is only kept to the minute.
        if (!oldest || listing.info.serial < oldestSerial) oldest = listing.id, oldestSerial = listing.info.serial;
    }
    return oldest;
}

// Read's full check comes first, so a bad slot is turned away while the current game is still
// untouched. What is handed on is the path of the save, not the state that was read.
engine::Result<void> SaveSlots::Load(engine::World& world, SlotId slot) {
    const SlotListing listing = Read(world, slot);
    if (listing.state == SlotState::Empty)
        return engine::Fail(slot.kind == SlotId::Kind::Quick ? std::string("there is no quick save yet")
                                                             : fmt::format("{} is empty", DisplayName(slot)));
    if (listing.state == SlotState::Damaged)
        return engine::Fail(fmt::format("{} cannot be read: {}", DisplayName(slot), listing.problem));
    if (!GameManager::Instance) return engine::Fail("there is no game manager to continue the game");
    GameManager::Instance->ContinueFrom(SaveFile(world, slot));
    return {};
}

std::string SaveSlots::ListingLine(const SlotListing& listing) {
    const std::string name = SlotName(listing.id);
    switch (listing.state) {
    case SlotState::Empty:
        return fmt::format("{}: empty", name);
    case SlotState::Damaged:
        return fmt::format("{}: damaged", name);
    case SlotState::Ready:
        break;
    }
    // Only a ready slot gets this far, so the info has been filled from its file.
    return fmt::format("{}: {}, {}, hero level {}", name, listing.info.level, Uptime::ClockText(listing.info.playSeconds),
                       listing.info.heroLevel);
}

} // namespace game
