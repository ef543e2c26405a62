/*
 * Keeps the log's state in function-local statics, made at first use, so a line can be logged even
 * while other static objects are being initialised. Write stores and counts each line before
 * deciding on the echo, so silenced lines still show in Lines, Count and Contains.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace engine {
namespace {

std::deque<LogLine>& KeptLines() {
    static std::deque<LogLine> lines;
    return lines;
}

std::array<std::size_t, 3>& Counts() {
    // Indexed by the LogLevel value, Info 0 to Error 2, so another level needs another slot.
    static std::array<std::size_t, 3> counts{};
    return counts;
}

LogLevel& EchoLevel() {
    static LogLevel level = LogLevel::Info;
    return level;
}

bool& Quiet() {
    static bool quiet = false;
    return quiet;
}

const char* LevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    }
    return "?";
}

} // namespace

void Log::Write(LogLevel level, std::string_view text) {
    std::deque<LogLine>& lines = KeptLines();
    if (lines.size() >= kLinesKept) lines.pop_front();
    lines.push_back({level, std::string(text)});
    ++Counts()[static_cast<std::size_t>(level)];
    if (level >= EchoLevel() && !Quiet())
        std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(text.size()), text.data());
}

const std::deque<LogLine>& Log::Lines() {
    return KeptLines();
}

std::size_t Log::Count(LogLevel level) {
    return Counts()[static_cast<std::size_t>(level)];
}

void Log::Clear() {
    // The echo level and the quiet flag outlast a clear.
    KeptLines().clear();
    Counts() = {};
}

bool Log::Contains(LogLevel level, std::string_view text) {
    return std::ranges::any_of(KeptLines(), [&](const LogLine& line) {
        return line.level == level && line.text.find(text) != std::string::npos;
    });
}

void Log::SetEchoLevel(LogLevel level) {
    EchoLevel() = level;
}

void Log::SetQuiet(bool quiet) {
    Quiet() = quiet;
}

} // namespace engine
