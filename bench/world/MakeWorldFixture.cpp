// Writes the benchmarks' world fixture as a content folder the window can run:
//   draskmere_world_fixture LEVELS FOLDER [CONTENT]
// then `draskmere --content FOLDER --scene Dungeon --skip-opening ...`.

#include "bench/world/WorldFixture.h"
#include "engine/data/Content.h"

#include <charconv>
#include <cstdio>
#include <string_view>

int main(int argc, char** argv) {
    int levels = 0;
    const std::string_view count = argc > 1 ? argv[1] : "";
    if (argc < 3 || std::from_chars(count.data(), count.data() + count.size(), levels).ec != std::errc() ||
        levels < 1 || levels > 11) {
        std::fprintf(stderr, "usage: draskmere_world_fixture LEVELS(1-11) FOLDER [CONTENT]\n");
        return 2;
    }
    const std::filesystem::path content = argc > 3 ? argv[3] : engine::Content::DefaultRoot();
    bench::WriteWorldFixture(content, bench::MakeWorldFixture(content, levels), argv[2]);
    std::printf("%d levels written to %s\n", levels, argv[2]);
    return 0;
}
