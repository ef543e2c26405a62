#include "game/save/SaveLoadSystem.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/core/WorldSystem.h"
#include "engine/services/BackgroundWriter.h"
#include "engine/services/Files.h"
#include "game/messages/HeroText.h"
#include "game/save/EncryptionUtility.h"
#include "game/save/SaveableEntity.h"
#include "game/save/SaveablePrefabs.h"

#include <fmt/format.h>

namespace game {

namespace {

constexpr float kMessageFade = 0.5f;
constexpr const char* kNoSavedGame = "There is no saved game: a new game begins";

// Without a HeroText in place the message is dropped, so saving and loading do not depend on one.
void TellHero(const std::string& text) {
    if (HeroText::Instance) HeroText::Instance->hero(text, kMessageFade);
}

// The slash is part of the value because fullSavePath joins its pieces as plain strings.
std::string DataFolderWithSlash() {
    return engine::Files::DataFolder().string() + "/";
}

// A save of another version of the game is read all the same; what was passed over is logged.
void LogReadNotes(const std::filesystem::path& file, const SaveReadNotes& notes) {
    if (notes.version > kSaveVersion)
        engine::Log::Warningf("{} was saved by a newer version of the game (save version {}; this one "
                              "writes {}): what this one does not know is skipped",
                              file.string(), notes.version, kSaveVersion);
    for (const std::string& skipped : notes.skipped)
        engine::Log::Warningf("{}: {}: skipped, this version of the game does not know it", file.string(),
                              skipped);
}

// Until the scene has run a frame its walkers have not taken their places (each stands at the
// origin until its Start): a save then would put every one of them there.
bool RefusedBeforeFirstFrame(engine::World& world) {
    if (world.SceneFramesRun() > 0) return false;
    engine::Log::Errorf("The game was not saved: the scene \"{}\" has not run its first frame yet",
                        world.ActiveSceneName());
    TellHero("The game could not be saved");
    return true;
}

// An unreadable save is moved aside, so the next save does not write over what is left of it.
std::string SetAside(const std::filesystem::path& file) {
    const std::filesystem::path aside = engine::Files::FreeDamagedPath(file);
    std::error_code error;
    std::filesystem::rename(file, aside, error);
    if (error) {
        engine::Log::Errorf("The unreadable save {} could not be moved aside to {}: {}", file.string(),
                            aside.string(), error.message());
        return {};
    }
    engine::Log::Warningf("The unreadable save was kept as {}", aside.string());
    return aside.filename().string();
}

#ifdef DRASKMERE_FAULT_LOSE_LATER_SAVES
// The fault of the CMake option of that name, for tools/crashtest to catch: later saves vanish.
bool FaultDropsThisSave() {
    static int savesMade = 0;
    return ++savesMade > 1;
}
#endif

// The text of a save file of `state`, enciphered or not.
engine::Result<std::string> SaveText(const std::filesystem::path& file, const StateDictionary& state,
                                     bool encrypted) {
    engine::Result<std::string> text = WriteSaveDocument(state);
    if (!text)
        return engine::Fail(fmt::format("{}: the game cannot be written: {}", file.string(), text.error));
    if (!encrypted) return text;
    engine::Result<std::string> cipher = EncryptionUtility::Encrypt(*text);
    if (!cipher)
        return engine::Fail(fmt::format("{}: the save cannot be enciphered: {}", file.string(), cipher.error));
    return cipher;
}

// The one slot's saves, written on a thread of their own: the frame that saves only makes the
// text. A save is acknowledged to the player ("Game saved..") once it is on the disk, at the end
// of the frame it became durable in; quitting (the world going) finishes the writes under way.
class PendingSaves final : public engine::WorldSystem {
public:
    explicit PendingSaves(engine::World&) {}
    void EndFrame() override { Acknowledge(); }
    // Tells of every save done since the last time; false when one of them failed.
    bool Acknowledge() {
        bool allSaved = true;
        for (const engine::BackgroundWriter::Done& done : writer.Finished()) {
            if (done.result) {
                TellHero("Game saved..");
                continue;
            }
            allSaved = false;
            engine::Log::Errorf("The game was not saved: {}", done.result.error);
            TellHero("The game could not be saved");
        }
        return allSaved;
    }
    engine::BackgroundWriter writer;
};

// Hands the save over to be written; false (logged and told) when it cannot even be made.
bool QueueSave(engine::World& world, const StateDictionary& state, bool encrypted) {
    const std::filesystem::path file = SaveLoadSystem::fullSavePath(world);
#ifdef DRASKMERE_FAULT_LOSE_LATER_SAVES
    if (FaultDropsThisSave()) return TellHero("Game saved.."), true;
#endif
    engine::Result<std::string> text = engine::Fail(std::string());
    if (auto folder = engine::Files::CreateFolder(file.parent_path()); !folder)
        text = engine::Fail(std::move(folder.error));
    else
        text = SaveText(file, state, encrypted);
    if (!text) {
        engine::Log::Errorf("The game was not saved: {}", text.error);
        TellHero("The game could not be saved");
        return false;
    }
    world.System<PendingSaves>().writer.Write(file, std::move(*text));
    return true;
}

} // namespace

// m_basePath is left out because Awake computes it from the data folder.
void SaveLoadSystem::DeclareFields(engine::FieldTable<SaveLoadSystem>& table) {
    table.Field("m_savePath", &SaveLoadSystem::m_savePath)
        .Field("m_saveName", &SaveLoadSystem::m_saveName)
        .Field("cipherKey", &SaveLoadSystem::cipherKey)
        .Field("cipherIv", &SaveLoadSystem::cipherIv);
}

void SaveLoadSystem::Awake() {
    m_instance = this;
    m_basePath = DataFolderWithSlash();
    // What a save cut off by a crash left behind goes when the dungeon starts again.
    engine::Files::RemoveLeftoverTemporaries(fullSavePath(world()));
    if (cipherKey.empty() && cipherIv.empty()) return;
    if (auto set = EncryptionUtility::SetKeys(cipherKey, cipherIv); !set)
        engine::Log::Errorf(
            "\"{}\", component SaveLoadSystem, fields cipherKey/cipherIv: {}; the default cipher stays",
            gameObject().Path(), set.error);
}

SaveLoadSystem* SaveLoadSystem::instance(engine::World& world) {
    // The static belongs to whichever world set it last; only this world's component will do.
    if (SaveLoadSystem* current = m_instance.Get(); current && &current->world() == &world) return current;
    // The find is kept in the static, so later calls for this world return early. A failed search
    // stores null, so the next call searches and warns again.
    m_instance = world.FindObjectOfType<SaveLoadSystem>();
    if (!m_instance) engine::Log::Warning("No instance of SaveLoadSystem in the scene");
    return m_instance.Get();
}

std::string SaveLoadSystem::basePath(engine::World& world) {
    const SaveLoadSystem* system = instance(world);
    return system ? system->m_basePath : DataFolderWithSlash();
}

std::string SaveLoadSystem::savePath(engine::World& world) {
    const SaveLoadSystem* system = instance(world);
    // Empty without a component, not kDefaultSavePath; only fullSavePath puts the defaults in.
    return system ? system->m_savePath : std::string();
}

std::string SaveLoadSystem::saveName(engine::World& world) {
    const SaveLoadSystem* system = instance(world);
    return system ? system->m_saveName : std::string();
}

std::filesystem::path SaveLoadSystem::fullSavePath(engine::World& world) {
    const SaveLoadSystem* system = instance(world);
    // Without a component the file is still the game's one slot, so saving and loading agree.
    if (!system) return DataFolderWithSlash() + kDefaultSavePath + kDefaultSaveName;
    // No separator is added between the parts, so m_savePath must bring its own: "Saves/" gives
    // "Saves/save.save", but "Saves" would give "Savessave.save".
    return system->m_basePath + system->m_savePath + system->m_saveName;
}

// The dictionary may already hold records: Save passes in what it read from the file, SaveNew an
// empty one.
void SaveLoadSystem::SaveState(engine::World& world, StateDictionary& state) {
    SaveableEntity::GlobalSaveState(world, state);
}

void SaveLoadSystem::LoadState(engine::World& world, const StateDictionary& state) {
    SaveableEntity::GlobalCreateFromSave(world, state);
}

engine::Result<void> SaveLoadSystem::SaveFile(engine::World& world, const StateDictionary& state,
                                              bool encrypted) {
    return SaveFileAt(fullSavePath(world), state, encrypted);
}

engine::Result<void> SaveLoadSystem::SaveFileAt(const std::filesystem::path& file, const StateDictionary& state,
                                                bool encrypted) {
#ifdef DRASKMERE_FAULT_LOSE_LATER_SAVES
    if (FaultDropsThisSave()) return {};
#endif
    if (auto folder = engine::Files::CreateFolder(file.parent_path()); !folder) return folder;
    engine::Result<std::string> text = SaveText(file, state, encrypted);
    if (!text) return engine::Fail(std::move(text.error));
    return engine::Files::WriteText(file, *text);
}

engine::Result<StateDictionary> SaveLoadSystem::LoadFile(engine::World& world, bool encrypted) {
    const std::filesystem::path file = fullSavePath(world);
    if (!engine::Files::Exists(file)) {
        TellHero("No save file found");
        return StateDictionary{};
    }
    return LoadFileAt(file, encrypted);
}

engine::Result<StateDictionary> SaveLoadSystem::LoadFileAt(const std::filesystem::path& file, bool encrypted) {
    engine::Result<std::string> text = engine::Files::ReadText(file);
    if (!text) return engine::Fail(text.error);
    std::string cipherProblem;
    if (encrypted) {
        std::string_view cipher = *text;
        while (!cipher.empty() && (cipher.back() == '\n' || cipher.back() == '\r'))
            cipher.remove_suffix(1);
        engine::Result<std::string> plain = EncryptionUtility::Decrypt(cipher);
        if (!plain)
            return engine::Fail(fmt::format("{} cannot be deciphered: {}", file.string(), plain.error));
        SaveReadNotes notes;
        engine::Result<StateDictionary> state = ReadSaveDocument(*plain, &notes);
        if (state) {
            LogReadNotes(file, notes);
            return state;
        }
        cipherProblem = fmt::format(" (deciphered, it reads: {})", state.error);
    }
    SaveReadNotes notes;
    engine::Result<StateDictionary> state = ReadSaveDocument(*text, &notes);
    if (!state) return engine::Fail(fmt::format("{}: {}{}", file.string(), state.error, cipherProblem));
    LogReadNotes(file, notes);
    return state;
}

bool SaveLoadSystem::SaveNew(engine::World& world) {
    if (RefusedBeforeFirstFrame(world)) return false;
    SaveablePrefabs::UpdateTable(world);
    StateDictionary state;
    SaveState(world, state);
    return QueueSave(world, state, encrypt);
}

bool SaveLoadSystem::Save(engine::World& world) {
    if (RefusedBeforeFirstFrame(world)) return false;
    WaitForSaves(world); // the file it adds to is the last one saved
    engine::Result<StateDictionary> state = LoadFile(world, encrypt);
    if (!state) {
        // Writing over it would drop the records it keeps of entities that are gone now.
        engine::Log::Errorf("The game was not saved: the save file it adds to cannot be read: {}",
                            state.error);
        TellHero("The game could not be saved");
        return false;
    }
    SaveablePrefabs::UpdateTable(world);
    SaveState(world, *state);
    return QueueSave(world, *state, encrypt);
}

bool SaveLoadSystem::WaitForSaves(engine::World& world) {
    PendingSaves* pending = world.FindSystem<PendingSaves>();
    if (!pending) return true;
    pending->writer.WaitForAll();
    return pending->Acknowledge();
}

void SaveLoadSystem::Load(engine::World& world) {
    WaitForSaves(world); // a save under way is the one to continue from
    // With nothing saved the game goes on as it was (a new one after Continue): saying it was
    // loaded would report a failure as success.
    if (!engine::Files::Exists(fullSavePath(world))) {
        TellHero(kNoSavedGame);
        return;
    }
    engine::Result<StateDictionary> state = LoadFile(world, encrypt);
    ApplyLoaded(world, state, fullSavePath(world), true);
}

bool SaveLoadSystem::Loadable(engine::World& world) {
    WaitForSaves(world);
    const std::filesystem::path file = fullSavePath(world);
    if (!engine::Files::Exists(file)) {
        TellHero("There is no saved game");
        return false;
    }
    engine::Result<StateDictionary> state = LoadFile(world, encrypt);
    if (state) return true;
    ApplyLoaded(world, state, file, true); // says why, and keeps the file aside
    return false;
}

void SaveLoadSystem::LoadFrom(engine::World& world, const std::filesystem::path& file) {
    WaitForSaves(world);
    engine::Result<StateDictionary> state = LoadFileAt(file, encrypt);
    ApplyLoaded(world, state, file, false);
}

void SaveLoadSystem::ApplyLoaded(engine::World& world, engine::Result<StateDictionary>& state,
                                 const std::filesystem::path& file, bool setAside) {
    if (!state) {
        engine::Log::Errorf("The save was not loaded, nothing was changed: {}", state.error);
        const std::string kept = setAside && engine::Files::Exists(file) ? SetAside(file) : std::string();
        TellHero(kept.empty() ? std::string("The save file could not be read")
                              : fmt::format("The save file could not be read; it was kept as {}", kept));
        return;
    }
    SaveablePrefabs::UpdateTable(world);
    LoadState(world, *state);
    TellHero("Game Loaded..");
    gameLoaded.Emit();
}

void SaveLoadSystem::Delete(engine::World& world) {
    WaitForSaves(world); // else a save under way would bring the file back
    const std::filesystem::path file = fullSavePath(world);
    if (!engine::Files::Exists(file)) return;
    if (auto deleted = engine::Files::Delete(file); !deleted)
        engine::Log::Errorf("The save file was not deleted: {}", deleted.error);
}

} // namespace game
