/*
 * Puts armies, monsters, castles and buildings into a simulated world and checks what becomes of
 * them there: selection rings, reach, rows of figures, ruins, layers and blocked paths. The tests
 * change a unit or send a request command, then read the outcome from the world object, its view
 * or the scene. Selection, database and map are reached through static calls and shared by all
 * objects, so effects are counted over the whole scene as well as per object. Outcomes that need
 * time are read after frames or seconds have been run.
 */
#include "army/formation/army_unit.hpp"
#include "army/formation/formation_group.hpp"
#include "army/formation/team_connection.hpp"
#include "data/game_config.hpp"
#include "data/layer_config.hpp"
#include "engine/navigation/navigation_agent.hpp"
#include "engine/render/mesh.hpp"
#include "engine/scene/scenes.hpp"
#include "heard.hpp"
#include "simserver/database/simulate_db_manager.hpp"
#include "simserver/request_command.hpp"
#include "simserver/socket_simulate.hpp"
#include "support/world_test.hpp"
#include "terrain/layers/env_obj_in_chunk.hpp"
#include "world/hex/hex_utility.hpp"
#include "world/map/world_manager.hpp"
#include "world/objects/army_object_data.hpp"
#include "world/objects/building_object_data.hpp"

namespace Testing {
namespace {

using namespace Orv;
using namespace Orv::GameConfig;
using Engine::Vec3;
using Network::SocketSimulate;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

class Objects : public WorldTest {
protected:
    // The cast is unchecked, so pass nothing but an army that has its view; a castle or building
    // here is undefined behaviour.
    static ArmyUnit& ViewOf(const WorldObjectPtr& army) { return *static_cast<ArmyObjectData&>(*army).armyUnit(); }

    // The figures that stand in each row, the hero's first.
    static std::vector<int> Rows(const WorldObjectPtr& army) {
        // A group with nobody left still gives an entry, 0, so the number of entries stays the
        // same while an army thins out.
        std::vector<int> rows;
        for (const auto& group : ViewOf(army).formationGroups()) rows.push_back(group->currentAliveNum());
        return rows;
    }

    static size_t LinkCount() {
        // The link data is built anew before counting, so the answer fits the present selection.
        // Four positions make one link: 8 positions give 2.
        DataSystem::WorldManager().BuildLinkData();
        return DataSystem::WorldManager().GetLinkData()->Data().positions.size() / 4;
    }

    static void Join(const WorldObjectPtr& member, const WorldObjectPtr& leader) {
        // A null leader is sent as uid 0, which takes the member out of its team. The member
        // itself must not be null.
        RequestCommand::SendConflunces(member->UID(), leader ? leader->UID() : 0);
    }

