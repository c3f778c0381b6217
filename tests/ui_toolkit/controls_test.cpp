/*
 * Shows the gallery prefab and drives its controls with simulated taps, drags, wheel turns and
 * keys, then checks what they show and what their events report. Record writes each raised event
 * to heard_ under a name, so one ordered list proves both what was reported and what stayed
 * silent. A handler has to be attached before the input it is meant to hear. Places come from the
 * screen rectangles of live nodes, because the screen size chosen here scales the interface.
 */
#include "engine/time/time.hpp"
#include "engine/ui/controls/drop_down.hpp"
#include "engine/ui/controls/recycled_list.hpp"
#include "engine/ui/controls/scroll_view.hpp"
#include "engine/ui/controls/slider.hpp"
#include "engine/ui/controls/text_field.hpp"
#include "engine/ui/controls/toggle.hpp"
#include "engine/ui/graphics/label.hpp"
#include "ui/tween/press_feedback.hpp"
#include "ui_toolkit/toolkit_test.hpp"

namespace {

using namespace Engine;
using namespace Testing;
using testing::ElementsAre;

// The kit's gallery, in a paused game and on a screen whose pixels are not its units.
class UiControls : public ToolkitTest {
protected:
    // A 1280 by 720 reference on this screen is drawn at 0.8 of its size, so mixing up pixels and
    // units shows as a failure. With the time scale at zero, inertia, spring-back and opening
    // lists must run on unscaled time.
    UiControls() {
        Screen::SetSize({1024, 768});
        Time::SetScale(0);
        // Without the game's root there is nothing to play the clicks.
        for (auto* feedback : Show("include: Prefab/Kit/Gallery").GetComponentsInChildren<TweenButton>()) {
            feedback->DestroyComponent();
        }
        RunFrames();
    }

    template <class... Args>
    void Record(Event<Args...>& event, std::string name) {
        // The fold appends each argument after a space: a toggle going off gives "Drums false",
        // while an event without arguments gives the bare name. The handler keeps a pointer to the
        // fixture, so the event must not be raised after the fixture is gone.
        event +=
            {kApplication, [this, name](Args... args) { heard_.push_back((name + ... + fmt::format(" {}", args))); }};
    }

