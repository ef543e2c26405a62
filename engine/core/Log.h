#pragma once
// The engine's log: information, warnings and errors. Every line is kept in memory
// (so tests and the runner can read what was said) and written to standard error.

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

    // Lines said since the last Clear(), oldest first.
    static const std::vector<LogLine>& Lines();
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
