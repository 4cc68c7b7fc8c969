/*
 * Reads clips straight from their assets and samples the tracks at chosen times, with no state
 * being played. The fixture writes the clips; the scene it loads is not used here. Times are in
 * seconds, and a sampled property comes back as an optional that is empty when the track has no
 * keys for it.
 */
#include "animation_fixture.h"

#include "platform/animation/animation_clip.h"
#include "platform/scene/assets.h"
#include "platform/scene/load_error.h"

using namespace platform;

namespace {

class Clips : public tidyfold_test::AnimationTest {};

TEST_F(Clips, TracksInterpolateBetweenKeysAndHoldOutside) {
    auto* clip = Assets::Load<AnimationClip>("animations/Fold.json");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->GetName(), "Fold");
    EXPECT_EQ(clip->length, 2.0f);
    const AnimationTrack* cuffTrack = clip->FindTrack("Sleeve/Cuff");
    ASSERT_NE(cuffTrack, nullptr);
    // Times before the first key and after the last give the nearest key's value. Position and
    // turn move between keys, but active switches on its key: at 1.5 it is already false.
    const struct {
        float time, y, degrees;
        bool active;
    } cases[] = {
        {-1, 0, 0, true},         {0, 0, 0, true},    {0.5f, 0.5f, 45, true}, {1, 1, 90, true},
        {1.5f, 1.5f, 135, false}, {2, 2, 180, false}, {3, 2, 180, false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.time);
        EXPECT_NEAR(cuffTrack->SamplePosition(c.time)->y, c.y, 1e-5f);
        EXPECT_LT(Quat::Angle(*cuffTrack->SampleRotation(c.time), Quat::Euler(c.degrees, 0, 0)), 0.05f);
        EXPECT_EQ(*cuffTrack->SampleActive(c.time), c.active);
    }
    EXPECT_FALSE(cuffTrack->SampleScale(1).has_value()) << "a curve without keys leaves its property alone";
    EXPECT_EQ(clip->FindTrack("Nowhere"), nullptr);
}

TEST_F(Clips, QuaternionKeysAreSlerped) {
    auto* spin = Assets::Load<AnimationClip>("animations/Spin.json");
    ASSERT_NE(spin, nullptr);
    EXPECT_TRUE(spin->loop);
    // Half of a quarter turn is 45 degrees.
    auto q = spin->FindTrack("")->SampleRotation(0.5f);
    EXPECT_LT(Quat::Angle(*q, Quat::AngleAxis(45, Vec3::Up())), 0.05f);
}

TEST_F(Clips, AClipWithAnUnknownFieldIsALoadError) {
    WriteAsset("animations/Bad.json", R"({"type": "AnimationClip", "length": 1, "tracks": [{"path": "A", "postion": []}]})");
    try {
        Assets::Load("animations/Bad.json");
        ADD_FAILURE() << "loaded";
    } catch (const LoadError& e) {
        EXPECT_EQ(e.field(), "tracks[0].postion");
    }
}

}  // namespace
