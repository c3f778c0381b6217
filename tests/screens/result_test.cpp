/*
 * Checks the victory widget after a won stage: when the marks for newly earned badges appear, what
 * it offers away from the world scene, and where a badge's rays are placed. The fixture grants one
 * badge, starts counting pause messages and only then creates the widget, so a test body begins
 * with the widget's own timeline already started. Tests read the widget by node path.
 */
#include "core/game_time_manager.hpp"
#include "core/message_system.hpp"
#include "engine/ui/box.hpp"
#include "resources/spawn_system.hpp"
#include "simserver/attributes/game_attribute.hpp"
#include "simserver/database/simulate_db_manager.hpp"
#include "support/game_test.hpp"
#include "widgets/stage/victory_widget.hpp"

namespace Testing {
namespace {

using namespace Engine;
using namespace Orv;

// The first stage won with all three goals, the second goal's badge already owned, away from the world scene.
class Result : public GameTest {
protected:
    static constexpr int kSecondGoalsBadge = 2;

    Result() {
        Data::Database().AttributeManager().GetBadge(kSecondGoalsBadge);
        // Listens before Create, so that a pause sent while the widget is being set up is counted
        // too.
        MessageSystem::AddListener(GameTimeManager::AutoPauseMsg, {kApplication, [this](const IMessage&) { ++pauses; }},
                                   true);
        VictoryWidget::Create(1, {true, true, true}, true, false);
    }

    // A missing widget, a missing node and an inactive parent all read as not shown.
    static bool Shown(std::string_view path) {
        const auto* widget = SpawnSystem::GetUIWidget<VictoryWidget>(SpawnConfig::UIWidgetEnum::VictoryWidget);
        const SceneObject* node = widget ? widget->Object().Find(path) : nullptr;
        return node && node->ActiveInHierarchy();
    }
    // Goals count from zero here and badges from one: the owned badge 2 belongs to Goal1.
    static bool New(int goal) { return Shown(fmt::format("m_WinRoot/Goals/Goal{}/New", goal)); }

    int pauses = 0;
};

TEST_F(Result, NewBadgesLandOneAfterAnotherAndAnOwnedOneAddsNoDelay) {
    RunSeconds(3.1f);
    EXPECT_FALSE(New(0) || New(1) || New(2));
    RunSeconds(0.2f);
    EXPECT_TRUE(New(0));
    EXPECT_FALSE(New(2));
    RunSeconds(0.25f);
    EXPECT_TRUE(New(2));
    RunSeconds(2);
    EXPECT_FALSE(New(1));
    EXPECT_TRUE(Data::Database().AttributeManager().HasBadge(1) && Data::Database().AttributeManager().HasBadge(3));
}

TEST_F(Result, AwayFromTheWorldItOffersNoReplayAndLeavesTheClockRunning) {
    RunSeconds(1);
    EXPECT_TRUE(Shown("m_WinRoot/Buttons/m_WinLeaveBtn"));
    EXPECT_FALSE(Shown("m_WinRoot/Buttons/m_WinAgainBtn"));
    EXPECT_EQ(pauses, 0);
}

TEST_F(Result, ABadgesRaysShineWhereverItsIconStands) {
    auto* widget = SpawnSystem::GetUIWidget<VictoryWidget>(SpawnConfig::UIWidgetEnum::VictoryWidget);
    SceneObject* stand = widget->Object().Find("m_WinRoot/Goals/Goal0/Stand");
    // Moved before Setup, since the rays must take their place from the icon.
    Ui::Box::Find(*stand->Find("Icon"))->SetAnchoredPosition({30, -20});
    widget->Setup(1, {true, false, false}, true);
    ASSERT_EQ(stand->ChildCount(), 2);
    EXPECT_EQ(Ui::Box::Find(*stand->Child(0))->AnchoredPosition(), Vec2(30, -20));
    EXPECT_FALSE(stand->Child(0)->ActiveSelf());
}

}  // namespace
}  // namespace Testing
