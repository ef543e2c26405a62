// Fuzz target for the level file reader: any text is turned into the level's objects or refused
// with its mistakes, never a crash; the placed things then take their save IDs from the shipped
// templates, as the Dungeon's levels do. A refused text says why, and a level that is built gives
// every object an ID of its own and every saved thing a save ID no other thing has. (What the
// objects become is the scene builder's, which the scene file target fuzzes.)

#include "game/level/LevelBuilder.h"
#include "tests/fuzz/FuzzContent.h"

#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::ShippedContent();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Log::Clear(); // what the last input said
    const std::string text(reinterpret_cast<const char*>(data), size);
    engine::Result<nlohmann::json> objects = game::BuildLevel("levels/fuzz.level", "fuzz", text);
    if (!objects) {
        if (objects.error.empty()) std::abort();
        return 0;
    }
    game::GiveSaveIds(*objects, fuzzing::ShippedContent());
    std::set<std::string> ids, saveIds;
    for (const nlohmann::json& object : *objects) {
        if (const auto id = object.find("id"); id != object.end() && id->is_string())
            if (!ids.insert(id->get<std::string>()).second) std::abort();
        if (const auto set = object.find("set"); set != object.end() && set->is_object())
            if (const auto saveId = set->find("SaveableEntity.m_ID"); saveId != set->end() && saveId->is_string())
                if (!saveIds.insert(saveId->get<std::string>()).second) std::abort();
    }
    return 0;
}
