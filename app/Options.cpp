/*
 * Turns the words of the command line into an Options value, or into an error text at the first
 * word it cannot take, and builds the usage, version and help texts. ParseOptions only checks and
 * stores; main acts on the fields afterwards, and prints UsageText below the error when parsing
 * fails. The option names are written out separately in UsageText, HelpText and ParseOptions, so
 * adding or renaming one means changing all three.
 */
#include "app/Options.h"

#include "engine/data/Content.h"
#include "engine/services/AssetFolder.h"
#include "engine/services/Files.h"

#include <fmt/format.h>

#include <charconv>
#include <cstdio>
#include <string_view>

namespace app {
namespace {

// Splits at the first x and reads a whole number on each side: "1280x720" gives 1280 and 720.
// "1280x" and "1280x720x2" are refused, and so is "32x720", since each side must be from 64 to
// 16384. The width may already be written when the height is refused, so the outputs count only
// when the result is true.
bool ParseSize(std::string_view text, int& width, int& height) {
    const std::size_t x = text.find('x');
    if (x == std::string_view::npos) return false;
    auto parse = [](std::string_view part, int& value) {
        auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        // from_chars stops quietly at the first character that is no digit: "720p" reads as 720
        // with end left at the p. Comparing end with the end of the text is what refuses such
        // leftovers.
        return error == std::errc() && end == part.data() + part.size() && value >= 64 && value <= 16384;
    };
    return parse(text.substr(0, x), width) && parse(text.substr(x + 1), height);
}

} // namespace

const char* UsageText() {
    return "usage: draskmere [--headless] [--scene NAME] [--data-dir DIR] [--content DIR] [--script FILE|-]\n"
           "                 [--size WxH] [--render-scale X] [--per-pixel-walls] [--no-vsync] [--dev]\n"
           "                 [--skip-opening] [--check-content [DIR]] [--level-pictures OUTDIR]\n"
           "                 [--version] [--help]\n";
}

const char* VersionText() {
    // The compiler joins these neighbouring literals, so DRASKMERE_VERSION must itself be a quoted
    // string.
    return "draskmere " DRASKMERE_VERSION "\n";
}

// The content line shows the default root even when --content names another folder. main sets the
// data folder from --data-dir before it calls this.
std::string HelpText() {
    const std::filesystem::path assets = engine::FindAssetFolder();
    // This is a format string: its four brace pairs take the usage, content, assets and data
    // values in that order, and a literal brace added to the text would have to be doubled.
    return fmt::format("Draskmere, a first-person grid dungeon crawler.\n{}\n"
                       "  --headless        no window: play the script and print what it asks\n"
                       "  --script FILE     play a script of commands (- reads standard input)\n"
                       "  --scene NAME      the first scene (Intro by default)\n"
                       "  --data-dir DIR    where settings, key bindings and saves live\n"
                       "  --content DIR     the scenes, templates and levels to play\n"
                       "  --size WxH        the window's first size in pixels\n"
                       "  --render-scale X  the 3D view's resolution as a part of the window's (0.25 to 1;\n"
                       "                    by default 1 up to 1280x720 and no more pixels above it)\n"
                       "  --per-pixel-walls walls, floors and ceilings drawn one by one and lit per pixel (slower)\n"
                       "  --no-vsync        frames as fast as they come\n"
                       "  --dev             developer tools\n"
                       "  --skip-opening    start the dungeon with the wizard's opening already played\n"
                       "  --check-content [DIR]  check the content (DIR, else the content in use) and\n"
                       "                    prove every level can be finished; exit status 1 on a problem\n"
                       "  --level-pictures OUTDIR  a PNG of every level and of the whole world\n"
                       "  --version         the version\n"
                       "  --help            this text\n\n"
                       "content:  {}\nassets:   {}\ndata:     {}\n",
                       UsageText(), engine::Content::DefaultRoot().string(),
                       assets.empty() ? "(not found)" : assets.string(),
                       engine::Files::DataFolder().string());
}

// Reads from left to right, skipping the program's name at index 0. An option given twice keeps
// its last value, and the first error ends the parse with no options returned.
engine::Result<Options> ParseOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        // Moves i on to the next word and copies it, so the loop does not read that word again as
        // an option. It takes the word whatever it looks like, which lets "--script -" through; at
        // the end of the line it returns false and leaves i alone.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        const auto needsValue = [&] { return engine::Fail(std::string(argument) + " needs a value"); };
        if (argument == "--help")
            options.help = true;
        else if (argument == "--version")
            options.version = true;
        else if (argument == "--headless")
            options.headless = true;
        else if (argument == "--no-vsync")
            options.window.vsync = false;
        else if (argument == "--dev")
            options.developer = true;
        else if (argument == "--skip-opening")
            options.skipOpening = true;
        else if (argument == "--check-content") {
            // The folder lands in the same field as --content, so the later of the two wins.
            options.checkContent = true;
            // The folder is optional: a next word that is no option names it.
            if (i + 1 < argc && !std::string_view(argv[i + 1]).starts_with("--")) options.contentDir = argv[++i];
        } else if (argument == "--level-pictures") {
            if (!value(options.picturesDir)) return needsValue();
        } else if (argument == "--scene") {
            if (!value(options.scene)) return needsValue();
        } else if (argument == "--data-dir") {
            if (!value(options.dataDir)) return needsValue();
        } else if (argument == "--content") {
            if (!value(options.contentDir)) return needsValue();
        } else if (argument == "--script") {
            if (!value(options.script)) return needsValue();
        } else if (argument == "--size") {
            std::string size;
            if (!value(size)) return needsValue();
            if (!ParseSize(size, options.window.width, options.window.height))
                return engine::Fail("--size takes WIDTHxHEIGHT, for example 1280x720");
        } else if (argument == "--render-scale") {
            std::string scale;
            if (!value(scale)) return needsValue();
            float parsed = 0;
            const auto [end, error] = std::from_chars(scale.data(), scale.data() + scale.size(), parsed);
            // Written as a negated range so that "nan", which from_chars accepts, is refused too:
            // it fails both comparisons.
            if (error != std::errc() || end != scale.data() + scale.size() || !(parsed >= 0.25f && parsed <= 1))
                return engine::Fail("--render-scale takes a number from 0.25 to 1, for example 0.5");
            options.window.renderScale = parsed;
        } else if (argument == "--per-pixel-walls") {
            options.window.perPixelWalls = true;
        } else {
            return engine::Fail("unknown option " + std::string(argument));
        }
    }
    return options;
}

} // namespace app
