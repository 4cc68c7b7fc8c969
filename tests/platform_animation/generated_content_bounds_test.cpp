// Assets generated from a description when they load (ShapeMesh, ClothMesh, FoldClip): every field
// that sizes what they make is bounded, a whole load's generated memory is budgeted, and running
// out of memory while loading is a load error; each refusal names the file, the object and,
// where one field is at fault, that field.
#include <gtest/gtest.h>

#include <new>
#include <string>

#include "platform/animation/fold_clip.h"
#include "platform/object/reflect.h"
#include "platform/render/cloth_mesh.h"
#include "platform/render/shape_mesh.h"
#include "platform/scene/assets.h"
#include "platform/scene/generation_budget.h"
#include "platform/scene/load_error.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_file.h"
#include "support/engine_test.h"

using namespace platform;

// An asset whose generation runs out of memory.
class OutOfMemoryAsset final : public Object {
public:
    // Registered as an asset type so that a JSON file whose type is "OutOfMemoryAsset" reaches
    // FinishLoading through the ordinary load path.
    TIDYFOLD_CLASS(OutOfMemoryAsset)
    int size = 0;
    // Throws what a failed allocation throws, so the test needs no real memory pressure. The
    // loader has to turn it into a LoadError.
    std::string FinishLoading() override { throw std::bad_alloc(); }
};
BOOST_DESCRIBE_STRUCT(OutOfMemoryAsset, (Object), (size))
TIDYFOLD_REFLECT_CLASS(OutOfMemoryAsset)

namespace {

// A JSON list of `count` rising, evenly spaced numbers strictly between `from` and `to`: Values(3,
// 0, 1) gives 0.25, 0.5, 0.75. Leaving out both ends keeps grid lines off the cloth's own edges at
// -0.5, 0.5, -0.3 and 0.3.
std::string Values(int count, float from, float to) {
    std::string s = "[";
    for (int i = 0; i < count; ++i) {
        if (i) s += ", ";
        s += std::to_string(from + (to - from) * static_cast<float>(i + 1) / static_cast<float>(count + 1));
    }
    return s + "]";
}

// A JSON list holding `item` verbatim `count` times, so `item` must itself be valid JSON, quotes
// included.
std::string Repeated(int count, const std::string& item) {
    std::string s = "[";
    for (int i = 0; i < count; ++i) s += (i ? ", " : "") + item;
    return s + "]";
}

// Folds "F0", "F1", ... of `steps` steps each, all from the flat cloth.
std::string Folds(int count, const std::string& steps) {
    std::string s = "[";
    // `steps` is pasted in as text, so a case can pass any number. The first name is always F0,
    // the one Clip selects.
    for (int i = 0; i < count; ++i)
        s += std::string(i ? ", " : "") + R"({"name": "F)" + std::to_string(i) +
             R"(", "after": "", "point": [0, 0], "normal": [1, 0], "top": 0.02, "depth": 0.02, "rest": 0.021, "steps": )" +
             steps + "}";
    return s + "]";
}

// `more` goes in just before the closing brace, so it must be empty or start with a comma.
std::string Cloth(const std::string& xGrid, const std::string& zGrid, const std::string& more = "") {
    return R"({"type": "ClothMesh", "columns": [[-0.5, -0.3, 0.3], [0.5, -0.3, 0.3]], "xGrid": )" + xGrid +
           R"(, "zGrid": )" + zGrid + more + "}";
}

// `more` follows the built-in fields and may name one again: the case with 17 cloths repeats
// "cloths" and counts on the later list replacing the single entry.
std::string Clip(const std::string& folds, const std::string& more = "") {
    return R"({"type": "FoldClip", "fold": "F0", "folds": )" + folds + R"(, "cloths": ["Cloth"])" + more + "}";
}

class GeneratedContent : public tidyfold_test::EngineTest {
protected:
    // The load error of the asset at `path` written with `text`, or "" when it loads.
    std::string Refusal(const std::string& path, const std::string& text) {
        WriteAsset(path, text);
        // Only LoadError is caught. Any other exception, a bare std::bad_alloc included, leaves
        // the helper and fails the test.
        try {
            Assets::Load(path);
        } catch (const LoadError& e) {
            field = e.field();
            return e.what();
        }
        return "";
    }
    // The field named by the last refusal. A load that succeeds doesn't reset it, so read it only
    // after a non-empty result.
    std::string field;
};

