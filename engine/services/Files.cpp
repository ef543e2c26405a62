/*
 * Finds the data folder and reads, writes and deletes files, taking relative paths inside it.
 * WriteText clears old temporaries, writes and syncs a new one, renames it over the target and
 * then syncs the folder. A temporary's name carries its process id, and a set guarded by
 * writesMutex lists those in use here, so cleanup can tell an abandoned one from a live one.
 * Failures of the writing operations pass through Failed, which logs them; ReadText leaves that to
 * its caller. The data folder override has no lock, so it must be set before other threads use
 * files.
 */
#include "engine/services/Files.h"

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <optional>
#include <set>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/Log.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

// Empty means no override, so DataFolder falls back to the environment.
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

// A temporary is named ".NAME.PID-N.tmp" beside the file NAME it becomes.
fs::path TemporaryPathBeside(const fs::path& target) {
    // Atomic, so two threads writing the same file at once get different temporaries.
    static std::atomic<unsigned> counter{0};
    const std::string name =
        fmt::format(".{}.{}-{}.tmp", target.filename().string(), ::getpid(), counter.fetch_add(1));
    // The same folder means the same file system, without which rename could not replace the
    // target in one step.
    return target.parent_path() / name;
}

bool AllDigits(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// The process id in the name of one of `target`'s temporaries, or 0 for any other name.
long TemporaryWriter(std::string_view name, const std::string& targetName) {
    const std::string prefix = "." + targetName + ".";
    constexpr std::string_view suffix = ".tmp";
    // The length test keeps prefix and suffix from sharing a dot: for the target "a", the name
    // ".a.tmp" matches both ".a." and ".tmp" but has nothing between them, and the subtraction
    // below would wrap around.
    if (!name.starts_with(prefix) || !name.ends_with(suffix) || name.size() <= prefix.size() + suffix.size())
        return 0;
    const std::string_view numbers = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    const std::size_t dash = numbers.find('-');
    // Both sides of the dash must be digits, and the process id at most nine of them, which fits a
    // long and a pid_t. ".save.txt.1234-0.tmp" gives 1234 for the target "save.txt".
    if (dash == std::string_view::npos || !AllDigits(numbers.substr(0, dash)) ||
        !AllDigits(numbers.substr(dash + 1)) || dash > 9)
        return 0;
    return std::strtol(std::string(numbers.substr(0, dash)).c_str(), nullptr, 10);
}

// The temporaries this program's writes are using now.
std::mutex writesMutex;
// Hold writesMutex while using the set.
std::set<fs::path>& TemporariesInUse() {
    static std::set<fs::path> paths;
    return paths;
}

bool ProcessIsRunning(long pid) {
    // Zero and negative ids would make kill address process groups instead of one process.
    if (pid <= 0) return false;
    // Signal 0 sends nothing and just tests whether the process exists. EPERM means that it does,
    // but belongs to another user.
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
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

// Compares whole path parts, so /a/bc is not inside /a/b although the text begins the same. Both
// paths must already be resolved, as ".." and links are not interpreted here.
bool IsSameOrInside(const fs::path& inner, const fs::path& outer) {
    auto outerPart = outer.begin();
    for (auto innerPart = inner.begin(); innerPart != inner.end(); ++innerPart, ++outerPart) {
        // The outer path ran out first, so the inner one lies below it.
        if (outerPart == outer.end()) return true;
        if (*innerPart != *outerPart) return false;
    }
    // The inner path ran out: they are the same if the outer one did too, or has just the empty
    // part of a trailing slash left.
    return outerPart == outer.end() || outerPart->empty();
}

} // namespace

fs::path Files::DataFolder() {
    // The order is the override, XDG_DATA_HOME, HOME, then the current folder. An empty variable
    // counts as unset.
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
    // Made absolute now, so a later change of the current folder does not move the data.
    if (folder.empty())
        OverriddenDataFolder().reset();
    else
        OverriddenDataFolder() = fs::absolute(folder);
}

fs::path Files::Resolve(const fs::path& path) {
    // The path operator drops its left side when the right one is absolute. An absolute path can
    // thus be resolved again unchanged, as happens when WriteText passes its target to
    // RemoveLeftoverTemporaries.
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
    // A path that cannot be examined, for example for lack of permission, counts as not existing.
    return fs::exists(Resolve(path), error);
}

Result<std::string> Files::ReadText(const fs::path& path, std::size_t maxBytes) {
    const fs::path file = Resolve(path);
    // Not blocking: opening a FIFO would otherwise wait for a writer for good.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return Fail(fmt::format("Cannot read {}: {}", file.string(), ErrnoText(errno)));
    struct stat info {};
    // Asks about the open descriptor, not the path, so the file checked is the one read even if
    // the name is replaced meanwhile.
    if (::fstat(fd, &info) != 0) {
        // Saved first, as close may change errno.
        const int statError = errno;
        ::close(fd);
        return Fail(fmt::format("Cannot read {}: {}", file.string(), ErrnoText(statError)));
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        return Fail(fmt::format("Cannot read {}: {}", file.string(),
                                S_ISDIR(info.st_mode) ? "it is a folder" : "it is not a regular file"));
    }
    const auto tooLong = [&] {
        ::close(fd);
        return Fail(fmt::format("Cannot read {}: it is longer than {} bytes", file.string(), maxBytes));
    };
    // Checked before the reserve below, so a huge file cannot cause a huge allocation.
    if (static_cast<std::uint64_t>(info.st_size) > maxBytes) return tooLong();
    std::string text;
    text.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[16384];
    // Reads to the end of the file instead of trusting the reported size, which may be out of date
    // by now.
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got == 0) break;
        if (got < 0) {
            if (errno == EINTR) continue;
            const int readError = errno;
            ::close(fd);
            return Fail(fmt::format("Cannot read {}: {}", file.string(), ErrnoText(readError)));
        }
        // A file that grows while it is read is held to the same limit.
        if (text.size() + static_cast<std::size_t>(got) > maxBytes) return tooLong();
        text.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return text;
}

