#include "game/level/LevelBuilder.h"

#include "engine/core/Math.h"
#include "engine/data/Content.h"
#include "engine/data/JsonText.h"
#include "game/level/LevelCells.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fmt/compile.h>
#include <fmt/format.h>
#include <iterator>
#include <map>
#include <set>
#include <span>
#include <string_view>
#include <vector>

namespace game {
namespace {

using nlohmann::json;

struct Placement {
    int line = 0;
    char marker = 0; // 0 when placed by cell
    int column = -1; // when placed by cell
    int row = -1;
    std::string_view templateName;
    json options; // null, or the object of options the line gave
};

// What the text said; its words and rows are views into the text, which outlives the reading.
struct LevelText {
    std::string_view name;
    // The wall template of each cell character, empty for a character that is no wall.
    std::array<std::string_view, 256> wallTemplates{};
    bool hasWallTile = false;
    std::string_view floorTemplate = "none";
    std::string_view ceilingTemplate = "none";
    std::vector<std::string_view> rows;
    int firstRowLine = 0;
    std::vector<Placement> placements;

    std::string_view WallTemplate(char cell) const { return wallTemplates[static_cast<unsigned char>(cell)]; }
    bool IsWall(char cell) const { return !WallTemplate(cell).empty(); }
    bool IsOpen(char cell) const { return cell != ' ' && !IsWall(cell); }
    char CellAt(int column, int row) const {
        if (row < 0 || row >= static_cast<int>(rows.size())) return ' ';
        const std::string_view line = rows[static_cast<std::size_t>(row)];
        return column >= 0 && column < static_cast<int>(line.size()) ? line[static_cast<std::size_t>(column)]
                                                                     : ' ';
    }
};

// Blanks between words, as a stream reads words in the "C" locale: looked up, not compared six
// times, for every character of a keyword line.
constexpr std::array<bool, 256> kBlanks = [] {
    std::array<bool, 256> blanks{};
    for (const unsigned char blank : {' ', '\t', '\n', '\v', '\f', '\r'})
        blanks[blank] = true;
    return blanks;
}();

bool IsBlank(char c) {
    return kBlanks[static_cast<unsigned char>(c)];
}

std::string_view SkipBlanks(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size() && IsBlank(text[at]))
        ++at;
    return text.substr(at);
}

// The next word of `text` (empty when none is left); `text` keeps what follows it.
std::string_view NextWord(std::string_view& text) {
    text = SkipBlanks(text);
    std::size_t end = 0;
    while (end < text.size() && !IsBlank(text[end]))
        ++end;
    const std::string_view word = text.substr(0, end);
    text.remove_prefix(end);
    return word;
}

std::string_view WithoutTrailingSpace(std::string_view text) {
    const std::size_t last = text.find_last_not_of(" \t");
    return last == std::string_view::npos ? std::string_view() : text.substr(0, last + 1);
}

// Whole digits only: "2x" or "+2" is a typing mistake, not cell 2.
bool ReadCellNumber(std::string_view text, int& number) {
    if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    return error == std::errc() && end == text.data() + text.size();
}

class LevelReader {
public:
    LevelReader(const std::string& fileName, const std::string& levelKey) : file_(fileName), key_(levelKey) {}

    bool Read(std::string_view text, LevelText& level);
    bool Build(const LevelText& level, json& objects);
    // Every mistake told, and how many more there were past those.
    std::string Errors() const {
        std::string errors = fmt::to_string(errors_);
        if (mistakes_ > kMistakesTold)
            fmt::format_to(std::back_inserter(errors), "{}: and {} more mistakes\n", file_,
                           mistakes_ - kMistakesTold);
        return errors;
    }
    // After Build: the cell of each placed thing, in the order of `objects` (they come first).
    const std::vector<std::pair<int, int>>& PlacedCells() const { return placedCells_; }

private:
    // One keyword line: its number, the keyword and the words after it.
    struct KeywordLine {
        int number = 0;
        std::string_view keyword;
        std::string_view rest;
    };
    struct Keyword {
        std::string_view word;
        // The readers share one signature so that Read can call them through the table. The line
        // carries its keyword because ReadSurface serves both floor and ceiling.
        void (LevelReader::*read)(const KeywordLine& line, LevelText& level);
        bool once = false; // said at most once in a file
    };
    // Every keyword a level file knows; a new kind of line is one entry here and its reader.
    static std::span<const Keyword> Keywords();
    static constexpr std::size_t kKeywords = 6;
    static std::size_t KeywordIndex(std::string_view word);

