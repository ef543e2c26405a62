/*
 * Keeps a map note's icon and text through saving and loading, and draws the icon pictures that
 * notes show. MakeIconTextures turns the character grids into one named texture per icon, shared
 * by the notes that use it, and Show points the renderer of the note's "Icon" child at the right
 * one. Awake does both in that order; a load sets the fields and then calls Show again.
 */
#include "game/automap/MapNote.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextureLibrary.h"
#include "game/save/SaveBinding.h"

#include <array>
#include <fmt/format.h>

namespace game {

namespace {

constexpr int kIconPixels = 12;

// The icon's enum value is the index into kIcons, so the pictures must stand in the order of
// NoteIcon.
struct IconPicture {
    engine::Color colour;
    std::array<const char*, kIconPixels> rows; // top row first; '#' the colour, '.' clear
};

// Each icon a shape of its own in a colour of its own, readable at eight pixels a cell.
const std::array<IconPicture, MapNote::kIconCount> kIcons{{
    {{0.95f, 0.25f, 0.2f, 1},
     {".....##.....", ".....##.....", "....####....", "....#..#....", "...##..##...", "...##..##...",
      "..###..###..", "..########..", ".####..####.", ".####..####.", "############", "############"}},
    {{1, 0.85f, 0.25f, 1},
     {"..####......", ".##..##.....", ".#....#.....", ".#....#.....", ".##..##.....", "..######....",
      ".....####...", "......####..", ".......#.##.", "......##.##.", ".......#....", "............"}},
    {{0.8f, 0.8f, 0.85f, 1},
     {"....####....", "...##..##...", "...#....#...", "...#....#...", ".##########.", ".##########.",
      ".####..####.", ".####..####.", ".#####.####.", ".##########.", ".##########.", "............"}},
    {{0.75f, 0.45f, 1, 1},
     {"............", "....####....", "..##....##..", ".#...##...#.", "#...####...#", "#...####...#",
      ".#...##...#.", "..##....##..", "....####....", "............", "............", "............"}},
    {{0.8f, 0.5f, 0.2f, 1},
     {"............", "..########..", ".##......##.", ".#........#.", ".##########.", ".####..####.",
      ".####..####.", ".##########.", ".##########.", ".##########.", "............", "............"}},
    {{0.45f, 0.85f, 0.95f, 1},
     {"............", "........####", "........####", "........#...", ".....####...", ".....####...",
      ".....#......", "..####......", "..####......", "..#.........", "###.........", "###........."}},
    {{0.4f, 0.95f, 0.5f, 1},
     {"...######...", "..##....##..", "..##....##..", "........##..", ".......##...", "......##....",
      ".....##.....", ".....##.....", "............", ".....##.....", ".....##.....", "............"}},
    {{1, 1, 0.55f, 1},
     {".....##.....", ".....##.....", "....####....", "############", ".##########.", "..########..",
      "...######...", "...##..##...", "..##....##..", "..#......#..", ".#........#.", "............"}},
}};

} // namespace

void MapNote::DeclareFields(engine::FieldTable<MapNote>& table) {
    table.Field("icon", &MapNote::icon).Field("text", &MapNote::text);
}

// Ties each saved field to a getter and a setter, with a last step once the fields are in. Text
// longer than kLongestText is cut on loading.
void MapNote::BindSaveFields(SaveBinding<MapNote, MapNoteData>& bind) {
    bind.Field(
            "icon", &MapNoteData::icon, [](const MapNote& note) { return static_cast<int>(note.icon); },
            [](MapNote& note, const int& icon) {
                // The number is checked before the cast because IconName and the texture lookup
                // index by it without a check of their own. A wrong one, such as -1, costs the
                // note its icon but not its text.
                if (icon < 0 || icon >= kIconCount) {
                    engine::Log::Errorf("\"{}\", record MapNote+MapNoteData, field icon: {} is not an icon "
                                        "(0 to {}); the note shows a question mark",
                                        note.gameObject().Path(), icon, kIconCount - 1);
                    note.icon = NoteIcon::Question;
                    return;
                }
                note.icon = static_cast<NoteIcon>(icon);
            })
        .Field(
            "text", &MapNoteData::text, [](const MapNote& note) { return note.text; },
            [](MapNote& note, const std::string& text) { note.text = text.substr(0, kLongestText); })
        .AfterLoad([](MapNote& note) {
            // A load makes the note at the root of the scene; it belongs with the map's tiles.
            if (!note.gameObject().Parent())
                if (engine::GameObject* tiles = note.world().FindWithTag("TmpClones"))
                    note.gameObject().SetParent(tiles);
            // Awake may have shown the icon held before the record was read, so the picture is set
            // again from the loaded value.
            note.Show();
        });
}

// The reverse of IconName: a name's position in the table is its enum value, so the names must
// follow the enum from 0 without gaps. The match is exact, including case, and an unknown name
// gives nullopt, leaving the fallback to the caller.
std::optional<NoteIcon> MapNote::ParseIcon(std::string_view name) {
    const auto& names = engine::EnumNames<NoteIcon>::names;
    for (std::size_t i = 0; i < std::size(names); ++i)
        if (names[i] == name) return static_cast<NoteIcon>(i);
    return std::nullopt;
}

// Expects a valid icon, as the table is indexed unchecked.
std::string_view MapNote::IconName(NoteIcon icon) {
    return engine::EnumNames<NoteIcon>::names[static_cast<int>(icon)];
}

std::string MapNote::IconTexture(NoteIcon icon) {
    return fmt::format("MapNote-{}", IconName(icon));
}

void MapNote::MakeIconTextures(engine::TextureLibrary& textures) {
    constexpr engine::Color kBack{0.05f, 0.05f, 0.07f, 0.85f};
    for (int i = 0; i < kIconCount; ++i) {
        const std::string name = IconTexture(static_cast<NoteIcon>(i));
        // Each note calls this from Awake, so after the first one the pictures are found and left
        // alone.
        if (textures.Find(name)) continue;
        // Two pixels more than the grid leave a border one pixel wide on each side.
        engine::Texture& picture = textures.Create(name, kIconPixels + 2, kIconPixels + 2);
        // The whole square gets the dark back first; a '.' in the grid leaves it showing, so those
        // pixels are not see-through holes.
        picture.Fill(kBack);
        const IconPicture& icon = kIcons[static_cast<std::size_t>(i)];
        // Grid row 0 is the top but pixel y grows upwards, so row 0 lands on y 12 and row 11 on y
        // 1. Columns 0 to 11 land on x 1 to 12, which keeps the border at 0 and 13 free.
        for (int row = 0; row < kIconPixels; ++row)
            for (int x = 0; x < kIconPixels; ++x)
                if (icon.rows[static_cast<std::size_t>(row)][x] == '#')
                    picture.SetPixel(x + 1, kIconPixels - row, icon.colour); // rows run bottom-up
        picture.Apply();
    }
}

void MapNote::Awake() {
    MakeIconTextures(world().System<engine::TextureLibrary>());
    Show();
}

// Nothing watches the icon field, so code that changes it must call this for the change to be
// seen.
void MapNote::Show() {
    // A note without an "Icon" child, or with one that has no renderer, is left without a picture
    // and no message is logged.
    engine::GameObject* picture = gameObject().FindChild("Icon");
    if (auto* renderer = picture ? picture->GetComponent<engine::MeshRenderer>() : nullptr)
        renderer->material.texture = IconTexture(icon);
}

} // namespace game
