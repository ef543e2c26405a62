#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>

namespace engine {
namespace {

std::vector<LogLine>& KeptLines() {
    static std::vector<LogLine> lines;
    return lines;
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
    KeptLines().push_back({level, std::string(text)});
    if (level >= EchoLevel() && !Quiet())
        std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(text.size()), text.data());
}

const std::vector<LogLine>& Log::Lines() {
    return KeptLines();
}

void Log::Clear() {
    KeptLines().clear();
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
