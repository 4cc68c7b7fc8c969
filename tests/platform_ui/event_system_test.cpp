// The UI's pointer dispatch: who gets which report, in which order.
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/object/reflect.h"
#include "platform/runtime/log.h"
#include "platform/ui/button.h"
#include "platform/ui/event_handlers.h"
#include "platform/ui/event_system.h"
#include "platform/ui/event_trigger.h"
#include "ui_test_support.h"

using namespace platform;

namespace {
// One list for all probes, so its order is the order of the reports across objects. It is a static
// and outlives a test, which is why EventDispatch::SetUp empties it.
std::vector<std::string>& Reports() {
    static std::vector<std::string> reports;
    return reports;
}
}  // namespace

// Handles every pointer report and writes it down as "<object> <report>".
class Probe : public Behaviour,
              public IPointerEnterHandler,
              public IPointerExitHandler,
              public IPointerDownHandler,
              public IPointerUpHandler,
              public IPointerClickHandler,
              public IBeginDragHandler,
              public IDragHandler,
              public IEndDragHandler {
public:
    TIDYFOLD_CLASS(Probe)
    void* AsInterface(TypeKey key) override { return PointerHandlersOf(this, key); }

    // Makes OnPointerDown throw, but only after it has noted the report.
    bool failOnDown = false;
    // Copies of the events, so a test can check each drag's values after the gesture has ended.
    std::vector<PointerEventData> drags;

    void OnPointerEnter(PointerEventData&) override { Note("enter"); }
    void OnPointerExit(PointerEventData&) override { Note("exit"); }
    void OnPointerDown(PointerEventData&) override {
        // Noted before the throw, so even a failing probe leaves its "down" in the list; the
        // failing-handler test counts on that.
        Note("down");
        if (failOnDown) throw std::runtime_error("probe failed");
    }
    void OnPointerUp(PointerEventData&) override { Note("up"); }
    // The count is part of the text, so a first click reads "click 1" and a second quick one
    // "click 2".
    void OnPointerClick(PointerEventData& e) override { Note("click " + std::to_string(e.clickCount)); }
    void OnBeginDrag(PointerEventData&) override { Note("begin drag"); }
    void OnDrag(PointerEventData& e) override {
        Note("drag");
        drags.push_back(e);
    }
    void OnEndDrag(PointerEventData&) override { Note("end drag"); }

private:
    // Puts the object's name in front, so two probes on one object write the same text and can be
    // told apart only by how often it appears.
    void Note(const std::string& what) { Reports().push_back(sceneObject().GetName() + " " + what); }
};
BOOST_DESCRIBE_STRUCT(Probe, (Behaviour), ())
TIDYFOLD_REFLECT_CLASS(Probe)

// Only drags.
class DragOnly : public Behaviour, public IDragHandler {
public:
    TIDYFOLD_CLASS(DragOnly)
    void* AsInterface(TypeKey key) override { return PointerHandlersOf(this, key); }

    int drags = 0;
    void OnDrag(PointerEventData&) override { ++drags; }
};
BOOST_DESCRIBE_STRUCT(DragOnly, (Behaviour), ())
TIDYFOLD_REFLECT_CLASS(DragOnly)

using Lines = std::vector<std::string>;

// The component as the interface when its class derives from it, else null.
template <typename Interface, typename Self>
void* AsBase(Self& c) {
    // With several bases each interface has its own address inside the object, and static_cast
    // moves the pointer there. The constexpr branch is needed because the cast does not compile
    // for a class that lacks the interface.
    if constexpr (std::is_base_of_v<Interface, Self>) return static_cast<Interface*>(&c);
    else return nullptr;
}

// How the component answers each handler interface: "right", "none" or "wrong" (an address that
// is not its own as that interface, or none where it has one).
template <typename Self, typename... Interfaces>
Lines Answers(Self& c, InterfaceList<Interfaces...>) {
    // Compares addresses first: a null found for an interface the class has is "wrong", and so is
    // a non-null one for an interface it lacks. Only when both agree does null mean "none".
    auto answer = [](void* found, void* own) { return found != own ? "wrong" : found ? "right" : "none"; };
    // The cast starts from a plain Component*, so the static type gives no hint of the interfaces.
    // The braces expand the pack from left to right, so the answers stand in the order of the
    // InterfaceList.
    return {answer(ComponentCast<Interfaces>(static_cast<Component*>(&c)), AsBase<Interfaces>(c))...};
}

