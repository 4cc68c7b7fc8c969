// Clips that drive the blend-shape weights of a skinned mesh: sampling, scrubbing both ways,
// cross-fades, and the load errors for names that do not fit.
#include "support/engine_test.h"

#include <string>

#include "platform/animation/animation_clip.h"
#include "platform/animation/animator.h"
#include "platform/object/scene_object.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "platform/scene/assets.h"
#include "platform/scene/load_error.h"
#include "platform/scene/scene_manager.h"

using namespace platform;

namespace {

// A sleeve of one triangle with two bend steps; its clip bends through Bend1 into Bend2.
class BlendShapeClips : public tidyfold_test::EngineTest {
protected:
    // Only assets are written here. The scene waits for LoadShirt, because one test needs other
    // controllers and another reads the clips alone.
    void SetUp() override {
        EngineTest::SetUp();
        WriteAsset("meshes/sleeve.json", R"({"type": "Mesh",
            "vertices": [[0, 0, 0], [0, 1, 0], [1, 0, 0]], "indices": [0, 1, 2],
            "blendShapes": [
                {"name": "Bend1", "deltaVertices": [[0, 0, 0], [0, 0, 0], [0, 1, 0]]},
                {"name": "Bend2", "deltaVertices": [[0, 0, 0], [0, 0, 0], [0, 0, 2]]}]})");
        // 1 s: Bend1 rises to 100 at 0.25 s and falls back by 0.5 s, Bend2 rises from 0.25 s to 0.5 s.
        WriteAsset("animations/Bend.json", R"({"type": "AnimationClip", "length": 1, "tracks": [
            {"path": "Sleeve", "blendShapes": {
                "Bend1": [[0, 0], [0.25, 100], [0.5, 0]],
                "Bend2": [[0.25, 0], [0.5, 100]]}}]})");
        WriteAsset("animations/Flat.json", R"({"type": "AnimationClip", "length": 1, "tracks": [
            {"path": "Sleeve", "blendShapes": [{"name": "Bend2", "keys": [[0, 0]]}]}]})");
        WriteAsset("animations/Shirt.json", R"({"type": "AnimatorController", "defaultState": "Rest", "states": [
            {"name": "Rest"},
            {"name": "Bend", "clip": "animations/Bend.json", "speed": 0},
            {"name": "Flat", "clip": "animations/Flat.json", "speed": 0}]})");
    }

    // Writes the scene around the given controller, loads it and looks up the two components. A
    // clip whose names do not fit makes the load throw, and then both pointers keep their old
    // values.
    void LoadShirt(const std::string& controller = "animations/Shirt.json") {
        WriteAsset("scenes/main.json", R"({"objects": [
            {"id": 1, "name": "Shirt", "components": [{"type": "Animator", "controller": ")" +
                                           controller + R"("}]},
            {"id": 2, "name": "Sleeve", "parent": 1,
             "components": [{"type": "SkinnedMeshRenderer", "sharedMesh": "meshes/sleeve.json"}]}]})");
        SceneManager::LoadSceneNow("scenes/main.json");
        animator = SceneObject::Find("Shirt")->GetComponent<Animator>();
        sleeve = SceneObject::Find("Sleeve")->GetComponent<SkinnedMeshRenderer>();
    }

    // The expected weights of the clip at normalized time t (its length is 1 s).
    static std::pair<float, float> Expected(float t) {
        // Straight lines between the keys: 100 in a quarter second is a slope of 400. At t = 0.4
        // Bend1 is 100 - 400 * 0.15 = 40 and Bend2 is 400 * 0.15 = 60. Times below 0 would run on
        // down the first slope, so a caller must clamp them.
        const float bend1 = t <= 0.25f ? 400 * t : t <= 0.5f ? 100 - 400 * (t - 0.25f) : 0;
        const float bend2 = t <= 0.25f ? 0 : t <= 0.5f ? 400 * (t - 0.25f) : 100;
        return {bend1, bend2};
    }

    Animator* animator = nullptr;
    SkinnedMeshRenderer* sleeve = nullptr;
};

TEST_F(BlendShapeClips, CurvesReadKeyedByNameAndSampleLinearly) {
    auto* clip = Assets::Load<AnimationClip>("animations/Bend.json");
    ASSERT_NE(clip, nullptr);
    const AnimationTrack& track = clip->tracks.at(0);
    ASSERT_EQ(track.blendShapes.size(), 2u);
    ASSERT_NE(track.FindBlendShape("Bend1"), nullptr);
    // Sampling takes an index but the lookup gives a pointer into the vector, so the distance from
    // the first element is the index. That way the test does not depend on the order in which the
    // curves were read.
    const size_t bend1 = static_cast<size_t>(track.FindBlendShape("Bend1") - track.blendShapes.data());
    const size_t bend2 = static_cast<size_t>(track.FindBlendShape("Bend2") - track.blendShapes.data());
    // -1 and 2 lie outside the clip and 0.75 after the last key; the curves hold their end values
    // there. Times are in seconds, which equal normalized time because the clip lasts 1 s.
    for (float t : {-1.0f, 0.0f, 0.1f, 0.25f, 0.4f, 0.5f, 0.75f, 2.0f}) {
        SCOPED_TRACE(t);
        auto [w1, w2] = Expected(std::clamp(t, 0.0f, 1.0f));
        EXPECT_NEAR(track.SampleBlendShape(bend1, t), w1, 1e-3f);
        EXPECT_NEAR(track.SampleBlendShape(bend2, t), w2, 1e-3f);
    }
    EXPECT_EQ(track.FindBlendShape("Bend3"), nullptr);

    auto* flat = Assets::Load<AnimationClip>("animations/Flat.json");
    ASSERT_EQ(flat->tracks.at(0).blendShapes.size(), 1u) << "the general list form reads too";
    EXPECT_EQ(flat->tracks[0].blendShapes[0].name, "Bend2");
}