    void ReadName(const KeywordLine& line, LevelText& level);
    void ReadTile(const KeywordLine& line, LevelText& level);
    void ReadSurface(const KeywordLine& line, LevelText& level);
    void ReadMap(const KeywordLine& line, LevelText& level);
    void ReadPlace(const KeywordLine& line, LevelText& level);
    void ReadMapRow(int number, std::string_view line, LevelText& level);
    void CheckComplete(int lastLine, const LevelText& level);

    // A broken map can hold a mistake in each of its thousand cells: the first hundred are told
    // (a screenful to mend first), the rest only counted, and never written out.
    static constexpr int kMistakesTold = 100;
    // Each message's format is compiled with the game (FMT_COMPILE), not read at every mistake: a
    // broken map tells a hundred of them.
    template <class Message, class... Args> void Fail(int line, const Message& message, const Args&... args) {
        if (++mistakes_ > kMistakesTold) return;
        fmt::format_to(fmt::appender(errors_), FMT_COMPILE("{}:{}: "), file_, line);
        fmt::format_to(fmt::appender(errors_), message, args...);
        errors_.push_back('\n');
    }
    template <class Message, class... Args>
    void FailAt(int line, int column, int row, const Message& message, const Args&... args) {
        if (++mistakes_ > kMistakesTold) return;
        fmt::format_to(fmt::appender(errors_), FMT_COMPILE("{}:{}: cell {},{}: "), file_, line, column, row);
        fmt::format_to(fmt::appender(errors_), message, args...);
        errors_.push_back('\n');
    }
    bool PartPositions(const LevelText& level, const Placement& placement, int column, int row,
                       json& positions);
    json CellPosition(const LevelText& level, int column, int row) const {
        json::array_t position;
        position.reserve(3);
        position.emplace_back(kCellSize * static_cast<float>(column));
        position.emplace_back(0.0f);
        position.emplace_back(kCellSize * static_cast<float>(static_cast<int>(level.rows.size()) - 1 - row));
        return json(std::move(position));
    }

    std::string file_;
    std::string key_;
    fmt::memory_buffer errors_;
    int mistakes_ = 0;
    bool inMap_ = false;
    bool sawMap_ = false;
    std::array<int, 256> tileLines_{};       // the line giving each wall character, 0 for none
    std::array<int, kKeywords> onceLines_{}; // the line of each once-only keyword, 0 before it
    std::vector<std::pair<int, int>> placedCells_;
};

std::span<const LevelReader::Keyword> LevelReader::Keywords() {
    static constexpr Keyword keywords[kKeywords] = {
        {"name", &LevelReader::ReadName, true},
        {"tile", &LevelReader::ReadTile},
        {"floor", &LevelReader::ReadSurface, true},
        {"ceiling", &LevelReader::ReadSurface, true},
        {"map", &LevelReader::ReadMap},
        {"place", &LevelReader::ReadPlace},
    };
    return keywords;
}

std::size_t LevelReader::KeywordIndex(std::string_view word) {
    const auto keywords = Keywords();
    return static_cast<std::size_t>(std::find_if(keywords.begin(), keywords.end(),
                                                 [&](const Keyword& each) { return each.word == word; }) -
                                    keywords.begin());
}

bool LevelReader::Read(std::string_view text, LevelText& level) {
    int number = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        ++number;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (inMap_) {
            ReadMapRow(number, line, level);
            continue;
        }
        KeywordLine keywordLine{number, {}, WithoutTrailingSpace(line)};
        keywordLine.keyword = NextWord(keywordLine.rest);
        if (keywordLine.keyword.empty() || keywordLine.keyword.starts_with('#')) continue;
        keywordLine.rest = SkipBlanks(keywordLine.rest);

        const std::size_t index = KeywordIndex(keywordLine.keyword);
        if (index == kKeywords) {
            Fail(number, FMT_COMPILE("unknown keyword \"{}\""), keywordLine.keyword);
            continue;
        }
        const Keyword& keyword = Keywords()[index];
        if (keyword.once) {
            if (const int first = onceLines_[index]; first != 0) {
                Fail(number, FMT_COMPILE("a second {} line (the first is line {})"), keyword.word, first);
                continue;
            }
            onceLines_[index] = number;
        }
        (this->*keyword.read)(keywordLine, level);
    }
    CheckComplete(number, level);
    return mistakes_ == 0;
}

