// Fuzz target for scene and template files: any JSON text is built as a scene and as a template,
// with the shipped templates to place, or refused with the file, object, component and field.

#include "tests/fuzz/FuzzContent.h"

#include "engine/data/JsonText.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::ShippedContent();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Result<nlohmann::json> document =
        engine::ParseJsonText(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!document) return 0;
    engine::Content& content = fuzzing::ShippedContent();
    content.AddSceneDocument("Fuzz", *document);
    fuzzing::BuildScene("Fuzz");
    content.AddTemplateDocument("FuzzTemplate", std::move(*document));
    {
        engine::World world(content);
        std::string error;
        engine::BuildTemplate(world, "FuzzTemplate", error);
    }
    engine::Log::Clear();
    return 0;
}
