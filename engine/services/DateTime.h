#pragma once
// Local date and time, and the screenshot-style patterns that format them: yyyy, yy, MM, dd,
// HH (00-23), hh (01-12), mm, ss and tt (AM/PM). The longest token wins at each place
// (yyyy before yy); every other character is written out as it is.

#include <string>
#include <string_view>

namespace engine {

struct LocalDateTime {
    int year = 1970;
    int month = 1; // 1-12
    int day = 1;   // 1-31
    int hour = 0;  // 0-23
    int minute = 0;
    int second = 0;

    static LocalDateTime Now();
};

std::string FormatDateTime(const LocalDateTime& when, std::string_view pattern);

} // namespace engine