void LevelReader::ReadMapRow(int number, std::string_view line, LevelText& level) {
    // Trailing spaces of a row are solid rock, but an end line's are only untidy.
    if (WithoutTrailingSpace(line) == "end") {
        if (level.rows.empty()) Fail(number, FMT_COMPILE("the map has no rows between map and end"));
        inMap_ = false;
        return;
    }
    // An empty line would still count as a row and move every cell below it.
    if (line.empty())
        Fail(number, FMT_COMPILE("an empty map row: draw solid rock with spaces, or remove the line"));
    if (level.rows.empty()) level.firstRowLine = number;
    level.rows.push_back(line);
}

void LevelReader::ReadName(const KeywordLine& line, LevelText& level) {
    level.name = line.rest;
}

void LevelReader::ReadTile(const KeywordLine& line, LevelText& level) {
    std::string_view parts = line.rest;
    const std::string_view cell = NextWord(parts);
    const std::string_view templateName = NextWord(parts);
    if (cell.size() != 1 || templateName.empty() || !NextWord(parts).empty()) {
        Fail(line.number, FMT_COMPILE("expected: tile CHAR TEMPLATE"));
        return;
    }
    int& given = tileLines_[static_cast<unsigned char>(cell[0])];
    if (cell[0] == '.' || cell[0] == ' ') {
        Fail(line.number, FMT_COMPILE("'{}' cannot be a wall tile"), cell);
    } else if (given != 0) {
        Fail(line.number, FMT_COMPILE("tile '{}' is already given on line {}"), cell, given);
    } else {
        given = line.number;
        level.wallTemplates[static_cast<unsigned char>(cell[0])] = templateName;
        level.hasWallTile = true;
    }
}

void LevelReader::ReadSurface(const KeywordLine& line, LevelText& level) {
    if (line.rest.empty() || line.rest.find_first_of(" \t") != std::string_view::npos) {
        Fail(line.number, FMT_COMPILE("expected: {} TEMPLATE (or none)"), line.keyword);
        return;
    }
    (line.keyword == "floor" ? level.floorTemplate : level.ceilingTemplate) = line.rest;
}

void LevelReader::ReadMap(const KeywordLine& line, LevelText&) {
    if (sawMap_) Fail(line.number, FMT_COMPILE("a level has one map"));
    inMap_ = sawMap_ = true;
}

void LevelReader::ReadPlace(const KeywordLine& line, LevelText& level) {
    std::string_view parts = line.rest;
    const std::string_view where = NextWord(parts);
    const std::string_view templateName = NextWord(parts);
    if (templateName.empty()) {
        Fail(line.number, FMT_COMPILE("expected: place CHAR|COL,ROW TEMPLATE [{{json}}]"));
        return;
    }
    Placement placement;
    placement.line = line.number;
    placement.templateName = templateName;
    if (const std::size_t comma = where.find(','); comma != std::string_view::npos) {
        if (!ReadCellNumber(where.substr(0, comma), placement.column) ||
            !ReadCellNumber(where.substr(comma + 1), placement.row)) {
            Fail(line.number, FMT_COMPILE("\"{}\" is not a cell COL,ROW of whole numbers"), where);
            return;
        }
    } else if (where.size() == 1) {
        placement.marker = where[0];
    } else {
        Fail(line.number, FMT_COMPILE("\"{}\" is neither a marker character nor a cell COL,ROW"), where);
        return;
    }
    if (const std::string_view options = SkipBlanks(parts); !options.empty()) {
        engine::Result<json> parsed = engine::ParseJsonText(options);
        if (!parsed) {
            Fail(line.number, FMT_COMPILE("the options are {}"), parsed.error);
            return;
        }
        placement.options = std::move(*parsed);
        if (!placement.options.is_object()) {
            Fail(line.number, FMT_COMPILE("the options must be a JSON object"));
            return;
        }
        for (const auto& [key, value] : placement.options.items())
            if (key != "name" && key != "rotation" && key != "active" && key != "set" && key != "cells")
                Fail(line.number, FMT_COMPILE("unknown option \"{}\" (name, rotation, active, set, cells)"),
                     key);
    }
    level.placements.push_back(std::move(placement));
}

