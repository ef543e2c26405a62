#pragma once
// Builds objects from scene and template documents.
//
// A scene is {"objects": [OBJECT, ...]}; a template is one OBJECT. An OBJECT is
//   {"name", "tag", "layer", "active", "id", "survivesSceneChange", "static",
//    "position": [x, y, z], "rotation": [x, y, z] (Euler degrees), "scale": [x, y, z],
//    "components": [{"type": "Door", "id": ..., "enabled": ..., FIELD: VALUE, ...}],
//    "children": [OBJECT, ...]}
// or an instance of a template,
//   {"template": "Door", "name", "tag", "active", "static", "id", "position", "rotation", "scale",
//    "set": {"Door.openTime": 3, "Leaf/Renderer.tint": [1, 0, 0, 1]},
//    "childPositions": {"Plate 3": [4, 0, -8]}}
// where each key of "set" is [child path/]Type.field of the instance and each key of
// "childPositions" a child path whose local position it gives, or a generated entry,
//   {"generate": "Level", "name", "id", "position", "rotation", ...the generator's own keys}
// "static": true promises that the object and everything below it never moves, changes layer or
// turns a collider into a trigger or back (a level's walls, floors and ceilings): physics and
// drawing then file it once instead of looking at it every frame. An object that moves anyway is
// drawn where it is but may be left out of views and contacts.
// which becomes one object holding the OBJECTs the named generator of the Content makes. Ids are local to
// their file; {"ref": "id/child/path"} reaches below an object with an id (into template instances too).
//
// Building is all or nothing: on the first mistake the error names the file, the object, the
// component and the field, and whatever was built is destroyed before anything woke.

#include <string>
#include <vector>

namespace engine {

class GameObject;
class World;

// Builds every object of the scene as a root of the world (not yet awake).
bool BuildScene(World& world, const std::string& name, std::vector<GameObject*>& roots, std::string& error);
// Builds one instance of a template as a root of the world (not yet awake), or null.
GameObject* BuildTemplate(World& world, const std::string& name, std::string& error);

} // namespace engine
