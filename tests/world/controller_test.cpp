#include "core/messages_config.hpp"
#include "data/game_config.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/scenes.hpp"
#include "heard.hpp"
#include "interaction/cameras/world_camera.hpp"
#include "simserver/attributes/game_attribute.hpp"
#include "simserver/database/simulate_db_manager.hpp"
#include "simserver/socket_simulate.hpp"
#include "support/world_test.hpp"
#include "terrain/hex_materials.hpp"
#include "world/hex/hex_utility.hpp"
#include "world/objects/army_object_data.hpp"
#include "world/player_manager.hpp"
#include "world/world_controller.hpp"

namespace Testing {
namespace {

using namespace Orv;
using Data::Database;
using Engine::Vec3;
using Network::SocketSimulate;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

class Controller : public WorldTest {
protected:
    static void Aim(const WorldObjectPtr& attacker, int target) {
        Change(attacker, [target](Unit& unit) { unit.set_attacktargetuid(target); });
    }
    static bool Involved(const WorldObjectPtr& object) { return WorldController::CheckAssociation(object->UID()); }
    static void TapHex(int x, int y) { MessageSystem::SendMessage(MessagesConfig::TapHexID, Vector2i{x, y}); }

    WorldController& controller = *WorldController::instance();
};

TEST_F(Controller, ASecondOneRemovesItselfAndNewUnitsGoUnderTheirRoots) {
    const Engine::SceneObject* second = Make("WorldController: {}");
    RunFrames(3);
    EXPECT_EQ(second->GetComponent<WorldController>(), nullptr);
    EXPECT_EQ(WorldController::instance(), &controller);

    EXPECT_EQ(AddMonster(kEnemy, {}, Unit::eNPCArmy)->ModelRoot()->Parent()->Name(), "RootTeamObjects");
    EXPECT_EQ(AddCastle(kEnemy, {10, 10})->ModelRoot()->Parent(), controller.rootBuildingObjects());
    constexpr int kBornEffect = 301;
    EXPECT_THAT(Effects(kBornEffect), IsEmpty());
    EXPECT_THAT(Effects(kBornEffect, AddMonster(kEnemy, {}, Unit::eBarbarian)), SizeIs(1));
    EXPECT_THAT(WorldObjects().GetObjectDatas(), SizeIs(3));

    controller.DestroyComponent();
    RunFrames(3);
    EXPECT_EQ(WorldController::instance(), nullptr);
    EXPECT_EQ(Engine::Scenes::Find("RootTeamObjects"), nullptr);
}

TEST_F(Controller, FightsInvolveThePlayerThroughAnyChainOfTargets) {
    const auto own = AddArmy(kPlayer, {}), enemy = AddArmy(kEnemy, {50, 0, 0}), ally = AddArmy(kAlly, {100, 0, 0});
    Aim(ally, enemy->UID());
    EXPECT_FALSE(Involved(ally));
    Aim(own, enemy->UID());
    EXPECT_TRUE(Involved(ally) && Involved(enemy) && Involved(own));
    Aim(own, -1);
    EXPECT_FALSE(Involved(ally) || Involved(own));

    // Turning away does not shake off an attacker.
    Aim(own, enemy->UID());
    Aim(enemy, own->UID());
    Aim(own, 0);
    EXPECT_TRUE(Involved(enemy));
    EXPECT_FALSE(Involved(own));

    Aim(enemy, 0);
    Aim(own, enemy->UID());
    Remove(own);
    EXPECT_FALSE(Involved(enemy));

    Aim(ally, 99999);
    EXPECT_THAT(TakeErrors(), ElementsAre("target:,unit.AttackTargetUid:99999"));
    EXPECT_EQ(ally->unit()->attacktargetuid(), 99999);
}

TEST_F(Controller, OneEffectMarksTheTappedHex) {
    const Heard<SelectHexProxy> selected(MessagesConfig::SelectHexID);
    TapHex(2, 2);
    TapHex(6, 4);
    RunFrames(5);
    ASSERT_THAT(Effects(WorldController::hexSelectFxID), SizeIs(1));
    EXPECT_EQ(Effects(WorldController::hexSelectFxID)[0]->Position(), HexUtility::Hex2Position(6, 4));
    ASSERT_THAT(selected.payloads, SizeIs(2));
    EXPECT_EQ(selected.payloads[1].hexPos, (Vector2i{6, 4}));

    TapHex(-1, 3);
    TapHex(-1, -1);
    EXPECT_THAT(selected.payloads, SizeIs(2));
    EXPECT_THAT(Effects(WorldController::hexSelectFxID), IsEmpty());

    // Called off while it loads.
    TapHex(2, 2);
    TapHex(-1, -1);
    RunFrames(5);
    EXPECT_THAT(Effects(WorldController::hexSelectFxID), IsEmpty());
}

TEST_F(Controller, OnlySpeedBuffsReachTheArmiesAndOnlyIncomeBuffsTheGold) {
    const auto own = std::static_pointer_cast<ArmyObjectData>(AddArmy(kPlayer, {}));
    const auto enemy = std::static_pointer_cast<ArmyObjectData>(AddArmy(kEnemy, {50, 0, 0}));
    const float speed = Database().AttributeManager().GetUnitBuffSpeed(own->UID());
    EXPECT_EQ(own->speed(), speed);
    own->SetSpeed(0);
    enemy->SetSpeed(0);
    const Heard<int> income(MessagesConfig::UpdateGoldGrow);

    SocketSimulate::SendBuffPlayer(901, 1);
    SocketSimulate::SendBuffUnit(901, own->UID(), 1);
    EXPECT_EQ(own->speed(), 0);
    SocketSimulate::SendBuffPlayer(107, 1);
    EXPECT_EQ(own->speed(), speed);
    EXPECT_EQ(enemy->speed(), 0);
    SocketSimulate::SendBuffUnit(408, enemy->UID(), 1);
    EXPECT_EQ(enemy->speed(), speed);
    EXPECT_THAT(income.payloads, SizeIs(1));
}

TEST_F(Controller, CoinsFallOnlyFromAStageArmyThatThePlayerKilled) {
    const auto own = AddArmy(kPlayer, {}), ally = AddArmy(kAlly, {});
    const auto victim = AddMonster(kEnemy, {50, 0, 0}, Unit::eArmy, kReaverArmy);
    SocketSimulate::SendKill(victim->UID(), ally->UID());
    SocketSimulate::SendKill(AddArmy(kEnemy, {90, 0, 0})->UID(), own->UID());
    SocketSimulate::SendKill(AddMonster(kEnemy, {90, 0, 0}, Unit::eBarbarian)->UID(), own->UID());
    EXPECT_THAT(Effects(GameConfig::FX_monster_kill_gold), IsEmpty());

    SocketSimulate::SendKill(victim->UID(), own->UID());
    Remove(victim);
    RunFrames(2);
    ASSERT_THAT(Effects(GameConfig::FX_monster_kill_gold), SizeIs(1));
    EXPECT_NEAR(Effects(GameConfig::FX_monster_kill_gold)[0]->Position().x, 50, 0.01);
}

TEST_F(Controller, AnEventHeroJoinsTheOldestCastleOnce) {
    controller.AddHeroForEvent(kRanger);
    EXPECT_THAT(*Database().OwnHeroIDs(), ElementsAre(kWarden));

    const auto oldest = AddCastle(kPlayer, {20, 20});
    AddCastle(kPlayer, {10, 10});
    controller.AddHeroForEvent(kRanger);
    controller.AddHeroForEvent(kRanger);
    EXPECT_THAT(*Database().OwnHeroIDs(), ElementsAre(kWarden, kRanger));
    EXPECT_THAT(Database().GetStrongholdInfo(oldest->UID())->heros, ElementsAre(kRanger));
    EXPECT_TRUE(Database().AttributeManager().IsCollectHero(kRanger));
}

TEST_F(Controller, TheMapTurnsFlatFromHeightEighty) {
    const auto castle = AddCastle(kPlayer, {10, 10});
    const Heard<bool> switches(MessagesConfig::SwitchWorldLOD);
    for (const float height : {79.9f, 80.0f, 80.0f, 30.0f}) {
        Engine::Camera::Main()->Object().SetPosition({0, height, 0});
        controller.CheckWorldLod();
        EXPECT_EQ(castle->ModelRoot()->ActiveSelf(), height < 80);
    }
    EXPECT_THAT(switches.payloads, ElementsAre(true, false));
}

TEST_F(Controller, FocusRequestsReachTheCamera) {
    const Vec3 place = AddCastle(kPlayer, {10, 10})->unit().Position();
    EnterWorld();
    const Heard<WorldCamera::FoucsProxyData> relayed(WorldCamera::FocusWorldPosWithHeightMsgID);
    MessageSystem::SendMessage(WorldController::FocusToWorldPosMsg, WorldController::FocusCastleProxyData{35, place});
    ASSERT_THAT(relayed.payloads, SizeIs(1));
    EXPECT_EQ(relayed.payloads[0].smoothHeight, 35);
    EXPECT_EQ(relayed.payloads[0].pos, place);

    const Heard<Vec3> focused(WorldCamera::FocusWorldPosMsgID);
    DataSystem::PlayerManager().FocusMainCity(50);
    EXPECT_THAT(focused.payloads, IsEmpty());
    RunSeconds(0.6f);
    EXPECT_THAT(focused.payloads, ElementsAre(place));
}

}  // namespace
}  // namespace Testing
