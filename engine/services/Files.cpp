#include "engine/services/Files.h"

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/Log.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

std::optional<fs::path>& OverriddenDataFolder() {
    static std::optional<fs::path> folder;
    return folder;
}

std::string ErrnoText(int error) {
    return std::strerror(error);
}

// Logs and returns one failure of a mutating operation.
Failure Failed(std::string message) {
    Log::Error(message);
    return Fail(std::move(message));
}

fs::path TemporaryPathBeside(const fs::path& target) {
    static std::atomic<unsigned> counter{0};
    const std::string name =
        fmt::format(".{}.{}-{}.tmp", target.filename().string(), ::getpid(), counter.fetch_add(1));
    return target.parent_path() / name;
}

// Writes all of the text, retrying short writes and interrupted calls; false with errno set.
bool WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = ::write(fd, text.data(), text.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Makes the rename itself durable; a failure here loses nothing already written.
void SyncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

bool IsSameOrInside(const fs::path& inner, const fs::path& outer) {
    auto outerPart = outer.begin();
    for (auto innerPart = inner.begin(); innerPart != inner.end(); ++innerPart, ++outerPart) {
        if (outerPart == outer.end()) return true;
        if (*innerPart != *outerPart) return false;
    }
    return outerPart == outer.end() || outerPart->empty();
}

} // namespace

fs::path Files::DataFolder() {
    if (OverriddenDataFolder()) return *OverriddenDataFolder();
    const char* xdgDataHome = std::getenv("XDG_DATA_HOME");
    // The XDG rules say a relative XDG_DATA_HOME is invalid and must be ignored.
    if (xdgDataHome && *xdgDataHome && fs::path(xdgDataHome).is_absolute())
        return fs::path(xdgDataHome) / "draskmere";
    const char* home = std::getenv("HOME");
    if (home && *home) return fs::path(home) / ".local" / "share" / "draskmere";
    static bool warned = false;
    if (!warned) {
        warned = true;
        Log::Warning("Neither XDG_DATA_HOME nor HOME is set; keeping data in ./draskmere-data");
    }
    return fs::current_path() / "draskmere-data";
}

void Files::SetDataFolder(const fs::path& folder) {
    if (folder.empty())
        OverriddenDataFolder().reset();
    else
        OverriddenDataFolder() = fs::absolute(folder);
}

fs::path Files::Resolve(const fs::path& path) {
    return DataFolder() / path;
}

Result<void> Files::CreateFolder(const fs::path& path) {
    const fs::path folder = Resolve(path);
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) return Failed(fmt::format("Cannot create folder {}: {}", folder.string(), error.message()));
    if (!fs::is_directory(folder, error))
        return Failed(
            fmt::format("Cannot create folder {}: a file of that name is in the way", folder.string()));
    return {};
}

bool Files::Exists(const fs::path& path) {
    std::error_code error;
    return fs::exists(Resolve(path), error);
}

Result<std::string> Files::ReadText(const fs::path& path) {
    const fs::path file = Resolve(path);
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return Fail(fmt::format("Cannot read {}: {}", file.string(), ErrnoText(errno)));
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
        ::close(fd);
        return Fail(fmt::format("Cannot read {}: it is a folder", file.string()));
    }
    std::string text;
    char buffer[16384];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got == 0) break;
        if (got < 0) {
            if (errno == EINTR) continue;
            const int readError = errno;
            ::close(fd);
            return Fail(fmt::format("Cannot read {}: {}", file.string(), ErrnoText(readError)));
        }
        text.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return text;
}

Result<void> Files::WriteText(const fs::path& path, std::string_view text) {
    const fs::path target = Resolve(path);
    if (!target.has_filename())
        return Failed(fmt::format("Cannot write {}: the path names no file", target.string()));
    const fs::path temporary = TemporaryPathBeside(target);

    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
        return Failed(fmt::format("Cannot write {}: cannot create a temporary file there: {}",
                                  target.string(), ErrnoText(errno)));

    // Each step keeps errno of its own failure; the temporary goes whichever step failed.
    const char* failedStep = nullptr;
    if (!WriteAll(fd, text))
        failedStep = "writing";
    else if (::fsync(fd) != 0)
        failedStep = "syncing to disk";
    int error = errno;
    if (::close(fd) != 0 && !failedStep) {
        failedStep = "closing";
        error = errno;
    }
    if (!failedStep && ::rename(temporary.c_str(), target.c_str()) != 0) {
        failedStep = "replacing the old file";
        error = errno;
    }
    if (failedStep) {
        ::unlink(temporary.c_str());
        return Failed(fmt::format("Cannot write {}: {} failed: {}; the old file is unchanged",
                                  target.string(), failedStep, ErrnoText(error)));
    }
    SyncFolder(target.parent_path());
    return {};
}

fs::path Files::FreeDamagedPath(const fs::path& file) {
    fs::path aside = file;
    aside += ".damaged";
    for (int number = 1; Exists(aside); ++number) {
        aside = file;
        aside += fmt::format(".damaged.{}", number);
    }
    return aside;
}

Result<void> Files::Delete(const fs::path& path) {
    if (path.empty()) return Failed("Refusing to delete an empty path (it would mean the whole data folder)");
    std::error_code error;
    // The folder it is in is resolved for the data-folder check, but not the last name itself: a
    // symbolic link is removed as a link, and what it points to is left alone.
    const fs::path given = Resolve(path).lexically_normal();
    const fs::path named = given.has_filename() ? given : given.parent_path();
    const fs::path folder = fs::weakly_canonical(named.parent_path(), error);
    // A folder that cannot be resolved (a link loop, a name too long) leaves nothing safe to delete.
    if (error || !folder.is_absolute())
        return Failed(fmt::format("Refusing to delete {}: its folder cannot be resolved{}", given.string(),
                                  error ? ": " + error.message() : std::string()));
    const fs::path target = folder / named.filename();
    const fs::path dataFolder = fs::weakly_canonical(DataFolder(), error);
    if (error || !dataFolder.is_absolute())
        return Failed(fmt::format("Refusing to delete {}: the data folder cannot be resolved{}",
                                  target.string(), error ? ": " + error.message() : std::string()));
    if (IsSameOrInside(dataFolder, target))
        return Failed(fmt::format("Refusing to delete {}: it holds the data folder {}", target.string(),
                                  dataFolder.string()));
    fs::remove_all(target, error);
    if (error) return Failed(fmt::format("Cannot delete {}: {}", target.string(), error.message()));
    return {};
}

} // namespace engine
