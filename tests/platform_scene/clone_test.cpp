/*
 * Checks what Instantiate does with references, poses and wake-up calls when it copies a template
 * or a live object. References inside the copied tree must move to the copy, and those leading out
 * of it must stay. The Recorder component logs its lifecycle calls into the list behind Calls,
 * which the tests clear just before copying so that it holds the copy's calls alone.
 */
#include "recorder.h"
#include "support/engine_test.h"

#include "platform/object/transform.h"
#include "platform/scene/assets.h"
#include "platform/scene/instantiate.h"
#include "platform/scene/scene.h"

using namespace platform;
using tidyfold_test::Calls;
using tidyfold_test::Recorder;

class Clone : public tidyfold_test::EngineTest {};

TEST_F(Clone, InternalReferencesPointToTheCopyAndOutsideOnesStay) {
    auto& outside = SceneObject::Create("Outside").AddComponent<Recorder>();
    // The buddies name component ids and form a cycle, so neither can be resolved until both
    // exist. The targets name object ids and arrive as their transforms, with the child first.
    WriteAsset("templates/pair.json", R"({"objects": [
        {"id": 1, "name": "Root", "position": [1, 2, 3], "components": [{"type": "Recorder", "id": 10, "label": "root", "buddy": 20, "targets": [2, 1]}]},
        {"id": 2, "name": "Kid", "parent": 1, "position": [0, 1, 0], "components": [{"type": "Recorder", "id": 20, "label": "kid", "buddy": 10}]}]})");
    auto& tmpl = *Assets::Load<SceneObject>("templates/pair.json");
    // A scene file cannot name this object, so the outward reference is added to the loaded
    // template by hand.
    tmpl.GetComponent<Recorder>()->targets.push_back(&outside.transform());

    Calls().clear();
    SceneObject& copy = Instantiate(tmpl);
    auto* root = copy.GetComponent<Recorder>();
    auto* kid = copy.transform().GetChild(0)->sceneObject().GetComponent<Recorder>();
    ASSERT_NE(root, tmpl.GetComponent<Recorder>());
    EXPECT_EQ(root->buddy.get(), kid);
    EXPECT_EQ(kid->buddy.get(), root);
    ASSERT_EQ(root->targets.size(), 3u);
    EXPECT_EQ(root->targets[0].get(), &kid->transform());
    EXPECT_EQ(root->targets[1].get(), &copy.transform());
    EXPECT_EQ(root->targets[2].get(), &outside.transform());  // outside the template: unchanged
    EXPECT_EQ(copy.transform().position(), Vec3(1, 2, 3));
    // The child's local (0, 1, 0) is added to the root's (1, 2, 3).
    EXPECT_EQ(kid->transform().position(), Vec3(1, 3, 3));
    // Awake ran after the whole copy existed; the template itself never wakes.
    EXPECT_EQ(Calls(),
              (std::vector<std::string>{"Awake root buddy=kid", "OnEnable root", "Awake kid buddy=root", "OnEnable kid"}));
    // The three are the outside recorder and the copy's root and child.
    EXPECT_EQ(FindObjectsOfType<Recorder>().size(), 3u);  // the template is never found
}

TEST_F(Clone, CopyOfALiveObjectUnderAParentKeepsLocalPoseAndActivity) {
    auto& parent = SceneObject::Create("Parent");
    parent.transform().localPosition = {10, 0, 0};
    auto& src = SceneObject::Create("Src");
    src.transform().localPosition = {1, 0, 0};
    auto& hidden = SceneObject::Create("Hidden");
    hidden.transform().SetParent(&src.transform());
    // Deactivated before the recorder is added, so the source never wakes either.
    hidden.SetActive(false);
    auto& r = hidden.AddComponent<Recorder>();
    r.label = "H";
    Calls().clear();
    // Copies the object that holds the component and puts it under the new parent: 10 - 1 = 9.
    Recorder& copyR = Instantiate(r, &parent.transform());
    // Re-parented with its world pose kept, Hidden sits at -1 locally; the copy keeps that local pose.
    EXPECT_EQ(copyR.transform().position(), Vec3(9, 0, 0));
    EXPECT_TRUE(Calls().empty());  // inactive copy: not awoken
    SceneObject& srcCopy = Instantiate(src, &parent.transform());
    // The local 1 is kept under the parent at 10, which gives 11; a kept world position would give
    // 1.
    EXPECT_EQ(srcCopy.transform().position(), Vec3(11, 0, 0));
    EXPECT_FALSE(srcCopy.transform().GetChild(0)->sceneObject().activeInHierarchy());
}
