// The press-on-collider notification: a press through the main camera reaches the behaviours of
// the nearest collider's object.
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/input/input.h"
#include "platform/object/behaviour.h"
#include "platform/object/reflect.h"
#include "platform/object/scene_object.h"
#include "platform/physics/box_collider.h"
#include "platform/render/camera.h"
#include "platform/runtime/log.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "support/engine_test.h"

using namespace platform;

// Counts the call before it throws, so a failing receiver still shows that it was reached.
class PressCounter : public Behaviour {
public:
    TIDYFOLD_CLASS(PressCounter)

    int presses = 0;
    bool fail = false;
    void OnPointerPress() override {
        ++presses;
        if (fail) throw std::runtime_error("boom");
    }
};
// Names Behaviour as the base and lists no members, so presses and fail stay out of the
// description.
BOOST_DESCRIBE_STRUCT(PressCounter, (Behaviour), ())
TIDYFOLD_REFLECT_CLASS(PressCounter)

class PressNotification : public tidyfold_test::EngineTest {
protected:
    // The camera stays at the origin looking along +z, so the z given to Target is the distance to
    // the box's centre, and the centre of the screen points at it.
    void SetUp() override {
        EngineTest::SetUp();
        Screen::SetSize(400, 800);
        auto& cam = SceneObject::Create("Cam");
        cam.tag = "MainCamera";
        cam.AddComponent<Camera>();
    }
    // A box straight ahead of the camera, with a counter.
    PressCounter& Target(const char* name, float z) {
        auto& o = SceneObject::Create(name);
        o.transform().localPosition = {0, 0, z};
        o.AddComponent<BoxCollider>();
        return o.AddComponent<PressCounter>();
    }
    // The press needs a frame of its own while held, since the frame is what delivers it; the
    // release frame makes the next Tap a new press.
    void Tap(Vec2 at) {
        Input::SetPointer(true, at);
        Frame();
        Input::SetPointer(false, at);
        Frame();
    }
    static constexpr Vec2 kCentre{200, 400};
};

TEST_F(PressNotification, ReachesTheNearestColliderOnlyOnThePressFrame) {
    auto& near = Target("Near", 5);
    // On the same object as near's counter: both are told, not just the first.
    auto& second = near.sceneObject().AddComponent<PressCounter>();
    auto& far = Target("Far", 9);
    Input::SetPointer(true, kCentre);
    Frame(3);  // held for three frames: one press
    Input::SetPointer(false, kCentre);
    Frame();
    EXPECT_EQ(near.presses, 1);
    EXPECT_EQ(second.presses, 1);
    EXPECT_EQ(far.presses, 0);

    Tap({5, 5});  // misses both
    EXPECT_EQ(near.presses, 1);
}

TEST_F(PressNotification, SkipsDisabledBehavioursAndNeedsAMainCamera) {
    auto& t = Target("T", 5);
    t.SetEnabled(false);
    Tap(kCentre);
    EXPECT_EQ(t.presses, 0);
    // Enabled again before the camera loses its tag, so the second 0 comes from the missing main
    // camera and not from the behaviour.
    t.SetEnabled(true);
    Camera::main()->sceneObject().tag = "Untagged";
    Tap(kCentre);
    EXPECT_EQ(t.presses, 0);
}

TEST_F(PressNotification, AFailingReceiverIsReportedAndTheOthersStillRun) {
    auto& failing = Target("T", 5);
    failing.fail = true;
    // Added after the failing one: the exception must not cut the round short, and it leaves a
    // single log line.
    auto& other = failing.sceneObject().AddComponent<PressCounter>();
    LogCapture log;
    Tap(kCentre);
    EXPECT_EQ(other.presses, 1);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].text.find("boom"), std::string::npos);
}

TEST_F(PressNotification, AUiElementInFrontDoesNotHideTheColliderBehind) {
    auto& t = Target("T", 5);
    auto& canvas = SceneObject::Create("Canvas");
    canvas.AddComponent<Canvas>();
    auto& panel = SceneObject::Create("Panel");
    panel.transform().SetParent(&canvas.transform());
    // Stretched over the canvas, so the centre of the screen lies on the panel.
    panel.AddComponent<RectTransform>().Stretch();
    panel.AddComponent<Image>();
    Input::SetPointer(true, kCentre);
    Frame();
    // Without this the press count would prove little, as the panel might not be under the pointer
    // at all.
    EXPECT_TRUE(EventSystem::IsPointerOverUI());
    EXPECT_EQ(t.presses, 1);
}
