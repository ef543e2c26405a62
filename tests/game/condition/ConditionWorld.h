/*
 * Builds the condition scene as JSON text, hands it to the base class to load, and runs one frame.
 * The stats line names fill two places in that text, the child objects and the links to them, and
 * the bar width and popup length are set from constants that tests can calculate with. Afterwards
 * tests reach the systems through their static instances and the texts by path under the Canvas.
 * The accessors check nothing, so LoadCondition must have returned true before they are called.
 */
#pragma once
// A world with the hero's condition and nothing else of the dungeon: the health and mana bars
// and figures, the poison overlay, the popup, the message line, the eleven stats lines, and the
// health, experience and console components, plus whatever objects a test adds.

#include "engine/ui/Text.h"
#include "game/condition/HealthSystem.h"
#include "game/condition/XPSystem.h"
#include "tests/game/support/GameWorld.h"

#include <array>
#include <fmt/format.h>
#include <string>

namespace testing_support {

// Both bars get this width, so expected offsets can be worked out from it: a half-full bar sits at
// -100.
inline constexpr float kBarWidth = 200;
inline constexpr float kPopupLength = 2;
// Each name serves as object name, reference id and field name of InventoryStats, so it has to
// match the field exactly.
inline constexpr std::array<const char*, 11> kStatsLines{
    "lvlText",  "xpText",       "hltText",   "manaText",  "dmgText",    "armText",
    "luckText", "strengthText", "movesText", "killsText", "secretsText"};

class ConditionWorld : public GameWorld {
public:
    // Loads the condition scene with `extraObjects` (JSON objects, comma-separated) beside it and
    // runs the first frame, so every component has started.
    bool LoadCondition(const std::string& extraObjects = "") {
        std::string lines;
        std::string fields;
        for (const char* line : kStatsLines) {
            // Doubled braces come out as single ones. The separator is empty for the first object,
            // which keeps the list valid JSON.
            lines += fmt::format(R"({}{{"name": "{}", "id": "{}", "components": [{{"type": "Text"}}]}})",
                                 lines.empty() ? "" : ", ", line, line);
            // The leading comma is needed even for the first field, since the text follows "type":
            // "InventoryStats".
            fields += fmt::format(R"(, "{}": {{"ref": "{}"}})", line, line);
        }
        // The placeholders are numbered, so the order of the arguments at the end matters: width,
        // popup length, links, line objects, comma, extra objects.
        const std::string scene = fmt::format(R"({{"objects": [
            {{"name": "Game Manager", "components": [{{"type": "GameManager"}}]}},
            {{"generate": "AudioManager", "file": "audio/sounds.json"}},
            {{"name": "Canvas", "components": [{{"type": "Canvas"}}], "children": [
                {{"name": "Health Bar", "id": "hpBar", "components": [
                    {{"type": "RectTransform", "sizeDelta": [{0}, 20]}}, {{"type": "Image"}}]}},
                {{"name": "Health Text", "id": "hpText", "components": [{{"type": "Text"}}]}},
                {{"name": "Mana Bar", "id": "mpBar", "components": [
                    {{"type": "RectTransform", "sizeDelta": [{0}, 20]}}, {{"type": "Image"}}]}},
                {{"name": "Mana Text", "id": "mpText", "components": [{{"type": "Text"}}]}},
                {{"name": "Poison Drop", "id": "poison", "active": false, "components": [{{"type": "Image"}}]}},
                {{"name": "Popup", "id": "popup", "components": [{{"type": "Text"}},
                    {{"type": "Animator", "states": [{{"name": "XPPopupText", "length": {1}, "next": "Hidden"}},
                                                     {{"name": "Hidden", "loop": true}}]}},
                    {{"type": "PopupText", "animator": {{"ref": "popup"}}}}]}},
                {{"name": "Message", "components": [{{"type": "Text"}}, {{"type": "HeroText"}}]}},
                {{"name": "Stats", "components": [{{"type": "InventoryStats"{2}}}], "children": [{3}]}}
            ]}},
            {{"name": "Condition", "components": [
                {{"type": "HealthSystem", "currentHealthBar": {{"ref": "hpBar"}}, "healthText": {{"ref": "hpText"}},
                  "currentManaBar": {{"ref": "mpBar"}}, "manaText": {{"ref": "mpText"}},
                  "PoisonDrop": {{"ref": "poison"}}}},
                {{"type": "XPSystem"}}, {{"type": "Die"}}, {{"type": "MyCommands"}}, {{"type": "CustomCommands"}}]}}
            {4}{5}
        ]}})",
                                              kBarWidth, kPopupLength, fields, lines,
                                              extraObjects.empty() ? "" : ",", extraObjects);
        // A failed load returns before any frame runs.
        if (!Load("Condition", scene)) return false;
        Frames(1);
        return true;
    }

    // This reads a static, not a member of this world, so with two worlds alive both give the same
    // system.
    game::HealthSystem& Health() { return *game::HealthSystem::Instance; }
    game::XPSystem& Experience() { return *game::XPSystem::Instance; }
    // The path is relative to the Canvas, and the object must exist and carry a Text.
    engine::Text& TextOf(const std::string& path) {
        return *world().Find("Canvas/" + path)->GetComponent<engine::Text>();
    }
    const std::string& StatsLine(const std::string& line) { return TextOf("Stats/" + line).text; }
    const std::string& Message() { return TextOf("Message").text; }
    const std::string& Popup() { return TextOf("Popup").text; }
};

} // namespace testing_support
