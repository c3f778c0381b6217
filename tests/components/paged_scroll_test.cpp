/*
 * Drives a row of pages that scrolls sideways one page at a time, and the list cells that borrow
 * pooled widgets. Pager builds a five-page scroll view in its constructor; its tests press the
 * buttons, place the content by hand or drag it, then compare the content's x with -400 times the
 * page index. A glide closes one share of the way per frame, so the number of frames run before a
 * check is part of what is tested. ScrollCells follows a widget from the pool into a cell and
 * back, where it is inactive again.
 */
#include "ui/paged_scroll.hpp"

#include "engine/scene/template.hpp"
#include "engine/ui/box.hpp"
#include "engine/ui/controls/button.hpp"
#include "engine/ui/controls/recycled_list.hpp"
#include "panel_test.hpp"
#include "resources/spawn_system.hpp"
#include "support/game_test.hpp"
#include "support/input.hpp"
#include "ui/framework/widget_animation_controller.hpp"

namespace {

using Engine::Vec2;
using Testing::RunFrames;
using Testing::RunSeconds;

// Five pages of 400 side by side, the later ones further left.
class Pager : public Testing::PanelTest {
protected:
    Pager() {
        std::string pages;
        // The inner quotes are needed because in YAML an unquoted # after a space starts a
        // comment.
        const char* colours[] = {"'#B03A2E'", "'#2E86C1'", "'#239B56'", "'#B7950B'", "'#7D3C98'"};
        for (int i = 0; i < 5; ++i) {
            pages += fmt::format(
                "          - {{name: Page{0}, Box: {{size: [400, 300]}}, Image: {{color: {1}, blocks: false}}, "
                "children: "
                "[{{Label: {{use: Title, size: 48, text: 'Page {0}', align: center}}}}]}}\n",
                i + 1, colours[i]);
        }
        // Indentation carries the structure here. Each page line starts with ten spaces to fall
        // under Content's children, and the page text ends in a line break, so the Back entry that
        // follows it starts a line of its own at the level of Viewport.
        pager_ = &Show(fmt::format(R"(
name: Pager
Box: {{size: [400, 300]}}
ScrollView: {{horizontal: true, vertical: false}}
PagedScrollController: {{scrollTransformRect: Content, baseRect: Page1, mAxis: Horizontal, mDirection: -1,
                        backButton: Back, nextButton: Next}}
children:
  - name: Viewport
    Mask: {{}}
    children:
      - name: Content
        Box: {{anchor: left, pivot: [0, 0.5], size: [fit, 300]}}
        Row: {{}}
        children:
{}  - {{name: Back, include: Prefab/Kit/Button, Box: {{anchor: bottom-left, pos: [0, -64], size: [120, 48]}},
     children: [{{name: Label, Label: {{text: Back}}}}]}}
  - {{name: Next, include: Prefab/Kit/Button, Box: {{anchor: bottom-right, pos: [0, -64], size: [120, 48]}},
     children: [{{name: Label, Label: {{text: Next}}}}]}})",
                                   pages));
        RunFrames();
    }

    PagedScrollController& Control() const { return *pager_->GetComponent<PagedScrollController>(); }
    float ContentX() const { return Engine::Ui::Box::Of(*pager_->FindDescendant("Content")).AnchoredPosition().x; }
    void SetContentX(float x) const {
        Engine::Ui::Box::Of(*pager_->FindDescendant("Content")).SetAnchoredPosition({x, 0});
    }
    void Press(std::string_view button) const {
        // Calls the button's handlers directly, with no pointer involved. Testing::Press, used for
        // the drag below, takes a point instead.
        pager_->FindDescendant(button)->GetComponent<Engine::Ui::Button>()->Clicked()();
    }

    Engine::SceneObject* pager_;
};

TEST_F(Pager, NextGlidesInTenStepsEachClosingAGrowingShare) {
    // With five pages this is 4, the index of the last page and not the number of pages.
    EXPECT_EQ(Control().ItemCount(), 4);
    Press("Next");
    EXPECT_EQ(Control().TargetIndex(), 1);
    // The part of the way still to go. Step n closes n tenths of what is left: after step 1 it is
    // 0.9 and x is -40, after step 2 it is 0.9 * 0.8 = 0.72 and x is -112.
    float left = 1;
    for (int step = 1; step < 10; ++step) {
        // Drawing also advances the glide by a frame, so step 3 draws instead of calling
        // RunFrames. The cast gives both branches the type void.
        step == 3 ? (void)display_.DrawFrame("Gliding") : RunFrames();
        left *= 1 - 0.1f * float(step);
        EXPECT_NEAR(ContentX(), -400 * (1 - left), 0.01f) << step;
    }
    RunFrames(5);
    // The nine factors from 0.9 down to 0.1 multiply to 9! / 10^9 = 0.00036288, so the content
    // rests about 0.145 short of -400, and the five further frames do not close that gap.
    EXPECT_NEAR(ContentX(), -400 + 400 * 362880e-9f, 0.001f);
    EXPECT_NE(ContentX(), -400);
    EXPECT_EQ(Control().GetCurrentPositionIndex(), 1);
    display_.DrawFrame("Page2");
}