    static void Break(const WorldObjectPtr& object) {
        Change(object, [](Unit& unit) { unit.set_state(Unit::eBroken); });
    }
};

TEST_F(Objects, AnUnknownKindMakesNothing) {
    const size_t before = Engine::Scenes::ObjectCount();
    for (const int kind : {0, 7}) {
        const UnitPtr unit = UnitPtr::Make();
        unit->set_type(static_cast<Unit::EType>(kind));
        EXPECT_EQ(WorldObjectData::Create(unit, NE_UpdateUnitS::eAdd), nullptr);
    }
    EXPECT_EQ(Engine::Scenes::ObjectCount(), before);
}

TEST_F(Objects, AreNamedAfterTheirOwnerOrTheirMonsterRow) {
    EXPECT_EQ(AddMonster(kEnemy, {}, Unit::eBarbarian)->OwnerNameID(), 7001);
    // The same monster row is named 1102 under kEnemy but 7101 under the owner id kPlayer + 20001,
    // so here the owner id decides where the name comes from.
    EXPECT_EQ(AddMonster(kEnemy, {}, Unit::eArmy, kReaverArmy)->OwnerNameID(), 1102);
    EXPECT_EQ(AddMonster(kPlayer + 20001, {}, Unit::eArmy, kReaverArmy)->OwnerNameID(), 7101);

    const auto castle = AddCastle(kEnemy, {20, 20});
    EXPECT_EQ(castle->ForceColorID(), 2);
    Data::Database().OccupyStronghold(castle->UID(), kAlly);
    EXPECT_EQ(castle->ForceColorID(), 3);
    EXPECT_EQ(castle->OwnerNameID(), 1103);
}

TEST_F(Objects, TheRingTellsTheRelationAndMovesWithTheSelection) {
    // An expected 0 means no ring at all. Kinds differ in how they show an ally: his armies get
    // FX_armyselect02, while his castle and tower get FX_armyselect03 like an enemy's.
    const std::pair<WorldObjectPtr, int> cases[] = {
        {AddArmy(kPlayer, {0, 0, 0}), FX_armyselect01},
        {AddArmy(kAlly, {30, 0, 0}), FX_armyselect02},
        {AddArmy(kEnemy, {60, 0, 0}), FX_armyselect03},
        {AddMonster(kAlly, {90, 0, 0}, Unit::eNPCArmy), FX_armyselect02},
        {AddMonster(kPlayer, {120, 0, 0}, Unit::eNPCArmy), 0},
        {AddMonster(kEnemy, {150, 0, 0}, Unit::eBarbarian), FX_armyselect03},
        {AddCastle(kPlayer, {10, 20}), FX_armyselect01},
        {AddCastle(kAlly, {20, 20}), FX_armyselect03},
        {AddBuilding(kPlayer, {30, 20}, kTower), FX_armyselect01},
        {AddBuilding(kAlly, {40, 20}, kTower), FX_armyselect03},
    };
    for (const auto& [object, expected] : cases) {
        SCOPED_TRACE(object->ModelRoot()->Name());
        // The former target is not cleared first, so selecting the next object must itself take
        // the old ring away; a ring left behind would break the counts below.
        object->SetIsSelectTarget();
        EXPECT_EQ(WorldObjects().TargetSelect(), object);
        for (const int ring : {FX_armyselect01, FX_armyselect02, FX_armyselect03}) {
            // The comparison turns into 1 or 0. With FX_armyselect02 expected, the three sizes are
            // 0, 1 and 0.
            EXPECT_THAT(Effects(ring), SizeIs(ring == expected));
            EXPECT_EQ(Effects(ring), Effects(ring, object));
        }
    }
}

TEST_F(Objects, ATeamLightsUpAsAWholeAndLetsGoAsAWhole) {
    const auto leader = AddArmy(kPlayer, {0, 0, 0});
    const auto first = AddArmy(kPlayer, {20, 0, 0});
    const auto second = AddArmy(kPlayer, {-20, 0, 0});
    const auto stranger = AddArmy(kEnemy, {0, 0, 80});
    Join(first, leader);
    Join(second, leader);

    // Tapping a member has to select its leader, so both turns expect the same picture. The
    // stranger is selected at the start of each turn; in the second this shows that the team's
    // plain rings, reach and links go out together.
    for (const auto& tapped : {leader, first}) {
        stranger->SetIsSelectTarget();
        EXPECT_EQ(LinkCount(), 0u);
        EXPECT_THAT(Effects(FX_armyselect01), IsEmpty());
        EXPECT_THAT(Effects(FX_skill_range_player), IsEmpty());

        tapped->SetIsSelectTarget();
        EXPECT_EQ(WorldObjects().TargetSelect(), leader);
        EXPECT_FALSE(stranger->enableSelect());
        EXPECT_THAT(Effects(FX_skill_range_enemy), IsEmpty());
        EXPECT_THAT(Effects(FX_armyselect_cap01, leader), SizeIs(1));
        EXPECT_THAT(Effects(FX_armyselect01), SizeIs(2));
        EXPECT_EQ(LinkCount(), 2u);
    }
    leader->ClearSelect();
    EXPECT_THAT(Effects(FX_skill_range_player), IsEmpty());

    // A former member is none of the leader's business.
    Join(first, nullptr);
    leader->SetEnableSelect(true);
    first->SetEnableSelect(true);
    leader->SetEnableSelect(false);
    EXPECT_TRUE(first->enableSelect());
}

TEST_F(Objects, ASelectedArmyShowsItsReachUntilItFights) {
    const auto archers = AddArmy(kPlayer, {}, kBowmen);
    archers->SetIsSelectTarget();
    ASSERT_THAT(Effects(FX_skill_range_player, archers), SizeIs(1));
    EXPECT_EQ(Effects(FX_skill_range_player)[0]->LocalScale(), Vec3(28));

    // Listening starts after the selection, so the one null payload is the end of the selection
    // that the fight brings about.
    const Heard<WorldObjectPtr> targets(WorldObjectPool::TargetSelectChange);
    Change(archers, [](Unit& unit) { unit.set_battle(Unit::eFighting); });
    EXPECT_THAT(targets.payloads, ElementsAre(nullptr));
    EXPECT_FALSE(archers->enableSelect());
}

TEST_F(Objects, AFightingBarbarianKeepsItsRingAndNeverShowsItsReach) {
    const auto barbarian = AddMonster(kEnemy, {}, Unit::eBarbarian);
    barbarian->SetIsSelectTarget();
    Change(barbarian, [](Unit&) {});
    EXPECT_THAT(Effects(FX_skill_range_enemy), IsEmpty());

    Change(barbarian, [](Unit& unit) { unit.set_battle(Unit::eFighting); });
    // Once the fight has begun, clearing the selection leaves the ring in place; it goes when the
    // object is removed.
    barbarian->ClearSelect();
    EXPECT_THAT(Effects(FX_armyselect03), SizeIs(1));
    Remove(barbarian);
    EXPECT_THAT(Effects(FX_armyselect03), IsEmpty());
}

TEST_F(Objects, ArmiesStandInTheRowsOfTheirSizeAndThinOut) {
    // The leading 1 is the hero. Behind him an army of 101 shows 4 + 3 = 7 figures and one of 9999
    // shows 3 * 7 = 21, so figures do not grow in step with soldiers.
    EXPECT_THAT(Rows(AddArmy(kPlayer, {}, kSwordsmen, 101)), ElementsAre(1, 4, 3));
    EXPECT_THAT(Rows(AddArmy(kPlayer, {}, kSwordsmen, 9999)), ElementsAre(1, 7, 7, 7));
    EXPECT_THAT(Rows(AddArmy(kPlayer, {}, kCatapults, 400)), ElementsAre(1, 2, 2, 1));
    // With 77777 as the last argument no hero stands in front, and the first entry is a row of
    // soldiers.
    EXPECT_THAT(Rows(AddArmy(kPlayer, {}, kSwordsmen, 50, 77777)), ElementsAre(3));

    const auto empty = AddArmy(kPlayer, {}, kSwordsmen, 0);
    const auto army = AddArmy(kPlayer, {});
    const auto bystander = AddArmy(kPlayer, {});
    RunFrames();
    SocketSimulate::SendHurt(empty->UID(), -1, 0);
    EXPECT_THAT(Rows(empty), ElementsAre(1));

    Change(army, [](Unit& unit) { unit.set_hp(100); });
    SocketSimulate::SendHurt(army->UID(), -300, bystander->UID());
    // Made like the bystander, the army had 4 + 4 + 4 = 12 figures behind its hero. 5 are left,
    // and the emptied rear row stays in the list as 0.
    EXPECT_THAT(Rows(army), ElementsAre(1, 3, 2, 0));
    EXPECT_EQ(ViewOf(army).targetUID(), bystander->UID());
    EXPECT_THAT(Rows(bystander), ElementsAre(1, 4, 4, 4));
}

TEST_F(Objects, AReloadedWorldTakesUpItsMarchesCampsAndTeams) {
    const auto walker = AddArmy(kPlayer, {});
    const auto follower = AddArmy(kPlayer, {-10, 0, 0});
    const auto camper = AddArmy(kPlayer, {0, 0, 60});
    Join(follower, walker);
    RequestCommand::StartCamp(camper->UID());
    RequestCommand::SendMarch(walker->UID(), ToVector3s({60, 0, 0}), true);
    RunSeconds(5);
    const float midway = walker->ModelRoot()->Position().x;
    // The save must catch the walker on its way; at the start or already at 60 it would not show
    // that a march is taken up again.
    ASSERT_THAT(midway, testing::AllOf(testing::Gt(5), testing::Lt(55)));

    Data::Database().SaveDB();
    Engine::Scenes::LoadNow("Empty");
    ASSERT_TRUE(Data::Database().LoadDB(kPlayer));
    EnterWorld();
    // From here on the old pointers serve for their uids; the objects of the new world are other
    // ones and have to be looked up.
    const auto again = [](const WorldObjectPtr& old) { return WorldObjects().GetObjectData(old->UID()); };
    EXPECT_NEAR(again(walker)->ModelRoot()->Position().x, midway, 1);
    EXPECT_TRUE(ViewOf(again(camper)).campModel()->ActiveSelf());
    EXPECT_FALSE(ViewOf(again(walker)).campModel()->ActiveSelf());
    EXPECT_EQ(ViewOf(again(follower)).GetComponent<TeamConnection>()->leaderUnit(), &ViewOf(again(walker)));

    // These 30 seconds bring the walker to the end of its march at 60, and the follower, which
    // began 10 behind, past 45.
    RunSeconds(30);
    EXPECT_NEAR(again(walker)->ModelRoot()->Position().x, 60, 0.2);
    EXPECT_EQ(again(walker)->UnitState(), Unit::eIdle);
    EXPECT_GT(again(follower)->ModelRoot()->Position().x, 45);
}

TEST_F(Objects, AWallBlocksItsHexUntilItFalls) {
    // Listening has to begin before the wall is added, or its block message would be missed.
    const Heard<Vector2i> blocked(EnvObjInChunk::AddBlockMsgID), freed(EnvObjInChunk::RemoveBlockMsgID);
    const Vector2i hex{4, 4};
    const Vec3 place = HexUtility::Hex2Position(hex), side{12, 0, 0};
    // The path is asked for anew on each call, from 12 before the hex to 12 behind it along x,
    // straight through the centre. A size of 1 means a straight way; a blocked hex adds corners
    // for the detour.
    const auto corners = [&] { return DataSystem::WorldManager().FindPath(place - side, place + side)->size(); };
    const auto wall = AddBuilding(kEnemy, hex, kWall);
    EXPECT_THAT(blocked.payloads, ElementsAre(hex));
    EXPECT_THAT(Effects(FormationUnit::spawnBuildingFxID), SizeIs(1));
    EXPECT_FALSE(wall->attackable());
    EXPECT_GT(corners(), 1u);

    Break(wall);
    EXPECT_THAT(freed.payloads, ElementsAre(hex));
    EXPECT_EQ(WorldObjects().GetObjectData(hex), nullptr);
    EXPECT_EQ(corners(), 1u);
    const Engine::Ref<Engine::SceneObject> ruin = Engine::Scenes::Find("fx_collapse");
    ASSERT_TRUE(ruin);
    EXPECT_LT(glm::distance(ruin->Position(), place), 0.01f);
    RunSeconds(3.1f);
    EXPECT_FALSE(ruin->ActiveInHierarchy());
}

// The path must not depend on where the camera looks.
TEST_F(Objects, ABuildingThatIsHiddenStillBlocksItsHex) {
    constexpr int kBeacon = 51;
    const Vec3 place = HexUtility::Hex2Position(4, 4), side{12, 0, 0};
    const auto beacon = AddBuilding(kEnemy, {4, 4}, kBeacon);
    beacon->SetVisible(false);
    RunFrames();
    EXPECT_FALSE(beacon->ModelRoot()->ActiveInHierarchy());
    EXPECT_GT(DataSystem::WorldManager().FindPath(place - side, place + side)->size(), 1u);
}

TEST_F(Objects, WallsAndPillarsJoinWhicheverComesFirst) {
    AddBuilding(kEnemy, {2, 4}, kWall);
    const auto pillar = AddBuilding(kEnemy, {4, 4}, kPillar);
    const auto pieces = [&] { return pillar->ModelRoot()->GetComponentsInChildren<Engine::Component>().size(); };
    // A pillar far from the others gives the component count without joints; what the first pillar
    // has beyond that is one joint, to the wall that was there before it. The gate, coming later,
    // must add the same number again, the farmstead none.
    const size_t lone =
        AddBuilding(kEnemy, {20, 20}, kPillar)->ModelRoot()->GetComponentsInChildren<Engine::Component>().size();
    const size_t piece = pieces() - lone;
    ASSERT_GT(piece, 0u);

    AddBuilding(kEnemy, {5, 5}, kFarmstead, 1);
    EXPECT_EQ(pieces(), lone + piece);
    AddBuilding(kEnemy, {6, 4}, kGate);
    EXPECT_EQ(pieces(), lone + 2 * piece);
}

TEST_F(Objects, ABuildingThatArrivesBrokenFallsOnceAndLeavesNothing) {
    const Heard<Vector2i> blocked(EnvObjInChunk::AddBlockMsgID), freed(EnvObjInChunk::RemoveBlockMsgID);
    const UnitPtr unit = UnitPtr::Make();
    unit->set_type(Unit::eBuilding);
    unit->set_id(kWall);
    unit->set_state(Unit::eBroken);
    EXPECT_EQ(WorldObjectData::Create(unit, NE_UpdateUnitS::eUpdate), nullptr);
    RunFrames();

    // Compared with each other and not with a fixed list: whichever hexes were blocked must be
    // freed in the same order, and no message on either side satisfies it too.
    EXPECT_EQ(freed.payloads, blocked.payloads);
    EXPECT_EQ(Engine::Scenes::Find("BuildingUnit_0_41"), nullptr);
    const auto isRuin = [](const Engine::SceneObject* root) { return root->Name() == "fx_collapse"; };
    EXPECT_EQ(std::ranges::count_if(Engine::Scenes::Roots(), isRuin), 1);
}

TEST_F(Objects, WithoutARowOnlyACastleCanBeAttacked) {
    for (const Unit::EType kind : {Unit::eBuilding, Unit::eCastle}) {
        const UnitPtr unit = UnitPtr::Make();
        unit->set_type(kind);
        unit->set_id(77777);
        const auto object = WorldObjectData::Create(unit, NE_UpdateUnitS::eAdd);
        EXPECT_THAT(object->Models(), IsEmpty());
        EXPECT_EQ(object->attackable(), kind == Unit::eCastle);
    }
    EXPECT_THAT(LogLines(), Contains("無法讀取MapBuildingJsonData: id = 77777"));
    EXPECT_THAT(LogLines(), Contains("無法讀取ModelResJsonData: id = 77777"));
}

TEST_F(Objects, ABrokenCastleSinksBeforeItGoes) {
    const auto castle = AddCastle(kEnemy, {10, 10});
    // The broken state reaches the registry on a clone, so the server's own record is left as it
    // was while the castle sinks.
    const UnitPtr broken = castle->unit().Clone();
    broken->set_state(Unit::eBroken);
    WorldObjects().UpdateObjactData(broken);
    RunSeconds(0.45f);
    EXPECT_EQ(castle->ModelRoot()->Position().y, 0);
    // Counted from the update: at 0.45 s the castle still stands at 0, at 0.45 + 1.47 = 1.92 s it
    // is 5 deep but registered, and at 2.12 s it is gone.
    RunSeconds(1.47f);
    EXPECT_EQ(castle->ModelRoot()->Position().y, -5);
    EXPECT_EQ(WorldObjects().GetObjectData(castle->UID()), castle);
    RunSeconds(0.2f);
    EXPECT_EQ(WorldObjects().GetObjectData(castle->UID()), nullptr);

    // The server deletes its unit at once, which must end the sinking.
    Break(AddCastle(kEnemy, {20, 10}));
    RunSeconds(3);
    EXPECT_THAT(WorldObjects().GetCastleDatas(kEnemy), IsEmpty());
}

TEST_F(Objects, OutOfSightAModelChangesLayerButItsStreetsDoNot) {
    const auto farm = AddBuilding(kPlayer, {4, 4}, kFarmstead);
    Engine::SceneObject* street = Engine::SceneObject::Create("street", farm->ModelRoot());
    // The street hangs below the model root, so a layer passed down to all children would reach it
    // too; it has to keep its own.
    street->SetLayer(LayerConfig::Street());
    farm->SetLayer(false);
    EXPECT_EQ(farm->Models().front()->Layer(), LayerConfig::Discover());
    EXPECT_EQ(street->Layer(), LayerConfig::Street());
    farm->SetLayer(true);
    EXPECT_EQ(farm->Models().front()->Layer(), LayerConfig::Default());
}

}  // namespace
}  // namespace Testing
