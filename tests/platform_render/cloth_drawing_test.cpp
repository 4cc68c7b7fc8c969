// Cloth as the lit shader draws it: every fabric shows a fine, low-contrast relief, prints repeat
// at their scale in their colour, stitches show lighter, and a skinned mesh draws blended.
// TIDYFOLD_TEST_PICTURES=DIR writes the pictures there to look at.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "platform/object/scene_object.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_primitives.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "platform/scene/assets.h"
#include "render_test_support.h"

namespace tidyfold_test {
namespace {

using platform::Color;
using platform::SceneObject;
using platform::Vec3;

constexpr int kSize = 240;

// A one-metre square of cloth (uv = metres) facing the camera, about 160 pixels across: the
// size a garment has on a phone's screen.
class ClothDrawingTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        OpenSession(kSize, kSize);
        if (!session_) return;
        auto& cam = SceneObject::Create("Main Camera");
        cam.tag = "MainCamera";
        auto& camera = cam.AddComponent<platform::Camera>();
        camera.backgroundColor = {0.2f, 0.3f, 0.5f, 1};
        camera.fieldOfView = 60;
        auto& patch = SceneObject::Create("Patch");
        patch.transform().localPosition = {0, 0, 1.3f};
        patch.AddComponent<platform::MeshFilter>().sharedMesh =
            static_cast<platform::Mesh*>(&platform::Assets::Add("meshes/patch", platform::MeshPrimitives::Quad({1, 1})));
        renderer = &patch.AddComponent<platform::MeshRenderer>();
    }

    // Draws the patch in a material given by its JSON fields (besides type, shader and colour).
    platform::gl::Image Draw(const std::string& name, const std::string& fields) {
        const std::string path = "materials/" + name + ".json";
        WriteAsset(path, R"({"type": "Material", "shader": "Lit",
            "colors": [{"name": "_BaseColor", "value": [0.85, 0.51, 0.36, 1]}], "floats": [{"name": "_Smoothness", "value": 0.1}])" +
                             (fields.empty() ? "" : ", " + fields) + "}");
        renderer->SetSharedMaterial(platform::Assets::Load<platform::Material>(path));
        auto image = Render();
        if (const char* dir = std::getenv("TIDYFOLD_TEST_PICTURES")) {
            std::filesystem::create_directories(dir);
            image.WritePng(std::string(dir) + "/cloth_" + name + ".png");
        }
        return image;
    }

    // Luminance over the middle of the patch (a 100 x 100 window), row by row.
    static std::vector<float> Patch(const platform::gl::Image& image) {
        std::vector<float> l;
        for (int y = 70; y < 170; ++y)
            for (int x = 70; x < 170; ++x) {
                const Color c = image.AtScreen(x, y);
                l.push_back(0.3f * c.r + 0.59f * c.g + 0.11f * c.b);
            }
        return l;
    }
    // The largest luminance difference between two pictures over the middle of the patch.
    static float MaxDifference(const platform::gl::Image& a, const platform::gl::Image& b) {
        const auto la = Patch(a), lb = Patch(b);
        float most = 0;
        for (size_t i = 0; i < la.size(); ++i) most = std::max(most, std::fabs(la[i] - lb[i]));
        return most;
    }
    // Standard deviation of the differences between neighbouring pixels: detail, not shading.
    static float Detail(const platform::gl::Image& image) {
        const auto l = Patch(image);
        double sq = 0;
        int n = 0;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x + 1 < 100; ++x) {
                const double d = l[static_cast<size_t>(y * 100 + x + 1)] - l[static_cast<size_t>(y * 100 + x)];
                const double e =
                    y + 1 < 100 ? l[static_cast<size_t>((y + 1) * 100 + x)] - l[static_cast<size_t>(y * 100 + x)] : 0;
                sq += d * d + e * e;
                n += 2;
            }
        return static_cast<float>(std::sqrt(sq / n));
    }

    platform::MeshRenderer* renderer = nullptr;
};

