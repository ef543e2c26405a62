// Files written on the writer's own thread: in the order handed over, whole, each reported once it
// is on the disk, a failure reported as one, and nothing handed over lost when the writer goes.

#include "engine/services/BackgroundWriter.h"
#include "tests/engine/services/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace engine {
namespace {

using testing::ReadWholeFile;
using testing::TempFolder;

// A text of a few megabytes that says which write it is at both ends, so a torn file shows.
std::string BigText(char mark) {
    return std::string(1, mark) + std::string(3u << 20, '.') + std::string(1, mark);
}

// Only the file itself is left: no temporary of a write beside it.
std::vector<std::string> FilesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    return names;
}

TEST(BackgroundWriter, WritesLandInTheirOrderWholeAndAreEachReportedOnce) {
    TempFolder folder;
    const std::filesystem::path file = folder.path / "save.save";
    BackgroundWriter writer;
    std::vector<std::uint64_t> tickets;
    for (const char mark : {'a', 'b', 'c'})
        tickets.push_back(writer.Write(file, BigText(mark)));
    writer.WaitForAll();
    EXPECT_EQ(writer.Pending(), 0u);
    EXPECT_EQ(ReadWholeFile(file), BigText('c'));
    const std::vector<BackgroundWriter::Done> done = writer.Finished();
    ASSERT_EQ(done.size(), 3u);
    for (std::size_t i = 0; i < done.size(); ++i) {
        EXPECT_EQ(done[i].ticket, tickets[i]);
        EXPECT_TRUE(done[i].result.Ok()) << done[i].result.error;
        EXPECT_EQ(done[i].path, file);
    }
    EXPECT_TRUE(writer.Finished().empty()); // told once
    EXPECT_EQ(FilesIn(folder.path), std::vector<std::string>{"save.save"});
}

TEST(BackgroundWriter, AFailedWriteIsReportedAndTheNextStillLands) {
    TempFolder folder;
    BackgroundWriter writer;
    std::filesystem::create_directories(folder.path / "taken" / "inside"); // a folder where the file would go
    writer.Write(folder.path / "taken", "lost");
    writer.Write(folder.path / "kept.save", "kept");
    writer.WaitForAll();
    const std::vector<BackgroundWriter::Done> done = writer.Finished();
    ASSERT_EQ(done.size(), 2u);
    EXPECT_FALSE(done[0].result.Ok());
    EXPECT_NE(done[0].result.error.find("taken"), std::string::npos) << done[0].result.error;
    EXPECT_TRUE(done[1].result.Ok()) << done[1].result.error;
    EXPECT_EQ(ReadWholeFile(folder.path / "kept.save"), "kept");
}

// Quitting with writes under way: the writer goes only once each is on the disk.
TEST(BackgroundWriter, WritesHandedOverOutliveTheWriter) {
    TempFolder folder;
    const std::filesystem::path first = folder.path / "first.save", second = folder.path / "second.save";
    {
        BackgroundWriter writer;
        writer.Write(first, BigText('x'));
        writer.Write(second, BigText('y'));
        writer.Write(first, BigText('z'));
    }
    EXPECT_EQ(ReadWholeFile(first), BigText('z'));
    EXPECT_EQ(ReadWholeFile(second), BigText('y'));
    EXPECT_EQ(FilesIn(folder.path).size(), 2u);
}

} // namespace
} // namespace engine
