#include "platform/render/gl/scene_pass.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/object/scene_object.h"
#include "platform/render/gl/gl_math.h"
#include "platform/render/gl/scene_shaders.h"
#include "platform/render/gl/static_batches.h"
#include "platform/render/material.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_primitives.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/shader.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/scene.h"

namespace platform::gl {

struct ScenePass::Item {
    const GpuMesh* mesh = nullptr;
    glm::mat4 model{1.0f};
    glm::vec4 color{1.0f};
    const Texture* texture = nullptr;
    bool lit = true;
    bool transparent = false;
    bool castsShadow = true;
    bool twoSided = false;  // a single sheet (sprites): never culled
    bool mirrored = false;  // negative scale: the winding is reversed
    float smoothness = 0.2f;
    glm::vec2 tiling{1.0f};
    int sortingOrder = 0;
    bool inFront = false;  // drawn after everything else, over a cleared depth buffer
    float distance = 0;    // from the camera to the bounds' centre
    size_t gathered = 0;   // the item's place before sorting
    glm::vec3 boundsMin{0}, boundsMax{0};
    // Cloth (material.h): drawn by the cloth variant of the lit shader when `cloth`.
    bool cloth = false;
    int fabric = 0, print = 0, stitchCount = 0;
    glm::vec2 detail{0};  // repeats per uv unit, strength
    glm::vec4 printColor{1};
    glm::vec3 printFrame{0};  // 1 / repeat, cos and sin of the turn
    glm::vec4 stitchColor{1};
    const std::vector<StitchLine>* stitches = nullptr;  // the material's; it outlives the frame
    // A mesh renderer's item, which may join a static batch: its mesh, material and renderer.
    const Mesh* source = nullptr;
    const Material* material = nullptr;
    int rendererId = 0;    // any renderer's, for the damage
    bool still = false;    // its renderer has stood still: a batch's candidate
    bool batched = false;  // a static batch of renderers sharing `material`
    // Which cloth shader variant draws it.
    int ClothKey() const { return fabric | print << 3 | (stitchCount > 0) << 5; }
};

struct ScenePass::Impl {
    ShaderProgram lit = ShaderProgram::Start("lit", shaders::kMeshVertex, shaders::kLitFragment);
    ShaderProgram unlit = ShaderProgram::Start("unlit", shaders::kMeshVertex, shaders::kUnlitFragment);
    ShaderProgram shadow = ShaderProgram::Start("shadow", shaders::kShadowVertex, shaders::kShadowFragment);
    ShaderProgram particle = ShaderProgram::Start("particle", shaders::kParticleVertex, shaders::kParticleFragment);
    std::unique_ptr<Mesh> spriteQuad = MeshPrimitives::Quad({1, 1});

    GLuint shadowFbo = 0, shadowDepth = 0;
    int shadowSize = 0;
    SceneDamage shadowDamage;  // of the map: the texels its casters cover
    GLuint particleVao = 0, particleVbo = 0;

    std::vector<Item> items;
    StaticBatches batches;
    SceneDamage damage;
    bool variantsWerePending = false;        // the kept picture shows cloth in the plain lit shader
    int pass = 0;                            // passes drawn, for the batches
    ShaderProgram* currentShader = nullptr;  // while the items are drawn
    // Cloth variants of the lit shader by Item::ClothKey, compiled when first drawn; or, when
    // variants wait, started in the pass after the one that first wanted them (so never before
    // the first picture) and used from a later pass once the driver is done, the plain lit
    // shader drawing the cloth meanwhile.
    struct ClothVariant {
        ShaderProgram program;
        int startedInPass = 0;
    };
    std::unordered_map<int, ClothVariant> clothPrograms;
    std::vector<std::pair<int, std::string>> wantedVariants;  // wanted and not started: key, defines
    bool variantsWait = false;

    static std::string ClothDefines(const Item& item) {
        std::string defines;
        if (item.fabric) defines += "#define FABRIC " + std::to_string(item.fabric) + "\n";
        if (item.print) defines += "#define PRINT " + std::to_string(item.print) + "\n";
        if (item.stitchCount) defines += "#define STITCHES\n";
        return defines;
    }
    static ShaderProgram StartClothProgram(const std::string& defines) {
        return ShaderProgram::Start("cloth", shaders::kMeshVertex, defines + shaders::kLitFragment);
    }

    // The program that draws `item`'s cloth now: its variant, or while that is not ready, lit.
    ShaderProgram& ClothProgram(const Item& item) {
        const int key = item.ClothKey();
        auto it = clothPrograms.find(key);
        if (it == clothPrograms.end()) {
            if (variantsWait) {
                if (std::none_of(wantedVariants.begin(), wantedVariants.end(),
                                 [&](const auto& w) { return w.first == key; }))
                    wantedVariants.emplace_back(key, ClothDefines(item));
                return lit;
            }
            it = clothPrograms.emplace(key, ClothVariant{StartClothProgram(ClothDefines(item)), pass}).first;
        }
        ShaderProgram& program = it->second.program;
        if (!program.checked()) {
            if (variantsWait && (it->second.startedInPass >= pass || !program.Done())) return lit;
            if (!program.Check()) return lit;  // the context is lost
        }
        return program;
    }

