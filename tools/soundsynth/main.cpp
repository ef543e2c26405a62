// soundsynth: writes every sound the game plays as a 16-bit mono WAV file.
//   soundsynth OUTDIR    writes OUTDIR/NAME.wav for every clip in the catalogue, then OUTDIR/index.txt
//                        (the --list output; written last, so the build uses it as its stamp)
//   soundsynth --list    prints "NAME KIND" per clip
#include "Clip.h"
#include "Dsp.h"
#include "Recipes.h"
#include "SoundCatalogue.h"
#include "WavWriter.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string_view>

namespace {

// The catalogue and the recipe table must name the same clips, or the content tests would vouch
// for sounds that are never written.
bool CatalogueMatchesRecipes() {
    bool ok = true;
    for (const soundsynth::SoundEntry& entry : soundsynth::kSoundCatalogue)
        if (!soundsynth::FindRecipe(entry.name)) {
            fmt::print(stderr, "soundsynth: catalogue clip '{}' has no recipe\n", entry.name);
            ok = false;
        }
    for (const soundsynth::Recipe& recipe : soundsynth::Recipes())
        if (!soundsynth::IsSynthesisedSound(recipe.name)) {
            fmt::print(stderr, "soundsynth: recipe '{}' is missing from SoundCatalogue.h\n", recipe.name);
            ok = false;
        }
    return ok;
}

void PrintList(std::FILE* out) {
    for (const soundsynth::SoundEntry& entry : soundsynth::kSoundCatalogue)
        fmt::print(out, "{} {}\n", entry.name, soundsynth::KindName(entry.kind));
}

bool WriteIndex(const std::filesystem::path& path) {
    std::FILE* out = std::fopen(path.c_str(), "w");
    if (!out) return false;
    PrintList(out);
    return std::fclose(out) == 0;
}

bool IsFinite(const soundsynth::Samples& samples) {
    return std::all_of(samples.begin(), samples.end(), [](float sample) { return std::isfinite(sample); });
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        fmt::print(stderr, "usage: soundsynth OUTDIR | soundsynth --list\n");
        return 2;
    }
    if (!CatalogueMatchesRecipes()) return 1;
    const std::string_view argument = argv[1];
    if (argument == "--list") {
        PrintList(stdout);
        return 0;
    }
    const std::filesystem::path outDir(argument);
    std::error_code error;
    std::filesystem::create_directories(outDir, error);
    if (error) {
        fmt::print(stderr, "soundsynth: cannot create '{}': {}\n", outDir.string(), error.message());
        return 1;
    }
    for (const soundsynth::SoundEntry& entry : soundsynth::kSoundCatalogue) {
        soundsynth::Samples samples = soundsynth::FindRecipe(entry.name)->make();
        if (samples.empty() || !IsFinite(samples) || soundsynth::Peak(samples) == 0.0f) {
            fmt::print(stderr, "soundsynth: recipe '{}' produced no usable sound\n", entry.name);
            return 1;
        }
        soundsynth::FinishClip(samples, entry.kind);
        const std::filesystem::path path = outDir / fmt::format("{}.wav", entry.name);
        if (!soundsynth::WriteWav(path, samples, soundsynth::kSampleRate)) {
            fmt::print(stderr, "soundsynth: cannot write '{}'\n", path.string());
            return 1;
        }
    }
    if (!WriteIndex(outDir / "index.txt")) {
        fmt::print(stderr, "soundsynth: cannot write '{}'\n", (outDir / "index.txt").string());
        return 1;
    }
    return 0;
}
