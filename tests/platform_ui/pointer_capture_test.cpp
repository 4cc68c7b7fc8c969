// A press on a UI object under a PointerCapture is the UI's for the whole gesture: the game's
// reads of Input and the press-on-collider notification do not see it; other presses they do.
#include <string>
#include <vector>

#include "platform/object/behaviour.h"
#include "platform/object/transform.h"
#include "platform/physics/box_collider.h"
#include "platform/render/camera.h"
#include "platform/ui/button.h"
#include "platform/ui/pointer_capture.h"
#include "ui_test_support.h"

using namespace platform;

namespace {

// What a game behaviour reads of the pointer in each Update, and the presses on its collider.
class PointerReader : public Behaviour {
public:
    std::vector<std::string> seen;
    void Update() override {
        std::string frame;
        if (Input::PointerDown()) frame += "down ";
        if (Input::PointerHeld()) frame += "held ";
        if (Input::PointerUp()) frame += "up ";
        seen.push_back(frame.empty() ? "-" : frame.substr(0, frame.size() - 1));
    }
    void OnPointerPress() override { seen.push_back("collider"); }
};

class PointerCaptureTest : public tidyfold_test::CanvasTest {
protected:
    void SetUp() override {
        CanvasTest::SetUp();
        // A camera looking down at a box under the whole screen.
        auto& camera = SceneObject::Create("Camera");
        camera.tag = "MainCamera";
        camera.transform().localPosition = {0, 10, 0};
        camera.transform().localRotation = Quat::Euler(90, 0, 0);
        camera.AddComponent<Camera>();
        auto& box = SceneObject::Create("Box");
        box.AddComponent<BoxCollider>().size = {100, 1, 100};
        reader = &box.AddComponent<PointerReader>();
        // The game's surface over the whole screen, and a menu with a button over part of it.
        ImageElement("Surface", {0, 0}, {400, 800});
        auto& menu = ImageElement("Menu", {0, 400}, {400, 400});
        menu.AddComponent<PointerCapture>();
        auto& button = ImageElement("Button", {100, 100}, {200, 100}, &menu);  // at 100..300, 500..600
        button.AddComponent<Button>().onClick.AddListener([this] { ++clicks; });
        Frame();
        reader->seen.clear();
    }
    PointerReader* reader = nullptr;
    int clicks = 0;
};

TEST_F(PointerCaptureTest, AGestureOnACapturingObjectIsTheUIsAlone) {
    Press({200, 550});  // on the button, below the menu's capture
    Input::SetPointer(true, {210, 550});
    Frame();
    Release({210, 550});
    EXPECT_EQ(clicks, 1) << "the UI still takes the press";
    EXPECT_EQ(reader->seen, (std::vector<std::string>{"-", "-", "-"}));

    reader->seen.clear();
    Press({200, 700});  // on the menu itself
    Release({200, 700});
    EXPECT_EQ(reader->seen, (std::vector<std::string>{"-", "-"}));
}

TEST_F(PointerCaptureTest, OtherGesturesReachTheGameAsBefore) {
    Press({200, 550});
    Release({200, 550});
    reader->seen.clear();
    Press({200, 200});                    // on the game's surface: the capture ended with its gesture
    Input::SetPointer(true, {200, 700});  // dragged over the menu: still the game's
    Frame();
    Release({200, 700});
    Frame();
    EXPECT_EQ(reader->seen, (std::vector<std::string>{"collider", "down held", "held", "up", "-"}));

    // A tap on the menu between two frames is captured as a whole too.
    reader->seen.clear();
    Input::SetPointer(true, {200, 700});
    Input::SetPointer(false, {200, 700});
    Frame(2);
    EXPECT_EQ(reader->seen, (std::vector<std::string>{"-", "-"}));
    EXPECT_TRUE(Input::RawPointerUp() || !Input::RawPointerHeld());

    // A disabled capture captures nothing.
    SceneObject::Find("Menu")->GetComponent<PointerCapture>()->SetEnabled(false);
    reader->seen.clear();
    Press({200, 700});
    EXPECT_EQ(reader->seen, (std::vector<std::string>{"collider", "down held"}));
}

}  // namespace
