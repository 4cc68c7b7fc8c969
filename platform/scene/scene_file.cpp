/*
 * Builds scene objects from a parsed JSON document in three passes: create objects and components,
 * read the component fields, then let each component check its bindings. Fields wait for the
 * second pass because they may refer to ids that appear later in the file. One context carries the
 * current object's description and the id lookup through all passes, and errors take their
 * location from it. A failure in any pass destroys the objects created so far and reaches the
 * caller as an exception, with JSON and memory errors turned into load errors.
 */
#include "platform/scene/scene_file.h"

#include <cmath>
#include <new>
#include <stdexcept>
#include <unordered_map>

#include "platform/object/behaviour.h"
#include "platform/object/transform.h"
#include "platform/runtime/decimal_text.h"
#include "platform/scene/assets.h"
#include "platform/scene/json_fields.h"
#include "platform/scene/load_error.h"
#include "platform/scene/scene.h"

namespace platform {
namespace {

// Positions, rotations and scales: far beyond any scene, and far from the float's limits, where
// the transform's arithmetic would overflow.
constexpr float kMaxCoordinate = 1e9f;

std::string ShortNumber(float value) { return GeneralText(value); }

using nlohmann::json;
using scene_detail::FieldContext;

// `v` is the number to read and `whole` the value around it, which the message quotes when `v` is
// not a number.
float ReadCoordinate(const json& v, const FieldContext& ctx, const char* field, const char* expected, const json& whole) {
    if (!v.is_number())
        ThrowLoadError(ctx.file, ctx.object, field, std::string("expected ") + expected + ", found " + ShortDump(whole));
    double d = v.get<double>();
    // Compared as a double, before narrowing: 1000000001 is refused here, though as a float it
    // would round to the permitted 1e9. The negated form also refuses NaN, for which every ordered
    // comparison is false.
    if (!(std::fabs(d) <= static_cast<double>(kMaxCoordinate)))
        ThrowLoadError(ctx.file, ctx.object, field,
                       "value " + ShortDump(v) + " out of range (at most " + ShortNumber(kMaxCoordinate) + " either way)");
    return static_cast<float>(d);
}

Vec3 ReadVec3(const json& j, const FieldContext& ctx, const char* field) {
    if (!j.is_array() || j.size() != 3)
        ThrowLoadError(ctx.file, ctx.object, field, "expected [x, y, z], found " + ShortDump(j));
    return {ReadCoordinate(j[0], ctx, field, "[x, y, z]", j), ReadCoordinate(j[1], ctx, field, "[x, y, z]", j),
            ReadCoordinate(j[2], ctx, field, "[x, y, z]", j)};
}

// The length decides the form: four entries are a quaternion, anything else goes to ReadVec3,
// which accepts exactly three and throws otherwise.
Quat ReadRotation(const json& j, const FieldContext& ctx) {
    if (j.is_array() && j.size() == 4) {
        float q[4];
        for (size_t i = 0; i < 4; ++i) q[i] = ReadCoordinate(j[i], ctx, "rotation", "numbers", j);
        return Quat::Normalize({q[0], q[1], q[2], q[3]});
    }
    return Quat::Euler(ReadVec3(j, ctx, "rotation"));
}

int64_t ReadId(const json& o, const FieldContext& ctx, const char* key) {
    if (!o.contains(key)) return 0;
    if (!o[key].is_number_integer()) ThrowLoadError(ctx.file, ctx.object, key, "expected an integer id");
    return o[key].get<int64_t>();
}

}  // namespace

std::vector<SceneObject*> LoadSceneFile(const std::string& path, Scene& scene, AssetRefs assetRefs) {
    return LoadSceneDocument(path, scene_detail::ParseFile(Assets::FullPath(path), path), scene, assetRefs);
}

std::vector<SceneObject*> LoadSceneDocument(const std::string& path, const json& doc, Scene& scene, AssetRefs assetRefs) {
    if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array())
        ThrowLoadError(path, "", "", "expected an object with a list \"objects\"");
    const json& list = doc["objects"];