    // At the start of a pass: the variants wanted by earlier passes are started.
    void StartWantedVariants() {
        for (const auto& [key, defines] : wantedVariants)
            clothPrograms.emplace(key, ClothVariant{StartClothProgram(defines), pass});
        wantedVariants.clear();
    }

    bool variantsPending() const {
        if (!wantedVariants.empty()) return true;
        return std::any_of(clothPrograms.begin(), clothPrograms.end(),
                           [](const auto& v) { return !v.second.program.checked(); });
    }

    ~Impl() {
        if (shadowFbo) glDeleteFramebuffers(1, &shadowFbo);
        if (shadowDepth) glDeleteTextures(1, &shadowDepth);
        if (particleVbo) glDeleteBuffers(1, &particleVbo);
        if (particleVao) glDeleteVertexArrays(1, &particleVao);
    }

    void EnsureShadowMap(int size) {
        if (shadowSize == size) return;
        if (!shadowFbo) glGenFramebuffers(1, &shadowFbo);
        if (shadowDepth) glDeleteTextures(1, &shadowDepth);
        glGenTextures(1, &shadowDepth);
        glBindTexture(GL_TEXTURE_2D, shadowDepth);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowDepth, 0);
        const GLenum none = GL_NONE;
        glDrawBuffers(1, &none);
        glReadBuffer(GL_NONE);
        shadowSize = size;
    }
};

namespace {

bool IsUnlitShader(std::string_view name) {
    return name == "Unlit" || name == "Sprites/Default" || name == "Particles/Unlit" || name.starts_with("Unlit/");
}

std::string MainTexture(const Material& m) {
    std::string t = m.GetTexture("_BaseMap");
    return t.empty() ? m.GetTexture("_MainTex") : t;
}

// The item that AddItem appended for `renderer`, if any, takes the renderer's in-front flag.
template <typename ItemList>
void MarkInFront(ItemList& items, size_t before, const Renderer& renderer) {
    if (items.size() > before) items.back().inFront = renderer.drawInFront;
}

void WorldBounds(const Bounds& local, const glm::mat4& model, glm::vec3& lo, glm::vec3& hi) {
    const Vec3 mn = local.min(), mx = local.max();
    lo = glm::vec3(1e30f);
    hi = glm::vec3(-1e30f);
    for (int i = 0; i < 8; ++i) {
        const glm::vec4 corner(i & 1 ? mx.x : mn.x, i & 2 ? mx.y : mn.y, i & 4 ? mx.z : mn.z, 1.0f);
        const glm::vec3 w = glm::vec3(model * corner);
        lo = glm::min(lo, w);
        hi = glm::max(hi, w);
    }
}

glm::mat4 ViewMatrix(const CameraView& c) {
    return glm::inverse(glm::translate(glm::mat4(1.0f), ToGlm(c.position)) * RotationMatrix(c.rotation));
}

glm::mat4 ProjectionMatrix(const CameraView& c, float aspect) {
    if (c.orthographic) {
        const float h = c.orthographicSize, w = h * aspect;
        return glm::orthoLH_NO(-w, w, -h, h, c.nearClip, c.farClip);
    }
    return glm::perspectiveLH_NO(glm::radians(c.fieldOfView), aspect, c.nearClip, c.farClip);
}

// The viewport of a camera in a framebuffer of width x height, and the camera's view-projection.
glm::mat4 ViewProjection(const CameraView& c, int width, int height, PixelRect& viewport) {
    const int vx = static_cast<int>(c.viewport[0] * static_cast<float>(width));
    const int vy = static_cast<int>(c.viewport[1] * static_cast<float>(height));
    const int vw = std::max(1, static_cast<int>(c.viewport[2] * static_cast<float>(width)));
    const int vh = std::max(1, static_cast<int>(c.viewport[3] * static_cast<float>(height)));
    viewport = {vx, vy, vx + vw, vy + vh};
    return ProjectionMatrix(c, static_cast<float>(vw) / static_cast<float>(vh)) * ViewMatrix(c);
}

// A hash over the bytes of values (vectors, matrices, numbers: no padding in them).
class StateHash {
public:
    void Bytes(const void* data, size_t bytes) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < bytes; ++i) h_ = (h_ ^ p[i]) * 1099511628211ull;
    }
    template <typename T>
    void Add(const T& value) {
        Bytes(&value, sizeof value);
    }
    uint64_t value() const { return h_; }

private:
    uint64_t h_ = 1469598103934665603ull;
};

// How far from `from` a ray going `way` (a unit vector) leaves the box lo..hi (0 when outside).
float ExitDistance(const glm::vec3& from, const glm::vec3& way, const glm::vec3& lo, const glm::vec3& hi) {
    float exit = 1e30f;
    for (int axis = 0; axis < 3; ++axis) {
        if (std::fabs(way[axis]) < 1e-6f) continue;
        const float face = way[axis] > 0 ? hi[axis] : lo[axis];
        exit = std::min(exit, (face - from[axis]) / way[axis]);
    }
    return std::clamp(exit, 0.0f, 1e4f);
}

void BoxCorners(const glm::vec3& lo, const glm::vec3& hi, glm::vec3* corners) {
    for (int i = 0; i < 8; ++i) corners[i] = {i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z};
}

