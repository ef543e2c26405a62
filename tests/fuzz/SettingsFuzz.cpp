// Fuzz target for the settings file: any text is read into values or refused with what is wrong,
// never a crash; a file read without a problem writes back to a text that reads to the same
// values and writes to the very same text.

#include "engine/core/Log.h"
#include "engine/services/Settings.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetQuiet(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using engine::Settings;
    const Settings::Contents read =
        Settings::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
    engine::Log::Clear();
    if (!read.problems.empty()) return 0;
    const std::string written = Settings::Format(read.values);
    const Settings::Contents again = Settings::Parse(written);
    if (!again.problems.empty() || again.values != read.values) std::abort();
    if (Settings::Format(again.values) != written) std::abort();
    return 0;
}
