#pragma once
// The one save slot: turns the live entities into the save file ("Saves/save.save" below the data
// folder) and back. A read checks the whole file before anything is applied: a damaged, truncated
// or foreign file is refused with a logged error and a message to the player, the game goes on as
// it was and the file stays as it is. Writing replaces the old file only once the new one is
// whole. Every operation takes the world it works on; they work without a SaveLoadSystem in the
// scene too (paths then fall back to the data folder).

#include "engine/core/Component.h"
#include "engine/core/Result.h"
#include "engine/core/Signal.h"
#include "engine/data/FieldTable.h"
#include "game/save/SaveDocument.h"

#include <filesystem>
#include <string>

namespace engine {
class World;
}

namespace game {

class SaveLoadSystem : public engine::Component {
public:
    static constexpr const char* kDefaultSavePath = "Saves/";
    static constexpr const char* kDefaultSaveName = "save.save";

    // Whether the file is enciphered; the game itself never turns it on.
    static inline bool encrypt = false;
    static inline engine::Ref<SaveLoadSystem> m_instance;

    std::string m_basePath; // the data folder and "/", set at start-up
    std::string m_savePath = kDefaultSavePath;
    std::string m_saveName = kDefaultSaveName;
    // The cipher's settings for an enciphered file; empty keeps EncryptionUtility's defaults.
    std::string cipherKey;
    std::string cipherIv;

    static void DeclareFields(engine::FieldTable<SaveLoadSystem>& table);

    // The component in use, found in the world if need be; null (with a warning) when there is none.
    static SaveLoadSystem* instance(engine::World& world);
    static std::string basePath(engine::World& world);
    static std::string savePath(engine::World& world);
    static std::string saveName(engine::World& world);
    static std::filesystem::path fullSavePath(engine::World& world);

    // A fresh file of every live entity. The frame makes its text; the file is written on a thread
    // of its own, and "Game saved.." (or the failure) is told at the end of the frame it is on the
    // disk in. False (logged and told) when the save cannot be made at all: before the scene has
    // run its first frame, when its walkers have not taken their places yet.
    static bool SaveNew(engine::World& world);
    // Like SaveNew, keeping the file's records of entities that are gone now.
    static bool Save(engine::World& world);
    // Waits until every save handed over is on the disk and tells of it now; false when one failed.
    // Loading and deleting wait so, and so does quitting (the world going).
    static bool WaitForSaves(engine::World& world);
    // Reads the file and applies it; "Game Loaded..". Refuses a file it cannot read whole.
    static void Load(engine::World& world);
    // Whether the save is there and reads whole, so that Load would apply it. When not, the player
    // is told ("There is no saved game", or that the file could not be read, which is then kept
    // aside as Load keeps it) and false comes back.
    static bool Loadable(engine::World& world);
    // A save was applied whole: what no record keeps follows from what the records restored.
    static inline engine::Signal<> gameLoaded;
    static void Delete(engine::World& world);

    static engine::Result<void> SaveFile(engine::World& world, const StateDictionary& state, bool encrypted);
    // An empty dictionary (and "No save file found") when there is no file.
    static engine::Result<StateDictionary> LoadFile(engine::World& world, bool encrypted);
    // The same for any file of the save's form (a save slot's); reading a missing file fails.
    static engine::Result<void> SaveFileAt(const std::filesystem::path& file, const StateDictionary& state,
                                           bool encrypted);
    static engine::Result<StateDictionary> LoadFileAt(const std::filesystem::path& file, bool encrypted);
    // Load, from another file of the save's form.
    static void LoadFrom(engine::World& world, const std::filesystem::path& file);
    static void SaveState(engine::World& world, StateDictionary& state);
    static void LoadState(engine::World& world, const StateDictionary& state);

    void Awake() override;

private:
    // A file that cannot be read is moved aside when `setAside` (the one save of Continue, which
    // the next save would write over); a slot keeps its damaged file, which it will not save over.
    static void ApplyLoaded(engine::World& world, engine::Result<StateDictionary>& state,
                            const std::filesystem::path& file, bool setAside);
};

} // namespace game
