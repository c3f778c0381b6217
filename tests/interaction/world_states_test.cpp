/*
 * Plays touches on a simulated world and checks which state the controller is in, which menu items
 * appear and which orders reach the stored units. The fixture creates the state controller and an
 * army at the origin, then waits until the main screen has loaded and faded in. After a gesture
 * the tests run a few frames, so that its orders can arrive before the rows are read.
 */
#include <gmock/gmock.h>

#include "core/message_system.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/display.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/graphics/label.hpp"
#include "interaction/states/dragging_army_state.hpp"
#include "interaction/states/world_state_controller.hpp"
#include "interaction/states/world_view_state.hpp"
#include "proto/positions.hpp"
#include "resources/spawn_system.hpp"
#include "simserver/database/simulate_db_manager.hpp"
#include "simserver/request_command.hpp"
#include "support/input.hpp"
#include "support/ui.hpp"
#include "support/world_test.hpp"
#include "ui/screens/ui_main.hpp"
#include "widgets/hud/menu_widget.hpp"

namespace Testing {
namespace {

using namespace Engine;
using namespace Orv;
using testing::UnorderedElementsAreArray;

// The world with its interaction states, and the player's army in the middle of the screen.
class WorldStates : public WorldTest {
protected:
    WorldStates() {
        // The controller has to exist before the wait below, because its view state is what opens
        // the main screen.
        states = SceneObject::Create("States")->AddComponent<WorldStateController>();
        army = AddArmy(kPlayer, {});
        // The view state opens the main screen, which loads in the background.
        for (int frame = 0; frame < 600 && !UIMain::instance(); ++frame) RunFrames(1);
        // Its fade blocks the screen meanwhile.
        RunSeconds(1);
    }

    // Just below the object's root, out of the way of its banner.
    static Vec2 ScreenOf(const WorldObjectPtr& object) {
        // Viewport coordinates run from 0 to 1 and become pixels by the screen size. Screen y
        // grows upwards, so taking 12 away moves the point down.
        const Vec2 root = Vec2(Camera::Main()->WorldToViewport(object->RootTransform()->Position()));
        return root * Vec2(Screen::Size()) - Vec2(0, 12);
    }

    // The captions' objects of the menu's shown items.
    static std::vector<std::string> MenuItems() {
        std::vector<std::string> items;
        auto* menu = SpawnSystem::GetUIWidget<MenuWidget>(SpawnConfig::UIWidgetEnum::MenuWidget);
        // The widget can exist while hidden, so its leftover items count only when the menu is
        // showing; both cases read as an empty list.
        if (!menu || !MenuWidget::Showing()) return items;
        for (const SceneObject* item : menu->Object().Find("layoutParent")->Children()) items.push_back(item->Name());
        return items;
    }

