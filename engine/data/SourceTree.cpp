/*
 * Yields the path fixed at compile time, without checking that it exists.
 */
#include "engine/data/SourceTree.h"

namespace engine {

std::filesystem::path SourceTree() {
    return DRASKMERE_SOURCE_DIR;
}

} // namespace engine
