#include "game/level/LevelBuilder.h"

#include "engine/core/Math.h"
#include "engine/data/Content.h"
#include "engine/data/JsonText.h"
#include "game/level/LevelCells.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fmt/format.h>
#include <map>
#include <set>
#include <span>
#include <sstream>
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
    std::string templateName;
    json options = json::object();
};

struct LevelText {
    std::string name;
    std::map<char, std::string> wallTemplates;
    std::string floorTemplate = "none";
    std::string ceilingTemplate = "none";
    std::vector<std::string> rows;
    int firstRowLine = 0;
    std::vector<Placement> placements;
};

class LevelReader {
public:
    LevelReader(const std::string& fileName, const std::string& levelKey) : file_(fileName), key_(levelKey) {}

    bool Read(const std::string& text, LevelText& level);
    bool Build(const LevelText& level, json& objects);
    const std::string& Errors() const { return errors_; }
    // After Build: the cell of each placed thing, in the order of `objects` (they come first).
    const std::vector<std::pair<int, int>>& PlacedCells() const { return placedCells_; }

private:
    // One keyword line: its number, the keyword and the words after it.
    struct KeywordLine {
        int number = 0;
        std::string keyword;
        std::string rest;
    };
    struct Keyword {
        std::string_view word;
        void (LevelReader::*read)(const KeywordLine& line, LevelText& level);
        bool once = false; // said at most once in a file
    };
    // Every keyword a level file knows; a new kind of line is one entry here and its reader.
    static std::span<const Keyword> Keywords();

    void ReadName(const KeywordLine& line, LevelText& level);
    void ReadTile(const KeywordLine& line, LevelText& level);
    void ReadSurface(const KeywordLine& line, LevelText& level);
    void ReadMap(const KeywordLine& line, LevelText& level);
    void ReadPlace(const KeywordLine& line, LevelText& level);
    void ReadMapRow(int number, const std::string& line, LevelText& level);
    void CheckComplete(int lastLine, const LevelText& level);

    void Fail(int line, const std::string& message) {
        errors_ += fmt::format("{}:{}: {}\n", file_, line, message);
    }
    void FailAt(int line, int column, int row, const std::string& message) {
        errors_ += fmt::format("{}:{}: cell {},{}: {}\n", file_, line, column, row, message);
    }
    bool IsWall(const LevelText& level, char cell) const { return level.wallTemplates.contains(cell); }
    static bool IsOpen(const LevelText& level, char cell) {
        return cell != ' ' && !level.wallTemplates.contains(cell);
    }
    static char CellAt(const LevelText& level, int column, int row) {
        if (row < 0 || row >= static_cast<int>(level.rows.size())) return ' ';
        const std::string& line = level.rows[static_cast<std::size_t>(row)];
        return column >= 0 && column < static_cast<int>(line.size()) ? line[static_cast<std::size_t>(column)]
                                                                     : ' ';
    }
    bool PartPositions(const LevelText& level, const Placement& placement, int column, int row,
                       json& positions);
    json CellPosition(const LevelText& level, int column, int row) const {
        return json::array({kCellSize * static_cast<float>(column), 0.0f,
                            kCellSize * static_cast<float>(static_cast<int>(level.rows.size()) - 1 - row)});
    }

    std::string file_;
    std::string key_;
    std::string errors_;
    bool inMap_ = false;
    bool sawMap_ = false;
    std::map<char, int> tileLines_;
    std::map<std::string_view, int> onceLines_; // a keyword said once and its line
    std::vector<std::pair<int, int>> placedCells_;
};

bool ReadWord(std::istringstream& in, std::string& word) {
    return static_cast<bool>(in >> word);
}

std::string WithoutTrailingSpace(std::string text) {
    text.erase(text.find_last_not_of(" \t") + 1);
    return text;
}

// Whole digits only: "2x" or "+2" is a typing mistake, not cell 2.
bool ReadCellNumber(const std::string& text, int& number) {
    if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    return error == std::errc() && end == text.data() + text.size();
}

