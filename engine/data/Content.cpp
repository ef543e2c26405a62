#include "engine/data/Content.h"

#include "engine/data/JsonText.h"
#include "engine/data/SourceTree.h"
#include <algorithm>
#include <fmt/format.h>
#include <fstream>
#include <set>
#include <sstream>

namespace engine {
namespace {

ContentDocument Parse(std::string fileName, const std::string& text, std::string& error) {
    Result<nlohmann::json> parsed = ParseJsonText(text);
    if (!parsed) {
        error = fmt::format("{}: {}", fileName, parsed.error);
        return {std::move(fileName), nullptr};
    }
    return {std::move(fileName), std::make_shared<const nlohmann::json>(std::move(*parsed))};
}

} // namespace

std::filesystem::path Content::DefaultRoot() {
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
    if (auto found = cache.find(name); found != cache.end()) return found->second;
    const bool safeName =
        !name.empty() && name.find_first_of("/\\") == std::string::npos && name != "." && name != "..";
    const std::filesystem::path path = root_ / folder / (name + ".json");
    std::ifstream file(path);
    if (!safeName || root_.empty() || !file) {
        error = fmt::format("no {} named \"{}\" (looked for {})", kind, name, path.string());
        return {path.string(), nullptr};
    }
    std::stringstream text;
    text << file.rdbuf();
    ContentDocument document = Parse(path.string(), text.str(), error);
    if (document.json) cache[name] = document;
    return document;
}

const Content::Generator* Content::FindGenerator(const std::string& name) const {
    auto found = generators_.find(name);
    return found == generators_.end() ? nullptr : &found->second;
}

bool Content::ReadFile(const std::string& relativePath, std::string& text, std::string& error) const {
    const std::filesystem::path relative(relativePath);
    // Only files inside the content folder: no absolute paths, no way up and out.
    bool inside = !relativePath.empty() && relative.is_relative();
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

std::vector<std::string> Content::Names(const char* folder, const Cache& added) const {
    std::set<std::string> names;
    for (const auto& [name, document] : added)
        names.insert(name);
    std::error_code error;
    if (!root_.empty())
        for (const auto& entry : std::filesystem::directory_iterator(root_ / folder, error))
            if (entry.path().extension() == ".json") names.insert(entry.path().stem().string());
    return {names.begin(), names.end()};
}

} // namespace engine
