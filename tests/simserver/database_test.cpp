/*
 * Checks the server's records of units, players, castles, groups and attack links through the
 * calls that create, find and remove them. The World tests act on one database reached through
 * Database(), so each step starts from the state left by the steps above it. Uids begin at 101 and
 * rise by one with each unit added, scenery and buildings included, so a literal uid in an
 * expectation is a count of the units made so far.
 */
#include "data/data_system.hpp"
#include "data/rows/stage_rows.hpp"
#include "engine/io/resources.hpp"
#include "server_test.hpp"
#include "simserver/battle_range.hpp"
#include "terrain/level/level_records.hpp"

namespace Testing {
namespace {

using Data::SimulateDBManager;
using World = ServerTest;

TEST_F(World, ListsUnitsByKindAndThenByArrival) {
    const UnitPtr castle = AddCastle(kEnemy, 4, 2);
    const UnitPtr market = AddBuilding(castle, kMarket, 8, 2);
    const UnitPtr rock = Database().AddEnvObj(3, 10, 2);
    const UnitPtr theirs = AddArmy(kEnemy, {});
    const UnitPtr mine = AddArmy(kPlayer, {});

    // By creation the castle is 101, the market 102, the rock 103, theirs 104 and mine 105. Armies
    // are listed first, then the castle, the scenery and the building; only within a kind does
    // creation order decide.
    EXPECT_THAT(Uids(Database().GetAllUnit()), ElementsAre(104, 105, 101, 103, 102));
    EXPECT_THAT(Uids(Database().GetUnits(kEnemy, {Unit::eBuilding, Unit::eArmy})), ElementsAre(104, 102));
    EXPECT_THAT(Database().GetUnitsByType({}), IsEmpty());
    EXPECT_EQ(Database().GetUnit(kPlayer, kPlainHero), mine);
    EXPECT_THAT((std::array{castle->hp(), market->hp(), rock->hp(), mine->hp()}), ElementsAre(10000, 100, 10000, 1000));
    EXPECT_THAT((std::array{castle->teamid(), rock->teamid(), mine->teamid()}), ElementsAre(2, 0, 1));
    EXPECT_TRUE(mine.isPlayer() && !theirs.isPlayer() && !rock.isPlayer());

    Database().DeleteUnit(104);
    EXPECT_THAT(Uids(Database().GetAllButEnvObj()), ElementsAre(105, 101, 102));
    EXPECT_FALSE(Database().GetUnit(104));
    EXPECT_EQ(Database().GetUnit(105), mine);
}

TEST_F(World, TakesALevelsSceneryInTheOrderOfItsChunks) {
    MP_ModelData models;
    // Chunk {1, 0} is put in first, so its objects become 101 and 102, and the one in {0, 0}
    // becomes 103. Walking the chunks in ascending key order would change these uids.
    models.ChunkTable[{1, 0}] = {{{8, 2}, 5}, {{9, 3}, 6}};
    models.ChunkTable[{0, 0}] = {{{2, 2}, 7}};
    Database().InitEnvObj(models);
    EXPECT_EQ(Database().GetUnit(103)->id(), 7);
    EXPECT_EQ(Database().GetMapUnit(Database().HexToVector3s(9, 3))->uid(), 102);
    EXPECT_THAT(Heard(), IsEmpty());
}

TEST_F(World, ACastleCoversItsHexesUntilItIsFirstUpdated) {
    const UnitPtr castle = Database().SetCastleUnit(kPlayer, kKeep, {4, 2});
    EXPECT_EQ(Database().GetMapUnit(MakeVector3s(5, 3)), castle);
    EXPECT_EQ(Database().GetPlayerCityIDs(kPlayer), std::vector(7, 7));

    Database().UpdateUnit(castle);
    const UnitPtr army = AddArmy(kPlayer, {});
    *army->mutable_pos() = castle->pos();
    Database().UpdateUnit(army);
    // Once updated, the castle is found only by its own position. The army now shares that
    // position and hides it from the plain lookup, so only the lookup by kind still reaches it.
    EXPECT_FALSE(Database().GetMapUnit(MakeVector3s(5, 3)));
    EXPECT_EQ(Database().GetMapUnit(castle->pos()), army);
    EXPECT_EQ(Database().GetMapUnitByType(Unit::eCastle, castle->pos()), castle);
    EXPECT_EQ((Data::Map{Unit::eNPCArmy, MakeVector3s(1, 2, 3), 4}.ToString()), "ENpcarmy 1 2 4");

    // The third force has no colour.
    const auto areas = Database().getAllPlayerCitys();
    ASSERT_EQ(areas.size(), 2u);
    EXPECT_THAT(areas[0].cityIDs, ElementsAre(7));
    EXPECT_THAT(areas[1].cityIDs, IsEmpty());
}

TEST_F(World, AStageMakesOnePlayerForEachForce) {
    EXPECT_THAT(*Database().OwnHeroIDs(), ElementsAre(kPlainHero));
    EXPECT_EQ(Database().GetForceOwner(2)->orvid, kEnemy);
    EXPECT_EQ(Database().GetCulture(kPlayer), 2);
    EXPECT_EQ(Database().GetCulture(kEnemy), 5);

    Database().AddMysteryPlayer(kEnemy, 1, 77);
    Database().AddBarbarianPlayer();
    Database().setPlayer(-1, 0, {}, {0, 0, 5, 6}, 1, 2);
    EXPECT_EQ(Database().GetPlayer(kEnemy)->TeamID, 2);
    EXPECT_EQ(Database().GetPlayer(kPlayer + 1000)->TeamID, -99);
    EXPECT_EQ(Database().GetPlayer(kPlayer + 1000)->forceColorID, 2);
    EXPECT_EQ(Database().GetAllPlayers().back()->MainCityStringID, 5);
    EXPECT_FALSE(Database().GetPlayer(-1));

    AddArmy(kPlayer, {});
    Database().SetStage(kFirstStage);
    EXPECT_TRUE(Database().GetUnit(101));

    // A change of stage drops the units but does not restart the uid counter: army 101 is gone and
    // the next one gets 102, so an old uid does not come to mean a new unit.
    Database().SetStage(kSecondStage);
    EXPECT_EQ(Database().PlayerTeamID(), 2);
    EXPECT_EQ(Database().GetForceOwner(1)->orvid, kPlayer + 11);
    EXPECT_THAT(Database().GetAllUnit(), IsEmpty());
    EXPECT_EQ(AddArmy(kPlayer, {})->uid(), 102);
}

TEST_F(World, AForceWithoutANameTakesThePlayersIdIfItComesFirst) {
    Engine::TextAsset forces;
    // Force 1 has no name and comes first, so it gets kPlayer's id with team 1. Force 2 is the
    // player's own in this stage but adds no second record, which is why two rows give one player
    // without heroes.
    forces.bytes = R"({"data": [{"force_id": 1, "name_id": 0, "color_id": 1},
                                {"force_id": 2, "name_id": 12, "color_id": 2}]})";
    DataSystem::JsonManager().PremierLoadData<Data::ForceJsonData>(forces);
    Database().SetStage(kSecondStage);
    ASSERT_EQ(Database().GetAllPlayers().size(), 1u);
    EXPECT_EQ(Database().GetPlayer(kPlayer)->TeamID, 1);
    EXPECT_THAT(*Database().OwnHeroIDs(), IsEmpty());
    EXPECT_EQ(Database().PlayerTeamID(), 2);
}

