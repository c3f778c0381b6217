/*
 * Shows the pooled tool tip through its static entry point and checks its rows, its place beside
 * the pointer, its fading and its fit on screen. The call takes no position, so ShowAt first taps
 * where the pointer should be. The fixture then finds the one widget through SpawnSystem and reads
 * its box in screen coordinates, whose y grows upward. Rows outlive the values they showed, so the
 * tests tell rows in use from spare ones by whether they are active.
 */
#include "ui/tool_tip_widget.hpp"

#include "engine/ui/box.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphics/label.hpp"
#include "resources/spawn_system.hpp"
#include "support/drawing.hpp"
#include "support/game_test.hpp"
#include "support/input.hpp"
#include "support/ui.hpp"

namespace {

using Engine::Rect;
using Engine::Vec2;
using Orv::SpawnSystem;
using Orv::SpawnConfig::UIWidgetEnum;
using Testing::RunFrames;
using Testing::RunSeconds;
using Values = std::vector<ToolTipWidget::ValueInfo>;

class ToolTips : public Testing::GameTest {
protected:
    static ToolTipWidget* Shown() { return SpawnSystem::GetUIWidget<ToolTipWidget>(UIWidgetEnum::ToolTipWidget); }
    // The widget may be absent altogether, so the pointer is tested before its object is asked.
    static bool IsOut() { return Shown() && Shown()->Object().ActiveInHierarchy(); }
    static Engine::SceneObject& Box() { return *Shown()->Object().FindDescendant("widgetRoot"); }
    static Rect BoxRect() {
        // The layout has to be brought up to date first, or the rectangle could be that of the
        // previous contents.
        Engine::Ui::Canvas::UpdateAll();
        return Engine::Ui::Box::Of(Box()).ScreenRect();
    }

    // Where the pointer is when it asks.
    static void ShowAt(Vec2 point, const Values& values = {}) {
        Testing::Tap(point);
        ToolTipWidget::ShowToolTips("Pikemen", "Steady against riders.", values);
        RunFrames();
    }

