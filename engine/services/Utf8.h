#pragma once
// Checks text for well-formed UTF-8: no stray continuation bytes, no overlong forms, no
// surrogates, nothing above U+10FFFF. Save files, the cipher and anything else that must hand
// text on unchanged use this one check.

#include <string_view>

namespace engine {

bool IsValidUtf8(std::string_view text);

} // namespace engine
