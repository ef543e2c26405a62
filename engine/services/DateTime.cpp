/*
 * Reads the local clock into plain calendar fields and writes such fields out by a pattern.
 * FormatDateTime eats the pattern from the front, asking the token table at each place and copying
 * one character when no token fits.
 */
#include "engine/services/DateTime.h"

#include <array>
#include <ctime>

#include <fmt/format.h>

namespace engine {
namespace {

struct Token {
    std::string_view text;
    std::string (*write)(const LocalDateTime&);
};

std::string TwoDigits(int number) {
    return fmt::format("{:02}", number);
}

// Midnight and noon both show as 12: hour 0 gives 12, 12 gives 12 and 13 gives 1.
int TwelveHour(int hour) {
    return hour % 12 == 0 ? 12 : hour % 12;
}

// Longest first, so that at each place the longest matching token is taken.
constexpr std::array<Token, 9> tokens{{
    {"yyyy", [](const LocalDateTime& t) { return fmt::format("{:04}", t.year); }},
    {"yy", [](const LocalDateTime& t) { return TwoDigits(t.year % 100); }},
    {"MM", [](const LocalDateTime& t) { return TwoDigits(t.month); }},
    {"dd", [](const LocalDateTime& t) { return TwoDigits(t.day); }},
    {"HH", [](const LocalDateTime& t) { return TwoDigits(t.hour); }},
    {"hh", [](const LocalDateTime& t) { return TwoDigits(TwelveHour(t.hour)); }},
    {"mm", [](const LocalDateTime& t) { return TwoDigits(t.minute); }},
    {"ss", [](const LocalDateTime& t) { return TwoDigits(t.second); }},
    {"tt", [](const LocalDateTime& t) { return std::string(t.hour < 12 ? "AM" : "PM"); }},
}};

} // namespace

LocalDateTime LocalDateTime::Now() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // The C library counts years from 1900 and months from 0.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

std::string FormatDateTime(const LocalDateTime& when, std::string_view pattern) {
    std::string text;
    while (!pattern.empty()) {
        const Token* match = nullptr;
        for (const Token& token : tokens)
            if (pattern.starts_with(token.text)) {
                // The first hit is the longest only because of the table's order. "yyy" in 2024
                // takes "yy" and then copies the last letter, giving "24y".
                match = &token;
                break;
            }
        if (match) {
            text += match->write(when);
            pattern.remove_prefix(match->text.size());
        } else {
            text += pattern.front();
            pattern.remove_prefix(1);
        }
    }
    return text;
}

} // namespace engine