TEST_F(World, AHeroIsStationedInOneCastleOfItsOwner) {
    const UnitPtr west = AddCastle(kPlayer, 2, 2), east = AddCastle(kPlayer, 10, 2), theirs = AddCastle(kEnemy, 6, 8);
    Database().AddHeroToStronghold(9, theirs->uid(), kEnemy);
    // Hero 5 moves from west to east, since a second posting ends the first. The third is refused
    // with a log line because the castle is the enemy's, and the hero stays in east.
    Database().AddHeroToStronghold(5, west->uid());
    Database().AddHeroToStronghold(5, east->uid());
    Database().AddHeroToStronghold(5, theirs->uid());

    EXPECT_THAT(LogLines(), Contains("英雄進駐據點所有權錯誤!"));
    EXPECT_THAT(Database().GetStrongholdInfo(west->uid())->heros, IsEmpty());
    EXPECT_TRUE(Database().GetStrongholdInfo(east->uid())->BelongSelf());
    EXPECT_FALSE(Database().GetStrongholdInfo(theirs->uid())->BelongSelf());
    EXPECT_THAT(Database().GetStrongholdInfo(east->uid())->heros, ElementsAre(5));
    Database().RemoveHeroFromStronghold(5, east->uid());
    EXPECT_THAT(Database().GetStrongholdInfo(east->uid())->heros, IsEmpty());

    const UnitPtr twin = AddCastle(kPlayer, 10, 2);
    // East and its twin are equally near, at distance 0, and the castle added first wins the tie.
    EXPECT_EQ(Database().GetNearestTeamStronghold(1, twin.Position()), east);
    EXPECT_EQ(Database().GetNearestEnemyStronghold(1, twin.Position()), theirs);
    EXPECT_FALSE(Database().GetNearestStronghold(kNeutral, {}));
}

