/*
 * Picks out of a loaded asset or template the object that the caller's predicate accepts, and
 * throws a load error when none does.
 */
#include "platform/scene/asset_ref.h"

#include "platform/object/scene_object.h"
#include "platform/object/type_info.h"
#include "platform/scene/assets.h"
#include "platform/scene/load_error.h"

namespace platform::asset_ref_detail {

Object& LoadFitting(const std::string& path, bool (*fits)(Object&), TypeKey type) {
    Object& asset = Assets::Load(path);
    if (fits(asset)) return asset;
    if (auto* root = ObjectCast<SceneObject>(&asset)) {
        for (auto& component : root->components())
            if (fits(*component)) return *component;
        if (fits(root->transform())) return root->transform();
    }
    // The lookup can yield null, so the message then falls back to a general wording instead of
    // the type's name.
    const TypeInfo* wanted = TypeRegistry::Find(type);
    ThrowLoadError(path, "", "",
                   "'" + asset.GetName() + "' is not a " + (wanted ? wanted->name : std::string("matching object")));
}

}  // namespace platform::asset_ref_detail