// The pixels of `viewport` that points can cover, two wider each way for rasterization's reach;
// the whole viewport when one is behind the eye.
PixelRect ScreenRect(const glm::vec3* points, int count, const glm::mat4& viewProjection, const PixelRect& viewport) {
    glm::vec2 lo(2.0f), hi(-2.0f);
    for (int i = 0; i < count; ++i) {
        const glm::vec4 clip = viewProjection * glm::vec4(points[i], 1.0f);
        if (!(clip.w > 1e-5f)) return viewport;
        const glm::vec2 ndc = glm::clamp(glm::vec2(clip) / clip.w, glm::vec2(-2.0f), glm::vec2(2.0f));
        lo = glm::min(lo, ndc);
        hi = glm::max(hi, ndc);
    }
    const auto w = static_cast<float>(viewport.x1 - viewport.x0), h = static_cast<float>(viewport.y1 - viewport.y0);
    constexpr int kReach = 2;
    const PixelRect r{viewport.x0 + static_cast<int>(std::floor((lo.x * 0.5f + 0.5f) * w)) - kReach,
                      viewport.y0 + static_cast<int>(std::floor((lo.y * 0.5f + 0.5f) * h)) - kReach,
                      viewport.x0 + static_cast<int>(std::ceil((hi.x * 0.5f + 0.5f) * w)) + kReach,
                      viewport.y0 + static_cast<int>(std::ceil((hi.y * 0.5f + 0.5f) * h)) + kReach};
    return r.Within(viewport);
}

}  // namespace

ScenePass::ScenePass(MeshCache& meshes, TextureCache& textures)
    : impl_(std::make_unique<Impl>()), meshes_(meshes), textures_(textures) {}

ScenePass::~ScenePass() = default;

void ScenePass::SetVariantsWait(bool on) { impl_->variantsWait = on; }
bool ScenePass::CheckShaders() {
    auto& m = *impl_;
    return m.lit.Check() && m.unlit.Check() && m.shadow.Check() && m.particle.Check();
}
void ScenePass::ForgetKept(bool shadowMap) {
    impl_->damage.Forget();
    if (shadowMap) impl_->shadowDamage.Forget();
}
bool ScenePass::variantsPending() const { return impl_->variantsPending(); }

void ScenePass::Draw(const CameraView& camera, int width, int height, float time, bool kept) {
    stats_ = {};
    GatherItems(camera, time);
    MergeStillItems(ToGlm(camera.position));
    impl_->StartWantedVariants();
    for (const Item& item : impl_->items) {
        stats_.items += 1;
        stats_.roomItems += (item.still || item.batched) && !item.cloth;
    }
    FrameMatrices frame;
    frame.shadows = DrawShadowMap(frame.lightViewProjection);
    PixelRect viewport;
    frame.viewProjection = ViewProjection(camera, width, height, viewport);
    const PixelRect rect = DamagedRect(frame, camera, viewport, kept);
    stats_.drawnShare = rect.empty() ? 0.0f
                                     : static_cast<float>(rect.x1 - rect.x0) * static_cast<float>(rect.y1 - rect.y0) /
                                           static_cast<float>((viewport.x1 - viewport.x0) * (viewport.y1 - viewport.y0));
    if (rect.empty()) {  // nothing changed: the kept picture stands
        EndPass(width, height);
        return;
    }
    ClearViewport(camera, viewport, rect);
    SortItems();
    BeginItems();
    DrawItems(frame, camera, false, false);
    DrawItems(frame, camera, true, false);
    if (ForgetDepthForItemsInFront()) {
        DrawItems(frame, camera, false, true);
        DrawItems(frame, camera, true, true);
    }
    DrawParticles(camera, frame.viewProjection);
    EndPass(width, height);
}

// --- gathering -------------------------------------------------------------------------------

void ScenePass::MergeStillItems(const glm::vec3& eye) {
    auto& items = impl_->items;
    const int pass = ++impl_->pass;
    // The candidates by material, in the order they were gathered.
    std::vector<const Material*> order;
    std::unordered_map<const Material*, std::vector<size_t>> groups;
    for (size_t i = 0; i < items.size(); ++i) {
        Item& item = items[i];
        if (!item.source || !item.material || item.transparent || item.inFront) continue;
        if (item.material->GetFloat("_Pulse") > 0 || !StaticBatches::Mergeable(*item.source)) continue;
        if (!impl_->batches.Still(item.rendererId, item.model, pass)) continue;
        item.still = true;
        auto& group = groups[item.material];
        if (group.empty()) order.push_back(item.material);
        group.push_back(i);
    }
    std::vector<unsigned char> merged(items.size(), 0);  // flags: vector<bool> is larger code
    std::vector<Item> batches;
    for (const Material* material : order) {
        const auto& group = groups[material];
        if (group.size() < 2) continue;
        std::vector<StaticBatches::Member> members;
        for (size_t i : group)
            members.push_back({items[i].rendererId, items[i].source, items[i].mesh->version, items[i].model});
        const GpuMesh* gpu = meshes_.Get(impl_->batches.Merged(material, members, pass));
        if (!gpu) continue;
        Item batch = items[group.front()];  // all but the pose come from the shared material
        batch.mesh = gpu;
        batch.model = glm::mat4(1.0f);
        batch.mirrored = false;
        batch.source = nullptr;
        batch.batched = true;
        for (size_t i : group) {
            batch.boundsMin = glm::min(batch.boundsMin, items[i].boundsMin);
            batch.boundsMax = glm::max(batch.boundsMax, items[i].boundsMax);
            merged[i] = true;
        }
        batch.distance = glm::length((batch.boundsMin + batch.boundsMax) * 0.5f - eye);
        batches.push_back(batch);
    }
    if (batches.empty()) {
        if (pass % 120 == 0) impl_->batches.Forget(pass, 120);
        return;
    }
    size_t kept = 0;
    for (size_t i = 0; i < items.size(); ++i)
        if (!merged[i]) items[kept++] = items[i];
    items.resize(kept);
    items.insert(items.end(), batches.begin(), batches.end());
    if (pass % 120 == 0) impl_->batches.Forget(pass, 120);
}

