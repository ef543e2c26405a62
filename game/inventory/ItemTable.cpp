/*
 * Turns the item table's text into rows, and each row into two JSON templates. The text goes line
 * by line through a TableReader, which splits a line into tokens and then checks and stores them
 * column by column; mistakes gather in one error text, and a row with a mistake is left out. The
 * template builders take a finished row and share the two name functions, so the icon's reference
 * to its world object matches that object's name. AddItemTemplates runs the whole path, while
 * ItemWorldTemplateNames reads the same file just for names.
 */
#include "game/inventory/ItemTable.h"

#include "engine/data/Content.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <fmt/format.h>
#include <map>
#include <sstream>
#include <string_view>

namespace game {

using nlohmann::json;

namespace {

// The item kinds in the order of their equipType numbers.
constexpr std::array<std::string_view, 11> kEquipTypeWords{
    "misc", "weapon", "armor", "magic", "heal", "mana", "both", "helmet", "legs", "feet", "scroll"};

// Keep the same IDs as InventoryManager::kStackableIDs: an ID listed only here would pass as
// stackable although the inventory has no counter for it.
constexpr std::array kStackableIDs{7,  8,  9,  10, 11,  12,  13,  14,  15, 16,
                                   17, 18, 19, 59, 139, 140, 141, 158, 159};

// The order must match kColumnNames and the columns of the file. kColumnCount has to stay last,
// because it is the number of tokens a row must have.
enum Column {
    kID,
    kName,
    kKind,
    kStack,
    kDamage,
    kArmor,
    kMana,
    kHealth,
    kStrength,
    kLuck,
    kCost,
    kCool,
    kIcon,
    kWorld,
    kFlags,
    kDescription,
    kColumnCount
};
constexpr std::array<std::string_view, kColumnCount> kColumnNames{
    "ID",  "name", "kind", "stack", "dmg",  "arm",   "mana",  "hp",
    "str", "luck", "cost", "cool",  "icon", "world", "flags", "description"};

struct Token {
    std::string text;
    int column = 0; // 1-based
    // Lets ReadWhole refuse a number written in quotes.
    bool quoted = false;
};

// Holds the state of reading one table: the mistakes so far and the IDs already taken. Use a new
// reader for another table, since neither is reset.
class TableReader {
public:
    TableReader(const std::string& fileName, const std::set<std::string>* tileNames)
        : file_(fileName), tiles_(tileNames) {}

    void Read(const std::string& text, std::vector<ItemRow>& rows);
    const std::string& Errors() const { return errors_; }

private:
    void Fail(int line, int column, const std::string& message) {
        errors_ += fmt::format("{}:{}:{}: {}\n", file_, line, column, message);
    }
    bool Split(int line, const std::string& text, std::vector<Token>& tokens);
    bool ReadRow(int line, const std::vector<Token>& tokens, ItemRow& row);
    bool ReadWhole(int line, const Token& token, int& out);
    bool ReadTile(int line, const Token& token, const char* what, std::string& out);
    bool ReadFlags(int line, const Token& token, ItemRow& row);

