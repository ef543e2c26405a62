#include "app/Options.h"

#include <charconv>
#include <cstdio>
#include <string_view>

namespace app {
namespace {

bool ParseSize(std::string_view text, int& width, int& height) {
    const std::size_t x = text.find('x');
    if (x == std::string_view::npos) return false;
    auto parse = [](std::string_view part, int& value) {
        auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        return error == std::errc() && end == part.data() + part.size() && value >= 64 && value <= 16384;
    };
    return parse(text.substr(0, x), width) && parse(text.substr(x + 1), height);
}

} // namespace

const char* UsageText() {
    return "usage: draskmere [--headless] [--scene NAME] [--data-dir DIR] [--content DIR] [--script FILE|-]\n"
           "                 [--size WxH] [--no-vsync] [--dev] [--skip-opening]\n";
}

engine::Result<Options> ParseOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        const auto needsValue = [&] { return engine::Fail(std::string(argument) + " needs a value"); };
        if (argument == "--headless")
            options.headless = true;
        else if (argument == "--no-vsync")
            options.window.vsync = false;
        else if (argument == "--dev")
            options.developer = true;
        else if (argument == "--skip-opening")
            options.skipOpening = true;
        else if (argument == "--scene") {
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
        } else {
            return engine::Fail("unknown option " + std::string(argument));
        }
    }
    return options;
}

} // namespace app
