#include <fmt/ranges.h>

#include "data/data_system.hpp"
#include "data/rows/building_rows.hpp"
#include "data/rows/map_rows.hpp"
#include "data/rows/skill_rows.hpp"
#include "data/rows/unit_rows.hpp"
#include "engine/io/resources.hpp"
#include "server_test.hpp"
#include "terrain/level/level_records.hpp"
#include "world/hex/hex_utility.hpp"
#include "world/map/world_manager.hpp"

namespace Testing {
namespace {

template <class Row>
void Table(std::string_view rows) {
    Engine::TextAsset text;
    text.bytes = fmt::format(R"({{"data": [{}]}})", rows);
    DataSystem::JsonManager().PremierLoadData<Row>(text);
}

// A thousand soldiers strike with a power of 5495: 103 enemy soldiers, or 4396 of a castle's hit points.
using War = ServerTest;

TEST_F(War, ADuelIsFoughtToTheEnd) {
    const UnitPtr mine = AddArmy(kPlayer, {}), theirs = AddArmy(kEnemy, {4, 0, 0});
    RequestCommand::AttackTarget(101, 999, [](const auto& reply) { EXPECT_EQ(reply.result(), eSysFail); });
    RequestCommand::AttackTarget(101, 102, [](const auto& reply) { EXPECT_EQ(reply.result(), eSucceed); });

    // The defender only counters at first; then each both strikes and counters, at 5160.
    Round();
    EXPECT_THAT(Heard("hurt"), ElementsAre("hurt 102 -103", "hurt 101 -103"));
    EXPECT_FLOAT_EQ(Attributes().GetUnitBuffSpeed(102), 2.5f);
    Round();
    EXPECT_THAT(Heard("hurt"), ElementsAre("hurt 102 -194", "hurt 101 -194"));

    theirs->set_hp(50);
    Round();
    EXPECT_THAT(Heard(), testing::IsSupersetOf({"kill 102 by 101", "update 102 eBroken", "delete 102 eBroken"}));
    EXPECT_EQ(mine->battle(), Unit::ePeace);
}

TEST_F(War, SurroundingAndTechnologyRaiseTheDamage) {
    const UnitPtr victim = AddArmy(kEnemy, {});
    Attributes().LearnedTech(kDrill);
    for (const float x : {-4, 4}) RequestCommand::AttackTarget(AddArmy(kPlayer, {x, 0, 0})->uid(), victim->uid());
    Round();

    // An attack of 135 gives 7419, and with a tenth more for two attackers 153 soldiers each.
    EXPECT_THAT(Heard(), testing::IsSupersetOf({"surround 101 2", "hurt 101 -306"}));
}

TEST_F(War, ASkillHitsABystanderAndLeavesPoison) {
    AddArmy(kPlayer, {}, kArcher, 1000, kPoisoner);
    AddArmy(kEnemy, {12, 0, 0});
    const UnitPtr bystander = AddArmy(kEnemy, {20, 0, 0});
    RequestCommand::AttackTarget(101, 102);
    Round(2);
    EXPECT_THAT(Heard("skill"), ElementsAre("skill 1 of 101, 102 -30, 103 -30"));
    Round();
    EXPECT_EQ(bystander->hp(), 1000 - 30 - 15);
}

TEST_F(War, ACastleFallsWithItsBuildingsAndIncomeAndItsHeroesFlee) {
    const UnitPtr castle = AddCastle(kEnemy, 4, 2), far = AddCastle(kEnemy, 20, 2), near = AddCastle(kEnemy, 12, 2);
    const UnitPtr market = AddBuilding(castle, kMarket, 4, 4);
    Database().AddHeroToStronghold(8, near->uid(), kEnemy);
    Database().AddHeroToStronghold(9, castle->uid(), kEnemy);
    const UnitPtr army = AddArmy(kPlayer, castle.Position() - Vec3(8, 0, 0));
    StartClock();
    RequestCommand::AttackTargetAfterMarch(army->uid(), castle->uid(), castle->pos(), false);

    // The castle's own harmless attack is countered, so it takes two hits a round.
    RunSeconds(1.5f);
    EXPECT_EQ(castle->hp(), 10000 - 2 * 4396);
    RunSeconds(1);
    EXPECT_THAT(Heard("Occupy"), ElementsAre("OccupyStronghold 101"));
    EXPECT_THAT(LogLines(), Contains(testing::HasSubstr("[Occupy]   cityid:")).Times(1));
    EXPECT_THAT(castle->hp(), testing::AnyOf(5000, 5200)) << "half, and perhaps its first healing";
    EXPECT_TRUE(castle.isPlayer() && market.isPlayer() && market->teamid() == 1);
    EXPECT_EQ(Attributes().GoldAddPerSec(), 6);
    EXPECT_THAT(Database().GetStrongholdInfo(near->uid())->heros, ElementsAre(8, 9));
    EXPECT_FALSE(Database().GetStrongholdInfo(castle->uid()));
    RunSeconds(1);
    EXPECT_EQ(army->battle(), Unit::ePeace);

    Database().OccupyStronghold(castle->uid(), kPlayer);
    EXPECT_THAT(Heard("Occupy"), IsEmpty());
    Database().OccupyStronghold(castle->uid(), kNeutral);
    EXPECT_EQ(Attributes().GoldAddPerSec(), 0);
    EXPECT_THAT(LogLines(), Contains("被佔領據點英雄找不到轉移據點!"));
}

// Armies 101 and 103 are the player's, 102 and 104 the enemy's. Each case starts its battles in order, then ends
// the attack of 101 on 102.
struct Unlinking {
    const char* name;
    std::vector<std::pair<int, int>> attacks;
    // Each troop in battle with its target, in the order of the troops; then each attacker list.
    const char* troops;
    const char* lists;
    // Taken out of battle instead.
    int removed = 0;
};

class Unlink : public War, public testing::WithParamInterface<Unlinking> {
protected:
    static std::string Troops() {
        std::vector<std::string> troops;
        for (const auto& [uid, troop] : Database().BattleManager()->AllBattleTroops()) {
            troops.push_back(fmt::format("{}>{}", uid, troop->TargetUID));
        }
        return fmt::format("{}", fmt::join(troops, " "));
    }

