/*
 * Drives the login from both ends: the real client runs frame by frame while a GameServer in the
 * test reads its requests and sends the replies. The usual course is a version check, an account
 * check, the player's login and the player's data, after which the world scene opens. The Answer
 * helpers each take one request off the wire and reply to it, so they must be called in that
 * order. Time comes from a clock the tests set by hand, which makes the server's offset exact.
 */
#include "data/string_config.hpp"
#include "engine/app/app.hpp"
#include "engine/base/format.hpp"
#include "engine/base/wall_clock.hpp"
#include "engine/scene/scenes.hpp"
#include "engine/time/loop.hpp"
#include "game_server.hpp"
#include "net/login_handler.hpp"
#include "net/network_system.hpp"
#include "proto/LoginModel.pb.h"
#include "resources/update/bundle_downloader.hpp"
#include "simserver/database/simulate_db_manager.hpp"
#include "support/game_test.hpp"
#include "support/screen_text.hpp"
#include "ui/startup/login_controller.hpp"
#include "ui/ui_system.hpp"
#include "widgets/common/connect_message.hpp"
#include "world/player_manager.hpp"

using namespace Engine;
using namespace Orv;
using namespace Orv::Network;
using namespace testing;
using namespace Testing;

namespace {

// This is 2^53 + 1, the first whole number a double cannot hold: an id that passed through one
// would come back ending in 992.
constexpr int64_t kPlayer = 9007199254740993;

class Login : public GameTest {
protected:
    Login() {
        WriteResource("Scenes/world.yaml", "objects: []");
        // The clock reads the member anew on each call, so a test moves time by assigning to it.
        WallClock::SetSource([this] { return now; });
        BundleDownloader::CLIENT_VER = {1, 2, 3, 4};
        NetworkSystem::orvid = kPlayer;
        client.SetupConnectData("127.0.0.1", server.Port());
    }

    static void SetNetwork(Reachability status) { Scenes::FindComponent<ReachabilityVerifier>()->SetStatus(status); }

    static void LoseAndRegainNetwork() {
        SetNetwork(Reachability::Offline);
        RunFrames();
        SetNetwork(Reachability::Verified);
    }

    [[nodiscard]] static bool Says(const std::string& text) {
        return RunUntil([&] { return IsOnScreen(text); });
    }

    void AnswerVersion(int sys = 1) {
        const auto asked = server.Expect<NE_VersionInfoC>(eNE_VersionInfoC);
        EXPECT_THAT((std::array{asked.ver_sys(), asked.ver_big(), asked.ver_small(), asked.ver_num()}),
                    ElementsAre(1, 2, 3, 4));
        NE_VersionInfoS reply;
        reply.set_ver_sys(sys);
        // The client has 1, 2, 3, 4. An accepted reply differs in the second number and a refused
        // one only in the first, which shows that the first alone decides.
        reply.set_ver_big(sys == 1 ? 9 : 2);
        server.Tell(eNE_VersionInfoS, reply);
    }

    void AnswerAccount(NE_AccountCheckS::EResult result = NE_AccountCheckS::eSucceed) {
        EXPECT_EQ(server.Expect<NE_AccountCheckC>(eNE_AccountCheckC).orvid(), kPlayer);
        NE_AccountCheckS reply;
        reply.set_serial(eNE_AccountCheckS);
        reply.set_result(result);
        server.Tell(eNE_AccountCheckS, reply);
    }

    void AnswerLogin(NE_PlayerLoginS::EResult result = NE_PlayerLoginS::eSucceed) {
        EXPECT_EQ(server.Expect<NE_PlayerLoginC>(eNE_PlayerLoginC).orvid(), kPlayer);
        NE_PlayerLoginS reply;
        reply.set_serial(eNE_PlayerLoginS);
        reply.set_result(result);
        reply.set_ver_sys(1);
        // The server's clock runs 30 ahead, so a login accepted at 1000 makes the client's UTC
        // 1030.
        reply.set_ute_nsecond(now + 30);
        server.Tell(eNE_PlayerLoginS, reply);
    }

