// Canvas layout: rect transforms, scale factors, drawing order and what catches the pointer.
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/event_system.h"
#include "platform/ui/text.h"
#include "ui_test_support.h"

using namespace platform;

namespace {

// Compares side by side, so a failure names the wrong one. FLOAT_EQ allows for the last bits lost
// in anchor and scale arithmetic.
void ExpectRect(const Rect& r, Rect expected) {
    EXPECT_FLOAT_EQ(r.x, expected.x);
    EXPECT_FLOAT_EQ(r.y, expected.y);
    EXPECT_FLOAT_EQ(r.width, expected.width);
    EXPECT_FLOAT_EQ(r.height, expected.height);
}

}  // namespace

class Layout : public tidyfold_test::CanvasTest {};

// The canvas is 400 x 800 pixels here. The anchors mark out a part of the parent, sizeDelta is
// added to that part's size, and the pivot lands at anchoredPosition from the pivot's place within
// it.
TEST_F(Layout, RectsFollowAnchorsPivotPositionAndSize) {
    struct Case {
        const char* what;
        Vec2 anchorMin, anchorMax, pivot, position, size;
        Rect expected;  // screen pixels, origin bottom left
    };
    // "centred": the anchor point is (200, 400), the pivot comes to (210, 420), and half the size
    // taken off gives (160, 395). "lower half, inset": the anchors span 400 x 400, and -20 leaves
    // 380. "pivot on a stretched bar": the top edge is at 800 - 5 = 795, and 60 below it is 735.
    const Case cases[] = {
        {"stretched", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0, 400, 800}},
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {100, 50}, {160, 395, 100, 50}},
        {"lower half, inset", {0, 0}, {1, 0.5f}, {0, 0}, {10, 10}, {-20, -20}, {10, 10, 380, 380}},
        {"top right corner", {1, 1}, {1, 1}, {1, 1}, {0, 0}, {100, 100}, {300, 700, 100, 100}},
        {"pivot on a stretched bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, -5}, {0, 60}, {0, 735, 400, 60}},
    };
    for (const auto& c : cases) {
        // Names the row in a failure, since all rows share the same lines below.
        SCOPED_TRACE(c.what);
        auto& o = SceneObject::Create("E");
        o.transform().SetParent(&canvas->transform());
        auto& r = o.AddComponent<RectTransform>();
        r.anchorMin = c.anchorMin;
        r.anchorMax = c.anchorMax;
        r.pivot = c.pivot;
        r.anchoredPosition = c.position;
        r.sizeDelta = c.size;
        ExpectRect(r.screenRect(), c.expected);
        // rect() is measured from the pivot: "centred" gives (-50, -25, 100, 50). With the pivot
        // at the lower left corner it starts at (0, 0).
        ExpectRect(r.rect(),
                   {-c.expected.width * c.pivot.x, -c.expected.height * c.pivot.y, c.expected.width, c.expected.height});
    }
}

TEST_F(Layout, ChildrenLayOutInsideTheirParentAndAnObjectWithoutRectTakesItsParents) {
    auto& panel = Element("Panel", {100, 200}, {200, 300});
    auto& inner = Element("Inner", {10, 20}, {30, 40}, &panel);
    // Offsets add up: 100 + 10 and 200 + 20. The child's size is its own and not bound to the
    // panel's.
    ExpectRect(inner.GetComponent<RectTransform>()->screenRect(), {110, 220, 30, 40});
    auto& plain = SceneObject::Create("Plain");
    plain.transform().SetParent(&panel.transform());
    ExpectRect(ScreenRectOf(plain), {100, 200, 200, 300});
}

// A scaled element grows or shrinks about its pivot, and its children and their text with it
// (a panel easing in); the scale of an element outside it changes nothing.
TEST_F(Layout, AScaledElementScalesAboutItsPivotWithItsChildren) {
    auto& panel = Element("Panel", {100, 200}, {200, 300});  // lower left corner (100, 200)
    auto& inner = Element("Inner", {10, 20}, {30, 40}, &panel);
    // Moving the pivot leaves its position at (100, 200), so the unscaled panel now reaches from
    // (0, 50) to (200, 350).
    panel.GetComponent<RectTransform>()->pivot = {0.5f, 0.5f};  // its centre, (100, 200)
    panel.transform().localScale = {0.5f, 0.5f, 1};
    // The centre stays, the size halves; the child keeps its place within the panel, halved.
    ExpectRect(panel.GetComponent<RectTransform>()->screenRect(), {50, 125, 100, 150});
    // Unscaled, the child would start at (10, 70), which is (-90, -130) from the panel's centre.
    // Half of that from (100, 200) gives (55, 135).
    ExpectRect(inner.GetComponent<RectTransform>()->screenRect(), {55, 135, 15, 20});
    EXPECT_FLOAT_EQ(UiScaleOf(inner), 0.5f);
    inner.transform().localScale = {2, 2, 1};
    // The scales multiply down the hierarchy, the element's own included: 0.5 * 2 = 1.
    EXPECT_FLOAT_EQ(UiScaleOf(inner), 1.0f);
    panel.transform().localScale = {1, 1, 1};
    // The child still has scale 2, which must not reach its parent.
    EXPECT_FLOAT_EQ(UiScaleOf(panel), 1.0f);
}

