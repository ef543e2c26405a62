/*
 * Tries the file helpers on a real file system: where relative paths lead, how a write replaces a
 * file, what a read refuses, and what a delete must leave alone. The data folder and the log are
 * shared by the whole process, so the fixture points the first at a temporary folder and empties
 * the second before each of its tests. Set-up and checks mostly go through std::filesystem or the
 * test helpers instead of Files, so a mistake in Files cannot hide itself. Several tests count the
 * entries left in the folder, which is how a forgotten temporary shows.
 */
#include "engine/services/Files.h"

#include <csignal>
#include <cstdlib>
#include <optional>

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "tests/engine/services/TempFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Sets (or with nullopt unsets) an environment variable for one test and restores it after.
class ScopedEnv {
public:
    // The old value is copied into a string before the change, since setenv and unsetenv may
    // invalidate the pointer getenv returned.
    ScopedEnv(const char* variable, std::optional<std::string> value) : name(variable) {
        if (const char* old = std::getenv(variable)) previous = old;
        if (value)
            ::setenv(variable, value->c_str(), 1);
        else
            ::unsetenv(variable);
    }
    // A variable that was not set is unset again, not left empty; previous without a value marks
    // that case.
    ~ScopedEnv() {
        if (previous)
            ::setenv(name, previous->c_str(), 1);
        else
            ::unsetenv(name);
    }

private:
    // Only the pointer is kept, so the name must outlive this object; the tests pass string
    // literals.
    const char* name;
    std::optional<std::string> previous;
};

class FilesTest : public ::testing::Test {
protected:
    // The log is emptied so that an error found in it later comes from this test and not an
    // earlier one.
    void SetUp() override {
        Files::SetDataFolder(temp.path);
        Log::Clear();
    }
    // Runs before temp is destroyed, so Files does not go on pointing at a folder of a finished
    // test.
    void TearDown() override { Files::SetDataFolder({}); }

    testing::TempFolder temp;
};

TEST(FilesDataFolder, FollowsXdgThenHomeUnlessOverridden) {
    // An empty path takes the override away, so the folder follows the environment again.
    Files::SetDataFolder({});
    {
        ScopedEnv xdg("XDG_DATA_HOME", "/xdg/data");
        // HOME is set as well, to show that XDG_DATA_HOME wins when both are there.
        ScopedEnv home("HOME", "/home/hero");
        EXPECT_EQ(Files::DataFolder(), fs::path("/xdg/data/draskmere"));
    }
    {
        ScopedEnv xdg("XDG_DATA_HOME", std::nullopt);
        ScopedEnv home("HOME", "/home/hero");
        EXPECT_EQ(Files::DataFolder(), fs::path("/home/hero/.local/share/draskmere"));
    }
    {
        // A relative XDG_DATA_HOME is invalid by the XDG rules and ignored.
        ScopedEnv xdg("XDG_DATA_HOME", "relative/data");
        ScopedEnv home("HOME", "/home/hero");
        EXPECT_EQ(Files::DataFolder(), fs::path("/home/hero/.local/share/draskmere"));

        // An override is taken as it stands: no "draskmere" is added to it, unlike the folders
        // found through the environment.
        Files::SetDataFolder("/elsewhere/saves");
        EXPECT_EQ(Files::DataFolder(), fs::path("/elsewhere/saves"));
        Files::SetDataFolder({});
        EXPECT_EQ(Files::DataFolder(), fs::path("/home/hero/.local/share/draskmere"));
    }
}

TEST_F(FilesTest, RelativePathsLiveInTheDataFolder) {
    EXPECT_EQ(Files::Resolve("saves/slot1.json"), temp.path / "saves/slot1.json");
    EXPECT_EQ(Files::Resolve("/tmp/elsewhere.json"), fs::path("/tmp/elsewhere.json"));

    ASSERT_TRUE(Files::CreateFolder("saves/slot1").Ok());
    ASSERT_TRUE(Files::WriteText("saves/slot1/hero.json", "{\"hp\": 7}").Ok());
    EXPECT_TRUE(Files::Exists("saves/slot1/hero.json"));
    // Read past Files on purpose: if writing and reading resolved the path wrongly in the same
    // way, the ReadText check alone would still pass.
    EXPECT_EQ(testing::ReadWholeFile(temp.path / "saves/slot1/hero.json"), "{\"hp\": 7}");
    EXPECT_EQ(*Files::ReadText("saves/slot1/hero.json"), "{\"hp\": 7}");
}

