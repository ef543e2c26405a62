// The sound library the game loads (content/audio/sounds.json) against the clips the synthesiser
// writes: every name the content can play must resolve to a file that the build makes.
#include "engine/data/SourceTree.h"
#include "tools/soundsynth/SoundCatalogue.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace {

using soundsynth::SoundKind;

// Finds a catalogue entry by its exact name. The pointer leads into the catalogue itself, so
// nobody frees it, and null means that no such clip is made.
const soundsynth::SoundEntry* FindClip(const std::string& name) {
    for (const soundsynth::SoundEntry& entry : soundsynth::kSoundCatalogue)
        if (entry.name == name) return &entry;
    return nullptr;
}

// Parses the library afresh for each test that uses the fixture.
class SoundLibraryContentTest : public ::testing::Test {
protected:
    // A failed ASSERT here makes GoogleTest skip the test body, so the tests may take `library` to
    // be a JSON object.
    void SetUp() override {
        const std::string path = (engine::SourceTree() / "content/audio/sounds.json").string();
        std::ifstream in(path);
        ASSERT_TRUE(in) << "cannot open " << path;
        // With exceptions turned off, bad JSON comes back as a discarded value, which the next
        // check turns into a readable failure.
        library = nlohmann::json::parse(in, nullptr, false);
        ASSERT_FALSE(library.is_discarded()) << path << " is not valid JSON";
        ASSERT_TRUE(library.is_object());
    }

    // The clip names of one library entry: "clips" for effect groups, "clip" for music and ambient.
    static std::vector<std::string> ClipsOf(const nlohmann::json& entry) {
        // "clips" wins if both keys are present. With neither key, at() throws and the running
        // test fails.
        if (entry.contains("clips")) return entry.at("clips").get<std::vector<std::string>>();
        return {entry.at("clip").get<std::string>()};
    }

    nlohmann::json library;
};

struct LibraryCase {
    const char* library;
    SoundKind kind;
};

// Ties each top-level list of the library to the one kind of clip its entries may play.
constexpr LibraryCase kLibraries[]{
    {"effects", SoundKind::Effect}, {"music", SoundKind::Music}, {"ambient", SoundKind::Ambient}};

TEST_F(SoundLibraryContentTest, EveryEntryIsNamedOnceAndPlaysSynthesisedClipsOfItsKind) {
    for (const LibraryCase& test : kLibraries) {
        SCOPED_TRACE(test.library);
        ASSERT_TRUE(library.contains(test.library) && library.at(test.library).is_array());
        // Made anew for each list, so names must be unique within a list, but an effect and a
        // music entry may share one.
        std::set<std::string> names;
        for (const nlohmann::json& entry : library.at(test.library)) {
            // Must be an ASSERT, because reading the name below throws if it is missing or not a
            // string.
            ASSERT_TRUE(entry.contains("name") && entry.at("name").is_string()) << entry.dump();
            const std::string name = entry.at("name").get<std::string>();
            EXPECT_TRUE(names.insert(name).second) << "duplicate name " << name;
            const std::vector<std::string> clips = ClipsOf(entry);
            EXPECT_FALSE(clips.empty()) << name << " has no clips";
            for (const std::string& clip : clips) {
                const soundsynth::SoundEntry* made = FindClip(clip);
                // Stops the test here because `made` is dereferenced next.
                ASSERT_NE(made, nullptr)
                    << name << " plays clip " << clip << ", which the synthesiser does not make";
                EXPECT_EQ(made->kind, test.kind) << name << " plays clip " << clip << " of another kind";
            }
        }
    }
}

// The reverse of the test above: it gathers the clips that entries play, then looks up each
// catalogue entry among them. A missing list counts as empty, so its clips show up as unplayed.
TEST_F(SoundLibraryContentTest, EverySynthesisedClipIsPlayableFromTheLibrary) {
    std::set<std::string> used;
    for (const LibraryCase& test : kLibraries)
        for (const nlohmann::json& entry : library.value(test.library, nlohmann::json::array()))
            for (const std::string& clip : ClipsOf(entry))
                used.insert(clip);
    for (const soundsynth::SoundEntry& entry : soundsynth::kSoundCatalogue)
        EXPECT_TRUE(used.count(std::string(entry.name)))
            << entry.name << " is made but no library entry plays it";
}

TEST(SoundCatalogueTest, ClipNamesAreUniqueAndSafeAsFileStems) {
    std::set<std::string_view> names;
    for (const soundsynth::SoundEntry& entry : soundsynth::kSoundCatalogue) {
        EXPECT_TRUE(names.insert(entry.name).second) << "duplicate clip " << entry.name;
        EXPECT_FALSE(entry.name.empty());
        // Rejects slashes, backslashes, dots and spaces anywhere in the name, so "door.open"
        // fails.
        EXPECT_EQ(entry.name.find_first_of("/\\. "), std::string_view::npos) << entry.name;
    }
}

} // namespace