    WorldStateController* states;
    WorldObjectPtr army;
};

TEST_F(WorldStates, AGestureOverAButtonLeavesTheWorldBeneathAlone) {
    // A button of size 200 in the middle of the screen, where the army stands, so that the touches
    // below land on it first.
    SceneObject* cover = Make("{Box: {size: 200}, Image: {}, Button: {}}", MakeCanvas());
    const Vec2 middle = ScreenOf(army);
    Tap(middle);
    EXPECT_FALSE(army->enableSelect());
    EXPECT_THAT(MenuItems(), testing::IsEmpty());
    Drag(middle, middle + Vec2(200, 0));
    RunFrames(2);
    EXPECT_TRUE(states->IsIn<WorldViewState>());

    // The same tap at the same point now selects the army, which shows that the cover alone had
    // held it back.
    cover->SetActive(false);
    Tap(middle);
    EXPECT_TRUE(army->enableSelect());
    EXPECT_THAT(MenuItems(), testing::ElementsAre("i_Camp"));
}

TEST_F(WorldStates, EachObjectOffersItsOwnItems) {
    // The fixture's army would only be in the way, since each case brings its own object.
    Remove(army);
    const struct {
        int64_t owner;
        bool castle;
        std::vector<std::string> items;
    } cases[] = {
        {kPlayer, true, {"i_Info", "i_CraftBuilding"}},
        {kEnemy, true, {"i_Info"}},
        {kPlayer, false, {"i_Info", "i_Expand", "i_Remove"}},
        {kEnemy, false, {}},
    };
    for (const auto& [owner, castle, items] : cases) {
        const WorldObjectPtr object = castle ? AddCastle(owner, {10, 10}) : AddBuilding(owner, {10, 10}, kFarmstead);
        RunFrames(2);
        Tap(ScreenOf(object));
        // Selection is demanded of castles only; a building passes whether or not it was selected.
        EXPECT_TRUE(object->enableSelect() || !castle) << owner << castle;
        EXPECT_THAT(MenuItems(), UnorderedElementsAreArray(items)) << owner << castle;
        // The next case puts its object on the same hex, so both the menu and the object have to
        // be gone before it starts.
        MenuWidget::Close(-1);
        Remove(object);
        RunFrames(2);
    }
}

TEST_F(WorldStates, AnotherPlayersArmyIsOnlySelected) {
    Remove(army);
    const WorldObjectPtr enemy = AddArmy(kEnemy, {});
    RunFrames(2);
    Drag(ScreenOf(enemy), ScreenOf(enemy) + Vec2(200, 0));
    RunFrames(2);
    EXPECT_TRUE(states->IsIn<WorldViewState>());
    // The army was created at the origin, so an end position that is still there means that the
    // drag sent no march.
    EXPECT_EQ(Stored(enemy)->end_pos().x(), ToVector3s({}).x());
    RunSeconds(0.5f);
    Tap(ScreenOf(enemy));
    EXPECT_TRUE(enemy->enableSelect());
    EXPECT_THAT(MenuItems(), testing::IsEmpty());
}

TEST_F(WorldStates, ADragThatNeverMovedGivesNoOrder) {
    const WorldObjectPtr enemy = AddArmy(kEnemy, {0, 0, 20});
    RunFrames(2);
    // A real drag first, so that the dragging state has once had an enemy under the finger. The
    // later drag must not reuse that target.
    Drag(ScreenOf(army), ScreenOf(enemy), 20);
    RunFrames(2);
    ASSERT_EQ(Stored(army)->snipe_target_uid(), enemy->UID());

    const Vector3s elsewhere = ToVector3s({-30, 0, 0});
    RequestCommand::SendMarch(army->UID(), elsewhere, false);
    // Starts a drag for this army by message alone, with no pointer pressed or moved. It must end
    // by itself and leave the march sent just before untouched.
    MessageSystem::SendMessage(WorldViewState::dragMarchMsgID, army->ID());
    RunFrames(3);
    EXPECT_TRUE(states->IsIn<WorldViewState>());
    // The march had cleared the target, so the enemy's uid here would mean that the first drag's
    // order was given again.
    EXPECT_EQ(Stored(army)->snipe_target_uid(), 0);
    EXPECT_EQ(Stored(army)->end_pos().x(), elsewhere.x());
}

// One order at the release, by what lies under the finger: a friend is joined, an army or castle of another side is
// attacked (after leaving the team), and anything else is bare ground, where a camp takes no order.
TEST_F(WorldStates, TheReleaseGivesTheOrderOfWhatLiesUnderTheFinger) {
    Remove(army);
    const WorldObjectPtr leader = AddArmy(kPlayer, {-20, 0, 0}, kSwordsmen, 400, kRanger);
    const WorldObjectPtr enemy = AddArmy(kEnemy, {0, 0, 20});
    const WorldObjectPtr band = AddMonster(kEnemy, {20, 0, 0}, Unit::eBarbarian);
    const WorldObjectPtr castle = AddCastle(kEnemy, {4, 4});
    RunFrames(2);

    enum class Order { March, Join, Attack, Nothing };
    const struct {
        const char* name;
        // Null stands for bare ground, and the release point is then taken relative to the dragged
        // army.
        WorldObjectPtr under;
        // Whether the army joins the leader's team before it is dragged.
        bool inTeam;
        bool camped;
        Order order;
    } cases[] = {
        {"ground", nullptr, false, false, Order::March},
        {"ground, in a team", nullptr, true, false, Order::March},
        {"ground, camped", nullptr, false, true, Order::Nothing},
        {"a friend", leader, false, false, Order::Join},
        {"an enemy, in a team", enemy, true, false, Order::Attack},
        {"a castle", castle, false, false, Order::Attack},
        {"barbarians", band, false, false, Order::March},
    };
    for (const auto& [name, under, inTeam, camped, order] : cases) {
        SCOPED_TRACE(name);
        // A new army for each case, so that no team, camp or target is carried over from the one
        // before.
        const WorldObjectPtr dragged = AddArmy(kPlayer, {});
        if (camped) Change(dragged, [](Unit& unit) { unit.set_iscamp(true); });
        if (inTeam) RequestCommand::SendConflunces(dragged->UID(), leader->UID());
        RunFrames(2);
        // Makes sure that joining took effect; otherwise the later check that the army left its
        // team would prove nothing.
        ASSERT_EQ(Stored(dragged)->parentuid(), inTeam ? leader->UID() : 0);
        const Vector3s before = Stored(dragged)->end_pos();

        // The offset leads down and to the left, away from the other units placed above.
        const Vec2 release = under ? ScreenOf(under) : ScreenOf(dragged) + Vec2(-150, -60);
        Drag(ScreenOf(dragged), release, 20);
        RunFrames(2);
        EXPECT_TRUE(states->IsIn<WorldViewState>());
        const UnitPtr stored = Stored(dragged);
        // Only a join leaves a parent behind. Marching off and attacking both take the army out of
        // its team.
        EXPECT_EQ(stored->parentuid(), order == Order::Join ? leader->UID() : 0);
        EXPECT_EQ(stored->snipe_target_uid(), order == Order::Attack ? under->UID() : 0);
        if (order == Order::March) {
            const Vector3s ground = ToVector3s(GroundUnder(release));
            // The expected place is worked out from the release pixel, and the slack of 500 is in
            // the units of the stored position.
            EXPECT_NEAR(stored->end_pos().x(), ground.x(), 500);
            EXPECT_NEAR(stored->end_pos().z(), ground.z(), 500);
        } else if (order == Order::Nothing) {
            EXPECT_EQ(stored->end_pos().x(), before.x());
            EXPECT_EQ(stored->end_pos().z(), before.z());
        }
        Remove(dragged);
        RunFrames(2);
    }
}

// A leader's menu offers to spread its followers over the enemies near its target, and then to gather them again.
TEST_F(WorldStates, ALeaderSpreadsItsTeamsAttackAndGathersItAgain) {
    const WorldObjectPtr follower = AddArmy(kPlayer, {8, 0, 0}, kSwordsmen, 400, kRanger);
    RequestCommand::SendConflunces(follower->UID(), army->UID());
    RunFrames(2);
    // A follower gets no team item of its own, only the camp.
    Tap(ScreenOf(follower));
    EXPECT_THAT(MenuItems(), testing::ElementsAre("i_Camp"));

    // The second pass depends on the first: choosing "i_Apart" sets the flag, and only then does
    // the menu offer "i_FocusFire", which clears it.
    for (const bool spreading : {true, false}) {
        Tap(ScreenOf(army));
        const char* offered = spreading ? "i_Apart" : "i_FocusFire";
        ASSERT_THAT(MenuItems(), UnorderedElementsAreArray({"i_Camp", offered}));
        auto* menu = SpawnSystem::GetUIWidget<MenuWidget>(SpawnConfig::UIWidgetEnum::MenuWidget);
        TapOn(*menu->Object().Find("layoutParent")->Find(offered));
        RunFrames(2);
        EXPECT_EQ(Stored(army)->isspreadingtarget(), spreading);
        // Choosing an item has to close the menu, or the next tap would meet it still open.
        EXPECT_FALSE(MenuWidget::Showing());
    }
}

// While a screen covers the map, the map takes no touch; asking for the state that is current only finishes the
// request, and a state that does not exist is no request.
TEST_F(WorldStates, ACoveringScreenLeavesTheMapDeafUntilTheViewComesBack) {
    int finished = 0;
    const auto change = [&](int state) {
        // The cast lets a test ask for a number that has no state behind it, as with 5 below.
        WorldStateController::ProxyData data{static_cast<WorldStateController::StateID>(state)};
        data.finish = {Engine::kApplication, [&finished] { ++finished; }};
        MessageSystem::SendMessage(WorldStateController::WorldStateControllerStateChange, data);
        RunFrames(2);
    };
    change(3);
    EXPECT_TRUE(states->IsIn<WorldUIState>());
    // A real change of state does not call finish at once; the count rises only when the same
    // state is asked for again.
    EXPECT_EQ(finished, 0);
    change(3);
    EXPECT_EQ(finished, 1);
    change(5);
    EXPECT_TRUE(states->IsIn<WorldUIState>());
    EXPECT_EQ(finished, 1);

    const Vec2 middle = ScreenOf(army);
    Tap(middle);
    Drag(middle, middle + Vec2(200, 0));
    RunFrames(2);
    EXPECT_FALSE(army->enableSelect());
    EXPECT_THAT(MenuItems(), testing::IsEmpty());
    // The army still has its end at the origin, so the drag over the covered map gave no march.
    EXPECT_EQ(Stored(army)->end_pos().x(), 0);

    // Repeats the earlier tap in the view state, to show that the covering state alone had stopped
    // it.
    change(0);
    EXPECT_TRUE(states->IsIn<WorldViewState>());
    Tap(middle);
    EXPECT_TRUE(army->enableSelect());
}

}  // namespace
}  // namespace Testing