    static std::string Lists() {
        std::vector<std::string> lists;
        for (const auto& [uid, attackers] : Database().BattleManager()->BattleLinkage()) {
            lists.push_back(fmt::format("{}[{}]", uid, fmt::join(attackers, ",")));
        }
        return fmt::format("{}", fmt::join(lists, " "));
    }
};

TEST_P(Unlink, LeavesEachTroopOneTargetOrTakesItOutOfBattle) {
    std::vector<UnitPtr> armies;
    for (const int64_t owner : {kPlayer, kEnemy, kPlayer, kEnemy}) {
        armies.push_back(AddArmy(owner, {static_cast<float>(armies.size()), 0, 0}));
    }
    for (const auto& [attacker, target] : GetParam().attacks) RequestCommand::AttackTarget(attacker, target);
    if (GetParam().removed) {
        Database().BattleManager()->RemoveBattle(GetParam().removed);
    } else {
        Database().BattleManager()->BreakLinkage(102, 101);
    }

    EXPECT_EQ(Troops(), GetParam().troops);
    EXPECT_EQ(Lists(), GetParam().lists);
    // Those that have left are at peace with no target.
    for (const auto& [attacker, target] : GetParam().attacks) {
        for (const UnitPtr& army : {armies[attacker - 101], armies[target - 101]}) {
            const BattleTroopPtr troop = Database().BattleManager()->FindTroop(army->uid());
            EXPECT_EQ(army->attacktargetuid(), troop ? troop->TargetUID : -1) << army->uid();
            EXPECT_EQ(army->battle() == Unit::ePeace, !troop) << army->uid();
        }
    }
}

const Unlinking kUnlinkings[] = {
    {"NobodyAttacksTheAttacker", {{103, 102}, {101, 102}}, "103>102 102>103", "102[103] 103[102]"},
    {"TheAttackerTurnsOnItsAttacker",
     {{103, 102}, {104, 101}, {101, 102}},
     "103>102 102>103 104>101 101>104",
     "102[103] 103[102] 101[104] 104[101]"},
    {"BothDuellersLeave", {{101, 102}}, "", ""},
    {"TheTargetTurnsOnAnotherAttacker", {{101, 102}, {103, 102}}, "102>103 103>102", "102[103] 103[102]"},
    {"TheAttackerTurnsAndTheTargetLeaves", {{101, 102}, {104, 101}}, "101>104 104>101", "101[104] 104[101]"},
    {"BothTurnOnOthers",
     {{101, 102}, {104, 101}, {103, 102}},
     "101>104 102>103 104>101 103>102",
     "102[103] 101[104] 103[102] 104[101]"},
    {"NoSuchAttack",
     {{103, 102}, {104, 101}},
     "103>102 102>103 104>101 101>104",
     "102[103] 103[102] 101[104] 104[101]"},
    {"RemovingFreesTheAttackersNobodyAttacks", {{103, 102}, {101, 102}}, "", "", 102},
    {"RemovingTurnsAnAttackerOnItsOwnAttacker", {{101, 102}, {104, 101}}, "101>104 104>101", "101[104] 104[101]", 102},
    {"RemovingAnAttackerLeavesAnEmptyList",
     {{103, 102}, {101, 103}, {104, 101}},
     "103>102 102>103 101>103",
     "102[103] 103[102,101] 101[]",
     104},
    {"RemovingWhatIsNotInBattle", {{101, 102}}, "101>102 102>101", "102[101] 101[102]", 103},
};
INSTANTIATE_TEST_SUITE_P(, Unlink, testing::ValuesIn(kUnlinkings), [](const auto& info) { return info.param.name; });

TEST_F(War, ClearingEndsEveryFightAndRestoresBarbarians) {
    const UnitPtr barbarian = Server().CreateBarbarian(1, ToVector3s(Vec3(4, 0, 0)), {});
    const UnitPtr army = AddArmy(kPlayer, {}), other = AddArmy(kPlayer, {0, 0, 20});
    RequestCommand::AttackTarget(army->uid(), barbarian->uid());
    RequestCommand::AttackTarget(other->uid(), army->uid());
    barbarian->set_hp(20);

    Database().BattleManager()->ClearAllTroops();
    EXPECT_EQ(Database().BattleManager()->AllBattleTroops().size(), 0u);
    EXPECT_EQ(Database().BattleManager()->BattleLinkage().size(), 0u);
    for (const UnitPtr& unit : {barbarian, army, other}) {
        EXPECT_EQ(unit->battle(), Unit::ePeace);
        EXPECT_EQ(unit->attacktargetuid(), -1);
    }
    EXPECT_EQ(barbarian->hp(), 42);
}

TEST_F(War, FightersOfOneTeamAreParted) {
    const UnitPtr mine = AddArmy(kPlayer, {}), turned = AddArmy(kEnemy, {4, 0, 0});
    RequestCommand::AttackTarget(mine->uid(), turned->uid());
    turned->set_teamid(mine->teamid());
    Round();
    EXPECT_THAT(Heard("hurt"), IsEmpty());
    EXPECT_TRUE(Database().BattleManager()->AllBattleTroops().size() == 0);
    EXPECT_EQ(mine->battle(), Unit::ePeace);
    EXPECT_EQ(turned->battle(), Unit::ePeace);
}

// A second melee attacker raises the count at once; archers never count. With three, a thousand soldiers strike with a
// fifth more, 124; the first attacker, down to 897 after the victim's counter, strikes for 116 and counters for 97.
TEST_F(War, ASurroundIsAnnouncedWhenAnotherMeleeAttackerJoins) {
    const UnitPtr victim = AddArmy(kEnemy, {});
    const auto attack = [&](Vec3 from, int soldier = kInfantry) {
        RequestCommand::AttackTarget(AddArmy(kPlayer, from, soldier)->uid(), victim->uid());
    };
    attack({-4, 0, 0});
    Round();
    EXPECT_THAT(Heard("surround"), IsEmpty());
    EXPECT_EQ(victim->hp(), 1000 - 103);

    attack({4, 0, 0});
    attack({0, 0, -10}, kArcher);
    attack({0, 0, 4});
    EXPECT_THAT(Heard("surround"), ElementsAre("surround 101 2", "surround 101 3"));
    EXPECT_THAT(LogLines(), testing::IsSupersetOf({"101 被夾擊  !", "101 被夾擊 x3 !"}));
    Round();
    const Lines round = Heard();
    EXPECT_THAT(round, testing::Not(Contains(HasSubstr("surround"))));
    EXPECT_THAT(round, Contains("hurt 101 -585"));
}

// A tower of skill cool-down 2 starts one attack short of its skill, and then needs two.
TEST_F(War, ATowerFiresItsSkillAtItsFirstAttackAndThenEverySecond) {
    Table<Data::BuildingJsonData>(R"(
        {"id": 1, "type": 1, "grid": 1, "building_hp": 10000, "resistance_rate": 250, "battle_type": 1, "worker": 10,
         "attributes_ID": 1, "city_ID": 7},
        {"id": 31, "type": 100, "building_hp": 100, "battle_type": 2, "range_type": 1, "skill_cd": 2, "skill_id": 1})");
    const UnitPtr tower = AddBuilding(AddCastle(kEnemy, 4, 2), kTower, 6, 2);
    const UnitPtr army = AddArmy(kPlayer, tower.Position() + Vec3(10, 0, 0));
    RequestCommand::AttackTarget(tower->uid(), army->uid());
    EXPECT_EQ(tower->anger(), 100);

    const std::string fired = fmt::format("skill 1 of {}, {} -30", tower->uid(), army->uid());
    for (const bool fires : {true, false, true, false}) {
        Round();
        EXPECT_EQ(Heard("skill"), fires ? Lines{fired} : Lines{});
    }
    EXPECT_EQ(tower->hp(), 100) << "out of the army's reach";
}

TEST_F(War, RefusedBattlesSayWhy) {
    const UnitPtr army = AddArmy(kPlayer, {}), dead = AddArmy(kEnemy, {4, 0, 0});
    dead->set_hp(0);
    const UnitPtr wall = AddBuilding(AddCastle(kEnemy, 4, 2), kWall, 6, 2);
    const UnitPtr scenery = Database().AddEnvObj(kTower, 0, 0);
    for (const UnitPtr& target : {scenery, dead, wall, army}) {
        RequestCommand::AttackTarget(army->uid(), target->uid(),
                                     [](const auto& reply) { EXPECT_EQ(reply.result(), eSysFail); });
    }
    EXPECT_THAT(LogLines(), testing::IsSupersetOf({fmt::format("{} Type = EEnvObj Can't Join Battle.", scenery->uid()),
                                                   fmt::format("{} Dead, Can't Join Battle.", dead->uid()),
                                                   fmt::format("Building {} (id:{}) Unattackable, Can't Join Battle.",
                                                               wall->uid(), kWall)}));
    EXPECT_EQ(Database().BattleManager()->AllBattleTroops().size(), 0u);
    EXPECT_EQ(army->battle(), Unit::ePeace);
}

TEST_F(War, APausedSimulatorRunsNeitherBattlesNorIncome) {
    const UnitPtr mine = AddArmy(kPlayer, {}), theirs = AddArmy(kEnemy, {4, 0, 0});
    AddCastle(kPlayer, 12, 2);
    RequestCommand::AttackTarget(mine->uid(), theirs->uid());
    Database().BattleManager()->PauseRound = true;
    Round(3);
    EXPECT_EQ(theirs->hp(), 1000);
    EXPECT_THAT(Heard(), testing::Not(Contains(HasSubstr("UpdateGold"))));
    Database().BattleManager()->PauseRound = false;
    Round();
    EXPECT_EQ(theirs->hp(), 1000 - 103);
    EXPECT_THAT(Heard(), Contains(HasSubstr("UpdateGold")));
}

// Its monster row gives the barbarian 42 soldiers of average defence 200 and health 40.
TEST_F(War, ABarbarianRecoversWhenItsFightEndsButNotWhenItDies) {
    const UnitPtr barbarian = Server().CreateBarbarian(1, ToVector3s(Vec3(4, 0, 0)), {});
    const UnitPtr weak = AddArmy(kPlayer, {}, kInfantry, 10);
    RequestCommand::AttackTarget(weak->uid(), barbarian->uid());

    // Ten soldiers strike with 380, and the counter of 42 with 874 kills them all.
    Round();
    EXPECT_THAT(Heard("kill"), ElementsAre(fmt::format("kill {} by {}", weak->uid(), barbarian->uid())));
    EXPECT_EQ(barbarian->hp(), 42);
    EXPECT_EQ(barbarian->battle(), Unit::ePeace);

    const UnitPtr strong = AddArmy(kPlayer, {});
    RequestCommand::AttackTarget(strong->uid(), barbarian->uid());
    Round();
    EXPECT_THAT(Heard(), testing::IsSupersetOf({fmt::format("kill {} by {}", barbarian->uid(), strong->uid()),
                                                fmt::format("delete {} eBroken", barbarian->uid())}));
    EXPECT_FALSE(Database().GetUnit(barbarian->uid()));
}

// Five soldiers take 203 of a castle's hit points; an army of a thousand kills them in the same round.
TEST_F(War, ACastleGoesToTheOwnerOfAKillerThatDiesInTheSameRound) {
    const UnitPtr castle = AddCastle(kEnemy, 4, 2);
    castle->set_hp(100);
    const UnitPtr killer = AddArmy(kPlayer, castle.Position() + Vec3(5.5f, 0, 0), kInfantry, 5);
    const UnitPtr avenger = AddArmy(kEnemy, castle.Position() + Vec3(9.5f, 0, 0));
    RequestCommand::AttackTarget(killer->uid(), castle->uid());
    RequestCommand::AttackTarget(avenger->uid(), killer->uid());
    Round();

    EXPECT_THAT(Heard(), testing::IsSupersetOf({fmt::format("kill {} by {}", castle->uid(), killer->uid()),
                                                fmt::format("delete {} eBroken", killer->uid())}));
    EXPECT_FALSE(Database().GetUnit(killer->uid()));
    EXPECT_TRUE(castle.isPlayer());
    EXPECT_EQ(castle->hp(), 5000);
}

// The poisoner's skill fires in its second round and takes 1280 of a castle's hit points, of resistance 250, at once.
TEST_F(War, ASkillThatEmptiesACastleOutsideBattleHandsItToTheUsersOwner) {
    const UnitPtr castle = AddCastle(kEnemy, 4, 2);
    castle->set_hp(10);
    const UnitPtr enemy = AddArmy(kEnemy, castle.Position() + Vec3(6, 0, 0));
    const UnitPtr user = AddArmy(kPlayer, castle.Position() + Vec3(10, 0, 0), kInfantry, 1000, kPoisoner);
    RequestCommand::AttackTarget(user->uid(), enemy->uid());
    Round(2);

    const Lines heard = Heard();
    EXPECT_THAT(heard, testing::IsSupersetOf(
                           {fmt::format("skill 1 of {}, {} -30, {} -1280", user->uid(), enemy->uid(), castle->uid()),
                            fmt::format("kill {} by {}", castle->uid(), user->uid()),
                            fmt::format("OccupyStronghold {}", castle->uid())}));
    EXPECT_TRUE(castle.isPlayer());
    EXPECT_EQ(castle->hp(), 5000);
    EXPECT_EQ(castle->state(), Unit::eIdle);
}

// A heal of 500 is 9 soldiers to an army of defence ratio 0.25 and health 40. It reaches allies outside battle, but
// neither raises them above their strength nor brings back one that has no soldiers left. A far greater heal of
// probability 0 never comes.
TEST_F(War, AHealingSkillSparesTheDeadAndStopsAtFullStrength) {
    Table<Data::HeroJsonData>(
        R"({"id": 1, "skill_1": 0, "skill_1_cost": 0}, {"id": 5, "skill_1": 2, "skill_1_cost": 100})");
    Table<Data::SkillJsonData>(R"({"id": 2, "target_1": 2, "effect_set_1": 3})");
    Table<Data::TargetJsonData>(R"({"id": 2, "target_type": 4, "para_1": 20, "target_limited": 3})");
    Table<Data::EffectSetJsonData>(R"({"id": 1, "effect_continued": 2, "effect_1": 109, "effect_1_para": -500},
                                      {"id": 3, "effect_1": 3, "effect_1_para": 500, "effect_2": 3,
                                       "effect_2_probability": 0, "effect_2_para": 100000})");
    const UnitPtr healer = AddArmy(kPlayer, {}, kInfantry, 1000, 5);
    const UnitPtr enemy = AddArmy(kEnemy, {4, 0, 0});
    const UnitPtr wounded = AddArmy(kPlayer, {0, 0, 10}), dead = AddArmy(kPlayer, {0, 0, -10});
    wounded->set_hp(995);
    dead->set_hp(0);
    RequestCommand::AttackTarget(healer->uid(), enemy->uid());
    Round();

    EXPECT_THAT(Heard("skill"),
                ElementsAre(fmt::format("skill 2 of {0}, {0} 9, {1} 9", healer->uid(), wounded->uid())));
    EXPECT_EQ(wounded->hp(), 1000);
    EXPECT_EQ(dead->hp(), 0);
}

// The target's agent finds a way to all eight points around it. Archers do not surround, so they are not moved.
TEST_F(War, SurroundersInTheOpenTakeTheRingAtTheirChasingDistance) {
    const UnitPtr victim = AddArmy(kEnemy, {});
    const UnitPtr east = AddArmy(kPlayer, {5, 0, 0}), northEast = AddArmy(kPlayer, {3, 0, 3});
    const UnitPtr archer = AddArmy(kPlayer, {0, 0, -10}, kArcher);
    for (const UnitPtr& attacker : {east, northEast, archer}) {
        RequestCommand::AttackTarget(attacker->uid(), victim->uid());
    }
    const Vector3s archerWasBound = archer->next_pos(), victimWasBound = victim->next_pos();
    Round();

    EXPECT_LT(glm::distance(ToVector3(east->next_pos()), Vec3(4, 0, 0)), 0.002f);
    EXPECT_LT(glm::distance(ToVector3(northEast->next_pos()), Vec3(2.828f, 0, 2.828f)), 0.002f);
    EXPECT_EQ(archer->next_pos(), archerWasBound);
    EXPECT_EQ(victim->next_pos(), victimWasBound) << "it was placed around as a target first";
}

// The target has no agent, so the hexes decide: it stands half a unit from the edge of a blocking hex, which takes
// the three points that face it.
TEST_F(War, SurroundersGoToTheFreePointsOfWalkableHexesNearestThem) {
    constexpr int kOpen = 1, kBlocking = 4;
    Engine::TextAsset terrain;
    terrain.bytes = R"({"data": [{"id": 1, "block": 1}, {"id": 4, "block": 0}]})";
    DataSystem::JsonManager().PremierLoadData<Data::TerrainJsonData>(terrain);
    auto level = std::make_shared<MP_WorldData>(MP_WorldData{.WorldWidth = 8, .WorldHeight = 8});
    level->HexMap.assign(8, std::vector<MP_HexData>(4, {0, kOpen << 3}));
    level->HexMap[2][0].Blend = kBlocking << 3;
    DataSystem::WorldManager().LoadData(level);
    DataSystem::SetFog(false);

    const Vec3 centre(8.16f, 0, -5);
    ASSERT_EQ(HexUtility::Position2Hex(centre + Vec3(1, 0, 0)), (Vector2i{2, 0}));
    ASSERT_EQ(HexUtility::Position2Hex(centre - Vec3(1, 0, 0)), (Vector2i{0, 0}));
    const UnitPtr victim = AddArmy(kEnemy, centre);
    victim.SetAgent({});

    // Taken from the last to come: the east one finds its own point blocked, and of two equally near the first
    // direction wins; the others get the points nearest them, four units out, as melee chases.
    const std::pair<Vec3, Vec3> comers[] = {
        {{4, 0, -5}, {4.16f, 0, -5}},
        {{5, 0, -1}, {5.3316f, 0, -2.1716f}},
        {{12, 0, -5}, {8.16f, 0, -1}},
    };
    std::vector<UnitPtr> attackers;
    for (const auto& [place, expected] : comers) {
        attackers.push_back(AddArmy(kPlayer, place));
        RequestCommand::AttackTarget(attackers.back()->uid(), victim->uid());
    }
    Round();
    for (size_t i = 0; i < attackers.size(); ++i) {
        const Vec3 next = ToVector3(attackers[i]->next_pos());
        EXPECT_LT(glm::distance(next, comers[i].second), 0.002f) << i << ": " << next.x << ", " << next.z;
    }
}

}  // namespace
}  // namespace Testing
