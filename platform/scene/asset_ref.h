#pragma once
// AssetRef<T>: a template or asset named by its path under the assets folder, loaded when it is
// first asked for rather than with the scene that names it. A scene file writes it as it writes
// a reference field's path ("templates/level_2.json", or null); loading the scene only checks
// that the path stays inside the assets folder and that the file is there, so a scene naming
// many templates loads none of them until one is used. The validator loads every one at once
// (scene_file.h).
//
// Load() gives the asset, or for a template the first T among its root object's components (as
// a reference field takes it); the file is loaded on the first call and kept by Assets for the
// run, so later calls find it at once.
#include <string>
#include <utility>

#include "platform/object/object.h"

namespace platform {

namespace asset_ref_detail {
// The object at `path` that `fits`: the asset itself, or the first of a template root's
// components (then its transform). Throws LoadError naming the path when the file does not
// load or nothing in it fits; `type` names what was wanted.
Object& LoadFitting(const std::string& path, bool (*fits)(Object&), TypeKey type);
}  // namespace asset_ref_detail

template <typename T>
class AssetRef {
public:
    static constexpr bool kReflectAsAssetRef = true;
    using element_type = T;

    AssetRef() = default;
    explicit AssetRef(std::string path) : path_(std::move(path)) {}

    const std::string& path() const { return path_; }
    // Whether it names a file (it does not say whether the file loads).
    explicit operator bool() const { return !path_.empty(); }

    // Null for no path. Throws LoadError when the file does not load or holds no T.
    T* Load() const {
        if (path_.empty()) return nullptr;
        return static_cast<T*>(&asset_ref_detail::LoadFitting(path_, &Fits, KeyOf<T>()));
    }

private:
    static bool Fits(Object& object) { return ObjectCast<T>(&object) != nullptr; }
    std::string path_;
};

}  // namespace platform
