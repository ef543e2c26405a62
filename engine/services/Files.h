#pragma once
// The application's data folder and safe file operations in it. Relative paths are taken
// inside the data folder; absolute paths are used as they are. Writes are atomic: a reader
// sees the whole old file or the whole new one, never a torn mix. Failures that change
// nothing on disk come back as a Result; the mutating ones are also logged as errors.

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/Result.h"

namespace engine {

class Files {
public:
    // $XDG_DATA_HOME/draskmere, else $HOME/.local/share/draskmere, unless overridden.
    static std::filesystem::path DataFolder();
    // Used by the runner's --data-dir and by tests; an empty path restores the default.
    static void SetDataFolder(const std::filesystem::path& folder);
    static std::filesystem::path Resolve(const std::filesystem::path& path);

    // Creates the folder and any missing parents; succeeds when it already exists.
    static Result<void> CreateFolder(const std::filesystem::path& path);
    static bool Exists(const std::filesystem::path& path);
    // The largest file ReadText takes: far more than any save, settings or bindings file.
    static constexpr std::size_t kMaxReadBytes = 64u << 20;
    // The whole text of a regular file (a link to one is followed) of at most maxBytes; a folder,
    // a FIFO, a device or a file too long is refused without waiting on it or reading it.
    static Result<std::string> ReadText(const std::filesystem::path& path,
                                        std::size_t maxBytes = kMaxReadBytes);
    // Writes a temporary file beside the target, syncs it to disk and renames it over the
    // target. On failure the old file is untouched and the temporary is gone.
    // Leftovers of writes that were cut off (the game killed mid-write) are removed first.
    static Result<void> WriteText(const std::filesystem::path& path, std::string_view text);
    // Removes the temporaries that writes of `path` left beside it when they were cut off: those of
    // a program no longer running, and those of this one that no write is using. No other file
    // is touched. Returns how many went.
    static int RemoveLeftoverTemporaries(const std::filesystem::path& path);

    // Where a damaged file is kept when it is set aside: the first of FILE.damaged,
    // FILE.damaged.1, FILE.damaged.2, ... that is free.
    static std::filesystem::path FreeDamagedPath(const std::filesystem::path& file);
    // Removes a file, or a folder with everything in it; a missing path is already deleted.
    // Refuses an empty path and the data folder itself.
    static Result<void> Delete(const std::filesystem::path& path);
};

} // namespace engine
