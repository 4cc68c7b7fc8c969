/*
 * Runs the renderer components inside the engine fixture: material instances and their lifetime,
 * copies of a renderer, blend shape weights, and wiring from scene files. Materials start as
 * shared assets, and a renderer swaps its own instances into sharedMaterials when they are first
 * asked for. Instances belong to their renderer, so they end with it, while the assets stay.
 * Destruction is deferred, which is why the tests run a Frame before they look at what is left.
 */
#include "support/engine_test.h"

#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_primitives.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/runtime/log.h"
#include "platform/scene/assets.h"
#include "platform/scene/instantiate.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_manager.h"

using namespace platform;

class Renderers : public tidyfold_test::EngineTest {
protected:
    // Hands the material over to the asset table and returns a reference to the stored object. The
    // path doubles as its name, which the "(Instance)" names below build on.
    Material& Shared(const std::string& path, Color c) {
        auto m = std::make_unique<Material>("Standard");
        m->SetName(path);
        m->SetColor("_Color", c);
        return static_cast<Material&>(Assets::Add(path, std::move(m)));
    }
};

TEST_F(Renderers, MaterialsAreInstancedOnFirstAccessAndLeaveTheSharedOnesAlone) {
    Material& red = Shared("red", Color::Red());
    Material& blue = Shared("blue", Color::Blue());
    auto& r = SceneObject::Create("Shirt").AddComponent<MeshRenderer>();
    // The empty slot must survive instancing: it stays null and keeps its place, so slot numbers
    // still match.
    r.sharedMaterials = {&red, &blue, nullptr};

    // This call replaces the filled slots of sharedMaterials with copies, as the comparison
    // further down shows. A later read of sharedMaterials therefore no longer gives the assets.
    auto first = r.materials();
    ASSERT_EQ(first.size(), 3u);
    EXPECT_NE(first[0].get(), &red);
    EXPECT_TRUE(r.IsInstance(first[0].get()));
    EXPECT_EQ(first[0]->GetName(), "red (Instance)");
    EXPECT_FALSE(first[2]);
    first[0]->SetColor("_Color", Color::Green());
    EXPECT_EQ(red.GetColor("_Color"), Color::Red());
    EXPECT_EQ(r.materials(), first);  // no second copy
    EXPECT_EQ(r.material(), first[0]);
    EXPECT_EQ(r.sharedMaterials, first);

    // Assigning a list uses it as given and frees the instances it dropped.
    Ref<Material> droppedInstance = first[1];
    // first[0] is already an instance of this renderer and is kept as it is. The blue asset goes
    // in uncopied, so the instance made from it has no slot left and is freed.
    r.SetMaterials({first[0], &blue});
    EXPECT_FALSE(droppedInstance);
    EXPECT_TRUE(first[0]);
    EXPECT_EQ(r.sharedMaterials[1].get(), &blue);

    // Instances die with their renderer.
    Destroy(&r.sceneObject());
    // Destroy takes effect at the end of the frame, so the instances can be checked only after
    // this step.
    Frame();
    EXPECT_FALSE(first[0]);
    EXPECT_EQ(blue.GetColor("_Color"), Color::Blue());
}

TEST_F(Renderers, ACopyGetsInstancesOfItsOwn) {
    Material& red = Shared("red", Color::Red());
    auto& r = SceneObject::Create("Shirt").AddComponent<MeshRenderer>();
    r.sharedMaterials = {&red, &red};
    Ref<Material> instance = r.material();
    // Builds the mixed case: one instance in two slots and a shared asset in the third. The copy
    // has to treat the two kinds differently.
    r.SetMaterials({instance, instance, &red});

    // Passing a component copies its whole scene object and returns the matching component of the
    // copy.
    auto& copy = Instantiate(r);
    ASSERT_EQ(copy.sharedMaterials.size(), 3u);
    EXPECT_NE(copy.sharedMaterials[0], instance);
    EXPECT_TRUE(copy.IsInstance(copy.sharedMaterials[0].get()));
    EXPECT_EQ(copy.sharedMaterials[0], copy.sharedMaterials[1]);  // one instance in two slots stays one
    // The copied instance keeps the name it had and gains no second "(Instance)".
    EXPECT_EQ(copy.sharedMaterials[0]->GetName(), "red (Instance)");
    EXPECT_EQ(copy.sharedMaterials[2].get(), &red);
    // With the original gone, its instances are freed. The copy's material must live on, which it
    // could not if both renderers held the same one.
    Destroy(&r.sceneObject());
    Frame();
    EXPECT_TRUE(copy.sharedMaterials[0]);
}