// The cloth fields of a material as the shader takes them.
void ScenePass::ReadCloth(Item& item, const Material& m) {
    item.cloth = true;
    item.fabric = static_cast<int>(m.fabric);
    const float scale = m.detailScale > 0 ? m.detailScale : DefaultDetailScale(m.fabric);
    item.detail = {scale, std::clamp(m.detailStrength, 0.0f, 1.0f)};
    if (item.fabric > 0 && !(scale > 0)) item.fabric = 0;
    item.print = static_cast<int>(m.print);
    item.printColor = ToGlm(m.printColor);
    const float radians = m.printAngle * std::numbers::pi_v<float> / 180.0f;
    item.printFrame = {m.printScale > 0 ? 1.0f / m.printScale : 0.0f, std::cos(radians), std::sin(radians)};
    if (!(m.printScale > 0)) item.print = 0;
    item.stitchCount = static_cast<int>(std::min(m.stitches.size(), Material::kMaxStitches));
    item.stitches = &m.stitches;
    item.stitchColor = ToGlm(m.stitchColor);
    item.smoothness = std::min(item.smoothness, 0.3f);  // cloth stays matte
    item.cloth = item.ClothKey() != 0;                  // a zero scale leaves nothing to draw
}

void ScenePass::AddItem(const GpuMesh* gpu, const Bounds& bounds, const glm::mat4& model, const Material* material,
                        bool forceUnlit, Color tint, const glm::vec3& eye, float time) {
    if (!gpu) return;
    Item item;
    item.mesh = gpu;
    item.model = model;
    Color color = material ? material->mainColor() : Color{0.8f, 0.8f, 0.8f, 1};
    color = {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a};
    if (material) {
        item.lit = !forceUnlit && !IsUnlitShader(material->shader);
        item.smoothness = std::clamp(material->GetFloat("_Smoothness"), 0.0f, 1.0f);
        const float pulse = material->GetFloat("_Pulse");
        if (pulse > 0) color.a *= 0.6f + 0.4f * (0.5f + 0.5f * std::sin(time * pulse * 2 * std::numbers::pi_v<float>));
        const std::string texture = MainTexture(*material);
        if (!texture.empty()) item.texture = &textures_.Get(texture);
        item.castsShadow = material->GetFloat("_NoShadowCast") < 0.5f;
        const float tx = material->GetFloat("_TilingX"), ty = material->GetFloat("_TilingY");
        item.tiling = {tx > 0 ? tx : 1.0f, ty > 0 ? ty : 1.0f};
        if (item.lit && material->isCloth()) ReadCloth(item, *material);
    }
    if (forceUnlit) item.lit = item.cloth = false;
    item.color = ToGlm(color);
    item.transparent = color.a < 0.999f;
    item.mirrored = glm::determinant(glm::mat3(model)) < 0;
    WorldBounds(bounds, model, item.boundsMin, item.boundsMax);
    item.distance = glm::length((item.boundsMin + item.boundsMax) * 0.5f - eye);
    impl_->items.push_back(item);
}