TEST(PointerHandlersOf, AnswersEachHandlerInterfaceTheClassDerivesFromAndNoOther) {
    // These components sit on no scene object. That works because the test only asks for
    // interfaces and calls no report, which would need the object's name.
    Probe all;
    DragOnly drag;
    // The parentheses build eight copies of "right", one for each interface in the list.
    EXPECT_EQ(Answers(all, PointerHandlerInterfaces{}), Lines(8, "right"));
    // enter, exit, down, up, click, begin drag, drag, end drag
    EXPECT_EQ(Answers(drag, PointerHandlerInterfaces{}),
              (Lines{"none", "none", "none", "none", "none", "none", "right", "none"}));
}

class EventDispatch : public tidyfold_test::CanvasTest {
protected:
    void SetUp() override {
        CanvasTest::SetUp();
        Reports().clear();
    }
};

TEST_F(EventDispatch, ATapEntersPressesReleasesClicksAndLeaves) {
    auto& box = ImageElement("Box", {0, 0}, {100, 100});
    box.AddComponent<Probe>();
    Tap({50, 50});
    // The exit comes without any movement: letting go ends the hover as well, after the click has
    // been given.
    EXPECT_EQ(Reports(), (Lines{"Box enter", "Box down", "Box up", "Box click 1", "Box exit"}));
}

TEST_F(EventDispatch, ReportsGoToTheFirstHandlerUpTheHierarchyAndEnterExitToAllOfIt) {
    auto& outer = Element("Outer", {0, 0}, {400, 400});
    outer.AddComponent<Probe>();
    auto& inner = Element("Inner", {0, 0}, {200, 200}, &outer);
    inner.AddComponent<Probe>();
    // Has no handler of its own, so the reports for a press on it must look further up.
    ImageElement("Graphic", {0, 0}, {100, 100}, &inner);
    Tap({50, 50});
    // Down, up and click stop at Inner, the nearest handler, and Outer hears none of them. Enter
    // and exit go on to Outer too, innermost first in both cases.
    EXPECT_EQ(Reports(),
              (Lines{"Inner enter", "Outer enter", "Inner down", "Inner up", "Inner click 1", "Inner exit", "Outer exit"}));
}

TEST_F(EventDispatch, TheTopmostTargetTakesThePressAndNonTargetsLetItThrough) {
    auto& back = ImageElement("Back", {0, 0}, {100, 100});
    back.AddComponent<Probe>();
    auto& front = ImageElement("Front", {0, 0}, {100, 100});
    front.AddComponent<Probe>();
    // Both boxes cover the same rectangle; Front was made later and so lies on top.
    Press({50, 50});
    EXPECT_EQ(Reports(), (Lines{"Front enter", "Front down"}));
    EXPECT_TRUE(EventSystem::IsPointerOverUI());
    // Ends the first gesture before the target changes, so the next press starts afresh. The list
    // is then emptied of the release's reports.
    Release({50, 50});
    Reports().clear();
    front.GetComponent<Image>()->raycastTarget = false;
    Press({50, 50});
    EXPECT_EQ(Reports(), (Lines{"Back enter", "Back down"}));
    // (300, 700) lies outside both boxes.
    Release({300, 700});
    EXPECT_FALSE(EventSystem::IsPointerOverUI());
}

TEST_F(EventDispatch, ReleasingElsewhereGivesNoClickAndSlidingOffLeaves) {
    auto& a = ImageElement("A", {0, 0}, {100, 100});
    a.AddComponent<Probe>();
    auto& b = ImageElement("B", {200, 0}, {100, 100});
    b.AddComponent<Probe>();
    // The slide below is 200 pixels, well under 1000. The threshold belongs to EventSystem and not
    // to this test, so it is put back to 10 before the expectation.
    EventSystem::SetDragThreshold(1000);  // no drag in this test
    Press({50, 50});
    Press({250, 50});  // still held, now over B
    Release({250, 50});
    EventSystem::SetDragThreshold(10);
    // The up still goes to A, where the press began, although the pointer is over B by then. B was
    // never pressed, so it gets an enter and an exit but neither an up nor a click.
    EXPECT_EQ(Reports(), (Lines{"A enter", "A down", "A exit", "B enter", "A up", "B exit"}));
}

