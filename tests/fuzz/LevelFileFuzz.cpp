// Fuzz target for the level file reader: any text is turned into the level's objects or refused
// with its mistakes, never a crash; the placed things then take their save IDs from the shipped
// templates, as the Dungeon's levels do. (What the objects become is the scene builder's, which
// the scene file target fuzzes.)

#include "game/level/LevelBuilder.h"
#include "tests/fuzz/FuzzContent.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::ShippedContent();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Log::Clear(); // what the last input said
    const std::string text(reinterpret_cast<const char*>(data), size);
    engine::Result<nlohmann::json> objects = game::BuildLevel("levels/fuzz.level", "fuzz", text);
    if (objects) game::GiveSaveIds(*objects, fuzzing::ShippedContent());
    return 0;
}
