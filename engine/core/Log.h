#pragma once
// The engine's log: information, warnings and errors. Each line is written to standard error, and
// the latest kLinesKept lines are kept in memory (so tests and the runner can read what was
// said) with a count of every line of each level; a long game does not grow the log for ever.

#include <cstddef>
#include <deque>
#include <fmt/format.h>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    static void Write(LogLevel level, std::string_view text);

    // The most lines kept; older ones are let go as new ones come.
    static constexpr std::size_t kLinesKept = 4096;

    // The latest lines said since the last Clear(), oldest first.
    static const std::deque<LogLine>& Lines();
    // How many lines of the level were said since the last Clear(), kept or not.
    static std::size_t Count(LogLevel level);
    static void Clear();
    // True when some kept line of this level contains the text.
    static bool Contains(LogLevel level, std::string_view text);

    // Lines below this level are kept but not echoed (tests quieten Info).
    static void SetEchoLevel(LogLevel level);
    // Echoes no line at all (the fuzz targets, whose every input is a mistake to report).
    static void SetQuiet(bool quiet);

    template <class... Args> static void Infof(fmt::format_string<Args...> f, Args&&... args) {
        Info(fmt::format(f, std::forward<Args>(args)...));
    }
    template <class... Args> static void Warningf(fmt::format_string<Args...> f, Args&&... args) {
        Warning(fmt::format(f, std::forward<Args>(args)...));
    }
    template <class... Args> static void Errorf(fmt::format_string<Args...> f, Args&&... args) {
        Error(fmt::format(f, std::forward<Args>(args)...));
    }
};

} // namespace engine