void LevelReader::CheckComplete(int lastLine, const LevelText& level) {
    if (inMap_) Fail(lastLine, FMT_COMPILE("the map has no end line"));
    if (!sawMap_) Fail(lastLine, FMT_COMPILE("the level has no map"));
    if (!level.hasWallTile) Fail(1, FMT_COMPILE("the level names no wall tile (tile CHAR TEMPLATE)"));
    for (const std::string_view surface : {"floor", "ceiling"})
        if (onceLines_[KeywordIndex(surface)] == 0)
            Fail(1, FMT_COMPILE("the level has no {0} line ({0} TEMPLATE, or {0} none)"), surface);
}

// "cells": {"CHILD": "COL,ROW", ...} stands each named part of a multi-part thing (a puzzle's
// plates) on a cell of its own: the child's local position is that cell's centre as seen from
// the thing, turned as the placement turns it.
bool LevelReader::PartPositions(const LevelText& level, const Placement& placement, int column, int row,
                                json& positions) {
    const json& cells = placement.options["cells"];
    if (!cells.is_object()) {
        FailAt(placement.line, column, row,
               FMT_COMPILE("\"cells\" must be an object of \"CHILD\": \"COL,ROW\""));
        return false;
    }
    float yaw = 0;
    if (const auto rotation = placement.options.find("rotation");
        rotation != placement.options.end() && rotation->is_array() && rotation->size() == 3 &&
        (*rotation)[1].is_number())
        yaw = (*rotation)[1].get<float>();
    const engine::Quaternion toThing = glm::inverse(engine::EulerToQuaternion({0, yaw, 0}));
    const engine::Vector3 origin{kCellSize * static_cast<float>(column), 0,
                                 -kCellSize * static_cast<float>(row)};
    positions = json::object();
    bool sound = true;
    for (const auto& [child, cell] : cells.items()) {
        int partColumn = -1, partRow = -1;
        const std::string_view text =
            cell.is_string() ? std::string_view(cell.get_ref<const std::string&>()) : std::string_view();
        const std::size_t comma = text.find(',');
        if (comma == std::string_view::npos || !ReadCellNumber(text.substr(0, comma), partColumn) ||
            !ReadCellNumber(text.substr(comma + 1), partRow)) {
            FailAt(placement.line, column, row,
                   FMT_COMPILE("cells: \"{}\" needs a cell \"COL,ROW\" of whole numbers"), child);
            sound = false;
            continue;
        }
        if (!level.IsOpen(level.CellAt(partColumn, partRow))) {
            FailAt(placement.line, partColumn, partRow,
                   FMT_COMPILE("cells: \"{}\" of {} is not on an open cell"), child, placement.templateName);
            sound = false;
            continue;
        }
        const engine::Vector3 offset = engine::Vector3{kCellSize * static_cast<float>(partColumn), 0,
                                                       -kCellSize * static_cast<float>(partRow)} -
                                       origin;
        const engine::Vector3 local = toThing * offset;
        positions[child] =
            json::array({std::round(local.x * 1000) / 1000, 0.0f, std::round(local.z * 1000) / 1000});
    }
    return sound;
}