TEST_F(ClothDrawingTest, EveryFabricShowsAFineLowContrastRelief) {
    if (!session_) return;
    const float plain = Detail(Draw("plain", ""));
    EXPECT_LT(plain, 0.004f) << "a plain lit surface is smooth";
    for (const char* fabric : {"Jersey", "Rib", "Denim", "Terry", "Cotton"}) {
        SCOPED_TRACE(fabric);
        const auto image = Draw(fabric, std::string(R"("fabric": ")") + fabric + "\"");
        const float detail = Detail(image);
        EXPECT_GT(detail, 0.008f) << "the relief shows at phone size";
        // Low contrast: the patch's brightness stays within a narrow range of its mean.
        const auto l = Patch(image);
        double mean = 0;
        for (float v : l) mean += v;
        mean /= static_cast<double>(l.size());
        int far = 0;
        for (float v : l) far += std::fabs(v - mean) > 0.2 * mean;
        EXPECT_LT(far, static_cast<int>(l.size() / 50)) << "mean " << mean;
    }
    EXPECT_LT(Detail(Draw("weak", R"("fabric": "Rib", "detailStrength": 0.25)")), Detail(Draw("rib", R"("fabric": "Rib")")));
}

TEST_F(ClothDrawingTest, AWaitingShaderVariantDrawsTheClothPlainFirstThenAsAtOnce) {
    if (!session_) return;
    const auto plain = Draw("plain_first", "");
    const auto atOnce = Draw("rib_at_once", R"("fabric": "Rib")");
    session_.reset();  // a new renderer: no variant compiled yet
    OpenSession(kSize, kSize);
    ASSERT_TRUE(session_);
    session_->renderer().SetShaderVariantsWait(true);
    const auto first = Draw("rib_waiting", R"("fabric": "Rib")");
    EXPECT_LT(Detail(first), 0.004f) << "the first picture does not wait for the weave's shader";
    EXPECT_LT(MaxDifference(first, plain), 0.02f);
    EXPECT_LT(MaxDifference(Render(3), atOnce), 0.02f) << "a few frames later it is drawn as it is at once";
}

TEST_F(ClothDrawingTest, PrintsRepeatAtTheirScaleInTheirColour) {
    if (!session_) return;
    const Color cream{0.96f, 0.91f, 0.85f, 1};
    // Stripes every 0.1 m across v: the print colour comes and goes down a column of the patch.
    const auto stripes = Draw("stripes", R"("print": "Stripes", "printColor": [0.96, 0.91, 0.85, 1], "printScale": 0.1)");
    std::vector<int> starts;  // rows where a stripe begins, down the middle column
    bool inStripe = false;
    int minRow = kSize, maxRow = 0;  // the patch's extent in that column
    for (int y = 0; y < kSize; ++y) {
        const Color c = stripes.AtScreen(kSize / 2, y);
        if (Distance(c, {0.2f, 0.3f, 0.5f, 1}) > 0.05f) minRow = std::min(minRow, y), maxRow = std::max(maxRow, y);
        const bool light = c.r > 0.75f && c.b > 0.6f;
        if (light && !inStripe) starts.push_back(y);
        inStripe = light;
    }
    ASSERT_GE(starts.size(), 8u) << "ten stripes across the metre";
    const float pixelsPerMetre = static_cast<float>(maxRow - minRow + 1);
    const float period = static_cast<float>(starts.back() - starts.front()) / static_cast<float>(starts.size() - 1);
    EXPECT_NEAR(period, 0.1f * pixelsPerMetre, 1.5f);

    // Dots cover a small share of the patch, checks about half (darker where bands cross).
    auto share = [&](const platform::gl::Image& image) {
        int printed = 0, all = 0;
        for (int y = 70; y < 170; ++y)
            for (int x = 70; x < 170; ++x, ++all)
                printed += Distance(image.AtScreen(x, y), stripes.AtScreen(kSize / 2, starts[0] + 2)) < 0.12f;
        return static_cast<float>(printed) / static_cast<float>(all);
    };
    const float dots = share(Draw("dots", R"("print": "Dots", "printColor": [0.96, 0.91, 0.85, 1], "printScale": 0.1)"));
    const float checks =
        share(Draw("checks", R"("print": "Checks", "printColor": [0.96, 0.91, 0.85, 1], "printScale": 0.1)"));
    EXPECT_GT(dots, 0.05f);
    EXPECT_LT(dots, 0.25f);
    EXPECT_GT(checks, dots);
    (void)cream;

    // Turned a quarter, the stripes run down the column instead of across it.
    const auto turned =
        Draw("turned", R"("print": "Stripes", "printColor": [0.96, 0.91, 0.85, 1], "printScale": 0.1, "printAngle": 90)");
    int changes = 0;
    for (int y = minRow + 2; y < maxRow - 2; ++y)
        changes += (turned.AtScreen(kSize / 2 + 3, y).r > 0.75f) != (turned.AtScreen(kSize / 2 + 3, y + 1).r > 0.75f);
    EXPECT_LE(changes, 1);
}