TEST_F(Layout, TheScalerTurnsCanvasUnitsIntoPixels) {
    auto& scaler = canvas->sceneObject().AddComponent<CanvasScaler>();
    scaler.uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler.referenceResolution = {800, 600};  // width ratio 0.5: the canvas is 800 x 1600 units
    auto& box = Element("Box", {400, 800}, {100, 100});
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.5f);
    ExpectRect(CanvasRectOf(canvas->sceneObject()), {0, 0, 800, 1600});
    // Position and size are both in canvas units and both halved: (400, 800) becomes (200, 400),
    // and 100 becomes 50.
    ExpectRect(box.GetComponent<RectTransform>()->screenRect(), {200, 400, 50, 50});
    // A disabled scaler must not leave its last factor behind; the canvas goes back to one unit
    // per pixel.
    scaler.SetEnabled(false);
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.0f);
}

TEST_F(Layout, ScaleFactorsOfEveryMode) {
    using Mode = CanvasScaler::ScaleMode;
    using Match = CanvasScaler::ScreenMatchMode;
    // One row for each way to choose the factor. Halfway between 2 and 0.5 in log space is sqrt(2
    // * 0.5) = 1, where a plain mean would give 1.25. A weight of 3 counts as 1, so the height
    // ratio decides. Expand takes the smaller ratio, Shrink the larger. A reference without area
    // gives 1 and avoids a division by zero.
    struct Case {
        const char* what;
        Mode mode;
        Match match;
        float weight;
        Vec2 reference;
        // Goes into scaleFactor; only the rows for ConstantPixelSize set it to something other
        // than 1.
        float constant;
        float expected;
    };
    // The screen is 2000 x 500 against a 1000 x 1000 reference: width ratio 2, height ratio 0.5.
    const Case cases[] = {
        {"constant", Mode::ConstantPixelSize, Match::MatchWidthOrHeight, 0, {1000, 1000}, 2, 2},
        {"constant, not below 0.01", Mode::ConstantPixelSize, Match::MatchWidthOrHeight, 0, {1000, 1000}, 0, 0.01f},
        {"match width", Mode::ScaleWithScreenSize, Match::MatchWidthOrHeight, 0, {1000, 1000}, 1, 2},
        {"match height", Mode::ScaleWithScreenSize, Match::MatchWidthOrHeight, 1, {1000, 1000}, 1, 0.5f},
        {"halfway, in log space", Mode::ScaleWithScreenSize, Match::MatchWidthOrHeight, 0.5f, {1000, 1000}, 1, 1},
        {"weight beyond 1", Mode::ScaleWithScreenSize, Match::MatchWidthOrHeight, 3, {1000, 1000}, 1, 0.5f},
        {"expand", Mode::ScaleWithScreenSize, Match::Expand, 0, {1000, 1000}, 1, 0.5f},
        {"shrink", Mode::ScaleWithScreenSize, Match::Shrink, 0, {1000, 1000}, 1, 2},
        {"reference without area", Mode::ScaleWithScreenSize, Match::MatchWidthOrHeight, 0, {0, 1000}, 1, 1},
        {"physical, at 96 dpi in points",
         Mode::ConstantPhysicalSize,
         Match::MatchWidthOrHeight,
         0,
         {1000, 1000},
         1,
         96.0f / 72.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Needs no canvas or scene object, because the screen size is passed in below.
        CanvasScaler s;
        s.uiScaleMode = c.mode;
        s.screenMatchMode = c.match;
        s.matchWidthOrHeight = c.weight;
        s.referenceResolution = c.reference;
        s.scaleFactor = c.constant;
        // A small tolerance, as logarithms and powers do not come out exact.
        EXPECT_NEAR(s.ComputeScaleFactor({2000, 500}), c.expected, 1e-5f);
    }
}

TEST_F(Layout, LaterElementsAndHigherCanvasesLieOnTopOfThePointer) {
    auto& back = ImageElement("Back", {0, 0}, {200, 200});
    auto& front = ImageElement("Front", {50, 50}, {200, 200});
    // (100, 100) lies in both rectangles. The hits come topmost first.
    auto hits = EventSystem::RaycastAll({100, 100});
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(&hits[0]->sceneObject(), &front);
    EXPECT_EQ(&hits[1]->sceneObject(), &back);

    // A second canvas made later but sorted lower lies below.
    auto& under = SceneObject::Create("Under");
    under.AddComponent<Canvas>().sortingOrder = -1;
    auto& floor = SceneObject::Create("Floor");
    floor.transform().SetParent(&under.transform());
    floor.AddComponent<RectTransform>().Stretch();
    floor.AddComponent<Image>();
    hits = EventSystem::RaycastAll({100, 100});
    ASSERT_EQ(hits.size(), 3u);
    // Its order of -1 puts it below the fixture's canvas at 0, although it was made last and fills
    // the screen.
    EXPECT_EQ(&hits[2]->sceneObject(), &floor);

    // Drawing runs from the bottom up, the reverse of the hits: what is drawn last is hit first.
    auto order = Canvas::GraphicsInDrawOrder();
    ASSERT_EQ(order.size(), 3u);
    EXPECT_EQ(&order[0]->sceneObject(), &floor);
    EXPECT_EQ(&order[2]->sceneObject(), &front);
}

// Root canvases draw in sorting order; those of the same order in the order they were found.
TEST_F(Layout, CanvasesOfTheSameSortingOrderKeepTheirOrder) {
    const int orders[] = {2, 0, 2, -1, 0};  // the fixture's own canvas: 0, found first
    std::vector<const SceneObject*> made;
    for (int order : orders) {
        auto& root = SceneObject::Create("Root" + std::to_string(made.size()));
        root.AddComponent<Canvas>().sortingOrder = order;
        auto& image = SceneObject::Create("Image");
        image.transform().SetParent(&root.transform());
        image.AddComponent<RectTransform>().Stretch();
        image.AddComponent<Image>();
        // Index i holds the image under the canvas with orders[i], which the expected indices
        // below refer to.
        made.push_back(&image);
    }
    const std::vector<Graphic*> order = Canvas::GraphicsInDrawOrder();
    ASSERT_EQ(order.size(), 5u);
    // Sorted by order: -1 is index 3; the zeros are 1 and 4, the twos 0 and 2, each pair as it was
    // made. A sort that is not stable could swap a pair.
    const size_t expected[] = {3, 1, 4, 0, 2};
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(&order[i]->sceneObject(), made[expected[i]]) << i;
}

TEST_F(Layout, OnlyEnabledRaycastTargetsOnActiveObjectsCatchThePointer) {
    auto& a = ImageElement("A", {0, 0}, {100, 100});
    auto& label = Element("Label", {0, 0}, {100, 100});
    // Covers A completely, so A can be found below only if the label lets the pointer through.
    label.AddComponent<Text>().raycastTarget = false;
    auto& nested = Element("Nested", {0, 0}, {100, 100});
    auto& nestedCanvas = nested.AddComponent<Canvas>();
    auto& inNested = ImageElement("InNested", {0, 0}, {100, 100}, &nested);

    // The topmost object at a point inside all the elements, or null when nothing catches the
    // pointer.
    auto top = [] {
        auto hits = EventSystem::RaycastAll({50, 50});
        return hits.empty() ? nullptr : &hits[0]->sceneObject();
    };
    EXPECT_EQ(top(), &inNested);
    // Switches off only the nested canvas; the image in it stays enabled but no longer catches
    // anything, and the search falls through to A.
    nestedCanvas.SetEnabled(false);
    EXPECT_EQ(top(), &a);
    a.GetComponent<Image>()->SetEnabled(false);
    EXPECT_EQ(top(), nullptr);
    a.GetComponent<Image>()->SetEnabled(true);
    // The image itself is enabled again here, so it is the inactive object that hides it.
    a.SetActive(false);
    EXPECT_EQ(top(), nullptr);
    a.SetActive(true);
    EXPECT_TRUE(EventSystem::RaycastAll({150, 50}).empty()) << "outside the rectangle";
    // A is active and enabled at this point, so only its canvas can keep it from being hit.
    canvas->SetEnabled(false);
    EXPECT_EQ(top(), nullptr);
}
