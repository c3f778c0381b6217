/*
 * Checks where boxes end up on the screen: the box shorthand, the scaling canvas, rows, grids and
 * columns, and boxes that fit their content. Rectangles are x, y, width and height in pixels,
 * measured from the lower left corner with y upwards, on a window of 1280 by 720 unless a test
 * resizes it. The last test applies a chain of changes to one tree and after each compares the
 * partial layout with a complete one.
 */
#include <gmock/gmock.h>

#include "engine/scene/template.hpp"
#include "engine/ui/graphics/label.hpp"
#include "engine/ui/layout.hpp"
#include "ui_toolkit/toolkit_test.hpp"

namespace {

using namespace Engine;
using namespace Testing;
using testing::IsEmpty;
using UiLayout = ToolkitTest;

TEST_F(UiLayout, ShorthandPlacesBoxes) {
    // Four insets run left, top, right, bottom: 10, 20, 30, 40 leave a width of 1280 - 40 and a
    // height of 720 - 60, starting at 10, 40. Two insets are horizontal and vertical, so a box of
    // 50 at the top left with 16 and 24 has its lower edge at 720 - 24 - 50 = 646. An axis with
    // neither a size nor a single anchor stretches.
    const std::pair<const char*, Rect> cases[] = {
        {"{}", {0, 0, 1280, 720}},
        {"{inset: [10, 20, 30, 40]}", {10, 40, 1240, 660}},
        {"{size: [200, 100], pos: [5, 6]}", {545, 316, 200, 100}},
        {"{anchor: top-left, size: 50, inset: [16, 24]}", {16, 646, 50, 50}},
        {"{anchor: bottom-right, size: 50, inset: 8}", {1222, 8, 50, 50}},
        {"{anchor: top, height: 48, inset: [100, 0]}", {100, 672, 1080, 48}},
        {"{anchor: left, width: 200}", {0, 0, 200, 720}},
        {"{size: 100, pivot: [0.5, 0]}", {590, 360, 100, 100}},
        {"{anchorMin: [0.25, 0], anchorMax: [0.5, 0.5]}", {320, 0, 320, 360}},
    };
    for (const auto& [box, expected] : cases) {
        EXPECT_EQ(Ui::Box::Of(Show(fmt::format("Box: {}", box))).ScreenRect(), expected) << box;
    }
    EXPECT_THROW(Show("Box: {inset: [1, 2, 3]}"), DataError);
    EXPECT_THROW(Show("Box: {width: wide}"), DataError);
}

TEST_F(UiLayout, TheCanvasIsNeverSmallerThanItsReferenceAndAnchorsFollowTheWindow) {
    Show("{name: Corner, Box: {anchor: top-right, size: 100}}");
    // The smaller of the two ratios to 1280 by 720 sets the scale. For 2560 by 1080 that is 1.5,
    // not 2, so the canvas becomes wider and a corner of 100 units takes 150 pixels. For 640 by
    // 480 it is 0.5, which makes the canvas 960 high.
    const std::tuple<IVec2, Vec2, Rect> cases[] = {{{2560, 1080}, {2560 / 1.5f, 720}, {2410, 930, 150, 150}},
                                                   {{640, 480}, {1280, 960}, {590, 430, 50, 50}}};
    for (const auto& [window, units, corner] : cases) {
        Screen::SetSize(window);
        RunFrames();
        EXPECT_LT(glm::distance(Ui::Box::Of(*canvas_).SizeDelta(), units), 0.01f);
        EXPECT_LT(glm::distance(RectOf("Corner").Min(), corner.Min()), 0.01f);
        EXPECT_LT(glm::distance(RectOf("Corner").Max(), corner.Max()), 0.01f);
    }
}

TEST_F(UiLayout, MovingTheObjectMovesTheAnchoredPositionAndCopiesKeepIt) {
    SceneObject& object = Show("Box: {anchor: top-left, size: 100, inset: 10}");
    Ui::Box& box = Ui::Box::Of(object);
    EXPECT_EQ(box.AnchoredPosition(), Vec2(10, -10));

    // The pivot is the top left corner here, so a world y of 700 is 20 below the top of the
    // window. The copy is made before a frame has run and must still take over the new place.
    object.SetPosition({200, 700, 0});
    SceneObject& copy = *Instantiate(object, {.parent = canvas_});
    RunFrames();
    EXPECT_EQ(box.AnchoredPosition(), Vec2(200, -20));
    EXPECT_EQ(Ui::Box::Of(copy).ScreenRect(), box.ScreenRect());
    EXPECT_EQ(box.ScreenToLocal({210, 690}), Vec2(10, -10));

    box.SetAnchors({0, 0}, {1, 1});
    // With anchors on opposite corners the offsets are margins: 1 and 3 come off the width, 2 and
    // 4 off the height.
    box.SetOffsetMin({1, 2});
    box.SetOffsetMax({-3, -4});
    EXPECT_EQ(box.ScreenRect(), (Rect{1, 2, 1276, 714}));
}

TEST_F(UiLayout, ARowSharesItsRoomAndSkipsInactiveAndFreeChildren) {
    Show(R"(
Box: {anchor: bottom-left, size: [400, 60]}
Row: {gap: 10, padding: 5}
children:
  - {name: A, Box: {size: 20}}
  - {name: Hidden, active: false, Box: {size: 20}}
  - {name: Free, Box: {free: true}}
  - {name: B, Box: {grow: 1}}
  - {name: C, Box: {grow: 4, height: 30}})");
    // Of the 400, padding takes 10, A 20 and two gaps 20, so 350 are shared 1 to 4 as 70 and 280.
    // Hidden costs neither room nor a gap. A child with a height is centred in the 50 left inside,
    // B without one fills it, and Free ignores the row and its padding.
    EXPECT_EQ(RectOf("A"), (Rect{5, 20, 20, 20}));
    EXPECT_EQ(RectOf("B"), (Rect{35, 5, 70, 50}));
    EXPECT_EQ(RectOf("C"), (Rect{115, 15, 280, 30}));
    EXPECT_EQ(RectOf("Free"), (Rect{0, 0, 400, 60}));
}

TEST_F(UiLayout, AGridFillsRowsAndFitsItsHeight) {
    Show(R"(
name: Grid
Box: {anchor: top-left, width: 110}
Grid: {cell: [50, 20], gap: [10, 5]}
children: [{name: A}, {name: B}, {name: C}])");
    // Two cells and a gap fill the width of 110 exactly, so C starts a second row and the height
    // becomes 20 + 5 + 20.
    EXPECT_EQ(RectOf("Grid"), (Rect{0, 675, 110, 45}));
    EXPECT_EQ(RectOf("B"), (Rect{60, 700, 50, 20}));
    EXPECT_EQ(RectOf("C"), (Rect{0, 675, 50, 20}));
}

TEST_F(UiLayout, AFittedBoxFollowsWrappedTextInOneRebuild) {
    Ui::Box& panel = Ui::Box::Of(Show(R"(
Box: {anchor: top-left, max: [200, 1000]}
Column: {padding: 10}
children: [{name: Text, Label: {size: 20, wrap: true, text: Hi}}])"));
    Ui::Label& label = Get<Ui::Label>("Text");
    EXPECT_EQ(panel.Size(), Vec2(std::ceil(label.PreferredWidth()) + 20, 45));

    label.SetText("A longer sentence that needs three lines here");
    // Rebuilt directly, without running a frame. The width has to be settled at its limit of 200
    // before the height, because the wrapping depends on it: three lines of 25 and the padding of
    // 20 make 95, growing down from a fixed top.
    panel.RebuildLayout();
    EXPECT_EQ(panel.Size(), Vec2(200, 95));
    EXPECT_EQ(panel.ScreenRect().Max().y, 720);
}

// Each change is laid out with only what it touches, and comes out as a layout of everything from scratch would.
TEST_F(UiLayout, ALayoutOfWhatChangedComesOutAsOneOfEverything) {
    Show(R"(
name: Panel
Box: {anchor: top-left}
Column: {gap: 4, padding: 6}
children:
  - {name: Title, Label: {text: Short}}
  - name: Line
    Row: {gap: 2}
    children: [{name: Icon, Box: {size: 20}}, {name: Count, Label: {text: "12"}}]
  - name: Plain
    Box: {height: 30}
    children:
      - name: Inner
        Box: {anchor: left}
        children: [{name: Deep, Box: {anchor: left, size: [40, 10]}}]
  - {name: Hidden, active: false, Box: {size: 50}}
  - name: Folded
    active: false
    Row: {}
    children: [{name: Note, Label: {text: a}}])");
    Show("{name: Badge, Box: {anchor: bottom-left, size: [56, 22]}, children: [{name: Mark, Label: {text: '7'}}]}");

    // The changes build on one another and are never undone, so their order matters: Hidden is
    // shown before it is hidden, and Count is enlarged before it is destroyed, after which no
    // entry may look it up.
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"a longer title", [&] { Get<Ui::Label>("Title").SetText("A much longer title"); }},
        {"a larger count", [&] { Get<Ui::Label>("Count").SetFontSize(30); }},
        {"a child shown", [&] { Node("Hidden").SetActive(true); }},
        {"a child hidden", [&] { Node("Hidden").SetActive(false); }},
        {"a box deep inside resized", [&] { Ui::Box::Of(Node("Deep")).SetSize({300, 60}); }},
        {"a box deep inside moved", [&] { Node("Deep").SetLocalPosition({30, 5, 0}); }},
        {"a box deep inside moved, then read before the layout",
         [&] {
             // Reading the rectangle between the move and the layout must not make the layout miss
             // the move.
             Node("Deep").SetLocalPosition({70, 5, 0});
             (void)RectOf("Deep");
         }},
        {"children put in another order", [&] { Node("Title").SetAsLastSibling(); }},
        {"a box moved to another parent", [&] { Node("Icon").SetParent(&Node("Panel")); }},
        {"a box destroyed", [&] { Node("Count").Destroy(); }},
        {"text changed while hidden, then shown",
         [&] {
             // The text changes while its row is inactive, so the new size has to be picked up
             // when the row is shown.
             Get<Ui::Label>("Note").SetText("written while folded away");
             Node("Folded").SetActive(true);
         }},
        {"a layout turned off", [&] { Get<Ui::Column>("Panel").SetEnabled(false); }},
        {"a box on its own moved", [&] { Node("Badge").SetLocalPosition({400, 300, 0}); }},
        {"a panel made away from the canvas, then put on it",
         [&] {
             // This panel gets its text before it has a canvas, so being attached must be enough
             // to have it laid out.
             SceneObject& loose = *Make("{Box: {anchor: top-right}, Row: {}, children: [{Label: {text: apart}}]}");
             loose.GetComponentInChildren<Ui::Label>()->SetText("set apart");
             loose.SetParent(canvas_, Keep::Local);
         }},
        {"the window resized", [&] { Screen::SetSize({1024, 768}); }},
    };
    // What a layout places stays where it is put.
    const Rect title = RectOf("Title");
    Node("Title").SetLocalPosition({500, 0, 0});
    RunFrames();
    EXPECT_EQ(RectOf("Title"), title);
    // Even when the box is looked at before the layout comes.
    Node("Title").SetLocalPosition({500, 0, 0});
    // The move is visible until the layout runs, which then has to put the box back although its
    // rectangle was already read.
    EXPECT_NE(RectOf("Title"), title);
    RunFrames();
    EXPECT_EQ(RectOf("Title"), title);

    for (const auto& [change, make] : changes) {
        const auto before = ScreenRects();
        make();
        RunFrames();
        // A change that moved nothing would make the comparison below pass without testing
        // anything.
        EXPECT_TRUE(ScreenRects() != before) << change << " changed nothing";
        EXPECT_THAT(LaidOutDifferentlyFromScratch(), IsEmpty()) << change;
    }
}

}  // namespace