    std::string file_;
    // Not owned, so the set must outlive the reader. Null turns off the atlas check in ReadTile.
    const std::set<std::string>* tiles_;
    std::string errors_;
    // Each accepted ID and the line that first gave it. The ID stays taken even when its row fails
    // on a later column, so a repeat is still reported.
    std::map<int, int> idLines_;
};

// Words separated by spaces; "..." holds spaces; '#' outside quotes starts a comment.
bool TableReader::Split(int line, const std::string& text, std::vector<Token>& tokens) {
    std::size_t at = 0;
    while (at < text.size()) {
        if (text[at] == ' ' || text[at] == '\t') {
            ++at;
            continue;
        }
        if (text[at] == '#') break;
        Token token;
        token.column = static_cast<int>(at) + 1;
        if (text[at] == '"') {
            // The search starts after the opening quote and knows no escapes, so a quoted text
            // cannot contain a quote itself.
            const std::size_t end = text.find('"', at + 1);
            if (end == std::string::npos) {
                Fail(line, token.column, "a quoted text has no closing \"");
                return false;
            }
            token.text = text.substr(at + 1, end - at - 1);
            token.quoted = true;
            at = end + 1;
        } else {
            // Only a blank ends an unquoted word, so a '#' or a quote in its middle, as in a#b,
            // belongs to the word.
            const std::size_t end = text.find_first_of(" \t", at);
            token.text = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
            at = end == std::string::npos ? text.size() : end;
        }
        tokens.push_back(std::move(token));
    }
    return true;
}

// A whole number, or '-' for none.
bool TableReader::ReadWhole(int line, const Token& token, int& out) {
    // Only a lone '-' means none; \"-3\" goes on to be read as minus three.
    if (token.text == "-") {
        out = 0;
        return true;
    }
    const char* end = token.text.data() + token.text.size();
    // from_chars may succeed on just the front of a word: for \"12x\" it reads 12 and stops at the
    // x, so the end check is what rejects it. A number too large for int comes back as an error.
    const auto [stop, error] = std::from_chars(token.text.data(), end, out);
    if (error == std::errc() && stop == end && !token.quoted) return true;
    Fail(line, token.column, fmt::format("expected a whole number or -, got \"{}\"", token.text));
    return false;
}

bool TableReader::ReadTile(int line, const Token& token, const char* what, std::string& out) {
    if (token.text == "-" || token.text.empty()) {
        Fail(line, token.column, fmt::format("the item has no {}: name its atlas tile", what));
        return false;
    }
    if (tiles_ && !tiles_->contains(token.text)) {
        Fail(line, token.column, fmt::format("the {} \"{}\" is not a tile of the atlas", what, token.text));
        return false;
    }
    out = token.text;
    return true;
}

// "-", or words joined by commas: ranged, quiet, area, shot=TEMPLATE, tag=TAG.
bool TableReader::ReadFlags(int line, const Token& token, ItemRow& row) {
    if (token.text == "-") return true;
    bool ok = true;
    std::size_t start = 0;
    // The `<=` lets an empty last word be seen. In \"quiet,\" the comma is at 5 and the size is 6,
    // so start becomes 6 and the empty word is reported as unknown; start then becomes 7 and the
    // loop ends.
    while (start <= token.text.size()) {
        const std::size_t comma = std::min(token.text.find(',', start), token.text.size());
        const std::string word = token.text.substr(start, comma - start);
        const int column = token.column + static_cast<int>(start);
        if (word == "ranged") {
            row.projectileWeapon = true;
        } else if (word == "quiet") {
            row.noSwordEffect = true;
        } else if (word == "area") {
            row.areaSpell = true;
        } else if (word.starts_with("shot=") && word.size() > 5) {
            // 5 is the length of \"shot=\", so shot=Arrow stores Arrow. A bare shot= has no name
            // to store and falls through to the unknown-flag error.
            row.projectile = word.substr(5);
        } else if (word.starts_with("tag=") && word.size() > 4) {
            row.worldTag = word.substr(4);
        } else {
            Fail(line, column,
                 fmt::format("unknown flag \"{}\" (ranged, quiet, area, shot=TEMPLATE, tag=TAG)", word));
            ok = false;
        }
        start = comma + 1;
    }
    return ok;
}

bool TableReader::ReadRow(int line, const std::vector<Token>& tokens, ItemRow& row) {
    // A wrong count would shift later values into the wrong columns, so nothing is read from such
    // a row. tokens.back() needs at least one token, which Read ensures by skipping lines without
    // any.
    if (tokens.size() != kColumnCount) {
        // With too many tokens the message points at the first surplus one, with too few at the
        // last one present. A row of 14 tokens is told that \"flags\" comes next, the name at
        // index 14.
        const int column = tokens.size() > kColumnCount ? tokens[kColumnCount].column : tokens.back().column;
        const std::string_view next = tokens.size() < kColumnCount ? kColumnNames[tokens.size()]
                                                                   : std::string_view("the end of the row");
        Fail(line, column,
             fmt::format("a row has {} columns, this one {} (expected {} next; quote texts with spaces)",
                         static_cast<int>(kColumnCount), tokens.size(), next));
        return false;
    }
    row.line = line;
    // From here on a mistake clears ok without returning, so several mistakes in one row are
    // reported in the same pass.
    bool ok = true;
    const Token& id = tokens[kID];
    if (ReadWhole(line, id, row.itemID)) {
        // A '-' was read as 0 and is refused here too, since 0 names no item.
        if (row.itemID < 1 || row.itemID >= kItemTableSize) {
            Fail(line, id.column,
                 fmt::format("item ID {} is outside the inventory's item table (IDs 1 to {})", row.itemID,
                             kItemTableSize - 1));
            ok = false;
        } else if (const auto [first, isFirst] = idLines_.emplace(row.itemID, line); !isFirst) {
            // emplace leaves an existing entry alone, so first->second is still the line that used
            // the ID first.
            Fail(line, id.column,
                 fmt::format("item ID {} is already given on line {}", row.itemID, first->second));
            ok = false;
        }
    } else {
        ok = false;
    }

    row.name = tokens[kName].text;
    if (row.name.empty() || row.name.find('/') != std::string::npos) {
        Fail(line, tokens[kName].column, "the name must be a text without '/'");
        ok = false;
    }

    const Token& kind = tokens[kKind];
    const auto word = std::find(kEquipTypeWords.begin(), kEquipTypeWords.end(), kind.text);
    if (word == kEquipTypeWords.end()) {
        Fail(line, kind.column,
             fmt::format("unknown kind \"{}\" (misc, weapon, armor, magic, heal, mana, both, helmet, legs, "
                         "feet, scroll)",
                         kind.text));
        ok = false;
    } else {
        // The word's index is the stored number: \"helmet\" is the eighth word and gives 7.
        // Reordering the words would change the kind of items.
        row.equipType = static_cast<int>(word - kEquipTypeWords.begin());
    }

    const Token& stack = tokens[kStack];
    if (stack.text != "yes" && stack.text != "no") {
        Fail(line, stack.column, fmt::format("stack is yes or no, got \"{}\"", stack.text));
        ok = false;
    } else {
        // An ID of 0, as left by '-' or by a word such as abc, skips the counter check below
        // because its own mistake is already reported.
        row.stackable = stack.text == "yes";
        // The inventory counts stacks per ID: a stack it has no counter for could not be counted.
        if (row.itemID > 0 && row.stackable != IsStackableItemID(row.itemID)) {
            Fail(line, stack.column,
                 row.stackable ? fmt::format("item ID {} cannot stack: only IDs 7-19, 59, 139-141, 158 and "
                                             "159 have a stack counter",
                                             row.itemID)
                               : fmt::format("item ID {} has a stack counter: mark it yes", row.itemID));
            ok = false;
        }
    }

    // Each number column is paired with the field it fills, so one loop reads them all.
    const std::pair<Column, int*> numbers[] = {
        {kDamage, &row.damage},     {kArmor, &row.armor}, {kMana, &row.mana},    {kHealth, &row.health},
        {kStrength, &row.strength}, {kLuck, &row.luck},   {kCost, &row.manaCost}};
    // ReadWhole stands before `&& ok` so that it runs even after an earlier mistake. The other way
    // round, the first bad number would hide the rest. The tile and flag calls below follow the
    // same order.
    for (const auto& [column, out] : numbers)
        ok = ReadWhole(line, tokens[column], *out) && ok;

    const Token& cool = tokens[kCool];
    if (cool.text != "-") {
        // The cooldown may have a fraction, so it is not read with ReadWhole: \"1.5\" gives 1.5,
        // while \"1.5s\" is refused because reading stops before the s. A '-' keeps the row's
        // default of 0.
        const char* end = cool.text.data() + cool.text.size();
        const auto [stop, error] = std::from_chars(cool.text.data(), end, row.coolDown);
        if (error != std::errc() || stop != end || row.coolDown < 0) {
            Fail(line, cool.column, fmt::format("cool is seconds (0 or more) or -, got \"{}\"", cool.text));
            ok = false;
        }
    }

    ok = ReadTile(line, tokens[kIcon], "icon", row.icon) && ok;
    ok = ReadTile(line, tokens[kWorld], "world object", row.world) && ok;
    ok = ReadFlags(line, tokens[kFlags], row) && ok;
    row.description = tokens[kDescription].text;
    return ok;
}

void TableReader::Read(const std::string& text, std::vector<ItemRow>& rows) {
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        // getline splits at the newline only, so a file with Windows line ends leaves a carriage
        // return that would become part of the row's last word.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::vector<Token> tokens;
        // Blank lines and lines with only a comment give no tokens. A line that could not be split
        // has already been reported.
        if (!Split(number, line, tokens) || tokens.empty()) continue;
        ItemRow row;
        if (ReadRow(number, tokens, row)) rows.push_back(std::move(row));
    }
}

} // namespace