std::span<const LevelReader::Keyword> LevelReader::Keywords() {
    static constexpr Keyword keywords[] = {
        {"name", &LevelReader::ReadName, true},
        {"tile", &LevelReader::ReadTile},
        {"floor", &LevelReader::ReadSurface, true},
        {"ceiling", &LevelReader::ReadSurface, true},
        {"map", &LevelReader::ReadMap},
        {"place", &LevelReader::ReadPlace},
    };
    return keywords;
}

bool LevelReader::Read(const std::string& text, LevelText& level) {
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (inMap_) {
            ReadMapRow(number, line, level);
            continue;
        }
        std::istringstream words(WithoutTrailingSpace(line));
        KeywordLine keywordLine{number, {}, {}};
        if (!ReadWord(words, keywordLine.keyword) || keywordLine.keyword.starts_with('#')) continue;
        std::getline(words >> std::ws, keywordLine.rest);

        const auto keywords = Keywords();
        const auto keyword = std::find_if(keywords.begin(), keywords.end(), [&](const Keyword& each) {
            return each.word == keywordLine.keyword;
        });
        if (keyword == keywords.end()) {
            Fail(number, fmt::format("unknown keyword \"{}\"", keywordLine.keyword));
            continue;
        }
        if (keyword->once) {
            if (const auto [first, isFirst] = onceLines_.emplace(keyword->word, number); !isFirst) {
                Fail(number,
                     fmt::format("a second {} line (the first is line {})", keyword->word, first->second));
                continue;
            }
        }
        (this->*keyword->read)(keywordLine, level);
    }
    CheckComplete(number, level);
    return errors_.empty();
}

void LevelReader::ReadMapRow(int number, const std::string& line, LevelText& level) {
    // Trailing spaces of a row are solid rock, but an end line's are only untidy.
    if (WithoutTrailingSpace(line) == "end") {
        if (level.rows.empty()) Fail(number, "the map has no rows between map and end");
        inMap_ = false;
        return;
    }
    // An empty line would still count as a row and move every cell below it.
    if (line.empty()) Fail(number, "an empty map row: draw solid rock with spaces, or remove the line");
    if (level.rows.empty()) level.firstRowLine = number;
    level.rows.push_back(line);
}

void LevelReader::ReadName(const KeywordLine& line, LevelText& level) {
    level.name = line.rest;
}

void LevelReader::ReadTile(const KeywordLine& line, LevelText& level) {
    std::istringstream parts(line.rest);
    std::string cell, templateName, extra;
    if (!ReadWord(parts, cell) || cell.size() != 1 || !ReadWord(parts, templateName) ||
        ReadWord(parts, extra)) {
        Fail(line.number, "expected: tile CHAR TEMPLATE");
        return;
    }
    if (cell[0] == '.' || cell[0] == ' ')
        Fail(line.number, fmt::format("'{}' cannot be a wall tile", cell));
    else if (const auto [first, isFirst] = tileLines_.emplace(cell[0], line.number); !isFirst)
        Fail(line.number, fmt::format("tile '{}' is already given on line {}", cell, first->second));
    else
        level.wallTemplates[cell[0]] = templateName;
}

void LevelReader::ReadSurface(const KeywordLine& line, LevelText& level) {
    if (line.rest.empty() || line.rest.find_first_of(" \t") != std::string::npos) {
        Fail(line.number, fmt::format("expected: {} TEMPLATE (or none)", line.keyword));
        return;
    }
    (line.keyword == "floor" ? level.floorTemplate : level.ceilingTemplate) = line.rest;
}

void LevelReader::ReadMap(const KeywordLine& line, LevelText&) {
    if (sawMap_) Fail(line.number, "a level has one map");
    inMap_ = sawMap_ = true;
}