TEST_F(Pager, TheButtonsStopAtEitherEndAndThePageIsCountedWithinThem) {
    Press("Back");
    RunFrames(12);
    EXPECT_EQ(ContentX(), 0);
    // Without a glide the content is in place at once; no frame runs before the check.
    Control().SetPositionFromIndex(4, false);
    EXPECT_EQ(ContentX(), -1600);
    Press("Next");
    RunFrames(12);
    EXPECT_EQ(ContentX(), -1600);
    EXPECT_EQ(Control().TargetIndex(), 4);

    // The page is -x / 400 rounded to the nearest and held within 0 to 4. So -620 gives 1.55 and
    // page 2, -580 gives 1.45 and page 1, while -1810 gives 4.525, which would round to 5 and is
    // held at 4.
    const std::pair<float, int> positions[] = {{-2100, 4}, {-1790, 4}, {-1810, 5 - 1}, {-620, 2}, {-580, 1}, {300, 0}};
    for (const auto& [x, page] : positions) {
        SetContentX(x);
        EXPECT_EQ(Control().GetCurrentPositionIndex(), page) << x;
    }
}

TEST_F(Pager, ADragStopsTheGlideAndItsEndGlidesToTheNearestPage) {
    Press("Next");
    // Three steps leave 0.9 * 0.8 * 0.7 = 0.504 of the way, so the content is near -202 when the
    // pointer goes down. Dragging it by -400 brings it to about -602, just past the midpoint
    // between pages 1 and 2, so the release goes on to page 2.
    RunFrames(3);
    const Vec2 middle = Testing::MiddleOf(*pager_);
    Testing::Press(middle);
    Testing::MoveTo(middle - Vec2(400, 0), 20);
    RunFrames(5);
    Testing::Release();
    RunFrames(30);
    // The margin covers the small remainder that a glide leaves.
    EXPECT_NEAR(ContentX(), -800, 1);
    EXPECT_EQ(Control().TargetIndex(), 2);
}

// Each cell of a list shows a pooled message, as a list of prompts would.
class ScrollCells : public Testing::GameTest {};

TEST_F(ScrollCells, ACellGivesItsWidgetBackWhenTheListTakesItOrItShowsAnother) {
    using Velora::UI::WidgetAnimationController;
    WriteResource("Prefab/Test/Cell.yaml", "{Box: {size: [200, 40]}, ScrollCellItem: {}}");
    auto& list = *Make("{Box: {size: [200, 300]}, include: Prefab/Kit/List}", Testing::MakeCanvas())
                      ->GetComponent<Engine::Ui::RecycledList>();
    list.SetCellTemplate(Engine::Resources::Load<Engine::Template>("Prefab/Test/Cell"));
    // Kept apart from the cells, so a widget can still be examined after its cell has given it up.
    // The data source below adds to it by reference.
    std::vector<Engine::Ref<WidgetAnimationController>> shown;
    list.SetDataSource({Engine::kApplication, [&](Engine::SceneObject& cell, int) {
                            auto widget = Orv::SpawnSystem::SpawnPoolUIWidget<WidgetAnimationController>(
                                Orv::SpawnConfig::UIWidgetEnum::WarningMessageWidget);
                            shown.emplace_back(widget.Get());
                            cell.GetComponent<ScrollCellItem>()->SetContent(widget.Get());
                        }});
    list.SetTotalCount(1);
    list.Refill();
    RunSeconds(1);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0]->Object().ActiveSelf());
    list.ClearCells();
    RunSeconds(1);
    EXPECT_FALSE(shown[0]->Object().ActiveSelf());

    // Given another, or none, the cell gives back the one it showed.
    list.SetTotalCount(1);
    list.Refill();
    RunSeconds(1);
    ASSERT_TRUE(shown.back()->Object().ActiveSelf());
    // Clearing the content directly, with the cell still in the list, must return the widget just
    // as ClearCells did.
    list.CellAt(0)->GetComponent<ScrollCellItem>()->SetContent(nullptr);
    RunSeconds(1);
    EXPECT_FALSE(shown.back()->Object().ActiveSelf());
}

}  // namespace