bool IsStackableItemID(int itemID) {
    return std::find(kStackableIDs.begin(), kStackableIDs.end(), itemID) != kStackableIDs.end();
}

// Good rows are appended to `rows` even when the result is false, while `errors` is replaced.
bool ReadItemTable(const std::string& fileName, const std::string& text,
                   const std::set<std::string>* tileNames, std::vector<ItemRow>& rows, std::string& errors) {
    TableReader reader(fileName, tileNames);
    reader.Read(text, rows);
    errors = reader.Errors();
    if (!errors.empty() && errors.back() == '\n') errors.pop_back();
    return errors.empty();
}

std::string ItemIconTemplateName(int itemID) {
    return fmt::format("Item{}", itemID);
}

std::string ItemWorldTemplateName(int itemID) {
    return fmt::format("Item{}World", itemID);
}

// A file that cannot be read gives an empty list. No tile set is passed, so icon and world tiles
// must be named but are not looked up in the atlas.
std::vector<std::string> ItemWorldTemplateNames(const engine::Content& content) {
    std::string text;
    std::string errors;
    std::vector<ItemRow> rows;
    if (content.ReadFile(kItemTableFile, text, errors))
        ReadItemTable(kItemTableFile, text, nullptr, rows, errors);
    std::vector<std::string> names;
    names.reserve(rows.size());
    for (const ItemRow& row : rows)
        names.push_back(ItemWorldTemplateName(row.itemID));
    return names;
}