bool LevelReader::Build(const LevelText& level, json& objects) {
    objects = json::array();
    const int rows = static_cast<int>(level.rows.size());
    const auto columns = [&](int row) {
        return static_cast<int>(level.rows[static_cast<std::size_t>(row)].size());
    };

    // The cells of each marker that a place line names, north to south and west to east, found in
    // one walk over the map.
    std::array<bool, 256> placedMarkers{};
    for (const Placement& placement : level.placements)
        if (placement.marker) placedMarkers[static_cast<unsigned char>(placement.marker)] = true;
    std::array<std::vector<std::pair<int, int>>, 256> markerCells;
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns(row); ++column)
            if (const auto cell = static_cast<unsigned char>(level.CellAt(column, row)); placedMarkers[cell])
                markerCells[cell].emplace_back(column, row);

    std::map<std::string, int> idLines; // an id and the place line that took it
    auto place = [&](const Placement& placement, int column, int row) {
        std::string id = fmt::format("{}-{}-{}-{}", key_, column, row, placement.templateName);
        // A second one would need an id that hangs on the order of the place lines.
        if (const auto [first, isFirst] = idLines.emplace(id, placement.line); !isFirst) {
            FailAt(placement.line, column, row, FMT_COMPILE("{} is already placed on this cell (line {})"),
                   placement.templateName, first->second);
            return;
        }
        json instance(json::value_t::object);
        json::object_t& keys = instance.get_ref<json::object_t&>();
        keys.emplace("template", placement.templateName);
        keys.emplace("id", std::move(id));
        keys.emplace("position", CellPosition(level, column, row));
        if (placement.options.is_object()) {
            for (const auto& [key, value] : placement.options.items())
                if (key != "cells") keys.insert_or_assign(key, value);
            if (placement.options.contains("cells")) {
                json positions;
                if (!PartPositions(level, placement, column, row, positions)) return;
                keys.insert_or_assign("childPositions", std::move(positions));
            }
        }
        objects.push_back(std::move(instance));
        placedCells_.emplace_back(column, row);
    };

    for (const Placement& placement : level.placements) {
        if (placement.marker) {
            const auto& cells = markerCells[static_cast<unsigned char>(placement.marker)];
            for (const auto& [column, row] : cells)
                place(placement, column, row);
            if (cells.empty())
                Fail(placement.line, FMT_COMPILE("marker '{}' is not on the map"), placement.marker);
            if (level.IsWall(placement.marker) || placement.marker == '.')
                Fail(placement.line, FMT_COMPILE("'{}' marks every such cell; use a marker of its own"),
                     placement.marker);
        } else if (!level.IsOpen(level.CellAt(placement.column, placement.row))) {
            FailAt(placement.line, placement.column, placement.row,
                   FMT_COMPILE("is not an open cell of the map"));
        } else {
            place(placement, placement.column, placement.row);
        }
    }

    // Every cell is checked before any is made: a map with a mistake is refused, and making its
    // thousands of wall, floor and ceiling objects first would be work thrown away.
    std::size_t cellObjects = 0;
    for (int row = 0; row < rows; ++row) {
        const int line = level.firstRowLine + row;
        for (int column = 0; column < columns(row); ++column) {
            const char cell = level.CellAt(column, row);
            if (cell == ' ') continue;
            if (level.IsWall(cell)) {
                ++cellObjects;
                continue;
            }
            if (cell != '.' && !placedMarkers[static_cast<unsigned char>(cell)])
                FailAt(line, column, row, FMT_COMPILE("marker '{}' has no place line"), cell);
            const bool edge = row == 0 || column == 0 || row + 1 == rows ||
                              level.CellAt(column - 1, row) == ' ' || level.CellAt(column + 1, row) == ' ' ||
                              level.CellAt(column, row - 1) == ' ' || level.CellAt(column, row + 1) == ' ';
            if (edge) FailAt(line, column, row, FMT_COMPILE("an open cell must be closed in by walls"));
            cellObjects += 2;
        }
    }
    if (mistakes_ > 0) return false;

    json::array_t& made = objects.get_ref<json::array_t&>();
    made.reserve(made.size() + cellObjects);
    const auto makeCell = [&](std::string_view templateName, const char* kind, int column, int row) {
        json object(json::value_t::object);
        json::object_t& keys = object.get_ref<json::object_t&>();
        keys.emplace("template", templateName);
        keys.emplace("name", fmt::format("{} {},{}", kind, column, row));
        keys.emplace("static", true);
        keys.emplace("position", CellPosition(level, column, row));
        made.push_back(std::move(object));
    };
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns(row); ++column) {
            const char cell = level.CellAt(column, row);
            if (cell == ' ') continue;
            if (level.IsWall(cell)) {
                const bool touchesOpen = level.IsOpen(level.CellAt(column - 1, row)) ||
                                         level.IsOpen(level.CellAt(column + 1, row)) ||
                                         level.IsOpen(level.CellAt(column, row - 1)) ||
                                         level.IsOpen(level.CellAt(column, row + 1));
                if (touchesOpen) makeCell(level.WallTemplate(cell), "Wall", column, row);
                continue;
            }
            if (level.floorTemplate != "none") makeCell(level.floorTemplate, "Floor", column, row);
            if (level.ceilingTemplate != "none") makeCell(level.ceilingTemplate, "Ceiling", column, row);
        }
    }
    return mistakes_ == 0;
}

// The name a template gives its object, or the template's own name where it gives none (or the
// content is not at hand).
std::string TemplateObjectName(const std::string& templateName, const engine::Content* content) {
    if (!content) return templateName;
    std::string missing; // a missing template is the scene builder's to report
    const engine::ContentDocument document = content->Template(templateName, missing);
    if (!document.json || !document.json->is_object()) return templateName;
    const auto name = document.json->find("name");
    return name != document.json->end() && name->is_string() ? name->get<std::string>() : templateName;
}

