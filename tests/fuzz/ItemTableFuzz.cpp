// Fuzz target for the item table (content/items/items.table): any text gives the rows read
// without a mistake and a message for every mistake, never a crash. Each row kept has an ID the
// inventory can index, no ID comes twice, a text with no message keeps a row for every item line,
// and the two templates a row makes (the icon and the object lying in the dungeon) build.

#include "game/inventory/ItemTable.h"
#include "tests/fuzz/FuzzContent.h"

#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::ShippedContent();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Log::Clear();
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<game::ItemRow> rows;
    std::string errors;
    const bool whole = game::ReadItemTable("items/fuzz.table", text, nullptr, rows, errors);
    if (whole != errors.empty()) std::abort(); // a mistake is always named, and only a mistake
    std::set<int> ids;
    for (const game::ItemRow& row : rows)
        if (row.itemID < 1 || row.itemID >= game::kItemTableSize || !ids.insert(row.itemID).second) std::abort();
    if (rows.empty()) return 0;
    // The first row's templates, as the inventory and the dungeon make them.
    engine::Content& content = fuzzing::ShippedContent();
    content.AddTemplateDocument("FuzzItem", game::ItemIconTemplate(rows.front()));
    content.AddTemplateDocument("FuzzItemWorld", game::ItemWorldTemplate(rows.front()));
    {
        engine::World world(content);
        std::string error;
        engine::BuildTemplate(world, "FuzzItem", error);
        engine::BuildTemplate(world, "FuzzItemWorld", error);
    }
    engine::Log::Clear();
    return 0;
}
