/*
 * Loads JSON assets and templates by path and keeps them for later calls. Load looks in two maps,
 * then checks the path, parses the file and branches: a document with "objects" fills the shared
 * template scene, one with "type" becomes a single object made through the type registry. Scene
 * blueprints are cached apart and read again when their file's stamp changes. All of this shares
 * one process-wide store, which Clear empties.
 */
#include "platform/scene/assets.h"

#include <cstdint>
#include <new>
#include <stdexcept>
#include <unordered_map>

#include "platform/object/scene_object.h"
#include "platform/runtime/application.h"
#include "platform/runtime/relative_path.h"
#include "platform/scene/generation_budget.h"
#include "platform/scene/json_fields.h"
#include "platform/scene/load_error.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_file.h"
#include "platform/storage/file_io.h"

namespace platform {
namespace {

struct Store {
    std::unordered_map<std::string, std::unique_ptr<Object>> objects;
    // Plain pointers: the objects belong to Scene::Templates(), not to this map.
    std::unordered_map<std::string, Object*> templates;  // root objects in the template store
    struct Blueprint {
        std::unique_ptr<Scene> scene;
        FileIO::Stamp stamp;  // when the file was written, and its size, as the file system says
    };
    std::unordered_map<std::string, Blueprint> blueprints;
    std::vector<std::string> loading;  // guards against files that reference themselves
};

Store& S() {
    static Store& store = *new Store;  // engine services live for the whole process
    return store;
}

// FinishLoading's "field: reason" (generation_budget.h), or a reason alone.
[[noreturn]] void ThrowFinishLoadingProblem(const std::string& path, const std::string& object, const std::string& why) {
    const size_t colon = why.find(": ");
    // A field name is taken only when no space comes before the colon: "size: too big" splits into
    // "size" and "too big", while "bad size: 3" stays whole as the reason.
    const bool named = colon != std::string::npos && colon > 0 && why.find(' ') >= colon;
    if (!named) ThrowLoadError(path, object, "", why);
    ThrowLoadError(path, object, std::string_view(why).substr(0, colon), std::string_view(why).substr(colon + 2));
}

std::string Extension(const std::string& path) {
    auto dot = path.rfind('.');
    return dot == std::string::npos ? "" : path.substr(dot);
}

}  // namespace

std::string Assets::FullPath(const std::string& path) { return JoinPath(Application::assetsPath(), path); }

bool Assets::Exists(const std::string& path) { return FileIO::Exists(FullPath(path)); }

std::string Assets::CheckPath(const std::string& path) {
    // Tested first, so the disk is not probed for a path that leaves the folder. An empty result
    // means the path is fine.
    if (!StaysInside(path)) return "asset paths stay inside the assets folder";
    if (!Exists(path)) return "no such asset";
    return {};
}

Object& Assets::Load(const std::string& path) {
    auto& s = S();
    if (auto it = s.objects.find(path); it != s.objects.end()) return *it->second;
    if (auto it = s.templates.find(path); it != s.templates.end()) return *it->second;
    // A file enters the maps only once loaded, so a cycle a, b, a would recurse without end; the
    // second request for a stops here.
    for (auto& p : s.loading)
        if (p == path) ThrowLoadError(path, "", "", "the file refers to itself");
    if (std::string why = CheckPath(path); !why.empty()) ThrowLoadError(path, "", "", why);

    s.loading.push_back(path);
    // Runs on return and on throw alike. Without it a failed path would stay listed, and the next
    // attempt would be reported as a file referring to itself.
    struct Pop {
        ~Pop() { S().loading.pop_back(); }
    } pop;

    std::string ext = Extension(path);
    if (ext != ".json") ThrowLoadError(path, "", "", "no loader for files of type '" + ext + "'");
    auto doc = scene_detail::ParseFile(FullPath(path), path);
    if (doc.is_object() && doc.contains("objects")) {
        auto objects = LoadSceneDocument(path, doc, Scene::Templates());
        if (objects.empty()) ThrowLoadError(path, "", "", "a template needs at least one object");
        // Only the first object stands for the path; any others stay in the template scene without
        // an entry.
        s.templates[path] = objects.front();
        return *objects.front();
    }
    if (!doc.is_object() || !doc.contains("type") || !doc["type"].is_string())
        ThrowLoadError(path, "", "", "expected \"objects\" (a template) or \"type\" (an asset)");
    std::string typeName = doc["type"].get<std::string>();
    const TypeInfo* type = TypeRegistry::FindByName(typeName);
    if (!type || type->kind != TypeKind::Class || !type->create)
        ThrowLoadError(path, "", "type", "unknown asset type '" + typeName + "'");
    std::unique_ptr<Object> object(type->create());
    object->SetName(PathStem(path));
    scene_detail::FieldContext ctx{path, "'" + object->GetName() + "'", nullptr};
    // What the asset generates is the load budget's until the asset turns out not to load.
    const size_t budgetMark = GenerationBudget::used();
    std::string why;
    try {
        scene_detail::ReadFields(doc, object.get(), *type, ctx, {"type"});
        why = object->FinishLoading();
    } catch (const nlohmann::json::exception& e) {
        GenerationBudget::ReturnTo(budgetMark);
        ThrowLoadError(path, ctx.object, "", "malformed value: " + ShortText(e.what(), 160));
    } catch (const std::bad_alloc&) {
        GenerationBudget::ReturnTo(budgetMark);
        ThrowLoadError(path, ctx.object, "", "not enough memory to load it");
    } catch (const std::length_error&) {
        GenerationBudget::ReturnTo(budgetMark);
        ThrowLoadError(path, ctx.object, "", "not enough memory to load it");
    } catch (...) {
        GenerationBudget::ReturnTo(budgetMark);
        throw;
    }
    if (!why.empty()) {
        GenerationBudget::ReturnTo(budgetMark);
        ThrowFinishLoadingProblem(path, ctx.object, why);
    }
    // Stored only after everything succeeded, so a failed load leaves no entry and a later call
    // tries again.
    return Add(path, std::move(object));
}

const Scene& Assets::SceneBlueprint(const std::string& path) {
    auto& s = S();
    // A file changed on disk since it was read (an editing session) is read again.
    const std::optional<FileIO::Stamp> known = FileIO::StampOf(FullPath(path));
    // Taken before the file is read: if it changes during the load, the stored stamp is the older
    // one and the next call reads it again.
    const FileIO::Stamp stamp = known.value_or(FileIO::Stamp{});
    if (auto it = s.blueprints.find(path); it != s.blueprints.end()) {
        if (known && it->second.stamp == stamp) return *it->second.scene;
        // This destroys the old scene, so a reference returned earlier for this path must not be
        // used after a reload. An unreadable stamp also leads here.
        s.blueprints.erase(it);
    }
    auto blueprint = std::make_unique<Scene>(path, true);
    LoadSceneFile(path, *blueprint);
    auto& entry = s.blueprints[path];
    entry = {std::move(blueprint), stamp};
    return *entry.scene;
}

Object& Assets::Add(const std::string& path, std::unique_ptr<Object> object) {
    auto& slot = S().objects[path];
    // Adding under a path already in use destroys the object held there.
    slot = std::move(object);
    return *slot;
}

// Compares addresses, so an object within a template that is not its registered root gives an
// empty string.
std::string Assets::PathOf(const Object& object) {
    for (auto& [path, o] : S().objects)
        if (o.get() == &object) return path;
    for (auto& [path, o] : S().templates)
        if (o == &object) return path;
    return {};
}

void Assets::Clear() {
    auto& s = S();
    s.objects.clear();
    s.templates.clear();
    s.blueprints.clear();
    // Comes after the template map is emptied, so that map never holds pointers to destroyed
    // objects.
    Scene::Templates().DestroyAll();
    GenerationBudget::Reset();
}

}  // namespace platform
