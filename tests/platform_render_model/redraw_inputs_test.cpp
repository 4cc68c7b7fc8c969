// The screen's fingerprint sees every input of a drawn frame: a change to any of them is a frame
// to draw; nothing changed, no frame. Meshes take part by their change counters, so what learning
// that costs does not grow with their size.
#include "support/engine_test.h"

#include <functional>
#include <string>

#include "platform/object/scene_object.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_primitives.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/redraw.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "platform/scene/assets.h"

using namespace platform;

namespace {

// Fixture for the fingerprint tests: a fresh engine scene with one camera, plus helpers that
// register meshes and check edits one after another.
class RedrawInputs : public tidyfold_test::EngineTest {
protected:
    void SetUp() override {
        // The base setup comes first, so the camera is created in the scene it prepares.
        EngineTest::SetUp();
        SceneObject::Create("Main Camera").AddComponent<Camera>();
    }

    // Each edit, made after a fingerprint, changes it.
    void ExpectEachEditSeen(const std::vector<std::pair<std::string, std::function<void()>>>& edits) {
        // Edits run in list order and are not undone, so each one starts from the state its
        // predecessors left.
        for (const auto& [what, edit] : edits) {
            SCOPED_TRACE(what);
            const uint64_t before = Redraw::Fingerprint();
            // Two readings with nothing between them must agree; if reading alone moved the value,
            // the inequality after the edit would prove nothing.
            EXPECT_EQ(Redraw::Fingerprint(), before) << "nothing changed yet";
            edit();
            EXPECT_NE(Redraw::Fingerprint(), before);
        }
    }

    // Ownership moves to Assets; the returned reference lets a test edit the very mesh its
    // renderer points at.
    Mesh& AddMesh(const std::string& name, std::unique_ptr<Mesh> mesh) {
        return static_cast<Mesh&>(Assets::Add("meshes/" + name, std::move(mesh)));
    }
};

TEST_F(RedrawInputs, ParticlesTakePartByTheirSpinSpriteAndAspect) {
    auto& confetti = SceneObject::Create("Confetti").AddComponent<ParticleSystem>();
    confetti.Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);  // no more are born
    confetti.startSpeed = 0;                                                // they stay where they are born
    confetti.startSpinSpeed = 90;                                           // and only turn
    // Far longer than the 0.25 step simulated below, so no particle dies and the spin edit shows
    // only turning.
    confetti.startLifetime = 100;
    confetti.Emit(5);
    ASSERT_EQ(ParticleSystem::ActiveSystems().size(), 1u);
    ExpectEachEditSeen({
        {"spin", [&] { confetti.Simulate(0.25f); }},
        {"sprite", [&] { confetti.sprite = "shape:square"; }},
        {"aspect", [&] { confetti.startAspect = 2; }},
    });
}

TEST_F(RedrawInputs, AMeshTakesPartByItsArraysAndTheMarkOfAnEditInPlace) {
    Mesh& mesh = AddMesh("box", MeshPrimitives::Box());
    auto& box = SceneObject::Create("Box");
    box.AddComponent<MeshFilter>().sharedMesh = &mesh;
    box.AddComponent<MeshRenderer>().SetSharedMaterial(
        &static_cast<Material&>(Assets::Add("materials/box", std::make_unique<Material>("Lit"))));
    // Replaced or resized arrays must be noticed without a mark. The new vertices keep their
    // count, so comparing sizes would not be enough, while dropping three indices leaves the
    // vector's storage where it was.
    ExpectEachEditSeen({
        {"new vertices", [&] { mesh.vertices = std::vector<Vec3>(mesh.vertices.size(), Vec3::One()); }},
        {"fewer triangles", [&] { mesh.indices.resize(mesh.indices.size() - 3); }},
        {"new uv",
         [&] {
             mesh.uv = std::vector<Vec2>(mesh.vertices.size(), Vec2{0.5f, 0.5f});
         }},
        {"vertices edited in place",
         [&] {
             // Writing through an element changes neither the array's storage nor its size, so
             // only MarkChanged can reveal it.
             mesh.vertices[0].x += 1;
             mesh.MarkChanged();
         }},
        {"normals flattened in place",
         [&] {
             mesh.normals.assign(mesh.vertices.size(), Vec3{0, 1, 0});
             mesh.MarkChanged();
         }},
        {"normals recalculated", [&] { mesh.RecalculateNormals(); }},
    });
}

TEST_F(RedrawInputs, ABlendShapesReplacedOffsetsChangeTheWeightedMeshAndTheFingerprint) {
    auto quad = MeshPrimitives::Quad();
    quad->AddBlendShape("Lift", std::vector<Vec3>(quad->vertices.size(), Vec3{0, 0, 1}));
    Mesh& mesh = AddMesh("quad", std::move(quad));
    auto& skinned = SceneObject::Create("Sheet").AddComponent<SkinnedMeshRenderer>();
    skinned.sharedMesh = &mesh;
    skinned.SetBlendShapeWeight(0, 100);
    // Weight 100 applies the whole offset: z + 1. Reading the bake here also means one exists
    // before the offsets are replaced.
    ASSERT_EQ(skinned.blended().vertices[0].z, mesh.vertices[0].z + 1);
    ExpectEachEditSeen({
        {"offsets replaced",
         [&] {
             mesh.blendShapes[0].deltaVertices = std::vector<Vec3>(mesh.vertices.size(), Vec3{0, 0, 2});
         }},
        {"a shape added", [&] { mesh.AddBlendShape("Other", std::vector<Vec3>(mesh.vertices.size())); }},
    });
    // The weight is still 100, so the result is the base plus 2, not 1 + 2: new offsets replace
    // the old ones, and the added shape, given no weight, contributes nothing.
    EXPECT_EQ(skinned.blended().vertices[0].z, mesh.vertices[0].z + 2) << "the bake follows the replaced offsets";
}

}  // namespace