TEST_F(GeneratedContent, EveryFieldThatSizesWhatAnAssetMakesIsBoundedAndNamed) {
    // The oversized counts still fit a 32-bit int, so it is the range check that refuses them, not
    // number parsing. In the case with two grids of 250, each is within its own limit of 256 and
    // only the combined vertex count is too high. 250 x 250 is 62500, still under 65536, so the
    // count takes in more than one vertex per crossing.
    const struct {
        std::string text, field, why;
    } cases[] = {
        {R"({"type": "ShapeMesh", "shape": "RoundedBox", "segments": 20000})", "segments",
         "must be from 1 to 64, found 20000"},
        {R"({"type": "ShapeMesh", "shape": "Cylinder", "segments": -5})", "segments", "must be from 1 to 64, found -5"},
        {Cloth(Values(300, -0.5f, 0.5f), "[0]"), "xGrid", "holds 300 values, at most 256 allowed"},
        {Cloth("[0]", Values(2400, -0.3f, 0.3f)), "zGrid", "holds 2400 values, at most 256 allowed"},
        {Cloth("[0]", "[0]", R"(, "reliefs": )" + Repeated(65, R"({"min": [0, 0], "max": [0.1, 0.1]})")), "reliefs",
         "holds 65 values, at most 64 allowed"},
        {Cloth("[0]", "[0]", R"(, "folds": )" + Folds(17, "2")), "folds", "holds 17 values, at most 16 allowed"},
        {Cloth("[0]", "[0]", R"(, "folds": )" + Folds(1, "1000000000")), "folds[0].steps",
         "must be from 1 to 24, found 1000000000"},
        {Cloth(Values(250, -0.5f, 0.5f), Values(250, -0.3f, 0.3f)), "xGrid",
         "with zGrid it makes 130000 vertices, at most 65536 allowed"},
        {Clip(Folds(2, "6"), R"(, "grips": {"Grip": [0.2, 0, 0]}, "gripKeys": 1000000000)"), "gripKeys",
         "must be from 1 to 240, found 1000000000"},
        {Clip(Folds(2, "6"), R"(, "gripKeys": 0)"), "gripKeys", "must be from 1 to 240, found 0"},
        {Clip(Folds(2, "1000000000")), "folds[0].steps", "must be from 1 to 24, found 1000000000"},
        {Clip(Folds(2, "0")), "folds[0].steps", "must be from 1 to 24, found 0"},
        {Clip(Folds(17, "1")), "folds", "holds 17 values, at most 16 allowed"},
        {Clip(Folds(1, "6"), R"(, "cloths": )" + Repeated(17, R"("Cloth")")), "cloths",
         "holds 17 values, at most 16 allowed"},
        {Clip(Folds(1, "6"), R"(, "grips": )" + Repeated(17, R"({"name": "G", "centre": [0, 0, 0]})")), "grips",
         "holds 17 values, at most 16 allowed"},
    };
    int n = 0;
    for (const auto& c : cases) {
        // Each case gets its own file, and the object name expected in the message is the file's
        // name without folder or extension.
        const std::string path = "generated/case_" + std::to_string(n++) + ".json";
        SCOPED_TRACE(path + ": " + c.field);
        const std::string why = Refusal(path, c.text);
        EXPECT_EQ(field, c.field) << why;
        EXPECT_NE(why.find(path + ": object 'case_"), std::string::npos) << why;
        EXPECT_NE(why.find(c.why), std::string::npos) << why;
    }
    // Checked after all the cases, so a reservation left behind by any one of them would show
    // here.
    EXPECT_EQ(GenerationBudget::used(), 0u) << "a refused asset holds none of the budget";
}