TEST_F(FilesTest, WriteReplacesTheWholeFileAndLeavesNoTemporary) {
    // The first text is far longer than the second, so writing over it in place without cutting it
    // short would leave a tail of "a".
    ASSERT_TRUE(Files::WriteText("notes.txt", std::string(10000, 'a')).Ok());
    ASSERT_TRUE(Files::WriteText("notes.txt", "short").Ok());
    EXPECT_EQ(testing::ReadWholeFile(temp.path / "notes.txt"), "short");
    EXPECT_EQ(std::distance(fs::directory_iterator(temp.path), fs::directory_iterator()), 1);
}

// The id of a process that has ended, for the temporaries of a killed game.
pid_t EndedProcess() {
    // The child leaves by _exit, which skips the exit handlers and does not flush output buffers
    // copied from the parent. The parent then waits, since a child not yet waited for keeps its
    // process id in use.
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

// A write cut off by a crash leaves its temporary behind; the next write of that file removes
// it, and nothing that is not such a temporary.
TEST_F(FilesTest, LeftoverTemporariesOfAFileGoAtItsNextWriteAndNothingElseDoes) {
    const pid_t ended = EndedProcess();
    const pid_t own = ::getpid();
    const struct {
        std::string name;
        bool removed;
    } files[] = {
        {fmt::format(".save.save.{}-0.tmp", ended), true}, // a game that was killed
        {fmt::format(".save.save.{}-12.tmp", own), true},  // this one, and no write is using it
        {".save.save.1-3.tmp", false},                     // a program that still runs
        {fmt::format(".other.save.{}-0.tmp", ended), false},
        {fmt::format(".save.save.{}-x.tmp", ended), false},
        {fmt::format(".save.save.{}-.tmp", ended), false},
        {fmt::format("save.save.{}-0.tmp", ended), false},
        {fmt::format(".save.save.{}-0.tmp.kept", ended), false},
        {".save.save.tmp", false},
        {"notes.txt", false},
    };
    // Written past Files, as a write through it could already clear some of them.
    for (const auto& file : files)
        testing::WriteWholeFile(temp.path / file.name, "half a save");

    ASSERT_TRUE(Files::WriteText("save.save", "a whole save").Ok());
    for (const auto& file : files)
        EXPECT_EQ(fs::exists(temp.path / file.name), !file.removed) << file.name;
    EXPECT_EQ(testing::ReadWholeFile(temp.path / "save.save"), "a whole save");
    // Nothing is left to remove: the write above took the two leftovers, and the finished save
    // itself does not count as one.
    EXPECT_EQ(Files::RemoveLeftoverTemporaries("save.save"), 0);
}

TEST_F(FilesTest, ReadFailuresNameThePath) {
    const Result<std::string> missing = Files::ReadText("missing.json");
    EXPECT_FALSE(missing.Ok());
    // The error must give the full resolved path, not the relative name passed in, so that a
    // reader can find the place.
    EXPECT_NE(missing.error.find((temp.path / "missing.json").string()), std::string::npos) << missing.error;
    EXPECT_NE(missing.error.find("No such file"), std::string::npos) << missing.error;

    // "." resolves to the data folder itself. Linux lets a folder be opened for reading and fails
    // only at the read, so this case needs its own check.
    const Result<std::string> folder = Files::ReadText(".");
    EXPECT_FALSE(folder.Ok());
    EXPECT_NE(folder.error.find("folder"), std::string::npos) << folder.error;
}

// Only a regular file of bounded length is read: a FIFO would hang the read and a link to an
// endless device would read until memory runs out.
TEST_F(FilesTest, ReadsOnlyRegularFilesOfBoundedLength) {
    ASSERT_EQ(::mkfifo((temp.path / "pipe.save").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", temp.path / "zero.save");
    // This one would not hang but end at once, and without the check would pass for an empty save.
    fs::create_symlink("/dev/null", temp.path / "null.save");
    ASSERT_TRUE(Files::WriteText("ten.save", "0123456789").Ok());
    fs::create_symlink(temp.path / "ten.save", temp.path / "link.save");
    struct Case {
        const char* file;
        std::size_t limit;
        const char* refusal; // empty: read whole
    };
    // The limit itself is still allowed: ten bytes are read with a limit of 10 and refused with 9.
    const Case cases[] = {
        {"pipe.save", Files::kMaxReadBytes, "it is not a regular file"},
        {"zero.save", Files::kMaxReadBytes, "it is not a regular file"},
        {"null.save", Files::kMaxReadBytes, "it is not a regular file"},
        {"ten.save", 9, "it is longer than 9 bytes"},
        {"ten.save", 10, ""},
        {"link.save", 10, ""}, // a link to a regular file is followed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(fmt::format("{}, limit {}", c.file, c.limit));
        const Result<std::string> read = Files::ReadText(c.file, c.limit);
        if (*c.refusal == 0) {
            ASSERT_TRUE(read.Ok()) << read.error;
            EXPECT_EQ(*read, "0123456789");
            continue;
        }
        ASSERT_FALSE(read.Ok());
        // For the links too, the error names the path asked for and not the device behind it.
        EXPECT_NE(read.error.find((temp.path / c.file).string()), std::string::npos) << read.error;
        EXPECT_NE(read.error.find(c.refusal), std::string::npos) << read.error;
    }
}

TEST_F(FilesTest, FailedWriteKeepsTheOldFileAndRemovesTheTemporary) {
    testing::WriteWholeFile(temp.path / "blocker", "a file, not a folder");
    fs::create_directories(temp.path / "folder-in-the-way");
    testing::WriteWholeFile(temp.path / "save.json", "old save");

    struct Case {
        const char* name;
        fs::path target;
        const char* expectedReason;
    };
    // The first target fails because a folder on its path is a file, the second because the place
    // of the file is taken by a folder.
    const Case cases[] = {
        {"parent is a regular file", temp.path / "blocker/save.json", "Not a directory"},
        {"target is a folder", temp.path / "folder-in-the-way", "Is a directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied for each case, so the logged error has to come from this write.
        Log::Clear();
        const Result<void> written = Files::WriteText(c.target, "new save");
        EXPECT_FALSE(written.Ok());
        EXPECT_NE(written.error.find(c.target.string()), std::string::npos) << written.error;
        EXPECT_NE(written.error.find(c.expectedReason), std::string::npos) << written.error;
        EXPECT_TRUE(Log::Contains(LogLevel::Error, c.target.string()));
    }
    EXPECT_TRUE(fs::is_directory(temp.path / "folder-in-the-way"));
    EXPECT_EQ(testing::ReadWholeFile(temp.path / "save.json"), "old save");
    // Just the blocker, the folder and the old save remain; a fourth entry would be a temporary.
    EXPECT_EQ(std::distance(fs::directory_iterator(temp.path), fs::directory_iterator()), 3);
}

// A file-size limit makes the write itself fail half way, as a full disk would; root cannot
// bypass it, unlike permissions.
TEST_F(FilesTest, WriteFailingHalfWayKeepsTheOldFile) {
    testing::WriteWholeFile(temp.path / "save.json", "old save");
    rlimit previous{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &previous), 0);
    // By default SIGXFSZ ends the process when the limit is passed. Ignored, it lets the write
    // return an error that can be tested.
    const auto previousSignal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = previous;
    // Only the soft limit is lowered, so it can be raised again without privileges. Four bytes are
    // fewer than the 22 of the new text, so the write cannot finish.
    small.rlim_cur = 4;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);

    // The limit holds for the whole process, so the write stands alone between setting and
    // restoring it; the checks, which may print or write a report, come after.
    const Result<void> written = Files::WriteText("save.json", "a much longer new save");

    ::setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousSignal);
    EXPECT_FALSE(written.Ok());
    EXPECT_NE(written.error.find("File too large"), std::string::npos) << written.error;
    EXPECT_TRUE(Log::Contains(LogLevel::Error, (temp.path / "save.json").string()));
    EXPECT_EQ(testing::ReadWholeFile(temp.path / "save.json"), "old save");
    EXPECT_EQ(std::distance(fs::directory_iterator(temp.path), fs::directory_iterator()), 1);
}

TEST_F(FilesTest, DeleteRemovesFilesAndFoldersButNeverTheDataFolder) {
    ASSERT_TRUE(Files::CreateFolder("saves/slot1").Ok());
    ASSERT_TRUE(Files::WriteText("saves/slot1/hero.json", "{}").Ok());
    ASSERT_TRUE(Files::WriteText("settings.json", "{}").Ok());

    EXPECT_TRUE(Files::Delete("settings.json").Ok());
    EXPECT_FALSE(Files::Exists("settings.json"));
    EXPECT_TRUE(Files::Delete("saves").Ok());
    EXPECT_FALSE(Files::Exists("saves"));
    // Deleting what is not there counts as success, since the wanted state already holds.
    EXPECT_TRUE(Files::Delete("never-was.json").Ok());

    // The data folder sits two levels down so that even a wrong answer only touches the test folder.
    Files::SetDataFolder(temp.path / "outer/data");
    // "." creates the data folder itself along with its parent "outer", neither of which exists
    // yet.
    ASSERT_TRUE(Files::CreateFolder(".").Ok());
    ASSERT_TRUE(Files::WriteText("keep.json", "{}").Ok());
    // The first four are spellings of the data folder, and the last two name its parent. Deleting
    // the parent would take the data folder with it.
    for (const fs::path& dangerous : {fs::path(), fs::path("."), fs::path("./"), temp.path / "outer/data",
                                      temp.path / "outer", fs::path("..")}) {
        SCOPED_TRACE(dangerous.string());
        EXPECT_FALSE(Files::Delete(dangerous).Ok());
    }
    EXPECT_TRUE(Files::Exists("keep.json"));
}

TEST_F(FilesTest, DeletingASymbolicLinkRemovesTheLinkAndNotWhatItPointsTo) {
    const fs::path elsewhere = temp.path / "elsewhere";
    fs::create_directories(elsewhere / "inside");
    testing::WriteWholeFile(elsewhere / "real.save", "the real save");
    ASSERT_TRUE(Files::CreateFolder("Saves").Ok());
    fs::create_symlink(elsewhere / "real.save", temp.path / "Saves/save.save");
    // A link to a folder is the riskier case: a recursive delete that followed it would empty
    // "elsewhere".
    fs::create_directory_symlink(elsewhere, temp.path / "linked-folder");

    EXPECT_TRUE(Files::Delete("Saves/save.save").Ok());
    EXPECT_TRUE(Files::Delete("linked-folder").Ok());
    // symlink_status looks at the link itself, and a path that is gone gives "not found" instead
    // of an exception.
    EXPECT_FALSE(fs::is_symlink(fs::symlink_status(temp.path / "Saves/save.save")));
    EXPECT_FALSE(fs::is_symlink(fs::symlink_status(temp.path / "linked-folder")));
    EXPECT_EQ(testing::ReadWholeFile(elsewhere / "real.save"), "the real save");
    EXPECT_TRUE(fs::is_directory(elsewhere / "inside"));
}

TEST_F(FilesTest, APathWhoseFolderCannotBeResolvedDeletesNothing) {
    // A link that points at itself: the folder of "loop/victim" can never be found.
    fs::create_symlink(temp.path / "loop", temp.path / "loop");
    const fs::path workingFolder = fs::current_path();
    // The working folder becomes the test folder, so if Delete dropped the unresolved part and
    // fell back to plain "victim", it would hit the file written below and the test would notice.
    fs::current_path(temp.path);
    testing::WriteWholeFile(temp.path / "victim", "must stay");
    const Result<void> deleted = Files::Delete("loop/victim");
    // Put back before the checks, as later tests share the working folder and this one is about to
    // be removed.
    fs::current_path(workingFolder);
    EXPECT_FALSE(deleted.Ok());
    EXPECT_EQ(testing::ReadWholeFile(temp.path / "victim"), "must stay");
}

TEST_F(FilesTest, CreateFolderReportsAFileInTheWay) {
    ASSERT_TRUE(Files::WriteText("maps", "not a folder").Ok());
    // A path that already exists is accepted only when it is a folder, so the file "maps" is an
    // error while the second "maps-ok" below is not.
    const Result<void> created = Files::CreateFolder("maps");
    EXPECT_FALSE(created.Ok());
    EXPECT_NE(created.error.find((temp.path / "maps").string()), std::string::npos) << created.error;
    EXPECT_TRUE(Files::CreateFolder("maps-ok").Ok());
    EXPECT_TRUE(Files::CreateFolder("maps-ok").Ok()); // already there is fine
}

} // namespace
} // namespace engine