// Placed things of one name side by side would be one path for a script's click or the playing
// bot, which then reaches only the first. Each after the first that has no name of its own is
// named after its cell ("Item10World 7,31"); a save finds placed things by their IDs, not names.
void NameAfterCells(json& objects, const std::vector<std::pair<int, int>>& cells,
                    const engine::Content* content) {
    std::set<std::string> taken;
    for (std::size_t index = 0; index < cells.size(); ++index)
        if (const auto name = objects[index].find("name"); name != objects[index].end() && name->is_string())
            taken.insert(name->get<std::string>());
    for (std::size_t index = 0; index < cells.size(); ++index) {
        json& object = objects[index];
        if (object.contains("name")) continue;
        const std::string name = TemplateObjectName(object["template"].get<std::string>(), content);
        if (taken.insert(name).second) continue;
        object["name"] = fmt::format("{} {},{}", name, cells[index].first, cells[index].second);
    }
}

// Reads and builds a level; `level` keeps what was read.
engine::Result<json> ReadAndBuild(const std::string& fileName, const std::string& levelKey,
                                  const std::string& text, LevelText& level, const engine::Content* content) {
    LevelReader reader(fileName, levelKey);
    json objects;
    if (reader.Read(text, level) && reader.Build(level, objects)) {
        NameAfterCells(objects, reader.PlacedCells(), content);
        return objects;
    }
    std::string errors = reader.Errors();
    if (!errors.empty() && errors.back() == '\n') errors.pop_back();
    return engine::Fail(std::move(errors));
}

// The map as LevelCells keeps it, on an object at the level's origin.
json CellsObject(const std::string& fileName, const LevelText& level) {
    json rows = json::array();
    for (const std::string_view row : level.rows) {
        std::string cells;
        cells.reserve(row.size());
        for (const char cell : row)
            cells += cell == ' '          ? LevelCells::kRock
                     : level.IsWall(cell) ? LevelCells::kWall
                                          : LevelCells::kOpen;
        rows.push_back(cells);
    }
    return {{"name", "Cells"},
            {"components", json::array({{{"type", "LevelCells"}, {"rows", rows}, {"file", fileName}}})}};
}

} // namespace

engine::Result<json> BuildLevel(const std::string& fileName, const std::string& levelKey,
                                const std::string& text) {
    LevelText level;
    return ReadAndBuild(fileName, levelKey, text, level, nullptr);
}

// Gives each object whose template has a SaveableEntity its own id as the saved ID. Only placed
// objects carry an id, so walls, floors, ceilings and the cell map are passed over.
void GiveSaveIds(json& objects, const engine::Content& content) {
    constexpr const char* kSaveIdKey = "SaveableEntity.m_ID";
    for (json& object : objects) {
        if (!object.contains("template") || !object.contains("id") || !object["template"].is_string())
            continue;
        std::string missing; // a missing template is the scene builder's to report
        const engine::ContentDocument document =
            content.Template(object["template"].get<std::string>(), missing);
        if (!document.json || !document.json->contains("components") ||
            !(*document.json)["components"].is_array())
            continue;
        const json& components = (*document.json)["components"];
        // Only the components at the top of the template are searched, not those of its children.
        // The is_object test comes first because value() throws on anything else.
        const bool saveable = std::any_of(components.begin(), components.end(), [](const json& component) {
            return component.is_object() && component.value("type", "") == "SaveableEntity";
        });
        if (!saveable) continue;
        if (!object.contains("set")) object["set"] = json::object();
        json& set = object["set"];
        // An ID set by the place line itself is kept.
        if (set.is_object() && !set.contains(kSaveIdKey))
            set[kSaveIdKey] = object["id"]; // else the builder reports
    }
}

void AddLevelGenerator(engine::Content& content) {
    content.AddGenerator(
        "Level", [](const json& entry, const engine::Content& source, json& objects, std::string& error) {
            if (!entry.contains("file") || !entry["file"].is_string()) {
                error = "a level entry needs \"file\": the level file below the content folder";
                return false;
            }
            const std::string file = entry["file"].get<std::string>();
            std::string text;
            if (!source.ReadFile(file, text, error)) return false;
            std::string key = std::filesystem::path(file).stem().string();
            LevelText level;
            engine::Result<json> built = ReadAndBuild(file, key, text, level, &source);
            if (!built) {
                error = std::move(built.error);
                return false;
            }
            objects = std::move(*built);
            objects.push_back(CellsObject(file, level));
            GiveSaveIds(objects, source);
            return true;
        });
}

} // namespace game