    void TellTime(double time) {
        NE_TimeSyncS sync;
        sync.set_ute_nsecond(time);
        server.Tell(eNE_TimeSyncS, sync);
        Drain();
    }

    // Until the client has handled everything sent so far.
    void Drain() {
        // The logout message serves as a marker: messages are handled in the order sent, so once
        // its log line appears, those before it are done.
        const auto logouts = [this] { return std::ranges::count(LogLines(), "playerLogoutMsg."); };
        const auto before = logouts();
        server.Tell(eNE_PlayerLogout, NE_PlayerLogout());
        EXPECT_TRUE(RunUntil([&] { return logouts() == before + 1; }));
    }

    // Requests the test expects must have been read before this, or they would count as noise. Two
    // seconds more leave time for a late one.
    void ExpectSilence() {
        Drain();
        RunSeconds(2);
        EXPECT_EQ(server.Received(), "");
    }

    const std::string confirm = DataSystem::GetString(500);
    double now = 1000;
    GameServer server;
    SocketClient& client = SocketClient::Instance();
};

class Handshake : public Login, public WithParamInterface<bool> {};

TEST_P(Handshake, SurvivesAKickAndEndsInTheWorld) {
    client.initializeEnerypt(GetParam());
    if (GetParam()) server.UseCipher();
    // With a player's id already set, regaining the network is enough to start the login.
    LoseAndRegainNetwork();
    AnswerVersion();
    // Takes the account check off the wire and leaves it unanswered, so the kick arrives in the
    // middle of the login.
    server.Next();

    NE_ClosePlayerConnectS kick;
    kick.set_serial(eNE_ClosePlayerConnectS);
    server.Tell(eNE_ClosePlayerConnectS, kick);
    ASSERT_TRUE(Says(DataSystem::GetString(30011)));
    // The client holds the connection until the message is confirmed, and only then leaves and
    // connects anew.
    EXPECT_FALSE(server.ClientLeft());
    Press(confirm);
    ASSERT_TRUE(RunUntil([&] { return server.ClientLeft(); }));
    // Restarts the key streams as well; the client's next connection would otherwise be read with
    // a table already shuffled.
    server.Drop();

    AnswerVersion();
    AnswerAccount();
    AnswerLogin();
    // This request follows the login reply, so its arrival means the server's time has been taken
    // over.
    server.Expect<NE_GetPlayerDataC>(eNE_GetPlayerDataC);
    EXPECT_EQ(NetworkSystem::UTC(), 1030);
    NE_GetPlayerDataS data;
    data.mutable_data()->set_name("Wren");
    server.Tell(eNE_GetPlayerDataS, data);
    // Incoming messages are held back once the player's data is in, while the world is still to be
    // opened.
    ASSERT_TRUE(RunUntil([] { return SocketCore::HoldReceiveHandle(); }));
    EXPECT_EQ(DataSystem::PlayerManager().PlayerName(), "Wren");
    ASSERT_TRUE(RunUntil([] { return Scenes::CurrentName() == "world"; }));

    // The system listens again in the new scene, and a second login is needless.
    LoginHandler::Instance().StartLogin();
    TellTime(2000);
    EXPECT_EQ(NetworkSystem::GetServerUTC(), 2000);
    // A repeated login would have sent another version request.
    ExpectSilence();
}

INSTANTIATE_TEST_SUITE_P(Cipher, Handshake, Bool());

TEST_F(Login, GarbageIsIgnoredAndASilentServerIsWaitedFor) {
    LoginHandler::Instance().StartLogin();
    // The second call must not lead to a second version request, which the silence later confirms.
    LoginHandler::Instance().AutoLogin();
    server.Expect<NE_VersionInfoC>(eNE_VersionInfoC);
    // Each 0xFF byte announces another, so the payload ends inside its first number and no message
    // type can parse it.
    for (const int id : {402, 404, 406, 407, 408, 410}) server.Send(server.Framed(id, "\xFF\xFF\xFF"));
    RunSeconds(40);
    ExpectSilence();
    EXPECT_FALSE(IsOnScreen(confirm));
    EXPECT_EQ(Scenes::CurrentName(), "Empty");
}

TEST_F(Login, TheServersClosingIsNoticedByTheNextSend) {
    NetworkSystem::RefreshInitializeGameData();
    EXPECT_EQ(server.Next()._id(), eNE_GetPlayerCacheDataC);
    EXPECT_TRUE(NetworkSystem::IsConnect(&client));
    server.Drop();
    ASSERT_TRUE(RunUntil([&] { return !client.IsConnect(); }));
    // The client sees the closing but does not reconnect by itself; the next request opens the
    // connection again.
    RunSeconds(3);
    EXPECT_FALSE(server.HasClient());
    NetworkSystem::RefreshInitializeGameData();
    EXPECT_EQ(server.Next()._id(), eNE_GetPlayerCacheDataC);

    NetworkSystem::Connect(client, true, "Again?");
    ASSERT_TRUE(Says("Again?"));
    // Asking leaves the present connection alone. It is closed on confirmation.
    EXPECT_FALSE(server.ClientLeft());
    Press(confirm);
    EXPECT_TRUE(RunUntil([&] { return server.ClientLeft(); }));
}

TEST_F(Login, ThePlayersCacheGoesToTheServerEmpty) {
    DataSystem::PlayerManager().Send_SetPlayerCacheData();
    const MessageInfo sent = server.Next();
    // A frame that never came would have an empty payload too, so the id is what proves that one
    // was sent.
    EXPECT_EQ(sent._id(), eNE_SetPlayerCacheDataC);
    EXPECT_EQ(sent._byteArray(), "");
}

TEST_F(Login, ARefusedConnectionWarnsAndIsTriedAgain) {
    TcpServer refusing(TcpServer::Mode::Refuse);
    client.SetupConnectData("127.0.0.1", refusing.Port());
    NetworkSystem::ConnectLogin();
    ASSERT_TRUE(Says(DataSystem::GetString(30010)));
    // Nothing is pressed: the next attempt follows by itself and picks up the address set in the
    // meantime.
    client.SetupConnectData("127.0.0.1", server.Port());
    AnswerVersion();
    AnswerAccount();
}

TEST_F(Login, AnotherSystemVersionLeadsToTheStore) {
    std::string opened;
    // The comma stores the address and then returns true.
    App::SetAddressOpener([&](const std::string& address) { return opened = address, true; });
    Settings::Override("storeAddress", "https://store.example/orv");
    NetworkSystem::ConnectLogin();
    AnswerVersion(2);
    ASSERT_TRUE(Says(DataSystem::GetString(20525)));
    ExpectSilence();
    Press(confirm);
    EXPECT_EQ(opened, "https://store.example/orv");
    EXPECT_TRUE(App::IsQuitRequested());
}

TEST_F(Login, AFailedAccountCheckClosesAndQuits) {
    NetworkSystem::ConnectLogin();
    AnswerVersion();
    AnswerAccount(NE_AccountCheckS::eBusy);
    ASSERT_TRUE(Says(Format(DataSystem::GetString(30030), "ENeAccountCheckS result:4")));
    // The connection closes without waiting for the player, but quitting waits for the button.
    EXPECT_TRUE(RunUntil([&] { return server.ClientLeft(); }));
    EXPECT_FALSE(App::IsQuitRequested());
    Press(confirm);
    EXPECT_TRUE(App::IsQuitRequested());
    // For the account check, result 1 has a text of its own instead of the general one with the
    // number.
    EXPECT_EQ(NetworkConfig::GetResultString(eNE_AccountCheckS, 1), DataSystem::GetString(30009));
}

TEST_F(Login, AFailedPlayerLoginOnlyWarns) {
    NetworkSystem::ConnectLogin();
    AnswerVersion();
    AnswerAccount();
    AnswerLogin(NE_PlayerLoginS::eSysFail);
    ASSERT_TRUE(Says(Format(DataSystem::GetString(30030), "ENePlayerLoginS result:1")));
    // No request for the player's data may follow a failed login.
    ExpectSilence();
    // The failed reply carried a time as well, which must not be taken over.
    EXPECT_EQ(NetworkSystem::GetServerUTC(), 0);
}

TEST_F(Login, BeforeALoginClickTheNetworkOnlyMovesTheOverlay) {
    NetworkSystem::orvid = NetworkSystem::kNoLogin;
    RunFrames(5);
    EXPECT_FALSE(ConnectMessage::isVisiable);
    SetNetwork(Reachability::Offline);
    // Counted after going offline, so the next change must show the overlay without creating any
    // object.
    const size_t objects = Scenes::ObjectCount();
    SetNetwork(Reachability::Mismatch);
    EXPECT_TRUE(ConnectMessage::isVisiable);
    EXPECT_EQ(Scenes::ObjectCount(), objects);
    RunFrames(2);
    SetNetwork(Reachability::Verified);
    EXPECT_FALSE(ConnectMessage::isVisiable);
    RunSeconds(1);
    EXPECT_EQ(client.State(), NetState::NS_Null);

    NetworkSystem::ConnectLogin();
    AnswerVersion();
    // Without a player's id, the login stops after the version check and sends no account check.
    ExpectSilence();
}

TEST_F(Login, OnlyATimeFromBeforeTheLastResumeIsIgnored) {
    client.connect();
    TellTime(1100);
    // A time lower than the last is accepted as long as no resume lies between them: the offset
    // falls from 100 to 50.
    TellTime(1050);
    EXPECT_EQ(NetworkSystem::GetServerDiffUTC(), 50);
    EXPECT_THAT(LogLines(), Contains("synchronous ServerUTC:1050, PrevUTC:1100, 誤差:50"));

    Loop::NotifyPause(true);
    now = 1500;
    Loop::NotifyPause(false);
    // At the resume the server's time was 1500 + 50 = 1550. So 1549 was sent before it and is
    // dropped, while 1560 is taken and makes the offset 60.
    TellTime(1549);
    EXPECT_EQ(NetworkSystem::GetServerUTC(), 1050);
    TellTime(1560);
    EXPECT_EQ(NetworkSystem::UTC(), 1560);
}

TEST_F(Login, TheEndOfTheApplicationClosesTheConnection) {
    NetworkSystem::RefreshInitializeGameData();
    // Reading the request makes sure that there is a connection for the shutdown to close.
    server.Next();
    Loop::Shutdown();
    EXPECT_TRUE(RunUntil([&] { return server.ClientLeft(); }));
}

}  // namespace

