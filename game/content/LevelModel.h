#pragma once
// What the route solver and the level pictures see of the built Dungeon: every level's cells as
// LevelCells holds them, the steps the hero's own ray test allows or refuses between them, and
// each placed thing that matters to the route or to a picture, read from its component's fields
// and standing on its cell. It is read from the objects the game built, so what is checked is
// what is played.

#include "game/content/ContentCheck.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class World;
}

namespace game {

class LevelCells;

// North, east, south, west: column and row steps (rows count from the north).
inline constexpr std::array<int, 4> kStepColumn{0, 1, 0, -1};
inline constexpr std::array<int, 4> kStepRow{-1, 0, 1, 0};

struct ModelLevel {
    const LevelCells* cells = nullptr;
    std::string key;  // "level1"
    std::string name; // "Level 1"
    int number = -2;  // its LevelTrigger's Level; -2 when it has none
    bool gallery = false;
    int width = 0, height = 0;
    int firstCell = 0; // index of its cell 0,0 among all levels' cells
};

enum class ThingKind {
    Pickup,      // an item lying, clicked to take
    MagicItem,   // a ring, orb, charm or the spell book lying
    Container,   // a chest, crate or barrel, opened by stepping before it
    Secret,
    XPSpot,
    Enemy,
    WalkInDoor,  // opens for the hero walking in
    HasteDoor,   // opens for the hero walking in, but shuts before he reaches it unless hasted
    HandDoor,    // a button, chain or lever door, worked from either side
    KeyDoor,     // asks for a key of `key`
    GemDoor,     // asks for the three gems
    BoulderDoor, // open while boulders rest on its plates
    PlateDoor,   // the nine plates (3, 5, 6, 8 with nothing in between)
    SpiderDoor,  // four plates in the order 1, 2, 3, 4
    SinkingWall, // a hidden button or a lever puzzle sinks it
    RockFall,    // entering its volume drops rocks on `partCells`[0]
    Boulder,
    Plate,       // a plate of a puzzle: `owner` is the door, `number` its number
    Teleporter,  // entering it sets the hero on `target`
    Stairs,
    Drop,        // a pit or hatch dropping the hero onto `target`
    Spinner,
    Trap,        // hurts, but lets the hero by
    Ending,      // the trigger that ends the game
    Landing,     // where a teleporter or stairs set the hero down (`owner`), or a level's "Stairs Landing" (owner -1)
    Start,       // where the hero starts
    Doorway,     // a level's LevelTrigger volume, where a gallery is entered
    PyramidMark, // where a pyramid device sends the hero: `number` 1 or 2 for its tag
};

// The two pyramid devices of the inventory: item 120 sends the hero to the marks tagged
// "Pyramid2", item 143 to those tagged "Pyramid1", of the level he stands on (to the last one
// found there with its volume on).
inline constexpr std::array<int, 2> kPyramidDevices{120, 143};
// What gets the hero through a haste door: the potion of haste, or the haste spell's scroll.
inline constexpr std::array<int, 2> kHasteItems{139, 134};

// A collider clicked to work a thing (a button, chain, lever, keyhole or gem socket, or the item
// itself), with where it is and the open cells from which a click reaches it.
struct ModelHandle {
    std::string object; // the path of the collider's object ("Level 3/Vestibule Door/Lever/Handle 1")
    float x = 0, z = 0; // its centre in the world
    std::vector<int> cells;
};

struct ModelThing {
    ThingKind kind = ThingKind::Pickup;
    int level = -1;
    int column = 0, row = 0;      // where it acts: its volume's cell, else its object's
    int drawColumn = 0, drawRow = 0; // where it stands (a chest, before the cell that opens it)
    std::string label;           // for messages: "copper key door", "item 29"
    std::string object;          // the path of its object in the scene ("Level 1/Item3World")
    int itemID = 0;              // Pickup; a container's only possible item (0: none or a choice)
    int key = 0;                 // KeyDoor: the key's item ID
    int target = -1;             // Teleporter, Stairs, Drop: the cell index it sets the hero on
    int owner = -1;              // Plate: the index of its door
    int number = 0;              // Plate: its number
    std::vector<int> clickCells; // cell indices from which its button, keyhole or socket is in reach
    std::vector<ModelHandle> handles; // each of its colliders a click works, in its fields' order
    std::vector<int> partCells;  // RockFall: the pile's cell
    bool startsOpen = false;     // a door standing open in its data
};

class LevelModel {
public:
    std::vector<ModelLevel> levels;
    std::vector<ModelThing> things;
    std::vector<ContentProblem> problems; // things on no level, references that lead nowhere
    // Per cell index: open to stand on; per cell and heading, the thing whose blocker the step's
    // ray meets (-1: none), and whether something else stops the step for good.
    std::vector<std::uint8_t> open;
    std::vector<std::array<int, 4>> stepBlocker;
    std::vector<std::array<bool, 4>> stepWalled;
    int cellCount = 0;
    std::vector<int> cellLevel; // per cell index: its level
    // Per pyramid device and level: the cell it sends the hero to from that level (-1: none).
    std::array<std::vector<int>, 2> deviceTargets;

    // Reads the loaded scene. It switches the enemies' and boulders' objects off to test the
    // steps between cells (the solver keeps the boulders itself, the enemies are left out), so
    // the world is for looking at afterwards, not for playing on.
    static LevelModel Read(engine::World& world);

    int CellIndex(int level, int column, int row) const;
    // The level, column and row of a cell index.
    std::array<int, 3> CellOf(int index) const;
    // The neighbour of a cell index along a heading, or -1 off the level.
    int Neighbour(int index, int heading) const;
};

} // namespace game
