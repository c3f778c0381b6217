/*
 * Tests the server's attributes: gold, income, population, collections and the buffs that change
 * unit figures. Units are placed through the server fixture and get uids from 101 upwards in the
 * order they are added, which is why the expected messages name 101, 102 and so on. Round lets the
 * simulation run on, and many changes take effect only there. Heard returns the messages posted
 * since it was last called, so a bare call throws away what the setup caused.
 */
#include "server_test.hpp"

namespace Testing {
namespace {

using Data::ArmyCategory;
using BuffInfo = GameServerAttribute::GameAttribute::BuffInfo;
using Economy = ServerTest;
using Buffs = ServerTest;

TEST_F(Economy, GoldNeverFallsBelowZeroAndOnlyChangesArePosted) {
    Attributes().SetGold(1000);
    EXPECT_FALSE(Attributes().CostGold(1001));
    EXPECT_TRUE(Attributes().CostGold(700));
    // Taking more than there is stops at 0: 300 - 500 gives 0, not -200. CostGold, by contrast,
    // refuses and takes nothing.
    Attributes().AddGold(-500);
    EXPECT_TRUE(Attributes().CostGold(0));
    // Gold already stood at 1000 and a cost of 0 alters nothing, so neither posts a message.
    EXPECT_THAT(Heard(), ElementsAre("UpdateGold 300", "UpdateGold 0"));
}

TEST_F(Economy, IncomeComesFromThePlayersLivingBuildings) {
    const UnitPtr castle = AddCastle(kPlayer, 2, 2), other = AddCastle(kPlayer, 12, 2);
    const UnitPtr market = AddBuilding(castle, kMarket, 4, 2);
    AddBuilding(AddCastle(kEnemy, 2, 8), kMarket, 4, 8);

    // 1.3 × 5 is 6.5, and goes to the even side; the realm's 1.3 × 9 is 11.7.
    EXPECT_EQ(Attributes().GetStrongholdGoldPerSec(castle->uid()), 6);
    // A stronghold without a market gets no share of the other's bonus. The realm rounds its own
    // total, so its 12 is not the sum of 6 and 4.
    EXPECT_EQ(Attributes().GetStrongholdGoldPerSec(other->uid()), 4);
    EXPECT_EQ(Attributes().GoldAddPerSec(), 12);
    Round();
    EXPECT_EQ(Attributes().PlayerGold(), 1012);

    Heard();
    Server().DeleteUnit(market->uid());
    Round();
    // With the market gone the bonus ends and the base falls from 9 to 8, so 1012 becomes 1020.
    EXPECT_THAT(Heard(), ElementsAre("buff 901=0", "buff 902=8", "delete 103 eIdle", "UpdateGold 1020"));
    EXPECT_EQ(Attributes().GetBelongStronghold(market->uid()), -1);
}

TEST_F(Economy, BuildingsNeedPeople) {
    const UnitPtr castle = AddCastle(kPlayer, 2, 2), theirs = AddCastle(kEnemy, 12, 2);
    // Gives the people still free, then the most the stronghold can hold. The market takes 3 of
    // 10.
    const auto population = [](const UnitPtr& of) {
        return Attributes().GetStrongholdPopulationInfo(of->uid()).value();
    };
    const UnitPtr market = AddBuilding(castle, kMarket, 4, 2);
    EXPECT_THAT(population(castle), ElementsAre(7, 10));
    EXPECT_TRUE(Attributes().CanAddBuilding(kMarket, castle->uid(), 0));
    // Seven free people are enough for the market but not when a mint is named as well.
    EXPECT_FALSE(Attributes().CanAddBuilding(kMarket, castle->uid(), kMint));
    EXPECT_FALSE(Attributes().CanAddBuilding(kMarket, 999, 0));
    // Only the refusal for lack of people is reported; the unknown stronghold 999 is refused
    // without this line.
    EXPECT_THAT(LogLines(), testing::Contains(testing::HasSubstr("[NoPerson]   cityid:")).Times(1));

    // Houses hold 2, and add 4 to every stronghold; a mint in their place would lose both.
    market->set_subid(kHouses);
    // Changing the type alone isn't enough; this call makes the attributes count the building
    // anew.
    Attributes().UpgradeBuilding(market->uid());
    // The ceiling is 10 + 2 + 4 = 16, and the houses use 3 of it.
    EXPECT_THAT(population(castle), ElementsAre(13, 16));
    EXPECT_THAT(population(theirs), ElementsAre(14, 14));
    EXPECT_TRUE(Attributes().CanAddBuilding(kMarket, castle->uid(), kMint));
    // The free people now depend on the houses. Without them the ceiling drops back to 10, which
    // is too little for a mint but enough for a market.
    EXPECT_FALSE(Attributes().CanUpgradeBuilding(market->uid(), kMint));
    EXPECT_TRUE(Attributes().CanUpgradeBuilding(market->uid(), kMarket));

    AddBuilding(castle, kTower, 6, 2);
    // The tower isn't a main building, so only the houses count.
    EXPECT_EQ(Attributes().GetStrongholdMainBuildingCount(castle->uid()), 1);
    Attributes().AddBuildingToStronghold(market->uid(), theirs->uid());
    EXPECT_THAT(Attributes().GetStrongholdBuildings(castle->uid()).value(), ElementsAre(104));
    // The houses take their own 2 places along to the new stronghold, but their 4 for every
    // stronghold still reach this one: 10 + 4. The tower uses no people.
    EXPECT_THAT(population(castle), ElementsAre(14, 14));
}

TEST_F(Economy, BadgesAndCollectionsOutlastTheStageButTechnologiesDoNot) {
    EXPECT_THAT(Attributes().NewGetSoldiers(), ElementsAre(kInfantry, kArcher));
    EXPECT_THAT(Attributes().NewGetBuildings(), ElementsAre(kMarket, kHouses));
    Attributes().ClearNewBuildings();
    // Despite its name this learns the technology and returns whether it was new.
    EXPECT_TRUE(Attributes().LearnedTech(kDrill));
    EXPECT_FALSE(Attributes().LearnedTech(kDrill));
    Attributes().GetBadge(kMedal);
    // A second medal adds nothing: type 101 stands at 150, of which the medal gives 50 and the
    // drill 100.
    Attributes().GetBadge(kMedal);
    EXPECT_THAT(Attributes().NewGetBuildings(), ElementsAre(kMint));
    EXPECT_THAT(Attributes().GetPlayerBuffTotalInfo(),
                ElementsAre(BuffInfo{EffectType(101), 150}, BuffInfo{EffectType(201), 200},
                            BuffInfo{EffectType(202), 5}, BuffInfo{EffectType(801), 500}));
    EXPECT_THAT(LogLines(), Contains("本機玩家全域Buff [Infantry_Attack_Plus] 變更值為：5"));

    EXPECT_FALSE(Attributes().IsStageOpen(kSecondStage));
    Attributes().StageClear(kFirstStage);
    EXPECT_TRUE(Attributes().IsStageOpen(kSecondStage));
    Database().SetStage(kSecondStage);
    // The new stage takes hold in the round, which drops the drill's 100 from type 101 and leaves
    // the medal's 50.
    Round();
    EXPECT_EQ(Attributes().PlayerGold(), 1500);
    EXPECT_EQ(Attributes().GetPlayerBuffValue(kPlayer, EffectType(101)), 50);
    EXPECT_TRUE(Attributes().IsCollectSoldier(kRider) && Attributes().IsCollectHero(2));
    EXPECT_FALSE(Attributes().IsLearnedTech(kDrill));
}

TEST_F(Economy, EachNewCollectionIsAnnouncedOnceAndListedUntilSeen) {
    int announced = 0;
    MessageSystem::AddListener(GameServerAttribute::GameAttribute::NewCollectionGetMsg,
                               {this, [&](const IMessage&) { ++announced; }});
    EXPECT_THAT(Attributes().NewGetHeros(), ElementsAre(kPlainHero));
    for (int i = 0; i < 2; ++i) {
        Attributes().CollectHero(kPoisoner);
        Attributes().CollectBuilding(kTower);
    }
    // Four calls but two new entries, so two announcements.
    EXPECT_EQ(announced, 2);
    EXPECT_THAT(Attributes().NewGetHeros(), ElementsAre(kPlainHero, kPoisoner));
    EXPECT_TRUE(Attributes().IsCollectBuilding(kTower) && !Attributes().IsCollectBuilding(kWall));

    Attributes().ClearNewHeros();
    Attributes().ClearNewSoldiers();
    EXPECT_THAT(Attributes().NewGetHeros(), IsEmpty());
    EXPECT_THAT(Attributes().NewGetSoldiers(), IsEmpty());
    // The three lists are cleared separately, and clearing one only marks its entries as seen: the
    // hero stays collected.
    EXPECT_THAT(Attributes().NewGetBuildings(), Contains(kTower));
    EXPECT_TRUE(Attributes().IsCollectHero(kPoisoner));
}

TEST_F(Buffs, AnArmysGiftToItsPlayerLastsAsLongAsTheArmy) {
    const UnitPtr mine = AddArmy(kPlayer, {}), theirs = AddArmy(kEnemy, {});
    Heard();
    Attributes().AddArmyPassiveBuff(theirs->uid(), kEnemy, 4);
    Attributes().AddArmyPassiveBuff(mine->uid(), kPlayer, 4);
    // The enemy's gift comes first and posts nothing, as only the local player's totals are
    // announced.
    EXPECT_THAT(Heard(), ElementsAre("buff 101=100", "buff 201=200", "buff 202=5"));

    Round();
    Server().DeleteUnit(mine->uid());
    // The deletion itself leaves the buffs in place. They go in the next round, in the reverse of
    // the order in which they came.
    EXPECT_THAT(Heard("buff"), IsEmpty());
    Round();
    EXPECT_THAT(Heard("buff"), ElementsAre("buff 202=0", "buff 201=0", "buff 101=0"));
}

TEST_F(Buffs, ChangeTheFiguresOfTheirClassAndOwnerOnly) {
    Attributes().LearnedTech(kDrill);
    Attributes().LearnedTech(kRoads);
    Attributes().GetBadge(kMedal);
    const auto attack = [](int64_t owner, ArmyCategory category) {
        return Attributes().GetPlayerBuffAttackPower(owner, 100, category);
    };
    // Compared exactly, so the sum follows the same order of operations; another order could
    // differ in the last bit. It comes to (0.15 + 1.2) × 100 + 5 = 140.
    EXPECT_EQ(attack(kPlayer, ArmyCategory::Infantry), (150 * 0.001f + (200 * 0.001f + 1)) * 100 + 5);
    // Type 101 reaches every class, 201 and 202 only infantry, so a siege vehicle gets just the 15
    // percent.
    EXPECT_FLOAT_EQ(attack(kPlayer, ArmyCategory::SiegeVehicle), 115);
    EXPECT_EQ(attack(kEnemy, ArmyCategory::Infantry), 100);
    EXPECT_FLOAT_EQ(Attributes().GetPlayerBuffSpeed(kPlayer, 10, ArmyCategory::Rider), 13);
    EXPECT_EQ(Attributes().GetPlayerBuffTroopMax(kPlayer, 101), 158);
    EXPECT_EQ(Attributes().GetPlayerBuffTroopMax(kPlayer, 1500), 2000);

    const UnitPtr rider = AddArmy(kPlayer, {}, kRider), follower = AddArmy(kPlayer, {});
    Attributes().AddUnitToUnitBuff(0, 101, 1, EffectType::Rider_Defence_Percentage, 200, 0);
    Attributes().AddUnitToUnitBuff(0, 101, 1, EffectType::Total_Hp_Plus, 3, 0);
    // Percentages are in thousandths of the base: 0.25 × 1.2 = 0.3. The Plus type below is added
    // as it is: 40 + 3.
    EXPECT_FLOAT_EQ(Attributes().GetUnitBuffDef(101, kPlayer, 0.25f, ArmyCategory::Rider), 0.3f);
    EXPECT_FLOAT_EQ(Attributes().GetUnitBuffHealth(101, kPlayer, 40, ArmyCategory::Rider), 43);

    // A member keeps up with its leader, but is slowed on its own.
    RequestCommand::SendConflunces(102, 101);
    Attributes().AddUnitToUnitBuff(0, 102, 1, EffectType::Total_Speed_Final, -500, 0);
    EXPECT_FLOAT_EQ(Attributes().GetUnitBuffSpeed(101), 13);
    // The leader's 13, halved by the follower's own -500. The leader itself isn't slowed.
    EXPECT_FLOAT_EQ(Attributes().GetUnitBuffSpeed(102), 6.5f);

    Attributes().RemoveTechBuff(kRoads);
    EXPECT_FLOAT_EQ(Attributes().GetUnitBuffSpeed(101), 10);
    // Removing the roads leaves the attack from drill and medal alone.
    EXPECT_FLOAT_EQ(attack(kPlayer, ArmyCategory::Archer), 115);
}

TEST_F(Buffs, ActOldestFirstForTheirRoundsAndASlowReplacesTheLast) {
    const UnitPtr army = AddArmy(kPlayer, {});
    Heard();
    // Each slow replaces the one before instead of adding to it, and the repeated -500 changes
    // nothing, so it posts no message. After its 1000 ms the value returns to 0.
    for (const int slow : {-200, -500, -500}) {
        Attributes().AddUnitToUnitBuff(7, 101, 1, EffectType::Total_Speed_Final, slow, 1000);
    }
    Round();
    EXPECT_THAT(Heard(), ElementsAre("buff 101 109=-200", "buff 101 109=-500", "buff 101 109=0"));

    // The healing comes first, and is lost on a whole army.
    Attributes().AddUnitToUnitBuff(7, 101, 1, EffectType::HpPatchContinuity, 80, 1000);
    Attributes().AddUnitToUnitBuff(7, 101, 3, EffectType::HpPatchContinuity, -50, 1000);
    Attributes().AddUnitToUnitBuff(7, 101, 2, EffectType::AngerPatch, 30, 1000);
    Round(4);
    EXPECT_THAT(Heard("tick"), ElementsAre("tick 101 80", "tick 101 -50", "tick 101 -50", "tick 101 -50"));
    // At full health the 80 has nothing to heal, then three times 50 is lost: 1000 - 150 = 850.
    // Healing last would have left 930.
    EXPECT_EQ(army->hp(), 850);
    // The anger buff runs for two rounds of 30.
    EXPECT_EQ(army->anger(), 60);
}

TEST_F(Buffs, PoisonKillsABuildingWhoseOwnBuffsGoWithIt) {
    const UnitPtr market = AddBuilding(AddCastle(kPlayer, 2, 2), kMarket, 4, 2), army = AddArmy(kEnemy, {});
    // The castle is 101, the market 102 and the army 103. The market heals itself by less than it
    // loses, and its own poison on the army is the slow one.
    Attributes().AddUnitToUnitBuff(103, 102, 5, EffectType::HpPatchContinuity, -150, 100);
    Attributes().AddUnitToUnitBuff(102, 102, 5, EffectType::HpPatchContinuity, 10, 100);
    Attributes().AddUnitToUnitBuff(102, 103, 5, EffectType::HpPatchContinuity, -10, 1000);
    Round(2);
    EXPECT_THAT(Heard("kill"), ElementsAre("kill 102 by 103"));
    EXPECT_FALSE(Database().IsStored(market));
    // The market's -10 did not reach the army: a buff from a building ends when that building
    // does.
    EXPECT_EQ(army->hp(), 1000);
    // Two rounds at 4, the income of a castle without its market.
    EXPECT_EQ(Attributes().PlayerGold(), 1008);
}

TEST_F(Buffs, APoisonedCastleFallsInsteadOfBreaking) {
    const UnitPtr castle = AddCastle(kEnemy, 2, 2), army = AddArmy(kPlayer, {});
    // No unit here has the uid 999, so the castle's fall has no victor and its owner stays. With
    // the army as giver it passes to the army's player. Both times it remains stored with 5000
    // health instead of being deleted like the market above.
    for (const int giver : {999, army->uid()}) {
        Attributes().AddUnitToUnitBuff(giver, 101, 1, EffectType::HpPatchContinuity_Directly, -20000, 10000);
        Round();
        EXPECT_TRUE(Database().IsStored(castle));
        EXPECT_EQ(castle->hp(), 5000);
        EXPECT_EQ(castle->owner(), giver == 999 ? kEnemy : kPlayer);
    }
}

}  // namespace
}  // namespace Testing
