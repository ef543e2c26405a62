#pragma once
// The templates a level can place, as the level authors' guide lists them: by folder, each with
// its components and its named parts (what "cells" can stand on cells of their own), then the
// fields each of the game's components declares (what a place line's "set" can give). Written from the templates folder and the
// component types' field tables, so the guide cannot go stale.

#include <string>

namespace engine {
class Content;
}

namespace templatelist {

// The lines that open and close the generated part of the guide.
inline constexpr const char* kBegin = "<!-- templates: written by build/tools/templatelist/templatelist; do not edit by hand -->";
inline constexpr const char* kEnd = "<!-- end of templates -->";

// The list, in Markdown, for the content's templates (the game's types registered).
std::string TemplateList(const engine::Content& content);

// The guide with the part between kBegin and kEnd replaced by `list`; false when the guide has
// no such part.
bool ReplaceList(std::string& guide, const std::string& list);

} // namespace templatelist
