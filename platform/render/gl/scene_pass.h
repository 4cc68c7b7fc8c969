#pragma once
// ScenePass: the 3D scene as one camera sees it: mesh renderers (lit or unlit by their material's
// shader), skinned meshes with their blend shapes, sprites and particles, with a soft directional
// key light, ambient light and a shadow map.
//
// Material conventions read here:
//   shader "Unlit", "Sprites/Default", "Particles/Unlit": no lighting; anything else is lit
//   "_BaseColor", else "_Color": the colour; alpha below 1 draws it see-through, after the solid
//   "_BaseMap", else "_MainTex": an image multiplied in
//   "_Smoothness" (0..1): the size and strength of the highlight
//   "_TilingX", "_TilingY": how often the image repeats across a face (1 when unset)
//   "_Pulse" (cycles per second, optional): the alpha breathes, for highlights
//   "_NoShadowCast" (1): casts no shadow (floors and walls, which have nothing to shade)
//   cloth fields ("fabric", "print", "stitches", ...; material.h): the cloth variant of the lit
//   shader draws the weave, the print and the seams from the mesh's uv
#include <memory>
#include <vector>

#include "platform/math/color.h"
#include "platform/math/vec3.h"
#include "platform/render/bounds.h"
#include "platform/render/gl/camera_view.h"
#include "platform/render/gl/gl_math.h"
#include "platform/render/gl/gl_shader.h"
#include "platform/render/gl/mesh_cache.h"
#include "platform/render/gl/scene_damage.h"
#include "platform/render/gl/texture_cache.h"

namespace platform {
class Material;
}

namespace platform::gl {

struct LightSettings {
    Vec3 direction = Vec3{0.45f, -1.0f, 0.55f}.Normalized();  // the way the light travels
    Vec3 color{0.64f, 0.60f, 0.54f};
    Vec3 sky{0.52f, 0.52f, 0.57f};
    Vec3 ground{0.38f, 0.33f, 0.30f};
    float shadowStrength = 0.65f;
    int shadowResolution = 1024;
};

struct SceneStats {
    int drawCalls = 0;  // issued this frame (none where the kept picture stands)
    int triangles = 0;
    int particles = 0;
    int items = 0;         // the calls a whole picture of the scene takes, the shadow map aside
    int roomItems = 0;     // of those, the furniture: renderers standing still (batched or alone), cloth aside
    float drawnShare = 0;  // of the viewport's pixels, the share drawn again
};

class ScenePass {
public:
    ScenePass(MeshCache& meshes, TextureCache& textures);
    ~ScenePass();
    ScenePass(const ScenePass&) = delete;
    ScenePass& operator=(const ScenePass&) = delete;

    // Draws into the bound framebuffer, whose size is width x height: gathers the items, draws
    // the shadow map, the solid items, the see-through ones, those drawn in front (Renderer::
    // drawInFront) and the particles. `kept`: the framebuffer holds the picture this pass drew
    // last, so only what changed since is drawn again (scene_damage.h).
    void Draw(const CameraView& camera, int width, int height, float time, bool kept = false);

    // The next pass draws the picture whole, as if it had not been kept, and with `shadowMap`
    // the shadow map too.
    void ForgetKept(bool shadowMap);
    // The pass' shaders are started when it is made: ShaderProgram::Check of each, before the
    // first draw; false when the context is lost and cannot tell.
    bool CheckShaders();

    // Cloth shader variants wait: none is compiled before the first picture, and the plain lit
    // shader draws the cloth until its variant is ready (see Impl::ClothProgram). Off: each is
    // compiled when first drawn.
    void SetVariantsWait(bool on);
    // Whether a cloth variant that the scene wants is not ready yet (the picture will change).
    bool variantsPending() const;

    LightSettings& light() { return light_; }
    const SceneStats& stats() const { return stats_; }

private:
    struct Item;
    struct Impl;
    struct FrameMatrices {
        glm::mat4 viewProjection{1.0f};
        glm::mat4 lightViewProjection{1.0f};
        bool shadows = false;  // the lit items read the shadow map
    };

    void GatherItems(const CameraView& camera, float time);
    void AddItem(const GpuMesh* gpu, const Bounds& bounds, const glm::mat4& model, const Material* material, bool forceUnlit,
                 Color tint, const glm::vec3& eye, float time);
    // Solid mesh renderers that share a material and stand still become one item (static_batches.h).
    void MergeStillItems(const glm::vec3& eye);
    // Draws the map where a caster changed, all of it when the light did; false when nothing
    // casts a shadow.
    bool DrawShadowMap(glm::mat4& lightViewProjection);
    static uint64_t DamageKey(const Item& item);
    static uint64_t ShapeState(const Item& item);  // mesh and model matrix
    static uint64_t ItemState(const Item& item);
    // The part of the viewport to draw again (all of it unless the picture was kept).
    PixelRect DamagedRect(const FrameMatrices& frame, const CameraView& camera, const PixelRect& viewport, bool kept);
    // Sets the camera's viewport and clears `rect` of it, which the scissor keeps the items to.
    void ClearViewport(const CameraView& camera, const PixelRect& viewport, const PixelRect& rect);
    void SortItems();
    void BeginItems();
    bool ForgetDepthForItemsInFront();
    void DrawItems(const FrameMatrices& frame, const CameraView& camera, bool transparent, bool inFront);
    static void ReadCloth(Item& item, const Material& material);
    void SetClothUniforms(ShaderProgram& shader, const Item& item);
    void DrawParticles(const CameraView& camera, const glm::mat4& viewProjection);
    void EndPass(int width, int height);

    std::unique_ptr<Impl> impl_;
    MeshCache& meshes_;
    TextureCache& textures_;
    LightSettings light_;
    SceneStats stats_;
};

}  // namespace platform::gl
