#pragma once
// What reading one data file needs beyond the values: the objects and components the file names
// by id, and references to them that are settled once everything in the file exists.

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class Component;
class GameObject;
class Object;

class FieldReadContext {
public:
    void NameObject(const std::string& id, GameObject& object, std::string& error);
    void NameComponent(const std::string& id, Component& component, std::string& error);

    // "id" or "id/child/path": an object named in this file, or one below it.
    GameObject* FindObject(std::string_view reference) const;
    Component* FindComponent(std::string_view id) const;

    // A reference to settle after the whole file is built; the resolver returns false with an
    // error when its target is missing or of the wrong kind. `where` says whose field it is.
    void Defer(std::string where, std::function<bool(std::string& error)> resolve);
    // Settles every deferred reference; the first failure is reported as "where: error".
    bool ResolveAll(std::string& error);

private:
    struct Deferred {
        std::string where;
        std::function<bool(std::string&)> resolve;
    };
    std::unordered_map<std::string, GameObject*> objects_;
    std::unordered_map<std::string, Component*> components_;
    std::vector<Deferred> deferred_;
};

} // namespace engine
