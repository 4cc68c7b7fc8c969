// FoldClip: a fold move's clip made from the cloth's folds when it loads.
#include "platform/animation/fold_clip.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/scene/assets.h"
#include "platform/scene/load_error.h"
#include "support/engine_test.h"

using namespace platform;

namespace {

// A sleeve that folds its cuff in (beyond x = -0.6), then itself (beyond x = -0.3), two steps
// each. "Grip" lies between the two lines, "Far" beyond both, "Body" on the other side.
std::string SleeveClip(const std::string& fold, bool forward, const std::string& cuffAfter = "") {
    // Builds the description of a clip that moves one of the two folds, forward or back. Sleeve
    // always follows Cuff; cuffAfter sets what Cuff follows, which lets a test name a missing fold
    // or close a circle.
    return R"({"type": "FoldClip", "fold": ")" + fold + R"(", "forward": )" + (forward ? "true" : "false") +
           R"(, "folds": [
        {"name": "Cuff", "after": ")" +
           cuffAfter + R"(", "point": [-0.6, 0], "normal": [-2, 0], "top": 0.02, "rest": 0.02, "steps": 2},
        {"name": "Sleeve", "after": "Cuff", "point": [-0.3, 0], "normal": [-1, 0], "top": 0.04, "rest": 0.02, "steps": 2}],
      "cloths": ["Cloth"], "grips": {"Grip": [-0.45, 0.01, 0], "Far": [-0.8, 0.01, 0], "Body": [0.2, 0.01, 0]},
      "gripKeys": 4})";
}

class FoldClips : public tidyfold_test::EngineTest {
protected:
    // The reference is to the loaded asset, so a test that needs two clips at once gives each its
    // own path.
    const AnimationClip& Load(const std::string& text, const std::string& path = "animations/Move.json") {
        WriteAsset(path, text);
        auto* clip = Assets::Load<AnimationClip>(path);
        EXPECT_NE(clip, nullptr);
        return *clip;
    }
};

TEST_F(FoldClips, StepThroughTheBlendShapesOfTheFoldAfterTheLastStepOfTheOneBefore) {
    // Sleeve follows Cuff, so the clip begins with the cuff folded: Cuff_2 is 100 at time 0. Each
    // of Sleeve's two steps takes half the clip. In the first, Cuff_2 falls to 0 while Sleeve_1
    // rises to 100; in the second, Sleeve_1 gives way to Sleeve_2.
    const AnimationClip& clip = Load(SleeveClip("Sleeve", true));
    EXPECT_EQ(clip.length, 1.0f);
    const AnimationTrack* cloth = clip.FindTrack("Cloth");
    ASSERT_NE(cloth, nullptr);
    ASSERT_EQ(cloth->blendShapes.size(), 4u) << "every shape of every fold is keyed";
    const struct {
        const char* shape;
        float time, weight;
    } cases[] = {
        {"Cuff_1", 0.5f, 0},     {"Cuff_2", 0, 100}, {"Cuff_2", 0.25f, 50}, {"Cuff_2", 0.5f, 0},     {"Sleeve_1", 0, 0},
        {"Sleeve_1", 0.5f, 100}, {"Sleeve_1", 1, 0}, {"Sleeve_2", 0.5f, 0}, {"Sleeve_2", 0.75f, 50}, {"Sleeve_2", 1, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.shape) + " at " + std::to_string(c.time));
        const BlendShapeCurve* curve = cloth->FindBlendShape(c.shape);
        ASSERT_NE(curve, nullptr);
        EXPECT_NEAR(cloth->SampleBlendShape(static_cast<size_t>(curve - cloth->blendShapes.data()), c.time), c.weight,
                    1e-3f);
    }
}