    static std::vector<std::string> CountsShown() {
        std::vector<std::string> counts;
        for (const auto& row : Shown()->Rows()) {
            // A spare row stays in the list, switched off, and must not be counted.
            if (!row->Object().ActiveSelf()) continue;
            // The first child of a row holds its count. A row whose count is hidden is still in
            // use and is reported as a dash.
            const Engine::SceneObject& count = *row->Object().Child(0);
            counts.push_back(count.ActiveSelf() ? std::string(count.GetComponent<Engine::Ui::Label>()->Text()) : "-");
        }
        return counts;
    }
};

TEST_F(ToolTips, RowsShowTheirCountsAndAreKeptForTheNextUse) {
    // A value of -1 shows the name without a count.
    ShowAt({100, 100}, {{"Attack", 3}, {"Guard", -1}});
    EXPECT_EQ(CountsShown(), (std::vector<std::string>{"x3", "-"}));
    EXPECT_EQ(Shown()->Rows()[1]->Text(), "Guard");

    ShowAt({100, 100}, {{"a", 1}, {"b", 2}, {"c", 3}, {"d", 4}, {"e", 5}});
    ASSERT_EQ(Shown()->Rows().size(), 5u);
    const Engine::SceneObject* fifth = &Shown()->Rows()[4]->Object();
    // New rows go directly behind the existing ones, so the order on screen matches the order of
    // the values.
    EXPECT_EQ(fifth->SiblingIndex(), Shown()->Rows()[0]->Object().SiblingIndex() + 4);

    ShowAt({100, 100}, {{"f", 6}, {"g", 7}});
    // Two of the five rows are in use now. The same fifth object is still there, so spare rows are
    // switched off and not destroyed.
    EXPECT_EQ(CountsShown(), (std::vector<std::string>{"x6", "x7"}));
    ASSERT_EQ(Shown()->Rows().size(), 5u);
    EXPECT_EQ(&Shown()->Rows()[4]->Object(), fifth);

    ShowAt({100, 100});
    EXPECT_TRUE(CountsShown().empty());
}

TEST_F(ToolTips, TheBoxLiesBesideThePointerTowardTheMiddle) {
    const Vec2 screen = Engine::Screen::Size();
    // Rounded down so that the cases on either side of the border are whole pixels: a width of
    // 1281 would give 640.
    const Vec2 half = glm::floor(screen / 2.0f);
    const std::tuple<Vec2, bool, bool> cases[] = {
        {{100, 100}, true, true},
        {{100, screen.y - 100}, true, false},
        {{screen.x - 100, 100}, false, true},
        {{screen.x - 100, screen.y - 100}, false, false},
        {half, true, true},
        {half + Vec2(1, 1), false, false},
    };
    // A pointer exactly on the middle still counts as left and below, so the box goes right and
    // up; one pixel further in both directions flips both. Rightward means that the box's left
    // edge is at the pointer, upward that its lower edge is.
    for (const auto& [pointer, rightward, upward] : cases) {
        ShowAt(pointer, {{"Attack", 3}});
        const Rect box = BoxRect();
        EXPECT_NEAR(rightward ? box.x : box.x + box.width, pointer.x, 1) << pointer.x << ", " << pointer.y;
        EXPECT_NEAR(upward ? box.y : box.y + box.height, pointer.y, 1) << pointer.x << ", " << pointer.y;
    }
}

TEST_F(ToolTips, ItFadesInAndATapFadesItOutOnceBackToThePool) {
    ShowAt({300, 300});
    auto* group = Box().GetComponent<Engine::Ui::Group>();
    RunSeconds(0.4f);
    EXPECT_FLOAT_EQ(group->Alpha(), 1);

    const Vec2 middle = BoxRect().Center();
    Testing::Tap(middle);
    RunSeconds(0.1f);
    EXPECT_TRUE(IsOut());
    EXPECT_LT(group->Alpha(), 1);
    // This second tap lands during the fade and must neither restart nor prolong it: 0.1 + 0.3
    // seconds after the first tap the tip is gone.
    Testing::Tap(middle);
    RunSeconds(0.3f);
    EXPECT_FALSE(IsOut());
    // The group can still be read here because the widget went back to the pool and was not
    // destroyed.
    EXPECT_FLOAT_EQ(group->Alpha(), 0);

    ShowAt({300, 300});
    EXPECT_TRUE(IsOut());
    RunSeconds(0.4f);
    EXPECT_FLOAT_EQ(group->Alpha(), 1);
}

}  // namespace

namespace {

TEST_F(ToolTips, ItReadsWellInBothLanguagesAtEveryWindowShape) {
    struct Words {
        const char* title;
        const char* text;
        Values values;
    };
    const Words languages[] = {
        {"Pikemen", "Steady against riders, slow on the march.", {{"Attack", 12}, {"Guard", 18}, {"Ranged", -1}}},
        {"長槍兵", "擅長對抗騎兵，行軍較慢。", {{"攻擊", 12}, {"防禦", 18}, {"遠程", -1}}},
    };
    for (const Engine::IVec2 size : {Engine::IVec2(1280, 720), {1024, 768}, {1920, 1080}}) {
        // Each round has its own display of the given size, which is dropped before the next one
        // is made.
        Testing::OffscreenDisplay display(size);
        RunFrames();
        for (const Words& words : languages) {
            // At 0.8 of both sides, such as (1024, 576) on 1280 by 720, the pointer is in the
            // upper right quarter, so the box opens to the left and downward.
            Testing::Tap(Vec2(size) * 0.8f);
            ToolTipWidget::ShowToolTips(words.title, words.text, words.values);
            RunSeconds(0.4f);
            // The words are English when they are the first array element, which is told by
            // address. This works because the loop variable is a reference and not a copy.
            display.DrawFrame(fmt::format("{}x{}{}", size.x, size.y, &words == languages ? "en" : "zh"));
            const Rect box = BoxRect();
            for (const char* part : {"title", "content"}) {
                const Rect text = Engine::Ui::Box::Of(*Box().FindDescendant(part)).ScreenRect();
                EXPECT_GE(text.x, box.x);
                EXPECT_LE(text.x + text.width, box.x + box.width);
            }
            EXPECT_LE(box.y + box.height, float(size.y));
        }
    }
}

}  // namespace