    std::unordered_map<int64_t, Object*> byId;
    std::vector<SceneObject*> created;
    // `source` points into `doc`, which stays unchanged for the whole call. The text is kept per
    // component because ctx.object has moved on by the time the fields are read.
    struct PendingFields {
        const json* source;
        Component* component;
        std::string object;
    };
    std::vector<PendingFields> fieldsToRead;
    // Looks ids up in byId by reference, so it sees each id as soon as it is claimed and gives
    // null for one not claimed yet. ctx.object must be set before each step that can throw.
    FieldContext ctx{path, "",
                     [&](int64_t id) -> Object* {
                         auto it = byId.find(id);
                         return it == byId.end() ? nullptr : it->second;
                     },
                     assetRefs == AssetRefs::LoadNow};
    // Objects and components share one set of ids: an object with id 1 and a component with id 1
    // clash. Id 0 is never entered, so any number of entries may go without one.
    auto claim = [&](int64_t id, Object* o, const char* key) {
        if (id == 0) return;
        if (!byId.emplace(id, o).second)
            ThrowLoadError(path, ctx.object, key, "id " + std::to_string(id) + " is used twice");
    };

    // Declared outside the try, so Awake is still held back while the handler destroys a
    // half-built scene, and until the function returns.
    Scene::DeferAwake defer(scene);
    try {
        // Pass 1: every object and component exists, with its hierarchy and pose.
        for (size_t i = 0; i < list.size(); ++i) {
            const json& o = list[i];
            ctx.object = scene_detail::DescribeObject(o, i);
            if (!o.is_object()) ThrowLoadError(path, ctx.object, "", "expected an object");
            // Refusing unknown keys turns a misspelling such as "postion" into an error instead of
            // a silently missing value.
            for (auto it = o.begin(); it != o.end(); ++it) {
                static const char* known[] = {"id",    "name",     "active",   "parent", "tag",
                                              "layer", "position", "rotation", "scale",  "components"};
                bool ok = false;
                for (auto* k : known) ok |= it.key() == k;
                if (!ok) ThrowLoadError(path, ctx.object, it.key(), "unknown field of a scene object");
            }
            std::string name = "New Object";
            if (o.contains("name")) scene_detail::ReadValue(o["name"], &name, TypeOf<std::string>(), ctx, "name");
            SceneObject& so = scene.CreateObject(name);
            // Listed straight after creation, so that a throw from any of the reads below still
            // finds the object in the cleanup.
            created.push_back(&so);
            // Claimed before "parent" is read, which lets an object naming itself get its own
            // message.
            claim(ReadId(o, ctx, "id"), &so, "id");
            if (o.contains("tag")) scene_detail::ReadValue(o["tag"], &so.tag, TypeOf<std::string>(), ctx, "tag");
            if (o.contains("layer")) scene_detail::ReadValue(o["layer"], &so.layer, TypeOf<int>(), ctx, "layer");
            Transform& t = so.transform();
            if (o.contains("position")) t.localPosition = ReadVec3(o["position"], ctx, "position");
            if (o.contains("rotation")) t.localRotation = ReadRotation(o["rotation"], ctx);
            if (o.contains("scale")) t.localScale = ReadVec3(o["scale"], ctx, "scale");
            if (int64_t parentId = ReadId(o, ctx, "parent")) {
                // Only ids claimed so far resolve, so a parent must come earlier in the list,
                // which also rules out cycles. A component's id gives null here and is reported
                // the same way.
                auto* parent = ObjectCast<SceneObject>(ctx.byId(parentId));
                if (parent == &so) ThrowLoadError(path, ctx.object, "parent", "an object cannot be its own parent");
                if (!parent)
                    ThrowLoadError(path, ctx.object, "parent",
                                   "object id " + std::to_string(parentId) + " does not come before it");
                t.SetParent(&parent->transform(), false);
            }
            if (o.contains("active")) {
                if (!o["active"].is_boolean()) ThrowLoadError(path, ctx.object, "active", "expected true or false");
                so.SetActive(o["active"].get<bool>());
            }
            if (!o.contains("components")) continue;
            if (!o["components"].is_array()) ThrowLoadError(path, ctx.object, "components", "expected a list");
            for (const json& c : o["components"]) {
                if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
                    ThrowLoadError(path, ctx.object, "components", "a component needs a \"type\"");
                std::string typeName = c["type"].get<std::string>();
                const TypeInfo* type = TypeRegistry::FindByName(typeName);
                // Refuses names that are unregistered, not a class, not creatable or not a
                // component. Transform is excluded because the object already has one, filled from
                // position, rotation and scale. The cast below relies on the DerivesFrom test.
                if (!type || type->kind != TypeKind::Class || !type->create || !type->DerivesFrom(TypeOf<Component>()) ||
                    type == &TypeOf<Transform>())
                    ThrowLoadError(path, ctx.object, "type", "unknown component type '" + typeName + "'");
                std::unique_ptr<Component> comp(static_cast<Component*>(type->create()));
                if (c.contains("enabled")) {
                    if (!c["enabled"].is_boolean())
                        ThrowLoadError(path, ctx.object, typeName + ".enabled", "expected true or false");
                    // Set before the component joins the object, so that it is added in its final
                    // enabled state.
                    comp->SetEnabled(c["enabled"].get<bool>());
                }
                Component& added = so.AddComponent(std::move(comp));
                claim(ReadId(c, ctx, "id"), &added, "components.id");
                fieldsToRead.push_back({&c, &added, ctx.object + " component " + typeName});
            }
        }
        // Pass 2: fields, now that every id resolves.
        for (auto& pending : fieldsToRead) {
            ctx.object = pending.object;
            // The three names listed were dealt with in the first pass and are not fields of the
            // component.
            scene_detail::ReadFields(*pending.source, static_cast<Object*>(pending.component), pending.component->GetType(),
                                     ctx, {"type", "id", "enabled"});
        }
        // Pass 3: what the fields name fits the objects (clips' blend shapes, for one).
        for (auto& pending : fieldsToRead) {
            ctx.object = pending.object;
            std::string problem = pending.component->CheckBindings();
            if (problem.empty()) continue;
            // Splits at the first ": " into field and message: "clip: no such shape" gives "clip"
            // and "no such shape". Without a separator the whole text is the message.
            const size_t colon = problem.find(": ");
            if (colon == std::string::npos) ThrowLoadError(path, ctx.object, "", problem);
            ThrowLoadError(path, ctx.object, problem.substr(0, colon), problem.substr(colon + 2));
        }
    } catch (...) {
        // Leave nothing half-built behind.
        std::vector<SceneObject*> roots;
        // Roots are gathered before any destroy, because destroying one may free objects that
        // `created` still lists. Children go with their root, and objects that were in the scene
        // before are not touched.
        for (SceneObject* so : created)
            if (!so->transform().parent()) roots.push_back(so);
        for (auto it = roots.rbegin(); it != roots.rend(); ++it) scene.DestroyImmediate(**it);
        try {
            // Rethrown only to sort it by type: JSON and memory errors become load errors naming
            // the object last worked on, and anything else, a LoadError included, passes on
            // unchanged.
            throw;
        } catch (const nlohmann::json::exception& e) {
            ThrowLoadError(path, ctx.object, "", "malformed value: " + ShortText(e.what(), 160));
        } catch (const std::bad_alloc&) {
            // Containers throw length_error for a size beyond their limit, so it gets the same
            // message as a failed allocation.
            ThrowLoadError(path, ctx.object, "", "not enough memory to load it");
        } catch (const std::length_error&) {
            ThrowLoadError(path, ctx.object, "", "not enough memory to load it");
        }
    }
    // Entry i belongs to entry i of "objects". Awakening them is left to the caller.
    return created;
}

}  // namespace platform
