/*
 * Exercises helpers that recolour materials, swap one material slot of a renderer, and read or
 * write blend shape weights. The fixture supplies registered materials and a face mesh with a
 * repeated shape name; the tests call the static helpers and then inspect the material, renderer
 * or weights directly. Much of the checking concerns what must stay untouched: absent properties,
 * other slots, and weights beyond the shapes of the mesh.
 */
#include "support/engine_test.h"

#include "kestrix/engine/renderer_extensions.h"
#include "platform/render/mesh_primitives.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/shader.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "platform/runtime/log.h"
#include "platform/scene/assets.h"
#include "platform/scene/scene.h"

using namespace platform;
using Kestrix::RendererExtensions;

class RendererHelpers : public tidyfold_test::EngineTest {
protected:
    Material& Asset(const std::string& path, const std::string& shader = "Standard") {
        auto m = std::make_unique<Material>(shader);
        m->SetName(path);
        // The move hands ownership to Assets, so tests hold a plain reference. The path serves as
        // both the key and the material name.
        return static_cast<Material&>(Assets::Add(path, std::move(m)));
    }
    SkinnedMeshRenderer& Face() {
        Mesh& mesh = static_cast<Mesh&>(Assets::Add("meshes/face", MeshPrimitives::Quad()));
        std::vector<Vec3> zero(mesh.vertices.size());
        // Gives Smile index 0, Blink index 1 and the second Smile index 2. Zero offsets, one per
        // vertex, are enough because the tests look at names, indices and weights, not at the
        // shape.
        for (const char* name : {"Smile", "Blink", "Smile"}) mesh.AddBlendShape(name, zero);
        auto& r = SceneObject::Create("Face").AddComponent<SkinnedMeshRenderer>();
        r.sharedMesh = &mesh;
        return r;
    }
};

TEST_F(RendererHelpers, SetColorWritesBaseColourOrElseColour) {
    Material both("Lit");
    both.SetColor("_Color", Color::Black());
    // With both properties present, _BaseColor takes the value and _Color stays black. The next
    // material lacks _BaseColor, so _Color receives it.
    RendererExtensions::SetColor(both, Color::Red());
    EXPECT_EQ(both.GetColor("_BaseColor"), Color::Red());
    EXPECT_EQ(both.GetColor("_Color"), Color::Black());

    Material neither("NoSuchShader");
    RendererExtensions::SetColor(neither, Color::Green());
    EXPECT_FALSE(neither.HasProperty("_BaseColor"));
    EXPECT_EQ(neither.GetColor("_Color"), Color::Green());

    // By name or id only where the material has the property.
    Material standard("Standard");
    RendererExtensions::SetColor(standard, "_BaseColor", Color::Blue());
    RendererExtensions::SetColor(standard, Shader::PropertyToID("_Tint"), Color::Blue());
    EXPECT_FALSE(standard.HasProperty("_BaseColor"));
    EXPECT_FALSE(standard.HasProperty("_Tint"));
    RendererExtensions::SetColor(standard, Shader::PropertyToID("_Color"), Color::Blue());
    EXPECT_EQ(standard.GetColor("_Color"), Color::Blue());
    RendererExtensions::SetColor(standard, "_Color", Color::Red());
    EXPECT_EQ(standard.GetColor("_Color"), Color::Red());
}

TEST_F(RendererHelpers, ChangeMaterialReplacesOneSlotAndReportsIndicesOutside) {
    Material& a = Asset("a");
    Material& b = Asset("b");
    Material& c = Asset("c");
    Material& replacement = Asset("new");
    auto& r = SceneObject::Create("Shirt").AddComponent<MeshRenderer>();
    r.sharedMaterials = {&a, &b, &c};

    // Without an index, slot 0 is replaced. The replacement itself goes in, while the other slots
    // come back as instances.
    RendererExtensions::ChangeMaterial(r, &replacement);
    ASSERT_EQ(r.sharedMaterials.size(), 3u);
    EXPECT_EQ(r.sharedMaterials[0].get(), &replacement);
    EXPECT_EQ(r.sharedMaterials[1]->GetName(), "b (Instance)");  // the list handed out is the instances

    auto before = r.sharedMaterials;
    // With three slots, 3 is the first index past the end and -1 the first before the start; both
    // log an error and replace nothing.
    for (int index : {3, -1}) {
        LogCapture log;
        RendererExtensions::ChangeMaterial(r, &a, index);
        EXPECT_EQ(log.Lines(),
                  (std::vector<LogLine>{{LogLevel::Error, "Renderer doesn't have a material at " + std::to_string(index)}}));
    }
    // The first slot held a shared material: handing out the list made an instance of it.
    EXPECT_TRUE(r.IsInstance(r.sharedMaterials[0].get()));
    EXPECT_EQ(r.sharedMaterials[1], before[1]);
    EXPECT_EQ(r.sharedMaterials[2], before[2]);
}