void LevelReader::ReadPlace(const KeywordLine& line, LevelText& level) {
    std::istringstream parts(line.rest);
    std::string where, templateName;
    Placement placement;
    placement.line = line.number;
    if (!ReadWord(parts, where) || !ReadWord(parts, templateName)) {
        Fail(line.number, "expected: place CHAR|COL,ROW TEMPLATE [{json}]");
        return;
    }
    placement.templateName = templateName;
    if (const std::size_t comma = where.find(','); comma != std::string::npos) {
        if (!ReadCellNumber(where.substr(0, comma), placement.column) ||
            !ReadCellNumber(where.substr(comma + 1), placement.row)) {
            Fail(line.number, fmt::format("\"{}\" is not a cell COL,ROW of whole numbers", where));
            return;
        }
    } else if (where.size() == 1) {
        placement.marker = where[0];
    } else {
        Fail(line.number, fmt::format("\"{}\" is neither a marker character nor a cell COL,ROW", where));
        return;
    }
    std::string options;
    std::getline(parts >> std::ws, options);
    if (!options.empty()) {
        engine::Result<json> parsed = engine::ParseJsonText(options);
        if (!parsed) {
            Fail(line.number, fmt::format("the options are {}", parsed.error));
            return;
        }
        placement.options = std::move(*parsed);
        if (!placement.options.is_object()) {
            Fail(line.number, "the options must be a JSON object");
            return;
        }
        for (const auto& [key, value] : placement.options.items())
            if (key != "name" && key != "rotation" && key != "active" && key != "set" && key != "cells")
                Fail(line.number,
                     fmt::format("unknown option \"{}\" (name, rotation, active, set, cells)", key));
    }
    level.placements.push_back(std::move(placement));
}

void LevelReader::CheckComplete(int lastLine, const LevelText& level) {
    if (inMap_) Fail(lastLine, "the map has no end line");
    if (!sawMap_) Fail(lastLine, "the level has no map");
    if (level.wallTemplates.empty()) Fail(1, "the level names no wall tile (tile CHAR TEMPLATE)");
    for (const char* surface : {"floor", "ceiling"})
        if (!onceLines_.contains(surface))
            Fail(1, fmt::format("the level has no {0} line ({0} TEMPLATE, or {0} none)", surface));
}