void ScenePass::GatherItems(const CameraView& camera, float time) {
    auto& items = impl_->items;
    items.clear();
    const glm::vec3 eye = ToGlm(camera.position);

    for (MeshRenderer* r : FindObjectsOfType<MeshRenderer>()) {
        if (!r->enabled()) continue;
        MeshFilter* filter = r->meshFilter();
        if (!filter || !filter->sharedMesh) continue;
        const Mesh& mesh = *filter->sharedMesh;
        const Material* material = r->sharedMaterial().get();
        const size_t before = items.size();
        AddItem(meshes_.Get(mesh), mesh.bounds(), WorldMatrix(r->transform()), material, false, Color::White(), eye, time);
        MarkInFront(items, before, *r);
        if (items.size() > before) {
            items.back().source = &mesh;
            items.back().material = material;
            items.back().rendererId = r->GetInstanceID();
        }
    }
    for (SkinnedMeshRenderer* r : FindObjectsOfType<SkinnedMeshRenderer>()) {
        if (!r->enabled() || !r->sharedMesh) continue;
        const Mesh& mesh = *r->sharedMesh;
        const size_t before = items.size();
        if (!r->HasWeightedShapes()) {
            AddItem(meshes_.Get(mesh), mesh.bounds(), WorldMatrix(r->transform()), r->sharedMaterial().get(), false,
                    Color::White(), eye, time);
            MarkInFront(items, before, *r);
            if (items.size() > before) items.back().rendererId = r->GetInstanceID();
            continue;
        }
        // Baked again only when a weight changed; the bounds follow the blended vertices.
        const BlendedMesh& blended = r->blended();
        const GpuMesh* gpu =
            meshes_.GetDynamic(r->GetInstanceID(), mesh, blended.vertices, blended.normals, r->blendedVersion());
        AddItem(gpu, blended.bounds, WorldMatrix(r->transform()), r->sharedMaterial().get(), false, Color::White(), eye,
                time);
        MarkInFront(items, before, *r);
        if (items.size() > before) items.back().rendererId = r->GetInstanceID();
    }
    for (SpriteRenderer* r : FindObjectsOfType<SpriteRenderer>()) {
        if (!r->enabled() || r->sprite.empty()) continue;
        const Texture& texture = textures_.Get(r->sprite);
        const glm::vec3 size(static_cast<float>(texture.width()) / 100.0f * (r->flipX ? -1.0f : 1.0f),
                             static_cast<float>(texture.height()) / 100.0f * (r->flipY ? -1.0f : 1.0f), 1.0f);
        const glm::mat4 model = glm::scale(WorldMatrix(r->transform()), size);
        const Material* material = r->sharedMaterial().get();
        const size_t before = items.size();
        AddItem(meshes_.Get(*impl_->spriteQuad), impl_->spriteQuad->bounds(), model, material, true, r->color, eye, time);
        MarkInFront(items, before, *r);
        if (items.size() > before) {
            Item& item = items.back();
            item.texture = &texture;
            item.transparent = true;
            item.castsShadow = false;
            item.twoSided = true;
            item.sortingOrder = r->sortingOrder;
            item.rendererId = r->GetInstanceID();
            if (!material) item.color = ToGlm(r->color);
        }
    }
}

// --- shadow map ------------------------------------------------------------------------------

