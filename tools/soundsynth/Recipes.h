#pragma once
// The recipe table: one small function per clip in SoundCatalogue.h, each returning the clip's
// samples at kSampleRate (any level; the caller normalises). Recipes use fixed seeds only, so the
// same build always writes the same files.
#include "Dsp.h"

#include <span>
#include <string_view>

namespace soundsynth {

struct Recipe {
    std::string_view name;
    Samples (*make)();
};

std::span<const Recipe> Recipes();
// The recipe of that name, or nullptr.
const Recipe* FindRecipe(std::string_view name);

} // namespace soundsynth
