// Fuzz target for scene and template files: any JSON text is built as a scene and as a template,
// with the shipped templates to place, or refused with the file, object, component and field; a
// refusal always says why.

#include "tests/fuzz/FuzzContent.h"

#include "engine/data/JsonText.h"

#include <cstdint>
#include <cstdlib>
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
    {
        engine::World world(content);
        std::vector<engine::GameObject*> roots;
        std::string error;
        if (!engine::BuildScene(world, "Fuzz", roots, error) && error.empty()) std::abort();
    }
    content.AddTemplateDocument("FuzzTemplate", std::move(*document));
    {
        engine::World world(content);
        std::string error;
        if (!engine::BuildTemplate(world, "FuzzTemplate", error) && error.empty()) std::abort();
    }
    engine::Log::Clear();
    return 0;
}
