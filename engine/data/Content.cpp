/*
 * Finds scene and template documents by name and keeps the parsed result. Scene and Template both
 * go through Lookup, which tries the kept documents, then the names already known to be missing,
 * then the index of files that FilesBelow builds on first use. The Add functions write into the
 * same maps that Lookup fills, so an added document hides a file of that name. These look-ups are
 * const but change shared maps without a lock, so calls from several threads need outside locking.
 */
#include "engine/data/Content.h"

#include "engine/data/JsonText.h"
#include "engine/data/SourceTree.h"
#include "engine/services/AssetFolder.h"
#include <algorithm>
#include <fmt/format.h>
#include <fstream>
#include <set>
#include <sstream>

namespace engine {
namespace {

// Sets `error` only on failure and leaves it alone otherwise. A failed document still carries its
// file name, with null JSON.
ContentDocument Parse(std::string fileName, const std::string& text, std::string& error) {
    Result<nlohmann::json> parsed = ParseJsonText(text);
    if (!parsed) {
        error = fmt::format("{}: {}", fileName, parsed.error);
        return {std::move(fileName), nullptr};
    }
    return {std::move(fileName), std::make_shared<const nlohmann::json>(std::move(*parsed))};
}

// The .json files anywhere below `folder`, sorted, so a name found twice is reported the same way
// each time.
std::vector<std::filesystem::path> JsonFilesBelow(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> paths;
    std::error_code error;
    // The error_code forms do not throw, so a folder that does not exist gives an empty list. A
    // failed is_regular_file skips just that entry, since increment sets `error` afresh before the
    // loop tests it.
    for (auto entry = std::filesystem::recursive_directory_iterator(folder, error);
         !error && entry != std::filesystem::recursive_directory_iterator(); entry.increment(error)) {
        const std::filesystem::path& path = entry->path();
        if (entry->is_regular_file(error) && path.extension() == ".json") paths.push_back(path);
    }
    std::sort(paths.begin(), paths.end());
    return paths;
}

} // namespace

std::filesystem::path Content::DefaultRoot() {
    if (const std::filesystem::path installed = InstalledDataFolder(); !installed.empty())
        return installed / "content";
    return SourceTree() / "content";
}

void Content::AddScene(const std::string& name, const std::string& jsonText) {
    std::string error;
    scenes_[name] = Parse("(memory) scene " + name, jsonText, error);
    if (!error.empty()) throw std::invalid_argument(error); // a test's own document is wrong
}

void Content::AddTemplate(const std::string& name, const std::string& jsonText) {
    std::string error;
    templates_[name] = Parse("(memory) template " + name, jsonText, error);
    if (!error.empty()) throw std::invalid_argument(error);
}

void Content::AddSceneDocument(const std::string& name, nlohmann::json document) {
    scenes_[name] = {"(memory) scene " + name, std::make_shared<const nlohmann::json>(std::move(document))};
}

void Content::AddTemplateDocument(const std::string& name, nlohmann::json document) {
    // Each call makes a new JSON object, even for equal text, so a TemplatePlan whose source is
    // the former document can be told apart from this one.
    templates_[name] = {"(memory) template " + name,
                        std::make_shared<const nlohmann::json>(std::move(document))};
}

ContentDocument Content::Scene(const std::string& name, std::string& error) const {
    return Lookup("scenes", "scene", name, scenes_, error);
}

ContentDocument Content::Template(const std::string& name, std::string& error) const {
    return Lookup("templates", "template", name, templates_, error);
}

ContentDocument Content::Lookup(const char* folder, const char* kind, const std::string& name, Cache& cache,
                                std::string& error) const {
    // The copy shares the parsed JSON through its shared_ptr.
    if (auto found = cache.find(name); found != cache.end()) return found->second;
    // A name looked for in vain is not looked for below the folder again: the content folder
    // does not change while the game runs, and a level naming a missing template asks for each copy.
    const std::string missingKey = std::string(folder) + "/" + name;
    // The folder is part of the key because scenes and templates share this map. The kept
    // documents are tried first, so a name added after a failed look-up is still found.
    if (auto missing = missing_.find(missingKey); missing != missing_.end()) {
        error = missing->second.error;
        return {missing->second.path, nullptr};
    }
    // A refused name skips the index and ends in the ordinary "no ... named" error below.
    const bool safeName =
        !name.empty() && name.find_first_of("/\\") == std::string::npos && name != "." && name != "..";
    const std::filesystem::path below = root_ / folder;
    std::vector<std::filesystem::path> paths;
    if (safeName && !root_.empty()) {
        const FileIndex& files = FilesBelow(folder);
        if (const auto named = files.find(name + ".json"); named != files.end()) paths = named->second;
    }
    // Neither file is preferred: the name is refused until one is renamed.
    if (paths.size() > 1) {
        error = fmt::format("the {} name \"{}\" is used by two files, {} and {}", kind, name,
                            paths[0].string(), paths[1].string());
        return {paths[0].string(), nullptr};
    }
    std::ifstream file;
    if (!paths.empty()) file.open(paths[0]);
    if (!file.is_open()) {
        error =
            fmt::format("no {} named \"{}\" (looked for {}.json below {})", kind, name, name, below.string());
        const std::string path = (below / (name + ".json")).string();
        // Only a name absent from the index is remembered. A file that is listed but would not
        // open is tried again next time.
        if (paths.empty()) missing_[missingKey] = {path, error};
        return {path, nullptr};
    }
    std::stringstream text;
    text << file.rdbuf();
    ContentDocument document = Parse(paths[0].string(), text.str(), error);
    // A file that fails to parse is not kept, so each request reads it again and reports its error
    // again.
    if (document.json) cache[name] = document;
    return document;
}

const Content::Generator* Content::FindGenerator(const std::string& name) const {
    auto found = generators_.find(name);
    // Map entries stay in place, so the pointer survives later additions of other generators.
    return found == generators_.end() ? nullptr : &found->second;
}

bool Content::ReadFile(const std::string& relativePath, std::string& text, std::string& error) const {
    if (const auto added = files_.find(relativePath); added != files_.end()) {
        text = added->second;
        return true;
    }
    const std::filesystem::path relative(relativePath);
    // Only files inside the content folder: no absolute paths, no way up and out.
    bool inside = !relativePath.empty() && relative.is_relative();
    // Whole path parts are compared: "levels/../a.json" is refused, while "a..b.json" passes.
    for (const auto& part : relative)
        if (part == "..") inside = false;
    std::ifstream file(root_ / relative);
    if (!inside || root_.empty() || !file) {
        error = fmt::format("cannot read \"{}\" in the content folder {}", relativePath, root_.string());
        return false;
    }
    std::stringstream buffer;
    buffer << file.rdbuf();
    text = buffer.str();
    return true;
}

const Content::FileIndex& Content::FilesBelow(const char* folder) const {
    if (const auto indexed = fileIndexes_.find(folder); indexed != fileIndexes_.end()) return indexed->second;
    // The entry is made before the walk, so an empty or absent folder is remembered too and not
    // walked again.
    FileIndex& files = fileIndexes_[folder];
    // The key is the bare file name: templates/hud/Bar.json goes under "Bar.json". Paths arrive
    // sorted, so each list stays sorted.
    if (!root_.empty())
        for (std::filesystem::path& path : JsonFilesBelow(root_ / folder))
            files[path.filename().string()].push_back(std::move(path));
    return files;
}

std::vector<std::string> Content::Names(const char* folder, const Cache& added) const {
    std::set<std::string> names;
    for (const auto& [name, document] : added)
        names.insert(name);
    // Every index entry holds at least one path, so front() is valid. The set lists a name once
    // even when it is both kept and on disk, or used by two files.
    for (const auto& [fileName, paths] : FilesBelow(folder))
        names.insert(paths.front().stem().string());
    return {names.begin(), names.end()};
}

} // namespace engine