namespace {

using LoginScene = GameTest;

TEST_F(LoginScene, WithoutAnAccountOnePlaysAsPlayerZeroAndOnlyAClickWithAnIdLogsIn) {
    WriteResource("Scenes/world.yaml", "objects: []");
    auto* controller = Make("LoginController: {}")->GetComponent<LoginController>();
    RunSeconds(0.5f);
    EXPECT_THAT(LogLines(), Contains("USERID:"));
    EXPECT_EQ(Data::Database().PlayerOrvID(), 0);
    EXPECT_EQ(UiSystem::GetCurrentUIID(), UIConfig::UIID::UILogin);

    // An empty id only warns: it sets no player and leaves the scene as it is.
    controller->loginClick("");
    ASSERT_TRUE(RunUntil([] { return IsOnScreen(StringConfig::AccountEmpty()); }));
    EXPECT_EQ(NetworkSystem::orvid, NetworkSystem::kNoLogin);
    EXPECT_EQ(Scenes::CurrentName(), "Empty");

    controller->loginClick("42");
    EXPECT_EQ(NetworkSystem::orvid, 42);
    // The world opens although no GameServer takes part in this test.
    EXPECT_TRUE(RunUntil([] { return Scenes::CurrentName() == "world"; }));
}

}  // namespace