bool ScenePass::DrawShadowMap(glm::mat4& lightViewProjection) {
    auto& m = *impl_;
    const auto casts = [](const Item& item) { return !item.transparent && item.lit && item.castsShadow; };
    // Shadow map over the solid casters.
    glm::vec3 lo(1e30f), hi(-1e30f);
    bool anyCaster = false;
    for (const auto& item : m.items)
        if (casts(item)) {
            lo = glm::min(lo, item.boundsMin);
            hi = glm::max(hi, item.boundsMax);
            anyCaster = true;
        }
    lightViewProjection = glm::mat4(1.0f);
    if (!anyCaster || !(light_.shadowStrength > 0) || light_.shadowResolution <= 0) return false;
    const glm::vec3 center = (lo + hi) * 0.5f;
    const float radius = std::max(glm::length(hi - lo) * 0.5f, 0.01f);
    const glm::vec3 dir = glm::normalize(ToGlm(light_.direction));
    const glm::vec3 up = std::fabs(dir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    const glm::mat4 lightView = glm::lookAtLH(center - dir * radius * 2.0f, center, up);
    lightViewProjection = glm::orthoLH_NO(-radius, radius, -radius, radius, radius * 0.5f, radius * 3.5f) * lightView;

    // The map is drawn again only where a caster came, went, moved or changed its mesh, all of
    // it when its frame (the light, the casters' extent) or its size changed: most frames move
    // nothing that casts, or one thing (software GL spends its time on the vertices and the fill).
    const bool kept = m.shadowSize == light_.shadowResolution;
    GLint previous = 0;  // before EnsureShadowMap, which binds the map's framebuffer
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    m.EnsureShadowMap(light_.shadowResolution);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    const PixelRect map{0, 0, m.shadowSize, m.shadowSize};
    StateHash frame;
    frame.Add(lightViewProjection);
    m.shadowDamage.Begin(map, frame.value(), kept);
    std::vector<PixelRect> rects(m.items.size());
    for (size_t i = 0; i < m.items.size(); ++i) {
        const Item& item = m.items[i];
        if (!casts(item)) continue;
        glm::vec3 corners[8];
        BoxCorners(item.boundsMin, item.boundsMax, corners);
        rects[i] = ScreenRect(corners, 8, lightViewProjection, map);
        m.shadowDamage.Note(DamageKey(item), ShapeState(item), rects[i]);
    }
    const PixelRect due = m.shadowDamage.End();
    if (due.empty()) return true;

    glBindFramebuffer(GL_FRAMEBUFFER, m.shadowFbo);
    glViewport(0, 0, m.shadowSize, m.shadowSize);
    glEnable(GL_SCISSOR_TEST);
    glScissor(due.x0, due.y0, due.x1 - due.x0, due.y1 - due.y0);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 2.0f);
    auto& shader = m.shadow;
    shader.Use();
    glUniformMatrix4fv(shader.Uniform("u_lightViewProjection"), 1, GL_FALSE, glm::value_ptr(lightViewProjection));
    for (size_t i = 0; i < m.items.size(); ++i) {
        const Item& item = m.items[i];
        if (!casts(item) || rects[i].Within(due).empty()) continue;  // outside what is drawn again
        glUniformMatrix4fv(shader.Uniform("u_model"), 1, GL_FALSE, glm::value_ptr(item.model));
        glBindVertexArray(item.mesh->vao);
        glDrawElements(GL_TRIANGLES, item.mesh->indexCount, item.mesh->indexType, nullptr);
        ++stats_.drawCalls;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    return true;
}

// --- the camera's viewport -------------------------------------------------------------------

void ScenePass::ClearViewport(const CameraView& camera, const PixelRect& viewport, const PixelRect& rect) {
    glViewport(viewport.x0, viewport.y0, viewport.x1 - viewport.x0, viewport.y1 - viewport.y0);
    glEnable(GL_SCISSOR_TEST);  // until EndPass
    glScissor(rect.x0, rect.y0, rect.x1 - rect.x0, rect.y1 - rect.y0);
    glDepthMask(GL_TRUE);
    if (camera.clearColor) {
        glClearColor(camera.background.r, camera.background.g, camera.background.b, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else {
        glClear(GL_DEPTH_BUFFER_BIT);
    }
}

// --- what changed ----------------------------------------------------------------------------

// The name an item is followed by from frame to frame: its renderer's, or its batch's material.
uint64_t ScenePass::DamageKey(const Item& item) {
    if (item.batched) return static_cast<uint64_t>(reinterpret_cast<uintptr_t>(item.material)) | 1ull << 63;
    return static_cast<uint64_t>(static_cast<uint32_t>(item.rendererId));
}

// What an item's shape and place depend on: its mesh and model matrix (all a shadow caster's
// texels in the shadow map depend on).
uint64_t ScenePass::ShapeState(const Item& item) {
    StateHash h;
    h.Add(item.mesh);
    h.Add(item.mesh->vao);
    h.Add(item.mesh->version);
    h.Add(item.mesh->indexCount);
    h.Add(item.model);
    return h.value();
}

// What an item's pixels depend on, besides the frame's matrices and light.
uint64_t ScenePass::ItemState(const Item& item) {
    StateHash h;
    h.Add(ShapeState(item));
    h.Add(item.color);
    h.Add(item.texture);
    const bool flags[] = {item.lit,      item.transparent, item.castsShadow, item.twoSided,
                          item.mirrored, item.inFront,     item.cloth};
    h.Add(flags);
    h.Add(item.smoothness);
    h.Add(item.tiling);
    h.Add(item.sortingOrder);
    if (item.cloth) {
        h.Add(item.ClothKey());
        h.Add(item.detail);
        h.Add(item.printColor);
        h.Add(item.printFrame);
        h.Add(item.stitchColor);
        for (int i = 0; i < item.stitchCount; ++i) h.Add((*item.stitches)[static_cast<size_t>(i)]);
    }
    return h.value();
}

PixelRect ScenePass::DamagedRect(const FrameMatrices& frame, const CameraView& camera, const PixelRect& viewport,
                                 bool kept) {
    auto& m = *impl_;
    const bool pending = m.variantsPending();
    // Shaders being swapped are not followed: the frames they show in are drawn whole.
    kept = kept && camera.clearColor && !pending && !m.variantsWerePending;
    m.variantsWerePending = pending;
    StateHash view;
    view.Add(frame.viewProjection);
    view.Add(frame.lightViewProjection);
    view.Add(frame.shadows);
    view.Add(camera.position);
    view.Add(camera.background);
    view.Add(light_.direction);
    view.Add(light_.color);
    view.Add(light_.sky);
    view.Add(light_.ground);
    view.Add(light_.shadowStrength);
    view.Add(m.shadowSize);
    m.damage.Begin(viewport, view.value(), kept);
    // A shadow falls on what is drawn: at most to where the light leaves the box round it all. A
    // caster's box grows by the texels the filtered lookup reads round it and the depth bias, in
    // world units.
    glm::vec3 lo(1e30f), hi(-1e30f);
    for (const Item& item : m.items) {
        lo = glm::min(lo, item.boundsMin);
        hi = glm::max(hi, item.boundsMax);
    }
    // The map's half width in world units: its projection scales x by 1 / radius after turning.
    const glm::mat4& light = frame.lightViewProjection;
    const float mapRadius = 1.0f / std::max(glm::length(glm::vec3(light[0][0], light[1][0], light[2][0])), 1e-6f);
    const float margin = 4.0f * 2.0f * mapRadius / static_cast<float>(std::max(m.shadowSize, 1)) + 0.02f * mapRadius;
    const glm::vec3 travel = glm::normalize(ToGlm(light_.direction));
    for (const Item& item : m.items) {
        const uint64_t key = DamageKey(item);
        glm::vec3 points[16];
        BoxCorners(item.boundsMin, item.boundsMax, points);
        PixelRect rect = ScreenRect(points, 8, frame.viewProjection, viewport);
        if (frame.shadows && !item.transparent && item.lit && item.castsShadow) {
            BoxCorners(item.boundsMin - margin, item.boundsMax + margin, points);
            for (int i = 0; i < 8; ++i)
                points[8 + i] = points[i] + travel * (ExitDistance(points[i], travel, lo, hi) + margin);
            rect.Join(ScreenRect(points, 16, frame.viewProjection, viewport));
        }
        m.damage.Note(key, ItemState(item), rect);
    }
    // Each particle system, by the box round its particles (a quad's corners reach at most its
    // size times its aspect from its centre).
    for (const ParticleSystem* system : ParticleSystem::ActiveSystems()) {
        if (system->particles().empty()) continue;
        StateHash state;
        state.Bytes(system->sprite.data(), system->sprite.size());
        state.Add(system->startAspect);
        glm::vec3 low(1e30f), high(-1e30f);
        const float aspect = std::max(system->startAspect > 0 ? system->startAspect : 1.0f, 1.0f);
        for (const Particle& p : system->particles()) {
            state.Add(p.position);
            state.Add(p.size);
            state.Add(p.color);
            state.Add(p.angle);
            const float reach = std::fabs(p.size) * aspect;
            low = glm::min(low, ToGlm(p.position) - reach);
            high = glm::max(high, ToGlm(p.position) + reach);
        }
        glm::vec3 corners[8];
        BoxCorners(low, high, corners);
        m.damage.Note(1ull << 62 | static_cast<uint32_t>(system->GetInstanceID()), state.value(),
                      ScreenRect(corners, 8, frame.viewProjection, viewport));
    }
    return m.damage.End();
}

// --- solid, then see-through -----------------------------------------------------------------

void ScenePass::SortItems() {
    // Solid items front to back (cheap early depth rejection), then see-through ones back to front;
    // the items drawn in front follow in the same order among themselves.
    // A sort on the order of gathering as the last key: the result of a stable sort, without
    // its merge code (3 KB of wasm) and its buffer.
    auto& items = impl_->items;
    for (size_t i = 0; i < items.size(); ++i) items[i].gathered = i;
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.inFront != b.inFront) return !a.inFront;
        if (a.transparent != b.transparent) return !a.transparent;
        if (!a.transparent && a.distance != b.distance) return a.distance < b.distance;
        if (a.transparent && a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        if (a.transparent && a.distance != b.distance) return a.distance > b.distance;
        return a.gathered < b.gathered;
    });
}

void ScenePass::BeginItems() {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    impl_->currentShader = nullptr;
}

// What follows is tested against itself only: the depth of the room drawn so far is cleared
// within what this pass draws (the scissor), and the solid state is set again. False when no
// item is drawn in front.
bool ScenePass::ForgetDepthForItemsInFront() {
    const auto& items = impl_->items;
    if (std::none_of(items.begin(), items.end(), [](const Item& i) { return i.inFront; })) return false;
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    BeginItems();
    return true;
}

// Draws the solid items (`transparent` false) or the see-through ones, of the room or of those
// drawn in front; the sort put the solid ones first. The shader in use carries over from the
// solid items to the see-through ones.
void ScenePass::DrawItems(const FrameMatrices& frame, const CameraView& camera, bool transparent, bool inFront) {
    if (transparent) {
        // See-through surfaces show their front faces only (clockwise, mesh.h): a closed
        // mesh would otherwise blend twice, its back through its front. Solid ones show both
        // sides, since cloth folds over.
        const bool any = std::any_of(impl_->items.begin(), impl_->items.end(),
                                     [&](const Item& i) { return i.transparent && i.inFront == inFront; });
        if (!any) return;
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
    }
    const Texture& white = textures_.White();
    for (const auto& item : impl_->items) {
        if (item.transparent != transparent || item.inFront != inFront) continue;
        if (item.transparent && item.twoSided) glDisable(GL_CULL_FACE);
        else if (item.transparent) glEnable(GL_CULL_FACE);
        glFrontFace(item.mirrored ? GL_CCW : GL_CW);
        ShaderProgram& shader = item.cloth ? impl_->ClothProgram(item) : item.lit ? impl_->lit : impl_->unlit;
        if (&shader != impl_->currentShader) {
            impl_->currentShader = &shader;
            shader.Use();
            glUniformMatrix4fv(shader.Uniform("u_viewProjection"), 1, GL_FALSE, glm::value_ptr(frame.viewProjection));
            glUniform1i(shader.Uniform("u_texture"), 0);
            if (item.lit) {
                glUniformMatrix4fv(shader.Uniform("u_lightViewProjection"), 1, GL_FALSE,
                                   glm::value_ptr(frame.lightViewProjection));
                glUniform1i(shader.Uniform("u_shadowMap"), 1);
                glUniform1f(shader.Uniform("u_shadowTexel"),
                            impl_->shadowSize ? 1.0f / static_cast<float>(impl_->shadowSize) : 0);
                // What the player holds is drawn in full light: held over the busy desk, where the drop's ray
                // meets the floor under it, it would lie in the desk's shadow.
                glUniform1f(shader.Uniform("u_shadowStrength"), frame.shadows && !inFront ? light_.shadowStrength : 0.0f);
                glUniform3fv(shader.Uniform("u_lightDirection"), 1, &light_.direction.x);
                glUniform3fv(shader.Uniform("u_lightColor"), 1, &light_.color.x);
                glUniform3fv(shader.Uniform("u_skyColor"), 1, &light_.sky.x);
                glUniform3fv(shader.Uniform("u_groundColor"), 1, &light_.ground.x);
                glUniform3fv(shader.Uniform("u_cameraPosition"), 1, &camera.position.x);
                glActiveTexture(GL_TEXTURE1);
                glBindTexture(GL_TEXTURE_2D, impl_->shadowDepth);
            }
        }
        glUniformMatrix4fv(shader.Uniform("u_model"), 1, GL_FALSE, glm::value_ptr(item.model));
        if (item.lit) {
            const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(item.model)));
            glUniformMatrix3fv(shader.Uniform("u_normalMatrix"), 1, GL_FALSE, glm::value_ptr(normalMatrix));
            glUniform1f(shader.Uniform("u_smoothness"), item.smoothness);
        }
        if (item.cloth) SetClothUniforms(shader, item);
        glUniform4fv(shader.Uniform("u_color"), 1, glm::value_ptr(item.color));
        glUniform2fv(shader.Uniform("u_tiling"), 1, glm::value_ptr(item.tiling));
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, (item.texture ? *item.texture : white).id());
        glBindVertexArray(item.mesh->vao);
        glDrawElements(GL_TRIANGLES, item.mesh->indexCount, item.mesh->indexType, nullptr);
        ++stats_.drawCalls;
        stats_.triangles += item.mesh->indexCount / 3;
    }
    glBindVertexArray(0);
}

