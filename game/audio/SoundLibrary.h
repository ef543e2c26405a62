#pragma once
// The three name tables of the game's sounds, each a component on the audio manager's object
// with its groups set in the scene data: effects (a name may stand for several clips, one picked
// at random on every play), music tracks and ambient loops. Tables are built at start-up in
// group order; a duplicate name stops the building there, and the groups after it are lost.

#include "engine/audio/AudioClipRef.h"
#include "engine/core/Component.h"
#include "engine/data/FieldTable.h"

#include <map>
#include <string>
#include <vector>

namespace game {

class SoundLibrary : public engine::Component {
public:
    struct SoundGroup {
        std::string name;
        std::vector<engine::AudioClipRef> clip;
        static void DeclareFields(engine::FieldTable<SoundGroup>& table) {
            table.Field("name", &SoundGroup::name).Field("clip", &SoundGroup::clip);
        }
    };

    std::vector<SoundGroup> soundGroups;
    std::map<std::string, std::vector<engine::AudioClipRef>, std::less<>> groupDictionary;

    static void DeclareFields(engine::FieldTable<SoundLibrary>& table) {
        table.Field("soundGroups", &SoundLibrary::soundGroups);
    }
    void Awake() override;
    // One of the name's clips, uniformly at random; an empty clip when the name is unknown.
    engine::AudioClipRef GetClipFromName(std::string_view name);
};

class MusicLibrary : public engine::Component {
public:
    struct MusicGroup {
        std::string name;
        engine::AudioClipRef clip;
        static void DeclareFields(engine::FieldTable<MusicGroup>& table) {
            table.Field("name", &MusicGroup::name).Field("clip", &MusicGroup::clip);
        }
    };

    std::vector<MusicGroup> musicGroups;
    std::map<std::string, engine::AudioClipRef, std::less<>> groupDictionary;

    static void DeclareFields(engine::FieldTable<MusicLibrary>& table) {
        table.Field("musicGroups", &MusicLibrary::musicGroups);
    }
    void Awake() override;
    engine::AudioClipRef GetClipFromName(std::string_view name) const;
};

class AmbientLibrary : public engine::Component {
public:
    struct AmbientGroup {
        std::string name;
        engine::AudioClipRef clip;
        static void DeclareFields(engine::FieldTable<AmbientGroup>& table) {
            table.Field("name", &AmbientGroup::name).Field("clip", &AmbientGroup::clip);
        }
    };

    std::vector<AmbientGroup> ambientGroups;
    std::map<std::string, engine::AudioClipRef, std::less<>> groupDictionary;

    static void DeclareFields(engine::FieldTable<AmbientLibrary>& table) {
        table.Field("ambientGroups", &AmbientLibrary::ambientGroups);
    }
    void Awake() override;
    engine::AudioClipRef GetClipFromName(std::string_view name) const;
};

} // namespace game