// "cells": {"CHILD": "COL,ROW", ...} stands each named part of a multi-part thing (a puzzle's
// plates) on a cell of its own: the child's local position is that cell's centre as seen from
// the thing, turned as the placement turns it.
bool LevelReader::PartPositions(const LevelText& level, const Placement& placement, int column, int row,
                                json& positions) {
    const json& cells = placement.options["cells"];
    if (!cells.is_object()) {
        FailAt(placement.line, column, row, "\"cells\" must be an object of \"CHILD\": \"COL,ROW\"");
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
        const std::string text = cell.is_string() ? cell.get<std::string>() : std::string();
        const std::size_t comma = text.find(',');
        if (comma == std::string::npos || !ReadCellNumber(text.substr(0, comma), partColumn) ||
            !ReadCellNumber(text.substr(comma + 1), partRow)) {
            FailAt(placement.line, column, row,
                   fmt::format("cells: \"{}\" needs a cell \"COL,ROW\" of whole numbers", child));
            sound = false;
            continue;
        }
        if (!IsOpen(level, CellAt(level, partColumn, partRow))) {
            FailAt(placement.line, partColumn, partRow,
                   fmt::format("cells: \"{}\" of {} is not on an open cell", child, placement.templateName));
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
    std::set<char> usedMarkers;
    std::map<std::string, int> idLines; // an id and the place line that took it
    auto place = [&](const Placement& placement, int column, int row) {
        std::string id = fmt::format("{}-{}-{}-{}", key_, column, row, placement.templateName);
        // A second one would need an id that hangs on the order of the place lines.
        if (const auto [first, isFirst] = idLines.emplace(id, placement.line); !isFirst) {
            FailAt(placement.line, column, row,
                   fmt::format("{} is already placed on this cell (line {})", placement.templateName,
                               first->second));
            return;
        }
        json instance = {
            {"template", placement.templateName}, {"id", id}, {"position", CellPosition(level, column, row)}};
        for (const auto& [key, value] : placement.options.items())
            if (key != "cells") instance[key] = value;
        if (placement.options.contains("cells")) {
            json positions;
            if (!PartPositions(level, placement, column, row, positions)) return;
            instance["childPositions"] = std::move(positions);
        }
        objects.push_back(std::move(instance));
        placedCells_.emplace_back(column, row);
    };

    for (const Placement& placement : level.placements) {
        if (placement.marker) {
            bool found = false;
            for (int row = 0; row < static_cast<int>(level.rows.size()); ++row)
                for (int column = 0;
                     column < static_cast<int>(level.rows[static_cast<std::size_t>(row)].size()); ++column)
                    if (CellAt(level, column, row) == placement.marker) {
                        found = true;
                        place(placement, column, row);
                    }
            usedMarkers.insert(placement.marker);
            if (!found) Fail(placement.line, fmt::format("marker '{}' is not on the map", placement.marker));
            if (IsWall(level, placement.marker) || placement.marker == '.')
                Fail(placement.line,
                     fmt::format("'{}' marks every such cell; use a marker of its own", placement.marker));
        } else if (!IsOpen(level, CellAt(level, placement.column, placement.row))) {
            FailAt(placement.line, placement.column, placement.row, "is not an open cell of the map");
        } else {
            place(placement, placement.column, placement.row);
        }
    }

    for (int row = 0; row < static_cast<int>(level.rows.size()); ++row) {
        const int line = level.firstRowLine + row;
        for (int column = 0; column < static_cast<int>(level.rows[static_cast<std::size_t>(row)].size());
             ++column) {
            const char cell = CellAt(level, column, row);
            if (cell == ' ') continue;
            if (IsWall(level, cell)) {
                const bool touchesOpen = IsOpen(level, CellAt(level, column - 1, row)) ||
                                         IsOpen(level, CellAt(level, column + 1, row)) ||
                                         IsOpen(level, CellAt(level, column, row - 1)) ||
                                         IsOpen(level, CellAt(level, column, row + 1));
                if (touchesOpen)
                    objects.push_back({{"template", level.wallTemplates.at(cell)},
                                       {"name", fmt::format("Wall {},{}", column, row)},
                                       {"static", true},
                                       {"position", CellPosition(level, column, row)}});
                continue;
            }
            if (cell != '.' && !usedMarkers.contains(cell))
                FailAt(line, column, row, fmt::format("marker '{}' has no place line", cell));
            const bool edge = row == 0 || column == 0 || row + 1 == static_cast<int>(level.rows.size()) ||
                              CellAt(level, column - 1, row) == ' ' ||
                              CellAt(level, column + 1, row) == ' ' ||
                              CellAt(level, column, row - 1) == ' ' || CellAt(level, column, row + 1) == ' ';
            if (edge) FailAt(line, column, row, "an open cell must be closed in by walls");
            if (level.floorTemplate != "none")
                objects.push_back({{"template", level.floorTemplate},
                                   {"name", fmt::format("Floor {},{}", column, row)},
                                   {"static", true},
                                   {"position", CellPosition(level, column, row)}});
            if (level.ceilingTemplate != "none")
                objects.push_back({{"template", level.ceilingTemplate},
                                   {"name", fmt::format("Ceiling {},{}", column, row)},
                                   {"static", true},
                                   {"position", CellPosition(level, column, row)}});
        }
    }
    return errors_.empty();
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
void NameAfterCells(json& objects, const std::vector<std::pair<int, int>>& cells, const engine::Content* content) {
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
    for (const std::string& row : level.rows) {
        std::string cells;
        for (const char cell : row)
            cells += cell == ' '                          ? LevelCells::kRock
                     : level.wallTemplates.contains(cell) ? LevelCells::kWall
                                                          : LevelCells::kOpen;
        rows.push_back(cells);
    }
    return {{"name", "Cells"}, {"components", json::array({{{"type", "LevelCells"}, {"rows", rows}, {"file", fileName}}})}};
}

} // namespace

engine::Result<json> BuildLevel(const std::string& fileName, const std::string& levelKey,
                                const std::string& text) {
    LevelText level;
    return ReadAndBuild(fileName, levelKey, text, level, nullptr);
}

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
        const bool saveable = std::any_of(components.begin(), components.end(), [](const json& component) {
            return component.is_object() && component.value("type", "") == "SaveableEntity";
        });
        if (!saveable) continue;
        if (!object.contains("set")) object["set"] = json::object();
        json& set = object["set"];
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