    std::vector<std::string> heard_;
};

TEST_F(UiControls, OnlyAnInteractableButtonIsClicked) {
    for (const char* name : {"March", "Locked"}) {
        Record(Get<Ui::Button>(name).Clicked(), name);
        TapOn(Node(name));
    }
    // The first tap on Locked went unheard, so its one entry in the list comes from the tap after
    // this.
    Get<Ui::Button>("Locked").SetInteractable(true);
    TapOn(Node("Locked"));
    EXPECT_THAT(heard_, ElementsAre("March", "Locked"));
}

TEST_F(UiControls, TogglesReportChangesAndAGroupKeepsOneOn) {
    for (const char* name : {"Drums", "Steady", "Forced"}) Record(Get<Ui::Toggle>(name).Changed(), name);
    // Drums is already on, so this reports nothing.
    Get<Ui::Toggle>("Drums").SetOn(true);
    // The first tap on Forced turns Steady off before Forced reports itself on. The second reports
    // nothing, since the group does not let its last toggle go off.
    for (const char* name : {"Drums", "Forced", "Forced"}) TapOn(Node(name));

    EXPECT_THAT(heard_, ElementsAre("Drums false", "Steady false", "Forced true"));
    EXPECT_EQ(Get<Ui::ToggleGroup>("Pace").Selected(), &Get<Ui::Toggle>("Forced"));
    EXPECT_TRUE(Node("Drums").Find("Track/Off")->ActiveSelf());
    EXPECT_FALSE(Node("Drums").Find("Track/On")->ActiveSelf());
}

TEST_F(UiControls, ASliderFollowsTheFingerAndClamps) {
    Ui::Slider& slider = Get<Ui::Slider>("Troops");
    const Rect travel = RectOf("Travel");
    const Vec2 quarter{travel.x + travel.width / 4, travel.Center().y};
    Drag(travel.Center(), quarter);
    EXPECT_EQ(slider.Value(), 25);
    EXPECT_NEAR(RectOf("Handle").Center().x, quarter.x, 0.1f);

    Record(slider.Changed(), "to");
    // From 25, the value 25.2 changes nothing, 500 is clamped to 100, and a further 100 is no
    // change. Lowering the maximum then pulls the value down to 40 and reports it, and a NaN ends
    // as 0.
    for (const float value : {25.2f, 500.0f, 100.0f}) slider.SetValue(value);
    slider.SetMaxValue(40);
    slider.SetValue(std::nanf(""));
    EXPECT_THAT(heard_, ElementsAre("to 100", "to 40", "to 0"));
}

TEST_F(UiControls, ADropDownChoosesFromItsListOrClosesAtATapBesideIt) {
    Ui::DropDown& dropDown = Get<Ui::DropDown>("Formation");
    Record(dropDown.Changed(), "chose");
    Record(Get<Ui::Button>("March").Clicked(), "March");

    TapOn(dropDown.Object());
    RunSeconds(0.2f);
    const auto wedge = Ui::ListVisibleNodes();
    const auto option = std::ranges::find(wedge, "Wedge", &Ui::VisibleNode::text);
    // Stops the test here when the option is missing, since the end iterator must not be
    // dereferenced below.
    ASSERT_NE(option, wedge.end());
    EXPECT_LT(option->rect.Max().y, RectOf("Formation").y);
    Tap(option->rect.Center());
    EXPECT_EQ(Get<Ui::Label>("Caption").Text(), "Wedge");

    TapOn(dropDown.Object());
    EXPECT_TRUE(dropDown.IsOpen());
    // The tap that closes the list must not also reach the button under it, so March stays out of
    // heard_.
    TapOn(Node("March"));
    EXPECT_FALSE(dropDown.IsOpen());
    EXPECT_THAT(heard_, ElementsAre("chose 1"));
}

TEST_F(UiControls, ATextFieldTakesKeysOnlyWhileItHasTheFocus) {
    Ui::TextField& field = Get<Ui::TextField>("Motto");
    Record(field.Submitted(), "submitted");
    TypeText("lost");
    TapOn(field.Object());
    // Backspace removes the x and Left puts the caret between the two characters, so the next one
    // lands in the middle. Both keys must step over whole characters, not bytes.
    TypeText("紅軍x");
    for (const Key key : {Key::Backspace, Key::Left}) HitKey(key);
    TypeText("色");
    HitKey(Key::Enter);
    // Enter has given up the focus, so these letters go nowhere.
    TypeText("lost");
    EXPECT_THAT(heard_, ElementsAre("submitted 紅色軍"));
    EXPECT_EQ(field.Text(), "紅色軍");
    EXPECT_FALSE(Node("Placeholder").ActiveSelf());

    field.SetText("");
    field.SetContent(Ui::TextField::Content::Integer);
    TapOn(field.Object());
    // An integer field drops the letter, the dot and the second minus, which leaves -123.
    TypeText("-1a2.-3");
    TapOn(Node("Scouts"));
    TypeText("4");
    EXPECT_EQ(field.Text(), "-123");
}

TEST_F(UiControls, DraggingACardScrollsWithInertiaAndIsNoClick) {
    Ui::ScrollView& view = Get<Ui::ScrollView>("ScrollView");
    Record(Get<Ui::Button>("Card3").Clicked(), "Card3");
    const Vec2 card = MiddleOf(Node("Card3"));
    // Content moves up with the finger, and its offset must go on growing in the frames after
    // release.
    Drag(card, card + Vec2(0, 36), 6);
    const float released = view.Content()->AnchoredPosition().y;
    RunFrames(5);
    EXPECT_GT(released, 20);
    EXPECT_GT(view.Content()->AnchoredPosition().y, released + 10);
    EXPECT_THAT(heard_, testing::IsEmpty());

    // Pulled past its start, it springs back.
    Drag(card, card - Vec2(0, 300));
    EXPECT_LT(view.Content()->AnchoredPosition().y, 0);
    RunSeconds(2);
    EXPECT_NEAR(view.Content()->AnchoredPosition().y, 0, 0.01f);

    // A wheel turn this large runs to the end, where the normalized position is 0 and the last
    // card rests on the viewport's lower edge.
    TurnWheel(card, -30);
    EXPECT_NEAR(view.NormalizedPosition().y, 0, 0.001f);
    EXPECT_NEAR(RectOf("Card8").y, view.Viewport()->ScreenRect().y, 4);
}

TEST_F(UiControls, TheHeroesTabListsHundredsOfHeroesInAFewRecycledRows) {
    TapOn(Node("Heroes"));
    Ui::RecycledList& list = Get<Ui::RecycledList>("HeroList");
    EXPECT_TRUE(list.Object().ActiveInHierarchy());
    EXPECT_FALSE(Node("ScrollView").ActiveInHierarchy());
    list.SetDataSource({kApplication, [](SceneObject& row, int index) {
                            row.Find("Count")->GetComponent<Ui::Label>()->SetText(fmt::format("{}", index));
                        }});
    list.SetTotalCount(400);
    list.Refill();
    RunFrames();
    const SceneObject& rows = list.Content()->Object();
    const int made = rows.ChildCount();
    EXPECT_THAT(made, testing::AllOf(testing::Ge(5), testing::Le(10)));

    // The shown rows, each with the hero of its place.
    const auto shown = [&] {
        std::vector<int> indices;
        // Asks for every index, as CellAt gives null for an item that has no row at the moment. A
        // row that was reused without being filled again would still carry the number of its old
        // place.
        for (int index = 0; index < list.TotalCount(); ++index) {
            if (SceneObject* row = list.CellAt(index)) {
                indices.push_back(index);
                EXPECT_EQ(row->Find("Count")->GetComponent<Ui::Label>()->Text(), fmt::format("{}", index));
                const Rect cell = Ui::Box::Of(*row).ScreenRect(), view = list.Viewport()->ScreenRect();
                EXPECT_TRUE(cell.Max().y > view.y && cell.y < view.Max().y) << index;
            }
        }
        return indices;
    };
    EXPECT_EQ(shown().front(), 0);

    const Vec2 middle = MiddleOf(list.Object());
    for (int fling = 0; fling < 3; ++fling) Drag(middle, middle + Vec2(0, 240), 3);
    const int released = shown().front();
    RunSeconds(1);
    const std::vector<int> after = shown();
    EXPECT_GT(released, 10);
    EXPECT_GT(after.front(), released + 10);
    // Holds only when the shown indices have no gap: 30 to 36 must be 7 rows.
    EXPECT_EQ(after.back() - after.front() + 1, static_cast<int>(after.size()));
    // A row more while one is cut by each edge.
    EXPECT_LE(rows.ChildCount(), made + 1);

    TapOn(Node("Army"));
    EXPECT_TRUE(Node("ScrollView").ActiveInHierarchy());
    EXPECT_FALSE(list.Object().ActiveInHierarchy());
}

}  // namespace