TEST_F(ClothDrawingTest, StitchesShowLighterAlongTheirLine) {
    if (!session_) return;
    // A seam down the middle of the patch (u = 0.5 from v 0.1 to 0.9) on denim.
    const auto plain = Draw("denim", R"("fabric": "Denim")");
    const auto seam = Draw("seam", R"("fabric": "Denim", "stitches": [{"from": [0.5, 0.1], "to": [0.5, 0.9]}])");
    int lighter = 0, rows = 0;
    for (int y = 80; y < 160; ++y, ++rows) {
        float best = 0;
        for (int x = kSize / 2 - 2; x <= kSize / 2 + 2; ++x)
            best = std::max(best, seam.AtScreen(x, y).g - plain.AtScreen(x, y).g);
        lighter += best > 0.08f;
    }
    EXPECT_GT(lighter, rows / 3) << "dashes along the seam";
    EXPECT_LT(lighter, rows) << "dashed, not a solid line";
    EXPECT_LT(Distance(seam.AtScreen(90, 120), plain.AtScreen(90, 120)), 0.01f) << "nothing changes away from it";
}

TEST_F(ClothDrawingTest, ASkinnedMeshDrawsAtItsBlendedShapeWithItsBlendedNormals) {
    if (!session_) return;
    renderer->SetEnabled(false);
    auto& o = SceneObject::Create("Sleeve");
    o.transform().localPosition = {0, 0, 1.3f};
    auto quad = platform::MeshPrimitives::Quad({0.4f, 0.4f});
    // "Aside" moves the square 0.5 m to the right; "Away" turns its normals to face away from the light.
    quad->AddBlendShape("Aside", std::vector<Vec3>(quad->vertices.size(), Vec3{0.5f, 0, 0}));
    std::vector<Vec3> away;
    for (const Vec3& n : quad->normals) away.push_back(Vec3{-0.45f, 1, -0.55f}.Normalized() * -1.0f - n);
    quad->AddBlendShape("Away", std::vector<Vec3>(quad->vertices.size(), Vec3{}), away);
    auto& skinned = o.AddComponent<platform::SkinnedMeshRenderer>();
    skinned.sharedMesh = static_cast<platform::Mesh*>(&platform::Assets::Add("meshes/sleeve", std::move(quad)));
    WriteAsset("materials/sleeve.json", R"({"type": "Material", "shader": "Lit",
        "colors": [{"name": "_BaseColor", "value": [0.9, 0.9, 0.9, 1]}], "fabric": "Jersey"})");
    skinned.SetSharedMaterial(platform::Assets::Load<platform::Material>("materials/sleeve.json"));

    const Color sky{0.2f, 0.3f, 0.5f, 1};
    const int right = kSize / 2 + 60;  // 0.5 m right of the middle at this distance
    auto image = Render();
    EXPECT_GT(Distance(image.AtScreen(kSize / 2, kSize / 2), sky), 0.2f);
    EXPECT_LT(Distance(image.AtScreen(right, kSize / 2), sky), 0.02f);
    const float litBrightness = image.AtScreen(kSize / 2, kSize / 2).g;

    skinned.SetBlendShapeWeight(0, 100);
    image = Render();
    EXPECT_LT(Distance(image.AtScreen(kSize / 2, kSize / 2), sky), 0.02f) << "moved away";
    EXPECT_GT(Distance(image.AtScreen(right, kSize / 2), sky), 0.2f) << "drawn where the shape puts it";

    skinned.SetBlendShapeWeight(0, 0);
    skinned.SetBlendShapeWeight(1, 100);
    image = Render();
    EXPECT_LT(image.AtScreen(kSize / 2, kSize / 2).g, litBrightness - 0.15f) << "lit by the blended normals";
}