Result<void> Files::WriteText(const fs::path& path, std::string_view text) {
    const fs::path target = Resolve(path);
    // Catches an empty path and one ending in a slash, such as "saves/".
    if (!target.has_filename())
        return Failed(fmt::format("Cannot write {}: the path names no file", target.string()));
    RemoveLeftoverTemporaries(target);
    const fs::path temporary = TemporaryPathBeside(target);
    {
        // Registered before the file exists. A cleanup on another thread would otherwise see a
        // temporary with this process's id that nobody claims, and delete it.
        const std::lock_guard lock(writesMutex);
        TemporariesInUse().insert(temporary);
    }
    // Takes the name off the set on each way out of the function, after the rename or unlink has
    // run. It refers to `temporary`, which is declared earlier and so outlives it.
    struct Done {
        const fs::path& temporary;
        ~Done() {
            const std::lock_guard lock(writesMutex);
            TemporariesInUse().erase(temporary);
        }
    } done{temporary};

    // O_EXCL refuses a name that already exists instead of writing into it. The folder must be
    // there already, as open does not create parents.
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
    // Read before close can change it; it means something only when failedStep is set.
    int error = errno;
    // A failing close is reported only if nothing failed before it, so the message names the first
    // cause.
    if (::close(fd) != 0 && !failedStep) {
        failedStep = "closing";
        error = errno;
    }
    // Comes after the sync, so a crash cannot leave the target's name on contents that never
    // reached the disk. Until this step the target has not been touched.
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

int Files::RemoveLeftoverTemporaries(const fs::path& path) {
    const fs::path target = Resolve(path);
    const std::string targetName = target.filename().string();
    if (targetName.empty()) return 0;
    // Collected first and removed after the loop, so the folder does not change while it is being
    // listed.
    std::vector<fs::path> leftovers;
    std::error_code error;
    for (auto entry = fs::directory_iterator(target.parent_path(), error);
         !error && entry != fs::directory_iterator(); entry.increment(error)) {
        const long writer = TemporaryWriter(entry->path().filename().string(), targetName);
        if (writer == 0 || !entry->is_regular_file(error)) continue;
        // This process's id alone does not prove a live write: an earlier run may have had the
        // same id. The set of names in use decides.
        if (writer == ::getpid()) {
            const std::lock_guard lock(writesMutex);
            if (TemporariesInUse().contains(entry->path())) continue;
        } else if (ProcessIsRunning(writer)) {
            continue; // another copy of the game may be writing it now
        }
        leftovers.push_back(entry->path());
    }
    int removed = 0;
    for (const fs::path& leftover : leftovers) {
        // ENOENT is passed over quietly, since another thread or process may have removed the same
        // leftover first.
        if (::unlink(leftover.c_str()) == 0) {
            ++removed;
            Log::Infof("Removed {}, left behind by a write of {} that was cut off", leftover.string(),
                       targetName);
        } else if (errno != ENOENT) {
            Log::Warningf("Cannot remove {}, left behind by a write of {} that was cut off: {}",
                          leftover.string(), targetName, ErrnoText(errno));
        }
    }
    return removed;
}

fs::path Files::FreeDamagedPath(const fs::path& file) {
    fs::path aside = file;
    aside += ".damaged";
    // Each try starts again from the original name, so suffixes do not pile up as
    // FILE.damaged.damaged.1. The name is only found, not reserved, so another writer could still
    // take it before the caller does.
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
    // A trailing slash leaves an empty last name: "saves/" becomes "saves" here, so the folder
    // itself is what gets deleted.
    const fs::path named = given.has_filename() ? given : given.parent_path();
    const fs::path folder = fs::weakly_canonical(named.parent_path(), error);
    // A folder that cannot be resolved (a link loop, a name too long) leaves nothing safe to delete.
    if (error || !folder.is_absolute())
        return Failed(fmt::format("Refusing to delete {}: its folder cannot be resolved{}", given.string(),
                                  error ? ": " + error.message() : std::string()));
    const fs::path target = folder / named.filename();
    // Resolved like the target's folder, so a link on the way to either one cannot hide that they
    // overlap.
    const fs::path dataFolder = fs::weakly_canonical(DataFolder(), error);
    if (error || !dataFolder.is_absolute())
        return Failed(fmt::format("Refusing to delete {}: the data folder cannot be resolved{}",
                                  target.string(), error ? ": " + error.message() : std::string()));
    // Refuses the data folder and the folders above it: with data in /home/u/data, both that and
    // /home/u are refused, while /home/u/data/saves passes.
    if (IsSameOrInside(dataFolder, target))
        return Failed(fmt::format("Refusing to delete {}: it holds the data folder {}", target.string(),
                                  dataFolder.string()));
    // A missing target is no error here, and links met on the way down are removed without being
    // followed.
    fs::remove_all(target, error);
    if (error) return Failed(fmt::format("Cannot delete {}: {}", target.string(), error.message()));
    return {};
}

} // namespace engine