TEST_F(GeneratedContent, DescriptionsAtTheirBoundsStillLoad) {
    EXPECT_EQ(Refusal("a.json", R"({"type": "ShapeMesh", "shape": "RoundedBox", "radius": 0.1, "segments": 64})"), "");
    // The grid is kept to 20 x 20 because 16 folds of 24 steps already make 384 steps. The three
    // assets in this test share one budget, so their sum has to fit as well as each alone.
    EXPECT_EQ(Refusal("b.json", Cloth(Values(20, -0.5f, 0.5f), Values(20, -0.3f, 0.3f), R"(, "folds": )" + Folds(16, "24"))),
              "");
    EXPECT_EQ(
        Refusal("c.json", Clip(Folds(16, "24"), R"(, "grips": )" + Repeated(16, R"({"name": "G", "centre": [0.2, 0, 0]})") +
                                                    R"(, "gripKeys": 240)")),
        "");
}

// Each cloth here is within every bound but makes 24 MiB of blend-shape offsets: two fit the
// load's budget, a third does not; what it would have taken stays free, and a cleared store
// starts the budget again.
TEST_F(GeneratedContent, AWholeLoadsGeneratedMemoryIsBudgeted) {
    // 16 folds of 24 steps are 384 steps; at 24 MiB for the cloth that is about 64 KiB a step.
    // Changing the grid or the fold count shifts the sums below.
    const std::string heavy = Cloth(Values(100, -0.5f, 0.5f), Values(10, -0.3f, 0.3f), R"(, "folds": )" + Folds(16, "24"));
    EXPECT_EQ(Refusal("cloth/one.json", heavy), "");
    EXPECT_EQ(Refusal("cloth/two.json", heavy), "");
    const size_t used = GenerationBudget::used();
    // Two cloths come to about 48 MiB. The looser bound of 40 proves that both were counted
    // without fixing the exact size. A third would bring the total to about 72, over the 64
    // allowed.
    EXPECT_GT(used, size_t{40} << 20);
    const std::string why = Refusal("cloth/three.json", heavy);
    EXPECT_NE(why.find("cloth/three.json: object 'three': it would generate "), std::string::npos) << why;
    EXPECT_NE(why.find("the load would exceed its budget of 64.0 MiB"), std::string::npos) << why;
    EXPECT_EQ(GenerationBudget::used(), used);
    // A small asset still loads after the refusal, so going over budget rejects that one asset and
    // not the rest of the load.
    EXPECT_EQ(Refusal("box.json", R"({"type": "ShapeMesh", "shape": "Box"})"), "");

    Assets::Clear();
    EXPECT_EQ(GenerationBudget::used(), 0u);
    // The same path that was refused above now loads, so an earlier refusal must not be remembered
    // against it.
    EXPECT_EQ(Refusal("cloth/three.json", heavy), "");
}

// A particle system's maxParticles sizes the particles it keeps: a scene file's is bounded.
TEST_F(GeneratedContent, AScenesParticleSystemKeepsABoundedNumberOfParticles) {
    // The first count is exactly the limit and must load, the second must not. burstCount is huge
    // in both, which shows that it is not what gets refused.
    for (const char* count : {"100000", "1000000000"}) {
        SCOPED_TRACE(count);
        WriteAsset("scenes/s.json", std::string(R"({"objects": [{"id": 1, "name": "Burst", "components": [
            {"type": "ParticleSystem", "burstCount": 1000000000, "maxParticles": )") +
                                        count + "}]}]}");
        // A separate scene for each count, so nothing from one load is present in the next.
        Scene scratch("scenes/s.json");
        try {
            LoadSceneFile("scenes/s.json", scratch);
            // Reached only when the load succeeded, so it fails if the oversized count got
            // through. The matching check in the handler fails if the permitted count was refused.
            EXPECT_STREQ(count, "100000");
        } catch (const LoadError& e) {
            EXPECT_STREQ(count, "1000000000");
            EXPECT_EQ(e.field(), "maxParticles") << e.what();
            EXPECT_NE(std::string(e.what()).find("must be from 0 to 100000, found 1000000000"), std::string::npos);
        }
    }
}

TEST_F(GeneratedContent, RunningOutOfMemoryWhileLoadingIsALoadError) {
    const std::string why = Refusal("greedy.json", R"({"type": "OutOfMemoryAsset", "size": 1})");
    // Compared whole, unlike the other messages: no single field is at fault, so the text must go
    // straight from the object to the reason.
    EXPECT_EQ(why, "greedy.json: object 'greedy': not enough memory to load it");
}

}  // namespace