TEST_F(BlendShapeClips, AScrubShapesTheMeshTheSameWayForwardAndBack) {
    LoadShirt();
    Frame();
    EXPECT_FALSE(sleeve->HasWeightedShapes()) << "the rest state drives nothing";
    // A copy taken before the clip sets a weight. Vertex 2 is the one vertex that either shape
    // moves, so it shows their whole effect.
    const Vec3 rest = sleeve->blended().vertices[2];

    // Forward then back over the same times, as a finger would: each time gives one shape.
    const float times[] = {0, 0.1f, 0.2f, 0.3f, 0.45f, 0.6f, 1, 0.6f, 0.45f, 0.3f, 0.2f, 0.1f, 0};
    for (float t : times) {
        SCOPED_TRACE(t);
        animator->Play("Bend", 0, t);
        Frame();
        auto [w1, w2] = Expected(t);
        EXPECT_NEAR(sleeve->GetBlendShapeWeight(0), w1, 1e-3f);
        EXPECT_NEAR(sleeve->GetBlendShapeWeight(1), w2, 1e-3f);
        const Vec3 v = sleeve->blended().vertices[2];
        // A weight of 100 applies a shape's delta in full: 1 in y for Bend1 and 2 in z for Bend2.
        // At t = 0.3 the weights are 80 and 20, so the vertex moves 0.8 in y and 0.4 in z.
        EXPECT_NEAR(v.y, rest.y + w1 / 100, 1e-4f);
        EXPECT_NEAR(v.z, rest.z + 2 * w2 / 100, 1e-4f);
        EXPECT_NEAR(sleeve->localBounds().max().z, std::max(0.0f, v.z), 1e-4f) << "the bounds follow the bend";
    }
}

TEST_F(BlendShapeClips, ACrossFadeBlendsTheWeights) {
    LoadShirt();
    animator->Play("Bend", 0, 1.0f);  // Bend2 at 100
    Frame();
    ASSERT_NEAR(sleeve->GetBlendShapeWeight(1), 100, 1e-3f);
    animator->CrossFadeInFixedTime("Flat", 0.5f);
    Frame();    // the fade starts
    Frame(15);  // a quarter second in: halfway
    // One frame is 1/30 of the 0.5 s fade, about 3.3 of weight, so the tolerance of 4 forgives a
    // frame more or less.
    EXPECT_NEAR(sleeve->GetBlendShapeWeight(1), 50, 4);
    Frame(30);
    EXPECT_NEAR(sleeve->GetBlendShapeWeight(1), 0, 1e-3f);
}

TEST_F(BlendShapeClips, NamesThatDoNotFitAreLoadErrorsNamingClipTrackAndField) {
    WriteAsset("animations/Typo.json", R"({"type": "AnimationClip", "length": 1, "tracks": [
        {"path": "Sleeve", "blendShapes": {"Bend1": [[0, 0]], "Bend9": [[0, 0], [1, 100]]}}]})");
    WriteAsset("animations/Lost.json", R"({"type": "AnimationClip", "length": 1, "tracks": [
        {"path": "Cuff", "blendShapes": {"Bend1": [[0, 0]]}}]})");
    WriteAsset("animations/Plain.json", R"({"type": "AnimationClip", "length": 1, "tracks": [
        {"path": "", "blendShapes": {"Bend1": [[0, 0]]}}]})");
    // Three ways for a curve to miss its target: a shape the mesh lacks, a path with no object,
    // and an object without the renderer.
    const struct {
        const char* clip;
        const char* reason;
    } cases[] = {
        {"animations/Typo.json",
         "field 'blendShapes.Bend9': mesh 'sleeve' has no blend shape 'Bend9' (it has Bend1, Bend2)"},
        {"animations/Lost.json", "field 'blendShapes': no object at that path"},
        {"animations/Plain.json", "field 'blendShapes': 'Shirt' has no SkinnedMeshRenderer"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.clip);
        // The address difference gives the case number, so c must be a reference. Each case gets a
        // controller path of its own, Ctl0 to Ctl2, and cannot meet one that an earlier case
        // loaded.
        const std::string controller = std::string("animations/") + "Ctl" + std::to_string(&c - cases) + ".json";
        WriteAsset(controller,
                   std::string(R"({"type": "AnimatorController", "states": [{"name": "S", "clip": ")") + c.clip + R"("}]})");
        try {
            LoadShirt(controller);
            ADD_FAILURE() << "loaded";
        } catch (const LoadError& e) {
            // The names stand in a clip but are checked against the scene's objects, so the error
            // carries the scene file and its controller field, and the message adds the clip and
            // track.
            EXPECT_EQ(e.file(), "scenes/main.json");
            EXPECT_EQ(e.field(), "controller");
            const std::string what = e.what();
            EXPECT_NE(what.find(std::string("clip \"") + c.clip + "\", track 0"), std::string::npos) << what;
            EXPECT_NE(what.find(c.reason), std::string::npos) << what;
        }
    }
    // A weight curve that is not a list of keys names the curve.
    WriteAsset("animations/Broken.json", R"({"type": "AnimationClip", "length": 1, "tracks": [
        {"path": "Sleeve", "blendShapes": {"Bend1": [[0, "high"]]}}]})");
    // Malformed keys need no scene to show: loading the clip alone throws. The second item of a
    // pair is reported as value, as in the long key form.
    try {
        Assets::Load("animations/Broken.json");
        ADD_FAILURE() << "loaded";
    } catch (const LoadError& e) {
        EXPECT_EQ(e.field(), "tracks[0].blendShapes.Bend1[0].value");
    }
}

}  // namespace
