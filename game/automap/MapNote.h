#pragma once
// A note the player puts on a cell of the auto-map: one of eight marker icons and a short text,
// shown when the pointer rests on it. It is a map-layer object like the tiles (no collider, so
// the map's drawing never takes it for a tile) and a save keeps it with its own record; saves
// made before notes simply have none.

#include "engine/core/Component.h"
#include "engine/data/EnumNames.h"
#include "engine/data/FieldTable.h"
#include "game/save/ISaveable.h"

#include <optional>
#include <string>
#include <string_view>

namespace engine {
class TextureLibrary;
}

namespace game {

enum class NoteIcon { Danger, Key, Locked, Secret, Chest, Stairs, Question, Star };

class MapNote : public engine::Component, public ISaveable {
public:
    static constexpr int kIconCount = 8;
    static constexpr std::size_t kLongestText = 40;
    static constexpr float kNoteHeight = 7.95f; // over the markers, under the doors

    struct MapNoteData {
        int icon = 0;
        std::string text;
    };

    NoteIcon icon = NoteIcon::Question;
    std::string text;

    static void DeclareFields(engine::FieldTable<MapNote>& table);
    static void BindSaveFields(SaveBinding<MapNote, MapNoteData>& bind);

    static std::optional<NoteIcon> ParseIcon(std::string_view name);
    static std::string_view IconName(NoteIcon icon);
    // The icon's picture, a runtime texture of the world.
    static std::string IconTexture(NoteIcon icon);
    static void MakeIconTextures(engine::TextureLibrary& textures);

    // Shows the icon on the note's "Icon" child.
    void Show();

    void Awake() override;
};

} // namespace game

template <> struct engine::EnumNames<game::NoteIcon> {
    static constexpr std::string_view names[] = {"danger", "key",    "locked",   "secret",
                                                 "chest",  "stairs", "question", "star"};
};
