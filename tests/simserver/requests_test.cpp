/*
 * Sends requests to the simulated server inside the test process and checks the replies, the
 * notices posted on the message bus and the units stored in the database. Ask() and RequestCommand
 * hand a request over, and the callback has run by the time the call returns, so the checks can
 * follow at once. Notices gather in the journal that the base fixture fills; a bare Heard() throws
 * away what the setup posted. Units are numbered from 101 in order of creation, which is where the
 * literal uids come from.
 */
#include "data/data_system.hpp"
#include "engine/base/wall_clock.hpp"
#include "engine/time/time.hpp"
#include "server_test.hpp"
#include "simserver/events/world_event.hpp"
#include "world/player_manager.hpp"

namespace Testing {
namespace {

class Requests : public ServerTest {
protected:
    // The site is fixed at hex (12, 8), so repeated calls ask for the same place whatever the
    // building.
    static EResult Build(const UnitPtr& castle, int buildingId) {
        NE_CreateMainBuildingC request;
        request.set_stronghold_id(castle->uid());
        request.set_main_building_id(buildingId);
        *request.mutable_pos() = MakeVector3s(12, 8);
        return Ask(request).result();
    }

    static EResult Extend(int buildingUid, int subId) {
        NE_CreateSubBuildingC request;
        request.set_owneruid(buildingUid);
        request.set_sub_building_id(subId);
        return Ask(request).result();
    }
};

TEST_F(Requests, WithoutAHandlerGetNoReply) {
    int calls = 0;
    // A request type with no handler still calls back, once and with a null reply, so `!reply`
    // adds one to the count.
    SimulateNetworkSystem::Send(NE_CraftC(), [&](const NE_CraftS* reply) { calls += !reply; });
    EXPECT_EQ(calls, 1);
    EXPECT_THAT(LogLines(), Contains("[SocketSimulate] not registerMsg:ENeCraftC"));

    // A target of -1 ends in a logged error and no callback, so the count stays at 1.
    RequestCommand::AttackTarget(5, -1, [&](const auto&) { ++calls; });
    EXPECT_EQ(calls, 1);
    EXPECT_THAT(TakeErrors(), ElementsAre("RequestCommand.AttackTarget ERROR! uid=5,targetUID=-1"));
}

TEST_F(Requests, AMarchIsPostedBeforeItsReplyAndSetsOffATenthOfAGameSecondLater) {
    AddArmy(kPlayer, {});
    AddArmy(kPlayer, {5, 0, 0});
    Journal<NE_MarchNotificationS>(eNE_MarchNotificationS, [](const auto& notice) {
        return fmt::format("set off {}", notice.marchdatas(0).uid());
    });
    Heard();
    NE_MarchC request;
    *request.mutable_end_pos() = MakeVector3s(20000, 0, 0);
    // One request object serves both armies. The first is sent without a callback, so a single
    // "reply" line can appear, and it has to come after both updates.
    request.set_uid(101);
    SimulateNetworkSystem::Send(request);
    request.set_uid(102);
    SimulateNetworkSystem::Send(request, [this](const NE_MarchS* reply) { journal_.push_back(reply ? "reply" : ""); });
    EXPECT_THAT(Heard(), ElementsAre("update 101 eMarch", "update 102 eMarch", "reply"));

    // With the time scale at zero the frames pass without game time, so the delay must not run
    // down. At normal scale it is still pending after four frames and over by the eighth.
    Engine::Time::SetScale(0);
    RunSeconds(1);
    EXPECT_THAT(Heard(), IsEmpty());
    Engine::Time::SetScale(1);
    RunFrames(4);
    EXPECT_THAT(Heard(), IsEmpty());
    RunFrames(4);
    EXPECT_THAT(Heard(), ElementsAre("set off 101", "set off 102"));
}

TEST_F(Requests, LoginPostsThePlayerDataBeforeItReturns) {
    Data::PlayerManager& client = DataSystem::PlayerManager();
    // Feeds the client's own player data from the posted message. The checks come straight after
    // StartLogin(), so the post has to arrive inside that call.
    Listen<NE_GetPlayerDataS>(eNE_GetPlayerDataS, [&](const auto& reply) { client.NetRefreshPlayerData(reply); });
    EXPECT_EQ(SimulateNetworkSystem::orvid(), -1);
    SimulateNetworkSystem::StartLogin(kPlayer);
    EXPECT_EQ(SimulateNetworkSystem::orvid(), kPlayer);
    EXPECT_EQ(client.PlayerName(), DataSystem::GetString(281002));
    EXPECT_EQ(client.Title(), DataSystem::GetString(280001));
    EXPECT_THAT((std::array{client.Diamond(), client.GemStone(), client.TeamID()}), ElementsAre(10000, 50000, 1));

    const NE_GetAllHerosS heroes = Ask(NE_GetAllHerosC());
    std::vector<int> ranks;
    for (const Hero& hero : heroes.datas()) {
        ranks.push_back(hero.rank());
        EXPECT_THAT(hero.level(), testing::AllOf(testing::Ge(1), testing::Le(58)));
    }
    // Nine heroes come back, ranked 1 to 5 and then 1 to 4, so index 8 below is the last of them.
    EXPECT_THAT(ranks, ElementsAre(1, 2, 3, 4, 5, 1, 2, 3, 4));
    EXPECT_EQ(heroes.datas(8).template_id(), 1006);
}

TEST_F(Requests, TheWorldStateSharesTheStoredUnitsButItsPostDoesNot) {
    const UnitPtr army = AddArmy(kPlayer, {});
    NE_GetInGameDataS posted;
    Listen<NE_GetInGameDataS>(eNE_GetInGameDataS, [&](const auto& notice) { posted = notice; });
    const InGameData reply = Ask(NE_GetInGameDataC());
    // The change is made after the reply and the post have arrived. The reply holds pointers to
    // the stored units and shows 7, while the posted message is a copy and keeps the 1000 that the
    // army began with.
    army->set_hp(7);
    EXPECT_EQ(reply.units.at(0)->hp(), 7);
    EXPECT_EQ(posted.units(0).hp(), 1000);
    EXPECT_TRUE(army.agent() && !army.Clone().agent());
}

TEST_F(Requests, AHeroLeadsOneSquadAtATime) {
    AddArmy(kEnemy, {});
    std::vector<std::pair<EResult, int>> replies;
    // The same hero is ordered twice. The first squad gets uid 102, after the enemy's 101; the
    // second is refused and answers with uid 0.
    for (int i = 0; i < 2; ++i) {
        RequestCommand::CreateSquad(kPlayer, kPlainHero, kArcher, 30, {1.5f, 0, -2.25f},
                                    [&](const auto& reply) { replies.emplace_back(reply.result(), reply.uid()); });
    }
    EXPECT_THAT(replies, ElementsAre(std::pair(eSucceed, 102), std::pair(eSysFail, 0)));
    // Positions are stored in whole thousandths: 1.5 becomes 1500 and -2.25 becomes -2250.
    EXPECT_EQ(Database().GetUnit(102)->pos(), MakeVector3s(1500, 0, -2250));
    EXPECT_EQ(Database().GetUnit(102)->hp(), 30);

    NE_CreateSquadAndMarchC request;
    *request.mutable_end_pos() = MakeVector3s(9, 9, 9);
    const UnitPtr spawned = Database().GetUnit(Ask(request).target_uid());
    // The end position in the request has no effect here: the squad's end is hex (4, 2), not (9,
    // 9, 9).
    EXPECT_EQ(spawned->end_pos(), Database().HexToVector3s(4, 2));
    // The refused squad posted nothing and used up no uid, so the next one made is 103.
    EXPECT_THAT(Heard(), ElementsAre("add 101 eIdle", "add 102 eIdle", "add 103 eIdle"));
}

TEST_F(Requests, BuildingCostsGoldAndShowsItsConstructionOnce) {
    const UnitPtr castle = AddCastle(kPlayer, 10, 8);
    Heard();
    EXPECT_EQ(Build(castle, kMarket), eSucceed);
    // A new world starts with 1000 gold, so 700 left means that the market cost 300. The buffs are
    // posted ahead of the gold, and the building itself comes last.
    EXPECT_THAT(Heard(), ElementsAre("buff 901=300", "buff 902=5", "UpdateGold 700", "add 102 eIdle"));
    EXPECT_THAT(Attributes().GetStrongholdFieldHexs(101), ElementsAre(Vector2i(10, 8), Vector2i(12, 8)));

    EXPECT_EQ(Extend(102, kHouses), eSucceed);
    EXPECT_THAT(Heard("update"), ElementsAre("update 102 eCraft"));
    // Just the posted update says eCraft; the stored building is idle already. The extension takes
    // the gold from 700 to 500.
    EXPECT_EQ(Database().GetUnit(102)->state(), Unit::eIdle);
    EXPECT_EQ(Attributes().PlayerGold(), 500);

    // One gold short of the market's 300. The Heard() after it drops whatever the change posted,
    // so that the empty journal below speaks for the four refused orders alone.
    Attributes().SetGold(299);
    Heard();
    for (const EResult result :
         {Build(castle, kMarket), Build(castle, 999), Extend(102, kMint), Extend(999, kHouses)}) {
        EXPECT_EQ(result, eSysFail);
    }
    EXPECT_THAT(Heard(), IsEmpty());
    EXPECT_EQ(Database().GetUnit(102)->subid(), kHouses);
}

TEST_F(Requests, ACastleChangesOnlyIntoACastle) {
    const UnitPtr castle = AddCastle(kPlayer, 10, 8);
    NE_ChangeCastleC request;
    request.set_uid(castle->uid());
    // Of the three ids only the capital is accepted, so one update is expected. The callback gets
    // null for accepted and refused ids alike, which leaves the journal and the stored id to tell
    // them apart.
    for (const int id : {kCapital, kMarket, 999}) {
        request.set_castle_building_id(id);
        SimulateNetworkSystem::Send(request, [](const NoReply* reply) { EXPECT_FALSE(reply); });
    }
    EXPECT_THAT(Heard("update"), ElementsAre("update 101 eCraft"));
    EXPECT_EQ(castle->id(), kCapital);
    EXPECT_EQ(castle->state(), Unit::eIdle);
}

TEST_F(Requests, AStageStationsItsHeroAndCountsThePlayersDeeds) {
    const auto channel = [](int id) { return Database().WorldEvents()->GetEventChannel().at(id).ValueNow; };
    Database().SetStage(kScriptedStage);
    EXPECT_THAT(Database().GetStrongholdInfo(103)->heros, ElementsAre(2));

    Build(Database().GetUnit(103), kMarket);
    RequestCommand::CreateSquad(kPlayer, kPoisoner, kInfantry, 1, {});
    RequestCommand::CreateSquad(kPlayer, kPlainHero, kRider, 1, {});
    Database().OccupyStronghold(101, kPlayer);
    // The building, the two squads and the taken stronghold bring channel 1 to 111. The stronghold
    // taken after the load raises it to 1111, which needs the saved 111 to have come back.
    EXPECT_EQ(channel(1), 111);
    EXPECT_THAT(LogLines(), testing::Contains(testing::HasSubstr("[Player_Behaviour]   playerbehaviourid:")).Times(3));

    // The count goes on after a load, and the enemy's last castle ends that force.
    ASSERT_TRUE(Database().SaveDB());
    // Replaces the running world, so that what is checked after the load has to come from the
    // save.
    Database().SetStage(kFirstStage);
    ASSERT_TRUE(Database().LoadDB(kPlayer));
    Database().OccupyStronghold(102, kPlayer);
    EXPECT_EQ(channel(1), 1111);
    EXPECT_EQ(channel(WorldEvents::WorldEvent::MyStrongholdCountChangeEventID), 4);
}

TEST_F(Requests, CreatorsCallBackBeforeTheyPost) {
    // Writes into the same journal as the posts, so the order shows directly: "made 101" must
    // stand before "add 101 eIdle".
    const auto note = [this](const UnitPtr& unit) { journal_.push_back(fmt::format("made {}", unit->uid())); };
    const UnitPtr barbarian = Server().CreateBarbarian(1, {}, note);
    const UnitPtr preset = Server().CreateMysteryPlayer(11, {}, kPlayer, note);
    // Preset 12 and id 999 are refused: each gives a null unit and one error, and the callback is
    // not run, as the journal has no third "made" line.
    EXPECT_FALSE(Server().CreateMysteryPlayer(12, {}, kPlayer, note));
    EXPECT_FALSE(Server().CreateMysteryUnit(kEnemy, 999, {}, note));

    EXPECT_EQ(TakeErrors().size(), 2u);
    EXPECT_THAT(Heard(), ElementsAre("made 101", "add 101 eIdle", "made 102", "add 102 eIdle"));
    EXPECT_TRUE(Database().IsBarbarian(barbarian->owner()));
    EXPECT_THAT(
        (std::array{barbarian->hp(), barbarian->heros(0), preset->hp(), preset->heros(0), preset->arms(2).id()}),
        ElementsAre(42, 2, 100, 5, 3));
    // The last argument is the grid. A building keeps the 3, while a castle comes out with 0.
    EXPECT_EQ(Server().CreateWorldStageBuilding(kWall, {}, kEnemy, 3)->grid(), 3);
    EXPECT_EQ(Server().CreateWorldStageCastle(kKeep, {}, kEnemy, 3)->grid(), 0);
}

TEST_F(Requests, TheClientCanPostNotificationsOfItsOwn) {
    Journal<NE_NotifyTeamAttackS>(eNE_NotifyTeamAttackS, [](const auto& notice) { return notice.ShortDebugString(); });
    Journal<NE_MarchNotificationS>(eNE_MarchNotificationS,
                                   [](const auto& notice) { return notice.ShortDebugString(); });
    // A default-constructed element is still an entry, so the text shows one empty pair and not an
    // empty list. A negative id passes with its sign.
    Network::NotifyCommand::NotifyAttackState(-7, {IntPair()});
    Network::NotifyCommand::NotifyMarchState(7, {MarchUpdateData()});
    EXPECT_THAT(Heard(), ElementsAre("orvid: -7 pairs { }", "orvid: 7 marchDatas { }"));

    NE_KillS kill;
    kill.set_victim_uid(3);
    // The packed message carries its id beside the content, and Parse() has to give the same
    // victim back.
    const Network::MessageInfo info = Network::SocketSimulate::getMessage(eNE_KillS, kill);
    EXPECT_EQ(info._id(), eNE_KillS);
    EXPECT_EQ(info.Parse<NE_KillS>()->victim_uid(), 3);
}

TEST_F(Requests, TheServersClockIsTheCalendarsWithItsFraction) {
    // A double holds 1.5e9 + 0.25 exactly, so the comparison can be exact, and a clock cut to
    // whole seconds would fail it.
    Engine::WallClock::SetSource([] { return 1.5e9 + 0.25; });
    EXPECT_EQ(SimulateNetworkSystem::UTC(), 1.5e9 + 0.25);
    // A null source brings back the system's clock. std::time counts whole seconds and the two are
    // read one after the other, hence the tolerance of 2.
    Engine::WallClock::SetSource(nullptr);
    EXPECT_NEAR(SimulateNetworkSystem::OriginUTC(), static_cast<double>(std::time(nullptr)), 2);
}

}  // namespace
}  // namespace Testing