json ItemIconTemplate(const ItemRow& row) {
    json item = {{"type", "InventoryItem"},
                 {"itemID", row.itemID},
                 {"itemName", row.name},
                 {"itemDescription", row.description},
                 {"equipType", row.equipType},
                 {"Stackable", row.stackable},
                 {"worldItem", ItemWorldTemplateName(row.itemID)},
                 {"Projectile", row.projectile},
                 {"Health", row.health},
                 {"Mana", row.mana},
                 {"Armor", row.armor},
                 {"Damage", row.damage},
                 {"Strength", row.strength},
                 {"Luck", row.luck},
                 {"manaCost", row.manaCost},
                 {"coolDownTimer", row.coolDown},
                 {"noSwordEffect", row.noSwordEffect},
                 {"areaSpell", row.areaSpell},
                 {"projectileWeapon", row.projectileWeapon}};
    json icon = {
        {"name", ItemIconTemplateName(row.itemID)},
        // The icon fills its slot, leaving a small frame.
        {"components",
         {{{"type", "RectTransform"}, {"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {-8, -8}}},
          {{"type", "CanvasGroup"}},
          {{"type", "Image"}, {"sprite", row.icon}, {"preserveAspect", true}}}}};
    if (row.stackable) {
        // The reference and the child with the id \"amount\" belong together: without the child
        // the reference would have nothing to point at.
        item["Amount"] = {{"ref", "amount"}};
        icon["children"] = {{{"name", "Amount"},
                             {"id", "amount"},
                             {"components",
                              {{{"type", "RectTransform"},
                                {"anchorMin", {0, 0}},
                                {"anchorMax", {1, 1}},
                                {"sizeDelta", {-4, -4}}},
                               {{"type", "Text"},
                                {"fontSize", 16},
                                {"alignment", "lowerRight"},
                                {"raycastTarget", false}}}}}};
    }
    // Added only now, because the stack branch may still put Amount into `item`. It is moved from
    // here, so later changes to it would not reach the icon.
    icon["components"].push_back(std::move(item));
    return icon;
}

json ItemWorldTemplate(const ItemRow& row) {
    // On the layer ordinary rays pass through, so an item never hides a wall from a step's ray;
    // the click test casts against the item's own collider and still finds it.
    json world = {{"name", ItemWorldTemplateName(row.itemID)},
                  {"layer", 2},
                  // The template ID lets a load re-create an item that appeared in play (loot, a drop).
                  {"components",
                   {{{"type", "BoxCollider"}, {"size", {1.5, 1.5, 1.5}}, {"isTrigger", true}},
                    {{"type", "SaveableEntity"}, {"m_prefabID", ItemWorldTemplateName(row.itemID)}},
                    {{"type", "Pickup"}, {"itemID", row.itemID}}}},
                  // Dropped items stand 1 unit below the hero's eye; the picture rests on the floor below.
                  {"children",
                   {{{"name", "Sprite"},
                     {"position", {0, -0.5, 0}},
                     {"components",
                      {{{"type", "SpriteRenderer"},
                        {"sprite", row.world},
                        {"facing", "billboard"},
                        {"size", {1, 1}}}}}}}}};
    // Without a tag flag the key is left out altogether instead of being written as an empty text.
    if (!row.worldTag.empty()) world["tag"] = row.worldTag;
    return world;
}

bool AddItemTemplates(engine::Content& content, const std::set<std::string>* tileNames, std::string& errors) {
    std::string text;
    if (!content.ReadFile(kItemTableFile, text, errors)) return false;
    std::vector<ItemRow> rows;
    const bool ok = ReadItemTable(kItemTableFile, text, tileNames, rows, errors);
    // The loop does not depend on `ok`: with mistakes in the table the good rows still get their
    // templates, although the caller receives false. Only an unreadable file adds nothing.
    for (const ItemRow& row : rows) {
        content.AddTemplateDocument(ItemIconTemplateName(row.itemID), ItemIconTemplate(row));
        content.AddTemplateDocument(ItemWorldTemplateName(row.itemID), ItemWorldTemplate(row));
    }
    return ok;
}

} // namespace game
