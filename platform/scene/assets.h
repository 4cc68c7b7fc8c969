#pragma once
// Assets: engine objects loaded from files under the assets folder by relative path, once, and
// kept for the whole run (scene loads do not touch them).
//   - a file whose JSON holds "objects" is a template: its objects go to the template store and
//     the root object is returned;
//   - a JSON file with "type" is an object of that reflected class with the given fields;
//   - a file of any other type is a load error ("no loader for files of type ...").
#include <memory>
#include <string>

#include "platform/object/object.h"

namespace platform {

class Scene;

class Assets {
public:
    // Throws LoadError when the file is missing or malformed.
    static Object& Load(const std::string& path);
    template <typename T>
    static T* Load(const std::string& path) {
        return ObjectCast<T>(&Load(path));
    }
    static bool Exists(const std::string& path);
    // "" when `path` names a file inside the assets folder, else why Load would refuse it.
    static std::string CheckPath(const std::string& path);
    // A scene file, loaded once into a store of its own and never awoken: scene loads copy it.
    // Throws LoadError.
    static const Scene& SceneBlueprint(const std::string& path);
    static std::string FullPath(const std::string& path);
    // The path an asset was loaded from or added under, or "" (for messages: a linear search).
    static std::string PathOf(const Object& object);

    // Keeps an object made in code under a path, as if it had been loaded from there.
    static Object& Add(const std::string& path, std::unique_ptr<Object> object);
    // Forgets every loaded asset and template (tests).
    static void Clear();
};

}  // namespace platform