void ScenePass::SetClothUniforms(ShaderProgram& shader, const Item& item) {
    if (item.fabric) glUniform2fv(shader.Uniform("u_detail"), 1, glm::value_ptr(item.detail));
    if (item.print) {
        glUniform4fv(shader.Uniform("u_printColor"), 1, glm::value_ptr(item.printColor));
        glUniform3fv(shader.Uniform("u_printFrame"), 1, glm::value_ptr(item.printFrame));
    }
    if (item.stitchCount > 0) {
        glUniform1i(shader.Uniform("u_stitchCount"), item.stitchCount);
        glUniform4fv(shader.Uniform("u_stitchColor"), 1, glm::value_ptr(item.stitchColor));
        float lines[Material::kMaxStitches * 4];
        for (int i = 0; i < item.stitchCount; ++i) {
            const StitchLine& s = (*item.stitches)[static_cast<size_t>(i)];
            const float line[4] = {s.from.x, s.from.y, s.to.x, s.to.y};
            std::copy(line, line + 4, lines + 4 * i);
        }
        glUniform4fv(shader.Uniform("u_stitches"), item.stitchCount, lines);
    }
}

// --- particles -------------------------------------------------------------------------------

void ScenePass::DrawParticles(const CameraView& camera, const glm::mat4& viewProjection) {
    // Particles, facing the camera.
    struct ParticleVertex {
        float x, y, z, u, v;
        uint8_t r, g, b, a;
    };
    // One run of quads per particle image, in the order the images first appear.
    std::vector<std::pair<const std::string*, std::vector<ParticleVertex>>> runs;
    const Vec3 right = camera.rotation * Vec3::Right(), up = camera.rotation * Vec3::Up();
    auto byte = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    for (ParticleSystem* system : ParticleSystem::ActiveSystems()) {
        if (system->particles().empty()) continue;
        auto run = std::find_if(runs.begin(), runs.end(), [&](const auto& r) { return *r.first == system->sprite; });
        if (run == runs.end()) {
            runs.emplace_back(&system->sprite, std::vector<ParticleVertex>{});
            run = runs.end() - 1;
        }
        auto& quads = run->second;
        const float aspect = system->startAspect > 0 ? system->startAspect : 1.0f;
        for (const Particle& p : system->particles()) {
            // Turned by the particle's angle in the screen's plane; startAspect times as high as wide.
            const float radians = p.angle * std::numbers::pi_v<float> / 180.0f;
            const float c = std::cos(radians), s = std::sin(radians);
            const Vec3 rx = (right * c + up * s) * (p.size * 0.5f);
            const Vec3 uy = (up * c - right * s) * (p.size * 0.5f * aspect);
            const Vec3 corners[4] = {p.position - rx - uy, p.position + rx - uy, p.position + rx + uy, p.position - rx + uy};
            const float uvs[4][2] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
            ParticleVertex v[4];
            for (int k = 0; k < 4; ++k)
                v[k] = {corners[k].x,    corners[k].y,    corners[k].z,    uvs[k][0],      uvs[k][1],
                        byte(p.color.r), byte(p.color.g), byte(p.color.b), byte(p.color.a)};
            for (int k : {0, 1, 2, 0, 2, 3}) quads.push_back(v[k]);
            ++stats_.particles;
        }
    }
    if (runs.empty()) return;
    if (!impl_->particleVao) {
        glGenVertexArrays(1, &impl_->particleVao);
        glGenBuffers(1, &impl_->particleVbo);
        glBindVertexArray(impl_->particleVao);
        glBindBuffer(GL_ARRAY_BUFFER, impl_->particleVbo);
        const auto stride = static_cast<GLsizei>(sizeof(ParticleVertex));
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(5 * sizeof(float)));
    }
    auto& shader = impl_->particle;
    shader.Use();
    glUniformMatrix4fv(shader.Uniform("u_viewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform1i(shader.Uniform("u_texture"), 0);
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(impl_->particleVao);
    glBindBuffer(GL_ARRAY_BUFFER, impl_->particleVbo);
    for (const auto& [sprite, quads] : runs) {
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(quads.size() * sizeof(ParticleVertex)), quads.data(),
                     GL_STREAM_DRAW);
        glBindTexture(GL_TEXTURE_2D, textures_.Get(sprite->empty() ? std::string("shape:disc") : *sprite).id());
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(quads.size()));
        ++stats_.drawCalls;
    }
    glBindVertexArray(0);
}

// Leaves the state as the other passes expect it.
void ScenePass::EndPass(int width, int height) {
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glViewport(0, 0, width, height);
}

}  // namespace platform::gl