TEST_F(FoldClips, TurnGripsBeyondTheLineOverItAfterTheFoldsBefore) {
    // Grip starts 0.15 outside the sleeve's hinge and 0.02 below it. Half way it has turned 90
    // degrees, to 0.02 outside and 0.15 above, which is (-0.32, 0.18). At the end it has turned
    // 180, to (-0.15, 0.05).
    const AnimationClip& clip = Load(SleeveClip("Sleeve", true));
    // The sleeve's hinge: x = -0.3 at half the height between top and rest (0.03).
    const struct {
        const char* grip;
        float time;
        Vec3 position;
    } cases[] = {
        {"Grip", 0, {-0.45f, 0.01f, 0}}, {"Grip", 0.5f, {-0.32f, 0.18f, 0}}, {"Grip", 1, {-0.15f, 0.05f, 0}},
        {"Far", 0, {-0.4f, 0.03f, 0}},   {"Far", 1, {-0.2f, 0.03f, 0}},      {"Body", 0, {0.2f, 0.01f, 0}},
        {"Body", 1, {0.2f, 0.01f, 0}},
    };
    // Far goes over the cuff's line first: about x = -0.6 at height 0.02, (-0.8, 0.01) becomes
    // (-0.4, 0.03), its place at time 0. The sleeve then turns that about (-0.3, 0.03) to (-0.2,
    // 0.03). Body is on the other side and stays.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.grip) + " at " + std::to_string(c.time));
        const AnimationTrack* track = clip.FindTrack(c.grip);
        ASSERT_NE(track, nullptr);
        EXPECT_LT((*track->SamplePosition(c.time) - c.position).Magnitude(), 1e-5f);
    }
    const AnimationTrack* grip = clip.FindTrack("Grip");
    EXPECT_NEAR((*grip->SampleRotation(1) * Vec3::Up()).y, -1, 1e-5f) << "turned over";
    // x = 1 tells the direction: a turn the other way round, under the cloth, would pass through x
    // = -1.
    EXPECT_NEAR((*grip->SampleRotation(0.5f) * Vec3::Up()).x, 1, 1e-5f) << "standing on edge halfway, the short way";
    EXPECT_NEAR((*clip.FindTrack("Body")->SampleRotation(1) * Vec3::Up()).y, 1, 1e-6f);
}

TEST_F(FoldClips, AMoveBackRetracesTheMoveForward) {
    const AnimationClip& forward = Load(SleeveClip("Sleeve", true), "animations/SleeveIn.json");
    const AnimationClip& back = Load(SleeveClip("Sleeve", false), "animations/SleeveOut.json");
    for (float t : {0.0f, 0.2f, 0.5f, 0.9f, 1.0f}) {
        SCOPED_TRACE(t);
        for (const char* grip : {"Grip", "Far", "Body"}) {
            EXPECT_LT(
                (*back.FindTrack(grip)->SamplePosition(t) - *forward.FindTrack(grip)->SamplePosition(1 - t)).Magnitude(),
                1e-5f);
            EXPECT_LT(Quat::Angle(*back.FindTrack(grip)->SampleRotation(t), *forward.FindTrack(grip)->SampleRotation(1 - t)),
                      0.01f);
        }
        const AnimationTrack &a = *back.FindTrack("Cloth"), &b = *forward.FindTrack("Cloth");
        // The same index is used in both clips, so this relies on both listing the shapes in the
        // same order.
        for (size_t c = 0; c < a.blendShapes.size(); ++c)
            EXPECT_NEAR(a.SampleBlendShape(c, t), b.SampleBlendShape(c, 1 - t), 1e-3f) << a.blendShapes[c].name;
    }
}

TEST_F(FoldClips, AFaultyDescriptionIsALoadErrorThatSaysWhy) {
    // The last case makes Cuff follow Sleeve while Sleeve follows Cuff, so neither fold can come
    // first.
    const struct {
        std::string text, why;
    } cases[] = {
        {SleeveClip("Hem", true), "no fold named 'Hem'"},
        {SleeveClip("Sleeve", true, "Collar"), "fold 'Cuff' follows 'Collar', which is not in its folds"},
        {SleeveClip("Sleeve", true, "Sleeve"), "follow each other in a circle"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // Every case writes to the same path, so loaded assets are dropped first; a clip kept from
        // an earlier load could otherwise stand in for the new text.
        Assets::Clear();
        WriteAsset("animations/Bad.json", c.text);
        try {
            Assets::Load("animations/Bad.json");
            ADD_FAILURE() << "loaded";
        } catch (const LoadError& e) {
            EXPECT_NE(std::string(e.what()).find(c.why), std::string::npos) << e.what();
        }
    }
}

}  // namespace
