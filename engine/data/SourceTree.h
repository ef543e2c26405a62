#pragma once
// Where the checkout this program was built from lies: its content/ is the default content, and
// the tests read their fixtures beside it. Only SourceTree.cpp is compiled with the path, so the
// rest of the build is the same in every clone.

#include <filesystem>

namespace engine {

std::filesystem::path SourceTree();

} // namespace engine
