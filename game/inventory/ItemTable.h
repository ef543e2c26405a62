#pragma once
// The item table (content/items/items.table): one line per item ID with its name, kind, stats,
// icon tile and world look. Each row becomes two templates: the icon the inventory instantiates by
// ID ("Item7") and the object that lies in the dungeon ("Item7World"). The file's header explains
// the columns.
//
// Reading never stops at the first mistake: every one is reported as "FILE:LINE:COLUMN: message",
// one a line, and the rows without mistakes are kept, so one bad row loses only itself.

#include <nlohmann/json.hpp>

#include <set>
#include <string>
#include <vector>

namespace engine {
class Content;
}

namespace game {

// The inventory indexes its item table directly by ID; 0 names no item.
inline constexpr int kItemTableSize = 160;
inline constexpr const char* kItemTableFile = "items/items.table";

// The IDs that stack: the inventory keeps one counter for each.
bool IsStackableItemID(int itemID);

struct ItemRow {
    int line = 0;
    int itemID = 0;
    std::string name;
    int equipType = 0;
    bool stackable = false;
    int damage = 0, armor = 0, mana = 0, health = 0, strength = 0, luck = 0, manaCost = 0;
    float coolDown = 0;
    std::string icon;  // atlas tile of the inventory icon
    std::string world; // atlas tile of the item lying in the dungeon
    bool projectileWeapon = false, noSwordEffect = false, areaSpell = false;
    std::string projectile; // template of the shot, or empty
    std::string worldTag;   // tag of the world object, or empty
    std::string description;
};

// Reads the rows of the table. With `tileNames`, icon and world tiles must be among them.
bool ReadItemTable(const std::string& fileName, const std::string& text,
                   const std::set<std::string>* tileNames, std::vector<ItemRow>& rows, std::string& errors);

std::string ItemIconTemplateName(int itemID);
std::string ItemWorldTemplateName(int itemID);
// The world templates of the rows of the content's item table read without a mistake (the
// mistakes are reported where the templates are added).
std::vector<std::string> ItemWorldTemplateNames(const engine::Content& content);
nlohmann::json ItemIconTemplate(const ItemRow& row);
nlohmann::json ItemWorldTemplate(const ItemRow& row);

// Reads the content's item table and adds both templates of every row read without a mistake; false with the
// mistakes found.
bool AddItemTemplates(engine::Content& content, const std::set<std::string>* tileNames, std::string& errors);

} // namespace game
