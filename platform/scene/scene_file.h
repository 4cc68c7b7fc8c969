#pragma once
// Scene and template files: JSON under the assets folder.
//
//   { "objects": [
//       { "id": 1, "name": "Desk", "active": true, "parent": 0, "tag": "Untagged",
//         "position": [0, 0.8, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1],
//         "components": [
//           { "type": "Desk", "id": 2, "enabled": true, "placement": 5, "item": null } ] } ] }
//
// Ids are unique within the file. "parent" is an object id (0 or absent: a root; parents come
// before their children). "rotation" holds Euler degrees [x, y, z] (applied z, x, y) or a
// quaternion [x, y, z, w]. A component lists its reflected fields by name; a reference field
// holds an object or component id of the same file (an object id stands for the object's first
// component of the field's type), null, or the path of a template or asset (an AssetRef field:
// the path or null, the file loaded when first asked for). A UI event holds
// its listeners: [{ "target": id, "method": "StartGame", "arg": 3 }].
//
// A file holds at most 16 MiB, nested at most 64 deep, with at most 2^20 values (json_fields.h),
// and an asset that generates its contents from a description (a cloth, a fold clip, a shape)
// bounds what it makes and takes it from the load budget (generation_budget.h);
// numbers must fit their fields (positions, rotations and scales within 1e9 either way), enum
// values must be declared, and asset paths are relative paths inside the assets folder. A list of records whose
// first field is "name" may also be written as an object keyed by name ({"Bend1": [[0, 0]]}:
// the value is the one other field, or an object of the others); asset files read the same way.
// Once every field is read, each component checks what its fields name against the loaded
// objects (Component::CheckBindings: an animator's blend-shape curves, for one).
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace platform {

class Scene;
class SceneObject;

// What becomes of the file's AssetRef fields (asset_ref.h): their paths checked, the files left
// for later (the game), or every one loaded now (the validator, which checks everything).
enum class AssetRefs { CheckOnly, LoadNow };

// Creates the objects of the file in `scene`, in file order, and returns them. Nothing is
// awoken. Throws LoadError naming the file, the object and the field at fault.
std::vector<SceneObject*> LoadSceneFile(const std::string& path, Scene& scene, AssetRefs assetRefs = AssetRefs::CheckOnly);
// The same from the file's document, already parsed (scene_detail::ParseFile): a file is read once.
std::vector<SceneObject*> LoadSceneDocument(const std::string& path, const nlohmann::json& doc, Scene& scene,
                                            AssetRefs assetRefs = AssetRefs::CheckOnly);

}  // namespace platform
