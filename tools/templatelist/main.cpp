// templatelist CONTENT GUIDE [--check]: writes the template list into the level authors' guide,
// or with --check only says whether the guide's list is stale (exit status 1).

#include "engine/EngineTypes.h"
#include "engine/data/Content.h"
#include "engine/data/TypeRegistry.h"
#include "game/GameTypes.h"
#include "tools/templatelist/TemplateList.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string_view>

int main(int argc, char** argv) {
    // argv[3] is read only once argc is known to be 4.
    if (argc < 3 || (argc == 4 && std::string_view(argv[3]) != "--check") || argc > 4) {
        std::fputs("usage: templatelist CONTENT GUIDE [--check]\n", stderr);
        return 2;
    }
    const bool check = argc == 4;
    // Both registrations must come before TemplateList, which looks up the fields of the game's
    // components in this global registry.
    engine::RegisterEngineTypes(engine::TypeRegistry::Global());
    game::RegisterGameTypes(engine::TypeRegistry::Global());
    const engine::Content content(argv[1]);
    std::ifstream in(argv[2]);
    std::stringstream text;
    text << in.rdbuf();
    std::string guide = text.str();
    const std::string before = guide;
    // A guide that could not be opened stops here before the list is built, and shares its message
    // with a guide that lacks the markers.
    if (!in || !templatelist::ReplaceList(guide, templatelist::TemplateList(content))) {
        std::fprintf(stderr, "templatelist: %s has no part between \"%s\" and \"%s\"\n", argv[2],
                     templatelist::kBegin, templatelist::kEnd);
        return 1;
    }
    if (check) {
        // Splicing the same list in again gives identical text, so plain equality means up to
        // date.
        if (guide == before) return 0;
        std::fprintf(stderr, "templatelist: the template list of %s is stale: run templatelist %s %s\n", argv[2],
                     argv[1], argv[2]);
        return 1;
    }
    // An unchanged guide is not rewritten, which keeps its modification time.
    if (guide != before) std::ofstream(argv[2]) << guide;
    return 0;
}
