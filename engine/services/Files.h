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
    static Result<std::string> ReadText(const std::filesystem::path& path);
    // Writes a temporary file beside the target, syncs it to disk and renames it over the
    // target. On failure the old file is untouched and the temporary is gone.
    // Leftovers of writes that were cut off (the game killed mid-write) are removed first.
    static Result<void> WriteText(const std::filesystem::path& path, std::string_view text);
    // Removes the temporaries that writes of `path` left beside it when they were cut off: those of
    // a program no longer running, and those of this one that no write is using. No other file
    // is touched. Returns how many went.
    static int RemoveLeftoverTemporaries(const std::filesystem::path& path);
    // Removes a file, or a folder with everything in it; a missing path is already deleted.
    // Refuses an empty path and the data folder itself.
    static Result<void> Delete(const std::filesystem::path& path);
};

} // namespace engine