TEST_F(World, RangesFollowTheKindOfUnit) {
    const UnitPtr melee = AddArmy(kPlayer, {}), archer = AddArmy(kPlayer, {}, kArcher), camp = AddArmy(kEnemy, {});
    camp->set_iscamp(true);
    const UnitPtr castle = AddCastle(kEnemy, 2, 2);
    const UnitPtr tower = AddBuilding(castle, kTower, 4, 2), wall = AddBuilding(castle, kWall, 6, 2);
    const auto ranges = [](const UnitPtr& unit) {
        return std::array{BattleRange::AttackRange(unit), BattleRange::LeaveBattleDistance(unit),
                          BattleRange::ChasingStartDistance(unit)};
    };
    // The scenery object carries the tower's row id on purpose: it must get the default ranges,
    // not the tower's 14, 18 and 4.
    for (const UnitPtr& unit : {melee, castle, Database().AddEnvObj(kTower, 0, 0)}) {
        EXPECT_THAT(ranges(unit), ElementsAre(6, 10, 4));
    }
    for (const UnitPtr& unit : {camp, tower}) EXPECT_THAT(ranges(unit), ElementsAre(14, 18, 4));
    EXPECT_THAT(ranges(archer), ElementsAre(14, 18, 12));

    EXPECT_EQ(BattleRange::MoveAttachDistance(archer, nullptr, false), 0);
    EXPECT_EQ(BattleRange::MoveAttachDistance(archer, castle, false), 12);
    for (const UnitPtr& harmless : {melee, wall}) {
        EXPECT_EQ(BattleRange::MoveAttachDistance(archer, harmless, false), 4);
        EXPECT_EQ(BattleRange::MoveAttachDistance(archer, harmless, true), 12);
    }
}

TEST_F(World, ADeletedUnitLeavesItsGroup) {
    Data::Player& player = *Database().GetPlayer(kPlayer);
    EXPECT_FALSE(player.GetGroup(0));
    std::vector<int> groups;
    for (int i = 0; i < 50; ++i) groups.push_back(player.JoinGroup(*AddArmy(kPlayer, {})));
    // Seven armies fill a group and a player has seven groups: army 6 is the last in group 0, army
    // 7 the first in group 1, army 48 ends group 6, and army 49 finds no room and gets -1.
    EXPECT_THAT((std::array{groups[6], groups[7], groups[48], groups[49]}), ElementsAre(0, 1, 6, -1));
    EXPECT_TRUE(player.GetGroup(1)->Full());
    EXPECT_FALSE(player.GetGroup(7) || player.GetGroup(-1));

    // Uid 108 is army 7, a member of the full group 1, so its deletion opens the place that uid
    // 150, refused before, now takes.
    Server().DeleteUnit(108);
    EXPECT_EQ(player.JoinGroup(*Database().GetUnit(150)), 1);
}

TEST(AttackLinks, AreSearchedThroughCyclesWithWholeIds) {
    using Node = Data::AssociationData;
    // The low 32 bits of this id equal 1, the owner of a, so an id cut to 32 bits would be
    // mistaken for another. The links between a and b form a cycle, and the search for far + 1
    // must still end.
    const int64_t far = (int64_t{1} << 32) + 1;
    const auto a = std::make_shared<Node>(1, 1), b = std::make_shared<Node>(2, 2), c = std::make_shared<Node>(3, far);
    a->Add(b);
    b->Add(a);
    b->Add(c);
    b->Add(c);
    EXPECT_THAT(b->associationsOrvIDs(), ElementsAre(1, far));
    EXPECT_TRUE(a->isInAssociation(far));
    EXPECT_FALSE(a->isInAssociation(far + 1));

    b->targetUID = 3;
    b->Remove(c, true);
    EXPECT_TRUE(a->isInAssociation(far));
    b->Remove(c, false);
    EXPECT_FALSE(a->isInAssociation(far));
}

TEST(AttackLinks, ForgetTheOwnerOfALostNodeAtTheNextRemovalOfAnyOther) {
    using Node = Data::AssociationData;
    const auto a = std::make_shared<Node>(1, 1), b = std::make_shared<Node>(2, 2),
               stranger = std::make_shared<Node>(4, 4);
    a->Add(b);
    // Nothing but this call holds the node, and a link does not keep it alive, so it is lost at
    // the end of the statement. Its owner id 3 stays listed until a removal clears it out.
    a->Add(std::make_shared<Node>(3, 3));
    EXPECT_THAT(a->associationsOrvIDs(), ElementsAre(2, 3));
    a->Remove(stranger, false);
    EXPECT_THAT(a->associationsOrvIDs(), ElementsAre(2));
    a->Remove(stranger, false);
    EXPECT_THAT(a->associationsOrvIDs(), ElementsAre(2));
    EXPECT_THAT(a->associations(), ElementsAre(b));
}

TEST(NumberLists, AreAllIntegersOrNothing) {
    EXPECT_THAT(SimulateDBManager::posParser("3,-4").value(), ElementsAre(3, -4));
    // One bad or empty piece voids the whole list, as in "3|". This parser splits at the bar, so
    // "3,4" is a single piece that is no integer.
    for (const char* text : {"", "3|", "3|x", "3,4"}) EXPECT_FALSE(SimulateDBManager::stringPaser(text)) << text;
}

}  // namespace
}  // namespace Testing
