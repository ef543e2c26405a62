#pragma once
// Where scenes and object templates come from: files under a content folder
// (scenes/NAME.json, templates/NAME.json, or NAME.json in any folder below those, so the HUD's
// panels can sit together in templates/hud/; a name belongs to one file only) and documents added
// in memory, which win over files (tests build small worlds this way). Parsed documents are kept,
// so a template instantiated often is read once.

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

struct ContentDocument {
    std::string fileName; // for messages: "content/scenes/Dungeon.json" or "(memory) scene Test"
    std::shared_ptr<const nlohmann::json> json;
};

class Content {
public:
    Content() = default;
    explicit Content(std::filesystem::path root) : root_(std::move(root)) {}

    // The game's own content folder: the installed one when the program runs from an install,
    // else the checkout's.
    static std::filesystem::path DefaultRoot();
    const std::filesystem::path& Root() const { return root_; }

    void AddScene(const std::string& name, const std::string& jsonText);
    void AddTemplate(const std::string& name, const std::string& jsonText);
    void AddSceneDocument(const std::string& name, nlohmann::json document);
    void AddTemplateDocument(const std::string& name, nlohmann::json document);

    // The document, or null with `error` saying why (missing, or not valid JSON and where).
    ContentDocument Scene(const std::string& name, std::string& error) const;
    ContentDocument Template(const std::string& name, std::string& error) const;

    // Generators turn one {"generate": NAME, ...} entry of a scene or template into a list of
    // OBJECTs (the game's level builder is one). A generator returns false with an error.
    using Generator = std::function<bool(const nlohmann::json& entry, const Content& content,
                                         nlohmann::json& objects, std::string& error)>;
    void AddGenerator(const std::string& name, Generator generator) {
        generators_[name] = std::move(generator);
    }
    const Generator* FindGenerator(const std::string& name) const;

    // A text file below the content folder ("levels/forest.json"), for generators; one added in
    // memory under that path wins over the folder's.
    bool ReadFile(const std::string& relativePath, std::string& text, std::string& error) const;
    void AddFile(const std::string& relativePath, std::string text) {
        files_[relativePath] = std::move(text);
    }

    std::vector<std::string> SceneNames() const { return Names("scenes", scenes_); }
    std::vector<std::string> TemplateNames() const { return Names("templates", templates_); }

    // What the scene builder worked out of a template the first time it was built (its own
    // type, opaque here), with the document it was worked out of: a template added again under
    // the same name is a new document, and is worked out again.
    struct TemplatePlan {
        std::shared_ptr<const nlohmann::json> source;
        std::shared_ptr<const void> plan; // null: the template is built the long way each time
    };
    TemplatePlan& TemplatePlanOf(const std::string& name) const { return plans_[name]; }

private:
    using Cache = std::map<std::string, ContentDocument>;
    ContentDocument Lookup(const char* folder, const char* kind, const std::string& name, Cache& cache,
                           std::string& error) const;
    std::vector<std::string> Names(const char* folder, const Cache& added) const;

    std::filesystem::path root_;
    mutable Cache scenes_;
    mutable Cache templates_;
    mutable std::map<std::string, TemplatePlan> plans_;
    struct Missing {
        std::string path;
        std::string error;
    };
    mutable std::map<std::string, Missing> missing_; // "folder/name" of names not found
    // The .json files below a folder by file name, each name's paths sorted. A folder is walked
    // once, at its first look-up: the content folder does not change while the game runs, and a
    // walk for every name looked up the first time was most of reading a level's placements.
    using FileIndex = std::map<std::string, std::vector<std::filesystem::path>, std::less<>>;
    const FileIndex& FilesBelow(const char* folder) const;
    mutable std::map<std::string, FileIndex, std::less<>> fileIndexes_;
    std::map<std::string, std::string> files_;
    std::map<std::string, Generator> generators_;
};

} // namespace engine
