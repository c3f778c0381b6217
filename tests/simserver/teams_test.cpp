/*
 * Checks how armies join into teams, change sides, fall apart and camp together. A link between
 * two armies is stored at both ends, as the member's parentuid and in the leader's list of
 * members, and the tests read both through Links(). The journal shows which armies were posted and
 * in what order. Camp changes take time, so the fixture starts the clock first and the tests move
 * it on with RunSeconds().
 */
#include <fmt/ranges.h>

#include "server_test.hpp"

namespace Testing {
namespace {

// Four armies, 101 to 104, of which 101 leads 102 and 103.
class Teams : public ServerTest {
protected:
    Teams() {
        StartClock();
        for (int i = 0; i < 4; ++i) AddArmy(kPlayer, {i * 5, 0, 0});
        RequestCommand::SendConflunces(102, 101);
        RequestCommand::SendConflunces(103, 101);
        // Drops the posts of the setup, so that each test hears only its own.
        Heard();
    }

    // Each army's leader, with its members after it.
    static std::string Links() {
        std::string text;
        for (const UnitPtr& army : Database().GetAllUnit()) {
            // 0 stands for no leader. After the setup the text is "0[102,103] 101 101 0": 101
            // leads two armies, both name it, and 104 is alone.
            text += fmt::format("{}{}", text.empty() ? "" : " ", army->parentuid());
            if (!army->members().empty()) text += fmt::format("[{}]", fmt::join(army->members(), ","));
        }
        return text;
    }

    static std::vector<int> Camps() {
        UnitList camps = Database().GetAllUnit();
        // An army in the middle of a change is in eTransformer, so only finished camps count.
        std::erase_if(camps, [](const UnitPtr& army) { return !army->iscamp() || army->state() != Unit::eIdle; });
        return Uids(camps);
    }