// Only the weights change (not the object's pose): the shadow must follow the blended mesh.
TEST_F(ClothDrawingTest, ASkinnedMeshsShadowFollowsItsBlendedShape) {
    if (!session_) return;
    renderer->SetEnabled(false);
    auto& cam = *SceneObject::Find("Main Camera");
    cam.transform().localPosition = {0, 6, 0};
    cam.transform().localRotation = platform::Quat::Euler(90, 0, 0);  // looking down
    WriteAsset("materials/white.json",
               R"({"type": "Material", "shader": "Lit", "colors": [{"name": "_BaseColor", "value": [0.9, 0.9, 0.9, 1]}]})");
    WriteAsset("materials/red.json",
               R"({"type": "Material", "shader": "Lit", "colors": [{"name": "_BaseColor", "value": [0.9, 0.1, 0.1, 1]}]})");
    auto& floor = SceneObject::Create("Floor");
    floor.AddComponent<platform::MeshFilter>().sharedMesh =
        static_cast<platform::Mesh*>(&platform::Assets::Add("meshes/floor", platform::MeshPrimitives::Box({8, 0.1f, 8})));
    floor.AddComponent<platform::MeshRenderer>().SetSharedMaterial(
        platform::Assets::Load<platform::Material>("materials/white.json"));
    auto& block = SceneObject::Create("Block");
    block.transform().localPosition = {0, 1.5f, 0};
    auto box = platform::MeshPrimitives::Box({0.6f, 0.6f, 0.6f});
    box->AddBlendShape("Aside", std::vector<Vec3>(box->vertices.size(), Vec3{1.5f, 0, 0}));
    auto& skinned = block.AddComponent<platform::SkinnedMeshRenderer>();
    skinned.sharedMesh = static_cast<platform::Mesh*>(&platform::Assets::Add("meshes/block", std::move(box)));
    skinned.SetSharedMaterial(platform::Assets::Load<platform::Material>("materials/red.json"));

    // The centres of the red block and of the floor's shadow (grey, darker than the lit floor).
    struct Centres {
        float blockX = 0, blockY = 0, shadowX = 0, shadowY = 0;
        int blockPixels = 0, shadowPixels = 0;
    };
    auto centres = [&](const platform::gl::Image& image) {
        Centres c;
        const Color lit = image.AtScreen(5, 5);  // a corner of the floor, in the light
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                const Color p = image.AtScreen(x, y);
                if (p.r > p.g + 0.3f) c.blockX += x, c.blockY += y, ++c.blockPixels;
                else if (std::fabs(p.r - p.g) < 0.05f && p.g < lit.g - 0.12f)
                    c.shadowX += x, c.shadowY += y, ++c.shadowPixels;
            }
        if (c.blockPixels) c.blockX /= c.blockPixels, c.blockY /= c.blockPixels;
        if (c.shadowPixels) c.shadowX /= c.shadowPixels, c.shadowY /= c.shadowPixels;
        return c;
    };
    skinned.SetBlendShapeWeight(0, 10);  // already blended: the same GPU copy draws both
    const Centres rest = centres(Render(2));
    skinned.SetBlendShapeWeight(0, 100);
    const Centres moved = centres(Render(2));
    if (const char* dir = std::getenv("TIDYFOLD_TEST_PICTURES")) Render().WritePng(std::string(dir) + "/skinned_shadow.png");
    ASSERT_GT(rest.shadowPixels, 50);
    ASSERT_GT(moved.shadowPixels, 50);
    const float blockShift = moved.blockX - rest.blockX, shadowShift = moved.shadowX - rest.shadowX;
    EXPECT_GT(std::fabs(blockShift), 25) << "the block moved by its blend shape";
    // The same 1.35 m on the floor, which lies farther from the camera: 4.5 m to the block's top, 5.95 m to the floor.
    const float depthRatio = 4.5f / 5.95f;
    EXPECT_NEAR(shadowShift, blockShift * depthRatio, 4) << "and its shadow with it";
    EXPECT_NEAR(moved.shadowY - rest.shadowY, (moved.blockY - rest.blockY) * depthRatio, 4);
}

}  // namespace
}  // namespace tidyfold_test