TEST_F(EventDispatch, DragsBeginPastTheThresholdAndCarryTheMovement) {
    auto& box = ImageElement("Box", {0, 0}, {400, 400});
    auto& probe = box.AddComponent<Probe>();
    Press({100, 100});
    Press({105, 100});  // within 10 pixels: no drag yet
    // Now 20 pixels from the press, past the threshold of 10, so the drag begins and its first
    // report follows at once.
    Press({120, 100});
    Press({120, 100});  // no movement: no drag report
    Press({120, 130});
    Release({120, 130});
    // The click is still given, since the box that drags is also the one that was pressed and the
    // release is over it. The end of the drag is reported after the click.
    EXPECT_EQ(Reports(), (Lines{"Box enter", "Box down", "Box begin drag", "Box drag", "Box drag", "Box up", "Box click 1",
                                "Box end drag", "Box exit"}));
    ASSERT_EQ(probe.drags.size(), 2u);
    // Measured from the last position and not from the press: 120 - 105 = 15. The earlier 5 pixels
    // within the threshold are in no drag report.
    EXPECT_EQ(probe.drags[0].delta, Vec2(15, 0));
    EXPECT_EQ(probe.drags[0].position, Vec2(120, 100));
    EXPECT_EQ(probe.drags[0].pressPosition, Vec2(100, 100));
    EXPECT_TRUE(probe.drags[0].dragging);
    EXPECT_EQ(probe.drags[1].delta, Vec2(0, 30));
}

TEST_F(EventDispatch, ADragHandlerAboveAButtonTakesThePressAway) {
    auto& list = Element("List", {0, 0}, {400, 400});
    auto& dragger = list.AddComponent<DragOnly>();
    auto& item = ImageElement("Item", {0, 0}, {400, 100}, &list);
    int clicks = 0;
    item.AddComponent<Button>().onClick.AddListener([&] { ++clicks; });
    // A tap does not move, so the list above the button leaves its click alone.
    Tap({50, 50});
    EXPECT_EQ(clicks, 1);
    Press({50, 50});
    // 40 pixels down, still over the item. The drag goes to the list, another object than the
    // pressed button, and the button loses its press.
    Press({50, 90});
    Release({50, 90});
    // Still 1: the release was over the button, but the press was no longer its own.
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(dragger.drags, 1);
}

TEST_F(EventDispatch, ButtonsClickOnlyWhileInteractable) {
    auto& b = ImageElement("B", {0, 0}, {100, 100});
    auto& button = b.AddComponent<Button>();
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });
    Tap({50, 50});
    // The second tap hits the same button and must leave the count at 1.
    button.interactable = false;
    Tap({50, 50});
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventDispatch, QuickTapsOnOneObjectCountUp) {
    auto& box = ImageElement("Box", {0, 0}, {100, 100});
    box.AddComponent<Probe>();
    Tap({50, 50});
    Tap({50, 50});
    // Each tap writes five lines: enter, down, up, click, exit. The second tap's click is
    // therefore at index 5 + 3 = 8.
    EXPECT_EQ(Reports()[8], "Box click 2");
}

TEST_F(EventDispatch, EventTriggerEntriesRaiseTheirReportsInListOrder) {
    auto& box = ImageElement("Box", {0, 0}, {100, 100});
    auto& trigger = box.AddComponent<EventTrigger>();
    // The entry for the release comes first in the list, so the result shows that list order
    // counts only among entries of the same report.
    trigger.triggers.resize(3);
    trigger.triggers[0].eventID = EventTriggerType::PointerUp;
    trigger.triggers[1].eventID = EventTriggerType::PointerDown;
    trigger.triggers[2].eventID = EventTriggerType::PointerDown;
    Lines heard;
    trigger.triggers[0].callback.AddListener(
        [&](const PointerEventData& e) { heard.push_back("up " + std::to_string(int(e.position.x))); });
    trigger.triggers[1].callback.AddListener([&](const PointerEventData&) { heard.push_back("down 1"); });
    trigger.triggers[2].callback.AddListener([&](const PointerEventData&) { heard.push_back("down 2"); });
    Press({40, 50});
    Release({60, 50});
    EXPECT_EQ(heard, (Lines{"down 1", "down 2", "up 60"}));
}

TEST_F(EventDispatch, AFailingHandlerIsReportedAndTheOthersOnItsObjectStillRun) {
    auto& box = ImageElement("Box", {0, 0}, {100, 100});
    // The failing probe is added first, so the second one is heard only if the dispatch goes on
    // after the exception.
    box.AddComponent<Probe>().failOnDown = true;
    box.AddComponent<Probe>();
    LogCapture log;
    Press({50, 50});
    // The first "Box down" is from the probe that threw, the second from the one after it.
    EXPECT_EQ(Reports(), (Lines{"Box enter", "Box enter", "Box down", "Box down"}));
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].text.find("probe failed"), std::string::npos);
}