    static bool Try(void (*order)(int, const RequestCommand::Finish&), int uid) {
        std::optional<bool> succeeded;
        order(uid, [&](bool result) { succeeded = result; });
        // value() throws if the order did not call back before it returned, so a missing answer is
        // not taken for a refusal.
        return succeeded.value();
    }
};

// One request with the notice it must post and the Links() of all four armies afterwards. A parent
// of 0 asks to leave the team.
struct Regrouping {
    const char* name;
    int joiner, parent;
    const char* notice;
    const char* links;
};

class Confluence : public Teams, public testing::WithParamInterface<Regrouping> {};

TEST_P(Confluence, Regroups) {
    const auto reports = [this] {
        return std::ranges::count(LogLines(), "<color=blue>Orv Analysis [Concourse] </color>");
    };
    // The setup has sent two requests of its own, so the reports are counted before and after. One
    // is due whenever a parent is named, even if that is the missing 999.
    const auto before = reports();
    RequestCommand::SendConflunces(GetParam().joiner, GetParam().parent);
    EXPECT_EQ(reports() - before, GetParam().parent != 0 ? 1 : 0);
    EXPECT_THAT(Heard("teams"), ElementsAre(GetParam().notice));
    EXPECT_EQ(Links(), GetParam().links);
}

// Joining a member means joining its leader, so 104 asking for 102 ends under 101. A leader brings
// its members and is listed after them: 101 joining 104 gives 104[102,103,101]. When 101 joins its
// own member 102, that one takes over the team and 103 follows. Requests that cannot be met, such
// as joining itself or the missing 999, post "teams 0[]" and leave the links of the setup.
constexpr Regrouping kRegroupings[] = {
    {"JoiningAMember", 104, 102, "teams 0[101] 101[104]", "0[102,103,104] 101 101 101"},
    {"ALeaderWithItsTeam", 101, 104, "teams 0[104] 104[102,103,101]", "104 104 104 0[101,102,103]"},
    {"ALeaderUnderItsMember", 101, 102, "teams 0[102] 102[103,101]", "102 0[101,103] 102 0"},
    {"ChangingSides", 102, 104, "teams 0[104] 104[102]", "0[103] 104 101 0[102]"},
    {"Leaving", 102, 0, "teams 0[] 0[102]", "0[103] 0 101 0"},
    {"LeavingNoTeam", 101, 0, "teams 0[]", "0[102,103] 101 101 0"},
    {"JoiningAgain", 102, 103, "teams 0[101]", "0[102,103] 101 101 0"},
    {"JoiningItself", 104, 104, "teams 0[]", "0[102,103] 101 101 0"},
    {"JoiningTheDead", 101, 999, "teams 0[]", "0[102,103] 101 101 0"},
    {"AMemberJoiningTheDead", 102, 999, "teams 0[]", "0[102,103] 101 101 0"},
    {"NobodyJoining", 0, 104, "teams 0[104] 104[]", "0[102,103] 101 101 0"},
};
INSTANTIATE_TEST_SUITE_P(, Confluence, testing::ValuesIn(kRegroupings),
                         [](const auto& info) { return info.param.name; });

TEST_F(Teams, EachChangedArmyIsPostedOnceBeforeTheNotice) {
    NE_RequestConfluenceC request;
    // Both entries name the same parent and stay apart in the notice. Still, 101, which loses two
    // members, and 104, which gains them, are each updated once.
    for (const int uid : {102, 103}) {
        ConfuencesInfo& info = *request.add_infos();
        info.set_parentuid(104);
        info.add_uids(uid);
    }
    Ask(request);
    EXPECT_THAT(Heard(), ElementsAre("update 101 eIdle", "update 104 eIdle", "update 102 eIdle", "update 103 eIdle",
                                     "teams 0[104] 104[102] 104[103]"));

    RequestCommand::RequestConfluenceAttackMode(104, true);
    RequestCommand::RequestConfluenceAttackMode(999, true,
                                                [](const auto& reply) { EXPECT_EQ(reply.result(), eSysFail); });
    // The refused order for 999 posts nothing, so the one update belongs to 104.
    EXPECT_THAT(Heard(), ElementsAre("update 104 eIdle"));
    EXPECT_TRUE(Database().GetUnit(104)->isspreadingtarget());
}

TEST_F(Teams, ABrokenArmyIsShownThenFreesItsTeamThenGoes) {
    // The member goes first, so its leader 101 is updated for the loss. Then 101 goes as a leader
    // and 102 is set free. That leaves 102 and 104 without links, hence "0 0".
    for (const int uid : {103, 101}) {
        const UnitPtr army = Database().GetUnit(uid);
        army->set_state(Unit::eBroken);
        Server().Publish(army);
    }
    EXPECT_THAT(Heard(), ElementsAre("update 103 eBroken", "update 101 eIdle", "delete 103 eBroken",
                                     "update 101 eBroken", "update 102 eIdle", "delete 101 eBroken"));
    EXPECT_EQ(Links(), "0 0");
    EXPECT_THAT(LogLines(), testing::Contains(testing::HasSubstr("[Troops]   forceid:1")).Times(2));
}

TEST_F(Teams, CampAndBreakCampTogether) {
    // Two of the team are on the march when the order comes, and camping has to end both marches.
    for (const int uid : {101, 102}) RequestCommand::SendMarch(uid, MakeVector3s(50000, 0, 0), false);
    Heard();
    EXPECT_TRUE(Try(RequestCommand::StartCamp, 101));
    EXPECT_THAT(Heard(), ElementsAre("teams 0[]", "update 101 eTransformer", "update 102 eTransformer",
                                     "update 103 eTransformer", "camp 101:true:200 102:true:200 103:true:200"));
    EXPECT_THAT(Database().GetAllMarchBehaviour(), IsEmpty());

    // The change ends between 2.4 and 2.6 seconds. Until then 101 is refused both orders, and the
    // missing 999 is refused as well.
    RunSeconds(2.4f);
    EXPECT_FALSE(Try(RequestCommand::StartCamp, 101));
    EXPECT_FALSE(Try(RequestCommand::CloseCamping, 101));
    EXPECT_FALSE(Try(RequestCommand::StartCamp, 999));
    EXPECT_THAT(LogLines(), testing::IsSupersetOf({"紮營失敗!", "拔營失敗!"}));
    RunSeconds(0.2f);
    EXPECT_THAT(Heard(), ElementsAre("update 101 eIdle", "update 101 eIdle", "update 102 eIdle", "update 103 eIdle"));
    EXPECT_THAT(Camps(), ElementsAre(101, 102, 103));

    // The second order starts the wait again, and must not strand the members.
    for (int order = 0; order < 2; ++order) {
        // Unlike making camp, breaking it may be ordered again while it is under way. The second
        // order comes 2 seconds after the first. After 2 more the first wait would be over, yet
        // the armies are not done; another 0.6 seconds finish all three.
        EXPECT_TRUE(Try(RequestCommand::CloseCamping, 101));
        RunSeconds(2);
        EXPECT_THAT(Heard("camp"), ElementsAre("camp 101:false:200 102:false:200 103:false:200"));
    }
    RunSeconds(0.6f);
    EXPECT_THAT(Heard(), ElementsAre("update 101 eIdle", "update 102 eIdle", "update 103 eIdle"));
    EXPECT_THAT(Camps(), IsEmpty());
}

TEST_F(Teams, AMemberCampsAloneAndSurvivorsFinishWithoutTheirLeader) {
    RequestCommand::SendConflunces(104, 101);
    // 104 is a member here, so its own order takes it out of the team and leaves the links as the
    // setup made them.
    RequestCommand::StartCamp(104);
    EXPECT_EQ(Links(), "0[102,103] 101 101 0");

    RequestCommand::StartCamp(101);
    Server().DeleteUnit(101);
    Server().DeleteUnit(103);
    // Cancels the pending change of 104. With 101 and 103 deleted, 102 is the one army left to
    // finish, and it has to do so without its leader.
    FakeServerLogic::instance()->RemoveEventByUID(104);
    Heard();
    RunSeconds(3);
    EXPECT_THAT(Heard(), ElementsAre("update 102 eIdle"));
    EXPECT_THAT(Camps(), ElementsAre(102));
}

}  // namespace
}  // namespace Testing