TEST_F(Renderers, SkinnedWeightsByIndexAndTheBakedVertices) {
    Mesh& mesh = static_cast<Mesh&>(Assets::Add("meshes/q", MeshPrimitives::Quad()));
    std::vector<Vec3> up(mesh.vertices.size(), Vec3{0, 1, 0});
    mesh.AddBlendShape("Lift", up);
    // A second shape of the same name is allowed. The lookup by name gives the first one, so this
    // one can be reached only by its index.
    mesh.AddBlendShape("Lift", std::vector<Vec3>(mesh.vertices.size(), Vec3{1, 0, 0}));
    EXPECT_EQ(mesh.GetBlendShapeIndex("Lift"), 0);
    EXPECT_EQ(mesh.GetBlendShapeIndex("lift"), -1);

    auto& s = SceneObject::Create("Face").AddComponent<SkinnedMeshRenderer>();
    s.sharedMesh = &mesh;
    // A weight that was never set reads as 0, although the list has no entry for it yet.
    EXPECT_EQ(s.GetBlendShapeWeight(1), 0.0f);
    s.SetBlendShapeWeight(1, 150);  // not clamped here
    EXPECT_EQ(s.GetBlendShapeWeight(1), 150.0f);
    s.SetBlendShapeWeight(0, 50);
    auto baked = s.BakeVertices();
    ASSERT_EQ(baked.size(), mesh.vertices.size());
    // Weights are percentages and the shapes add up: 50 of (0, 1, 0) gives (0, 0.5, 0), and 150 of
    // (1, 0, 0) gives (1.5, 0, 0).
    EXPECT_EQ(baked[0], (mesh.vertices[0] + Vec3{1.5f, 0.5f, 0}));

    // The capture starts after the valid calls, so it counts just the lines of the two bad
    // indices.
    LogCapture log;
    s.SetBlendShapeWeight(2, 10);
    s.SetBlendShapeWeight(-1, 10);
    EXPECT_EQ(log.Lines().size(), 2u);
    // Setting index 1 grew the list to two entries. The rejected indices 2 and -1 must not change
    // its size.
    EXPECT_EQ(s.blendShapeWeights.size(), 2u);
}

// The files refer to each other by path, so loading the scene also has to load the meshes and
// materials it names.
TEST_F(Renderers, SceneFilesWireMeshesAndMaterials) {
    WriteAsset("materials/skin.json",
               R"({"type": "Material", "shader": "Lit", "colors": [{"name": "_BaseColor", "value": [1, 0.8, 0.6, 1]}]})");
    WriteAsset("meshes/tri.json", R"({"type": "Mesh", "vertices": [[0,0,0],[0,1,0],[1,0,0]], "indices": [0,1,2],
        "blendShapes": [{"name": "Smile", "deltaVertices": [[0,0,0],[0,0.1,0],[0,0,0]]}]})");
    WriteAsset("scenes/s.json", R"({"objects": [
        {"id": 1, "name": "Box", "components": [
            {"type": "MeshFilter", "sharedMesh": "meshes/tri.json"},
            {"type": "MeshRenderer", "enabled": false, "sharedMaterials": ["materials/skin.json"]}]},
        {"id": 2, "name": "Face", "components": [
            {"type": "SkinnedMeshRenderer", "sharedMesh": "meshes/tri.json", "blendShapeWeights": [40],
             "sharedMaterials": ["materials/skin.json"]}]},
        {"id": 3, "name": "Sign", "components": [
            {"type": "SpriteRenderer", "sprite": "images/sign.png", "color": [1, 0, 0, 0.5], "flipX": true}]}]})");
    SceneManager::LoadSceneNow("scenes/s.json");

    auto* box = SceneObject::Find("Box");
    ASSERT_NE(box, nullptr);
    auto* mr = box->GetComponent<MeshRenderer>();
    ASSERT_NE(mr, nullptr);
    EXPECT_FALSE(mr->enabled());
    // The renderer finds the filter on its own object; the scene file sets no link between the
    // two.
    ASSERT_NE(mr->meshFilter(), nullptr);
    EXPECT_EQ(mr->meshFilter()->sharedMesh->triangleCount(), 1);
    EXPECT_EQ(mr->sharedMaterial()->GetColor("_BaseColor"), Color(1, 0.8f, 0.6f, 1));

    auto* face = SceneObject::Find("Face")->GetComponent<SkinnedMeshRenderer>();
    EXPECT_EQ(face->sharedMesh->GetBlendShapeName(0), "Smile");
    EXPECT_EQ(face->GetBlendShapeWeight(0), 40.0f);
    // Reading sharedMaterial makes no instance. Both renderers therefore still show the very
    // object that the path was loaded into.
    EXPECT_EQ(face->sharedMaterial(), mr->sharedMaterial());  // one asset

    auto* sign = SceneObject::Find("Sign")->GetComponent<SpriteRenderer>();
    // The sprite is held as its path, and this test writes no image file for it.
    EXPECT_EQ(sign->sprite, "images/sign.png");
    EXPECT_EQ(sign->color, Color(1, 0, 0, 0.5f));
    EXPECT_TRUE(sign->flipX);
}