TEST_F(RendererHelpers, BlendShapesClampByIndexAndNotByName) {
    SkinnedMeshRenderer& face = Face();
    Ref<SkinnedMeshRenderer> ref(face);
    // 7 is no index of this mesh, so reading 0 afterwards proves that the call wrote the output.
    // The search is case-sensitive and gives -1 for no match.
    int index = 7;
    RendererExtensions::GetBlendShapeIndex(face, "Smile", index);
    EXPECT_EQ(index, 0);  // the lower of two
    RendererExtensions::GetBlendShapeIndex(face, "smile", index);
    EXPECT_EQ(index, -1);

    // By index the weight is held between 0 and 100: 150 becomes 100 and -20 becomes 0. By name,
    // 150 and -5 are stored as given.
    RendererExtensions::SetBlendShapeWeight(ref, 1, 150.0f);
    EXPECT_EQ(RendererExtensions::GetBlendShapeWeight(ref, 1), 100.0f);
    RendererExtensions::SetBlendShapeWeight(ref, 1, -20.0f);
    EXPECT_EQ(RendererExtensions::GetBlendShapeWeight(ref, 1), 0.0f);
    RendererExtensions::SetBlendShapeWeight(ref, "Blink", 150.0f);
    EXPECT_EQ(RendererExtensions::GetBlendShapeWeight(ref, "Blink"), 150.0f);
    RendererExtensions::SetBlendShapeWeight(ref, "Smile", -5.0f);
    EXPECT_EQ(face.GetBlendShapeWeight(0), -5.0f);
    EXPECT_EQ(face.GetBlendShapeWeight(2), 0.0f);

    // Outside the range, or without a renderer: nothing written, 0 read, no message.
    LogCapture log;
    // Puts 42 in the added entries past the mesh's three shapes, so index 3 has a stored weight
    // but no shape. A bounds check on the size of the weight list, not on the shape count, would
    // read or overwrite it.
    face.blendShapeWeights.resize(5, 42.0f);
    RendererExtensions::SetBlendShapeWeight(ref, 3, 10.0f);
    RendererExtensions::SetBlendShapeWeight(ref, -1, 10.0f);
    RendererExtensions::SetBlendShapeWeight(ref, "Frown", 10.0f);
    EXPECT_EQ(RendererExtensions::GetBlendShapeWeight(ref, 3), 0.0f);  // the count, though a weight is stored
    EXPECT_EQ(RendererExtensions::GetBlendShapeWeight(ref, "Frown"), 0.0f);
    EXPECT_EQ(face.blendShapeWeights[3], 42.0f);

    Ref<SkinnedMeshRenderer> none;
    RendererExtensions::SetBlendShapeWeight(none, 0, 10.0f);
    RendererExtensions::SetBlendShapeWeight(none, "Smile", 10.0f);
    EXPECT_EQ(RendererExtensions::GetBlendShapeWeight(none, 0), 0.0f);
    EXPECT_EQ(RendererExtensions::GetBlendShapeWeight(none, "Smile"), 0.0f);
    Destroy(&face.sceneObject());
    // The destroy has taken effect once the frame has run; from then on the helpers treat ref like
    // the empty reference above.
    Frame();
    EXPECT_EQ(RendererExtensions::GetBlendShapeWeight(ref, 0), 0.0f);
    RendererExtensions::SetBlendShapeWeight(ref, "Smile", 10.0f);
    EXPECT_TRUE(log.Lines().empty());

    // Without a mesh there is no blend shape to find.
    auto& bare = SceneObject::Create("Bare").AddComponent<SkinnedMeshRenderer>();
    RendererExtensions::GetBlendShapeIndex(bare, "Smile", index);
    EXPECT_EQ(index, -1);
}
