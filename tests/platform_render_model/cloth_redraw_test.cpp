// A change of a material's cloth fields is a change on the screen.
#include "support/engine_test.h"

#include <functional>

#include "platform/object/scene_object.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_primitives.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/redraw.h"
#include "platform/scene/assets.h"

using namespace platform;

namespace {

class ClothRedraw : public tidyfold_test::EngineTest {};

TEST_F(ClothRedraw, EachClothFieldTakesPartInTheScreensFingerprint) {
    SceneObject::Create("Main Camera").AddComponent<Camera>();
    auto& patch = SceneObject::Create("Patch");
    // The patch carries the material into the scene: its renderer is given the asset's own
    // address, so the later edits need no second assignment.
    patch.AddComponent<MeshFilter>().sharedMesh = static_cast<Mesh*>(&Assets::Add("meshes/patch", MeshPrimitives::Quad()));
    auto& material = static_cast<Material&>(Assets::Add("materials/cloth", std::make_unique<Material>("Lit")));
    patch.AddComponent<MeshRenderer>().SetSharedMaterial(&material);

    // The edits run in this order on one material and pile up, so each must set a value that the
    // material does not hold yet.
    const std::function<void(Material&)> edits[] = {
        [](Material& m) { m.fabric = Fabric::Denim; },
        [](Material& m) { m.detailScale = 30; },
        [](Material& m) { m.detailStrength = 0.5f; },
        [](Material& m) { m.print = Print::Dots; },
        [](Material& m) { m.printColor = Color::Red(); },
        [](Material& m) { m.printScale = 0.2f; },
        [](Material& m) { m.printAngle = 45; },
        [](Material& m) {
            m.stitches.push_back({{0, 0}, {1, 0}});
        },
        [](Material& m) {
            // Relies on the stitch pushed by the entry before, as back() on an empty list is
            // undefined. The count stays at one, so only the moved end, from {1, 0} to {1, 1}, can
            // change the fingerprint.
            m.stitches.back().to = {1, 1};
        },
        [](Material& m) { m.stitchColor = Color::Blue(); },
    };
    for (size_t i = 0; i < std::size(edits); ++i) {
        SCOPED_TRACE(i);
        // Taken anew for each edit, so a field that the fingerprint misses fails under its own
        // index.
        const uint64_t before = Redraw::Fingerprint();
        edits[i](material);
        EXPECT_NE(Redraw::Fingerprint(), before);
    }
}

}  // namespace
