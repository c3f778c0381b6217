/*
 * Checks the registry of world objects: its order, its look-ups by uid, hex, position, hero and
 * group, and what happens when objects leave it or a new scene fills it again. It also checks what
 * the map derives from the registered objects, namely the player's sight in the fog, territory and
 * walkable hexes. Most objects come from the fixture, which keeps a server record for them; some
 * are created from a cloned record and added by hand to force a shared or reused uid. In the fog
 * tests GetDiscoverMatrix has to be called before a hex state is read, as that call takes in what
 * the units see.
 */
#include "core/messages_config.hpp"
#include "engine/scene/scenes.hpp"
#include "heard.hpp"
#include "simserver/database/simulate_db_manager.hpp"
#include "support/world_test.hpp"
#include "terrain/level/level_records.hpp"
#include "world/hex/hex_utility.hpp"
#include "world/map/world_manager.hpp"
#include "world/player_manager.hpp"
#include "world/world_controller.hpp"

namespace Testing {
namespace {

using namespace Orv;
using Engine::Vec3;
using testing::ElementsAre;
using testing::IsEmpty;

using Registry = WorldTest;

// Passed as the owner where a query is not to filter by owner; 0 cannot serve for that, being the
// offline player's id.
constexpr auto kAnyone = WorldObjectPool::AnyOwner;

TEST_F(Registry, ListsByKindAndFindsByOwnerHeroAndGroup) {
    // Added in mixed order, since the list is expected by kind: armies, castle, NPC army,
    // building. Within the armies the order of adding holds, so the enemy's stands before the
    // player's.
    const auto tower = AddBuilding(kPlayer, {2, 2}, kTower);
    const auto enemy = AddArmy(kEnemy, {40, 0, 0});
    const auto castle = AddCastle(kPlayer, {10, 10});
    const auto army = AddArmy(kPlayer, {});
    const auto npc = AddMonster(kEnemy, {80, 0, 0}, Unit::eNPCArmy);
    const WorldObjectPool& registry = WorldObjects();

    EXPECT_THAT(registry.GetObjectDatas(), ElementsAre(enemy, army, castle, npc, tower));
    EXPECT_THAT(registry.GetObjectDatas(kPlayer), ElementsAre(army, castle, tower));
    EXPECT_THAT(registry.GetArmyDatas(kEnemy), ElementsAre(enemy));
    EXPECT_EQ(registry.GetCastleData(), castle);
    EXPECT_EQ(registry.GetObjectDataByHeroID(kWarden), army);
    EXPECT_EQ(registry.GetObjectDataByHeroID(kWarden, kEnemy), enemy);

    EXPECT_EQ(registry.GetStronghold(kRanger, kPlayer), nullptr);
    Change(castle, [](Unit& unit) { unit.add_heros(kRanger), unit.set_group_index(-1); });
    EXPECT_EQ(registry.GetStronghold(kRanger, kPlayer), castle);

    Change(tower, [](Unit& unit) { unit.set_group_index(-1); });
    // The enemy's group 1 must not count; the answer stays -1 until the player's own army is given
    // a group.
    Change(enemy, [](Unit& unit) { unit.set_group_index(1); });
    EXPECT_EQ(registry.GetGroupID(), -1);
    Change(army, [](Unit& unit) { unit.set_group_index(3); });
    EXPECT_EQ(registry.GetGroupID(), 3);
    EXPECT_THAT(registry.GetGroupDatas(), ElementsAre(army));
}

TEST_F(Registry, AHerosCastleIsFoundWhereItIsShown) {
    const auto castle = AddCastle(kPlayer, {10, 10});
    Data::Database().AddHeroToStronghold(kRanger, castle->UID());
    // Moving the model and not the server's unit shows that the answer is read from the scene.
    castle->ModelRoot()->SetPosition({1, 2, 3});
    EXPECT_EQ(Data::Database().GetStrongholdPosByHero(kRanger), Vec3(1, 2, 3));
    // The zero vector is the answer for not found, here because of the owner and below because the
    // registry is empty.
    EXPECT_EQ(Data::Database().GetStrongholdPosByHero(kRanger, kEnemy), Vec3());

    WorldObjects().ClearAll();
    EXPECT_EQ(Data::Database().GetStrongholdPosByHero(kRanger), Vec3());
}

TEST_F(Registry, AHexMatchesOnlyItsVeryCentre) {
    const Vector2i castleHex{10, 10}, towerHex{2, 2}, armyHex{20, 4};
    const auto castle = AddCastle(kEnemy, castleHex);
    const auto tower = AddBuilding(kEnemy, towerHex, kTower);
    const auto army = AddArmy(kPlayer, HexUtility::Hex2Position(armyHex));
    const WorldObjectPool& registry = WorldObjects();

    EXPECT_TRUE(registry.HasBuilding(castleHex));
    EXPECT_EQ(registry.GetCastleData(castleHex), castle);
    // HasBuilding answers for the castle but not for the tower, though the next line finds the
    // tower by its hex.
    EXPECT_FALSE(registry.HasBuilding(towerHex));
    EXPECT_EQ(registry.GetObjectData(towerHex), tower);
    EXPECT_TRUE(registry.HasArmy(armyHex) && registry.HasSelfArmy(armyHex));

    // One unit off the centre along x and the hex no longer counts as held, while the look-up by
    // next position still finds the army.
    Change(army, [](Unit& unit) { unit.mutable_pos()->set_x(unit.pos().x() + 1); });
    EXPECT_FALSE(registry.HasArmy(armyHex));
    EXPECT_EQ(registry.GetObjectDataByNextPos(armyHex), army);
}

// What the look-up by uid answers is what a walk of the list in order finds, also for a uid that two objects share.
TEST_F(Registry, ALookUpByUidFindsTheFirstInOrderAsTheWalkDoes) {
    const auto army = AddArmy(kPlayer, {});
    const auto castle = AddCastle(kEnemy, {10, 10});
    const auto tower = AddBuilding(kPlayer, {2, 2}, kTower);
    WorldObjectPool& registry = WorldObjects();
    // The clone has the army's uid, so once it is added the registry holds two objects under one
    // uid.
    const auto twin = WorldObjectData::Create(Stored(army).Clone(), NE_UpdateUnitS::eAdd);
    ASSERT_TRUE(twin);
    registry.AddObjectData(twin);
    // The yardstick is a plain search from the front of the list, which the look-up by uid has to
    // match.
    const auto walk = [&](int uid) {
        const auto& all = registry.GetObjectDatas();
        const auto found = std::ranges::find(all, uid, &WorldObjectData::UID);
        return found == all.end() ? nullptr : *found;
    };
    const auto agrees = [&] {
        for (const auto& object : {army, castle, tower})
            EXPECT_EQ(registry.GetObjectData(object->UID()), walk(object->UID()));
    };

    agrees();
    // This deletes one of the two; the other must still answer under the uid until the second call
    // takes it as well.
    registry.DeleteObjectData(army->UID());
    EXPECT_NE(registry.GetObjectData(army->UID()), nullptr);
    agrees();
    registry.DeleteObjectData(army->UID());
    EXPECT_EQ(registry.GetObjectData(army->UID()), nullptr);
    Remove(castle);
    agrees();
    EXPECT_EQ(registry.GetObjectData(castle->UID()), nullptr);
    registry.ClearAll();
    EXPECT_EQ(registry.GetObjectData(tower->UID()), nullptr);
}

TEST_F(Registry, DistanceQueriesKeepTheirLimitsAndFilters) {
    const Vec3 centre = HexUtility::Hex2Position(0, 0);
    const auto farm = AddBuilding(kPlayer, {0, 0}, kFarmstead);
    const auto tower = AddBuilding(kPlayer, {2, 0}, kTower);
    const auto own = AddArmy(kPlayer, {100, 0, 0});
    const auto enemy = AddArmy(kEnemy, {110, 0, 0});
    const WorldObjectPool& registry = WorldObjects();

    // The reach is 5 and exclusive: the army at 100 is found from 95.01, which is 4.99 away, but
    // not from exactly 5 away.
    EXPECT_EQ(registry.GetObjectData(Vec3(95.01f, 0, 0)), own);
    EXPECT_EQ(registry.GetObjectData(own->ModelRoot()->Position() - Vec3(5, 0, 0)), nullptr);

    const Vec3 nearEnemy = enemy->ModelRoot()->Position() + Vec3(4, 0, 0);
    // The limit is a squared distance and inclusive: 4 away is 16, which 16 admits and 15.9 does
    // not.
    EXPECT_EQ(registry.GetNearestObjectData(nearEnemy, Unit::eNone, kAnyone, 16), enemy);
    EXPECT_EQ(registry.GetNearestObjectData(nearEnemy, Unit::eNone, kAnyone, 15.9f), nullptr);
    // The offline player's id is 0, and must not grab an enemy.
    EXPECT_EQ(registry.GetNearestObjectData(nearEnemy, Unit::eArmy, kPlayer, 900), own);
    EXPECT_THAT(registry.GetNearestObjectDatasByDist(nearEnemy, Unit::eArmy, kAnyone, 900), ElementsAre(enemy, own));
    // eNone means any kind for the single nearest object, but matches nothing in the list query.
    EXPECT_THAT(registry.GetNearestObjectDatasByDist(nearEnemy, Unit::eNone, kAnyone, 900), IsEmpty());

    EXPECT_EQ(registry.GetNearestObjectData(centre, Unit::eBuilding, kAnyone, 900), farm);
    // From the same centre the single query gives the farm standing there, while the list leaves
    // it out.
    EXPECT_THAT(registry.GetNearestObjectDatasByDist(centre, Unit::eBuilding, kAnyone, 900), ElementsAre(tower));
}

TEST_F(Registry, RemovalEndsTheSelectionAndSurvivesBeingAskedAgain) {
    const auto army = AddArmy(kPlayer, {});
    const Engine::Ref<WorldObjectData> handle = army.get();
    army->SetIsSelectTarget();
    const Heard<WorldObjectPtr> targets(WorldObjectPool::TargetSelectChange);
    const Heard<int> removals(MessagesConfig::RemoveWorldObjectData);
    // This listener runs inside the removal: the object must still be found at that moment, and a
    // second delete from here must not send the message again.
    MessageSystem::AddListener(MessagesConfig::RemoveWorldObjectData,
                               {Engine::kApplication, [&](const IMessage&) {
                                    EXPECT_EQ(WorldObjects().GetObjectData(army->UID()), army);
                                    WorldObjects().DeleteObjectData(army->UID());
                                }});

    Remove(army);
    EXPECT_THAT(removals.payloads, ElementsAre(army->UID()));
    EXPECT_THAT(targets.payloads, ElementsAre(nullptr));
    EXPECT_THAT(WorldObjects().GetObjectDatas(), IsEmpty());
    // The handle goes dead although army still holds the object, so it follows the removal and not
    // the share count.
    EXPECT_FALSE(handle);
    RunFrames();
    EXPECT_EQ(army->RootTransform(), nullptr);
}

TEST_F(Registry, OwnUnitsLiftTheFogAndWhatItCoversHidesWithinASecond) {
    DataSystem::SetFog(true);
    Data::WorldManager& map = DataSystem::WorldManager();
    const auto own = AddCastle(kPlayer, {10, 10});
    const auto seen = AddBuilding(kEnemy, {14, 10}, kFarmstead);
    const auto unseen = AddBuilding(kEnemy, {60, 30}, kFarmstead);
    const auto wall = AddBuilding(kEnemy, {62, 30}, kWall);
    // A building sees nothing.
    const auto outpost = AddBuilding(kPlayer, {58, 30}, kTower);
    // Asking for the matrix also adds up what the units see, so it has to come before the wait.
    ASSERT_TRUE(map.GetDiscoverMatrix());

    RunSeconds(1.1f);
    // The outpost stands close to the unseen farm, which is hidden all the same. The wall next to
    // them is out of sight too but remains shown.
    for (const auto& [object, shown] : {std::pair(own, true), {seen, true}, {unseen, false}, {wall, true}}) {
        EXPECT_EQ(object->ModelRoot()->ActiveSelf(), shown) << object->ModelRoot()->Name();
    }

    AddArmy(kPlayer, HexUtility::Hex2Position(58, 32));
    map.GetDiscoverMatrix();
    RunSeconds(1.1f);
    EXPECT_TRUE(unseen->ModelRoot()->ActiveSelf());
}

TEST_F(Registry, ACastleLendsItsSightToWhoeverHoldsItNow) {
    DataSystem::SetFog(true);
    Data::WorldManager& map = DataSystem::WorldManager();
    AddArmy(kPlayer, {});
    const auto castle = AddCastle(kEnemy, {60, 30});
    map.GetDiscoverMatrix();
    ASSERT_EQ(map.GetHexState(60, 32), Data::WorldManager::None);

    // The castle has not moved, so a recount that looked for movement alone would miss the new
    // owner.
    Change(castle, [](Unit& unit) { unit.set_owner(kPlayer); });
    map.GetDiscoverMatrix();
    EXPECT_NE(map.GetHexState(60, 32), Data::WorldManager::None);
}

// What a unit sees is added again after the fog is made anew, even though the unit has not moved, and a unit that
// moves on sees the ground where it now stands.
TEST_F(Registry, AUnitSeesAgainWhatANewFogForgotAndMoreWhereverItMoves) {
    DataSystem::SetFog(true);
    Data::WorldManager& map = DataSystem::WorldManager();
    const auto army = AddArmy(kPlayer, HexUtility::Hex2Position(20, 20));
    map.GetDiscoverMatrix();
    ASSERT_NE(map.GetHexState(20, 20), Data::WorldManager::None);
    ASSERT_EQ(map.GetHexState(60, 32), Data::WorldManager::None);

    map.ClearDiscoverMap();
    ASSERT_EQ(map.GetHexState(20, 20), Data::WorldManager::None);
    map.GetDiscoverMatrix();
    EXPECT_NE(map.GetHexState(20, 20), Data::WorldManager::None);

    // This moves the transform and leaves the server's position alone: sight starts from where the
    // object stands in the scene. The hex left behind stays known.
    army->RootTransform()->SetPosition(HexUtility::Hex2Position(58, 32));
    map.GetDiscoverMatrix();
    EXPECT_NE(map.GetHexState(60, 32), Data::WorldManager::None);
    EXPECT_NE(map.GetHexState(20, 20), Data::WorldManager::None);
}

// A scene switch leaves the uids in the sight set; a castle that comes to hold an army's uid on the army's hex sees
// as far as a castle does, farther than the army saw from there.
TEST_F(Registry, AUidThatSeesFartherFromTheSameHexSeesItsWholeRange) {
    DataSystem::SetFog(true);
    Data::WorldManager& map = DataSystem::WorldManager();
    const Vector2i hex{20, 20};
    const auto army = AddArmy(kPlayer, HexUtility::Hex2Position(hex));
    // Added for the enemy, so that it lends the player no sight yet; the clone then takes the
    // army's uid and the player as owner.
    const UnitPtr castle = Stored(AddCastle(kEnemy, hex)).Clone();
    castle->set_uid(army->UID());
    castle->set_owner(kPlayer);
    const int armySight = Data::WorldManager::GetSightRange(Unit::eArmy);
    const int castleSight = Data::WorldManager::GetSightRange(Unit::eCastle);
    ASSERT_LT(armySight, castleSight);
    // The last hex of the castle's range serves as the far one; the assert below makes sure the
    // army does not see it already.
    const Vector2i far = map.GetHexesInRange(hex, castleSight).back();
    map.GetDiscoverMatrix();
    ASSERT_EQ(map.GetHexState(far.x, far.y), Data::WorldManager::None);

    WorldObjects().ClearAll();
    WorldObjects().AddObjectData(WorldObjectData::Create(castle, NE_UpdateUnitS::eAdd));
    // The hex must be the same as the army's, or the move alone could explain the new sight.
    ASSERT_EQ(HexUtility::Position2Hex(WorldObjects().GetObjectData(army->UID())->RootTransform()->Position()), hex);
    map.GetDiscoverMatrix();
    EXPECT_NE(map.GetHexState(far.x, far.y), Data::WorldManager::None);
}

// A building of one's own that an update breaks leaves the registry inside that update; its uid must not stay behind
// in the sight set, where another object of that uid would lend its sight to the player.
TEST_F(Registry, AnObjectThatAnUpdateEndsLendsNoSightAfterwards) {
    DataSystem::SetFog(true);
    Data::WorldManager& map = DataSystem::WorldManager();
    AddArmy(kPlayer, {});
    const auto castle = AddCastle(kEnemy, {60, 30});
    const auto tower = AddBuilding(kPlayer, {2, 2}, kTower);
    const int uid = tower->UID();
    Change(tower, [](Unit& unit) { unit.set_state(Unit::eBroken); });
    ASSERT_EQ(WorldObjects().GetObjectData(uid), nullptr);

    // The clone still belongs to kEnemy and stands near the hex tested below, so a leftover uid is
    // what could make it lend sight.
    const UnitPtr other = Stored(castle).Clone();
    other->set_uid(uid);
    WorldObjects().AddObjectData(WorldObjectData::Create(other, NE_UpdateUnitS::eAdd));
    ASSERT_NE(WorldObjects().GetObjectData(uid), nullptr);
    map.GetDiscoverMatrix();
    EXPECT_EQ(map.GetHexState(60, 32), Data::WorldManager::None);
}

TEST_F(Registry, KeepsTheTerritoryAndTheHexSearchInformed) {
    const auto castle = AddCastle(kEnemy, {10, 10});
    const auto* frontier = DataSystem::WorldManager().GetFroniterData(kEnemy);
    ASSERT_TRUE(frontier);
    EXPECT_EQ(frontier->ForceColorID, 2);
    EXPECT_EQ(frontier->BuildingList.size(), 1u);
    // The frontier pointer is read again after the removal, so the entry must outlive its last
    // building and merely become empty.
    Remove(castle);
    EXPECT_THAT(frontier->BuildingList, IsEmpty());

    const auto level = std::make_shared<MP_WorldData>(MP_WorldData{.WorldWidth = 8, .WorldHeight = 8});
    level->HexMap.assign(8, std::vector<MP_HexData>(4, {0, 1 << 3}));
    DataSystem::WorldManager().LoadData(level);
    const auto grid = Pathfinding::HexGrid::Create(level.get());
    Pathfinding::HexNode& node = *grid->GetNode(4, 1);
    const auto army = AddArmy(kEnemy, HexUtility::Hex2Position(node.x, node.y));
    EXPECT_FALSE(node.isWalkable());
    // An occupied hex counts as open when it is the end of the path.
    node.isEndNode = true;
    EXPECT_TRUE(node.isWalkable());
    node.isEndNode = false;
    // Set straight on the unit, with no update sent: the node goes by the army's state at the time
    // it is asked, and a broken army blocks nothing.
    army->unit()->set_state(Unit::eBroken);
    EXPECT_TRUE(node.isWalkable());
}

TEST_F(Registry, EachSceneBuildsItsOwnOnTheServersRecordsBuildingsFirst) {
    const auto old = AddArmy(kPlayer, {});
    const int castle = AddCastle(kPlayer, {10, 10})->UID();
    const int tower = AddBuilding(kPlayer, {2, 2}, kTower)->UID();
    const int rock = Data::Database().AddEnvObj(1, 20, 20)->uid();
    old->SetIsSelectTarget();

    Engine::Scenes::LoadNow("FlatWorld");
    EXPECT_THAT(WorldObjects().GetObjectDatas(), IsEmpty());
    EXPECT_EQ(WorldObjects().TargetSelect(), nullptr);
    // Listening starts after the load, which leaves the registry empty, and before the frames in
    // which the new scene adds its objects.
    const Heard<WorldObjectPtr> added(MessagesConfig::AddWorldObjectData);
    RunFrames();

    std::vector<int> order;
    for (const auto& object : added.payloads) order.push_back(object->UID());
    // First added as army, castle, tower, rock; the new scene brings tower and rock ahead of
    // castle and army.
    ASSERT_THAT(order, ElementsAre(tower, rock, castle, old->UID()));
    const auto army = added.payloads.back();
    EXPECT_NE(army, old);
    EXPECT_EQ(army->unit(), Stored(army));
    EXPECT_EQ(army->ModelRoot()->Parent(), WorldController::instance()->rootSoldierObjects());
    EXPECT_EQ(added.payloads[1]->ModelRoot()->Path(), "RootBuildingObjects/FormationUnit_-1_1");
    EXPECT_EQ(DataSystem::PlayerManager().GetMainPlayerData()->uid(), castle);
}

}  // namespace
}  // namespace Testing
