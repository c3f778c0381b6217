/*
 * Runs the guest login of SdkInterface against a local web server that checks signatures the way
 * the account service does. Ask starts a request, the callback collects ids in a list, and Await
 * pumps frames until one arrives. An id that was fetched is kept encrypted in the preferences, so
 * several tests reload or damage those entries and then count the requests the server saw.
 * Failures reach the caller as an empty id, and the tests tell them apart by the logged error
 * code.
 */
#include "engine/base/wall_clock.hpp"
#include "engine/io/data_folder.hpp"
#include "engine/io/preferences.hpp"
#include "engine/io/settings.hpp"
#include "engine/net/crypto.hpp"
#include "engine/scene/scenes.hpp"
#include "sdk/account/secret_key_helper.hpp"
#include "sdk/sdk_interface.hpp"
#include "support/engine_test.hpp"
#include "support/loopback.hpp"

using namespace Engine;
using namespace testing;
using namespace Testing;
using Ostrel::SDK::SecretKeyHelper;

namespace {

const std::string kPath = "/client/login/guest";
// Odd and above 2^53, so a double can't hold it: Answer sends it as a bare JSON number, and a
// parser that went through double would return 90071992547409936.
const std::string kGuest = "90071992547409931";
const std::string kSecret = "sdkSecret01234567890";
const std::string kGatewaySecret = "gatewaySecret012345678901234567890123456";
// The tests read and damage stored entries through these two keys, so they must match the SDK's
// own letter for letter.
constexpr const char* kIdKey = "ostrel.account.userid";
constexpr const char* kExpiryKey = "ostrel.account.exipretime";

std::string Md5(const std::string& text) {
    return Crypto::Hex(Crypto::Md5(text));
}

// The sign comes from the caller so that a test can forge it. The doubled braces are fmt's escape
// for single ones.
std::string Answer(const std::string& sign) {
    return fmt::format(R"({{"error":{{"code":0}},"data":{{"uid":{},"time":1000,"sign":"{}"}}}})", kGuest, sign);
}

// The account service's side: a request passes only with both signatures right.
WebServer::Reply GuestLogin(WebServer::Request request) {
    // The request is a copy, so looking up a missing header with [] may add an empty one here. An
    // empty value then fails the comparison below.
    auto& header = request.headers;
    // The lines stand in the order that the authorization header lists them, with the request line
    // last.
    const std::string lines =
        fmt::format("X-Package: {}\nX-UDID: {}\nGET {} HTTP/1.1", header["x-package"], header["x-udid"], request.path);
    const std::string authorization = fmt::format(
        R"(hmac username="appkey", algorithm="hmac-sha1", headers="X-Package X-UDID request-line", signature="{}")",
        Crypto::Base64(Crypto::HmacSha1(kGatewaySecret, lines)));
    // Names run in byte order, and the secret follows the last value without a separator.
    const std::string sign = Md5("Resource=login/guest&X-NonceStr=" + header["x-noncestr"] +
                                 "&X-Package=" + header["x-package"] + "&X-UDID=" + header["x-udid"] + kSecret);
    if (header["authorization"] != authorization || header["x-sign"] != sign) return {.status = 401};
    // The service signs its answer too: uid, time and secret run together. The 1000 must stay
    // equal to the time that Answer writes.
    return {Answer(Md5(kGuest + "1000" + kSecret))};
}

class Account : public EngineTest {
protected:
    Account() {
        // Settings and handler are in place before the object is made, so whatever it reads while
        // starting finds them.
        Settings::Override("sdk.secretKey", kSecret);
        Settings::Override("sdk.gatewayKey", "appkey");
        Settings::Override("sdk.gatewaySecret", kGatewaySecret);
        Settings::Override("account.address", server.Url());
        server.Handle(kPath, GuestLogin);
        Make("{name: Sdk, SdkInterface: {}}");
    }

    void Ask() {
        // Cleared before the call, since a stored id or an early refusal is answered inside
        // GetUserID.
        answers.clear();
        SdkInterface::GetUserID({kApplication, [this](const std::string& id) { answers.push_back(id); }});
    }

    // The one answer.
    std::string Await() {
        EXPECT_TRUE(RunUntil([this] { return !answers.empty(); }));
        // Five more frames give a wrong second answer the chance to show up.
        RunFrames(5);
        EXPECT_EQ(answers.size(), 1u);
        // The checks above don't stop the function, so an empty list must not reach front().
        return answers.empty() ? "no answer" : answers.front();
    }

    std::string UserId() {
        // Lets the SDK finish starting; asked earlier, it would answer with an empty id.
        RunFrames(5);
        Ask();
        return Await();
    }

    WebServer server;
    std::vector<std::string> answers;
};

TEST_F(Account, FetchesASignedIdOnceAndKeepsItEncrypted) {
    // The nonce checked below is this time cut to whole seconds: 1700000000, where rounding would
    // give 1700000001. The 7200 isn't added to it either.
    WallClock::SetSource([] { return 1700000000.9; }, 7200);
    EXPECT_EQ(UserId(), kGuest);
    ASSERT_EQ(server.Requests().size(), 1u);
    auto header = server.Requests()[0].headers;
    EXPECT_EQ(header["x-noncestr"], "1700000000");
    EXPECT_EQ(header["x-ver"], "2.0");
    EXPECT_EQ(header["charset"], "UTF-8");
    EXPECT_THAT(header["user-agent"], AllOf(StartsWith("com.ostrel.orv/"), EndsWith(" OstrelSDK/0.1.0")));
    EXPECT_FALSE(header.contains("digest") || header.contains("resource"));
    // The last entry catches an authorization header logged in full, whatever signature it
    // carries.
    for (const std::string& secret : {kSecret, kGatewaySecret, header["x-sign"], std::string("signature=")}) {
        EXPECT_THAT(LogLines(), Each(Not(HasSubstr(secret))));
    }

    // The next run has only the file; the id in it has long expired, and its expiry is damaged.
    EXPECT_THAT(*DataFolder::Read("preferences.json"), Not(HasSubstr(kGuest)));
    // Drops the values in memory, so what follows comes from the file.
    Preferences::Reload();
    EXPECT_EQ(Preferences::GetText(kExpiryKey), "1000");
    Preferences::SetText(kExpiryKey, "soon");
    Ask();
    // No frame has run since Ask, so the stored id was handed over inside the call, despite the
    // unreadable expiry.
    EXPECT_THAT(answers, ElementsAre(kGuest));
    EXPECT_EQ(server.Requests().size(), 1u);
    // Once for the fetched id and once for the stored one.
    EXPECT_THAT(LogLines(), Contains("[Attribution] SIGN_UP userid=" + kGuest).Times(2));
}

TEST_F(Account, ADamagedIdIsFetchedAgainForTheSameDevice) {
    EXPECT_EQ(UserId(), kGuest);
    Preferences::Reload();
    // Valid Base64, but it decodes to three bytes, which is no whole AES block, so decryption
    // fails.
    Preferences::SetText(kIdKey, "AAAA");
    EXPECT_EQ(UserId(), kGuest);
    EXPECT_THAT(TakeErrors(), SizeIs(1));
    ASSERT_EQ(server.Requests().size(), 2u);
    // The device id outlives the damaged user id; a new one here would make the service see
    // another device.
    EXPECT_THAT(server.Requests()[1].headers["x-udid"], AllOf(SizeIs(36), server.Requests()[0].headers["x-udid"]));
    EXPECT_NE(Preferences::GetText(kIdKey), "AAAA");
}

TEST_F(Account, ALyingOrFailingServerGivesNoIdAndSaysWhy) {
    // 110105 is a wrong sign, 110104 carries the server's own error code, and 110103 covers
    // content that can't be used, including the empty 204. Of the remaining statuses, 304 is
    // reported as itself, while 503 gets the same 4000 as a broken connection.
    const std::pair<WebServer::Reply, std::string> cases[] = {
        {{Answer(Md5("forged"))}, "110105-5001"},
        {{R"({"error":{"code":12}})"}, "110104-12"},
        {{R"({"error":{"code":0}})"}, "110103-5001"},
        {{R"({"error":{"code":0},"data":{"uid":"1","time":[],"sign":""}})"}, "110103-5001"},
        {{R"({"data":{}})"}, "110103-5001"},
        {{"<html>\xFF"}, "110103-5001"},
        {{.status = 204}, "110103-5001"},
        {{.status = 304}, "110101-304"},
        {{.status = 503}, "110102-4000"},
    };
    for (const auto& [reply, code] : cases) {
        server.Serve(kPath, reply);
        // Each round leaves "0" behind, so without the removal the last check could pass on the
        // previous round's value.
        Preferences::Remove(kExpiryKey);
        EXPECT_EQ(UserId(), "") << code;
        EXPECT_THAT(TakeErrors(), Contains("get error:" + code)) << reply.body;
        EXPECT_FALSE(Preferences::Has(kIdKey));
        EXPECT_EQ(Preferences::GetText(kExpiryKey), "0");
    }
}

TEST_F(Account, ARefusedUntrustedOrCutConnectionGivesNoId) {
    TcpServer refusing(TcpServer::Mode::Refuse);
    WebServer untrusted(WebServer::Security::UntrustedTls);
    // It would answer correctly if asked, so the certificate is the one thing that can make this
    // login fail.
    untrusted.Handle(kPath, GuestLogin);
    for (const std::string& address : {refusing.Url(""), untrusted.Url()}) {
        Settings::Override("account.address", address);
        EXPECT_EQ(UserId(), "");
        EXPECT_THAT(TakeErrors(), Contains("get error:110102-4000"));
    }

    TcpServer slow;
    Settings::Override("account.address", slow.Url(""));
    Ask();
    // Waits for the request to arrive before the scene changes, so the change falls in the middle
    // of the call.
    slow.Receive(1);
    // Frames go on while it waits, and so does a change of scene.
    WriteResource("Scenes/Next.yaml", "objects: []");
    Scenes::LoadNow("Next");
    RunSeconds(5);
    EXPECT_THAT(answers, IsEmpty());
    // Promises 500 bytes and sends 8, so a good status line isn't enough: the cut body must count
    // as a failed connection.
    slow.Send("HTTP/1.1 200 OK\r\nContent-Length: 500\r\n\r\n{\"error\"");
    slow.Hangup();
    EXPECT_EQ(Await(), "");
    EXPECT_THAT(TakeErrors(), Contains("get error:110102-4000"));

    // One that is still waiting at the end must not leak.
    Ask();
    slow.Receive(1);
}

TEST_F(Account, TheDomainTableComesBeforeTheSetting) {
    WriteResource("OSLSDK/domains.json", fmt::format(R"({{"account.user.identification":"{}"}})", server.Url()));
    // Nothing of this test listens there, so getting the id proves that the table's address was
    // used.
    Settings::Override("account.address", "http://127.0.0.1:1");
    EXPECT_EQ(UserId(), kGuest);
}

TEST_F(Account, WithoutAnAddressNothingIsSentAndNothingIsWrong) {
    Settings::Override("account.address", "");
    EXPECT_EQ(UserId(), "");
    EXPECT_THAT(LogLines(), Contains(HasSubstr("No account address")).Times(1));
    EXPECT_THAT(LogLines(), Each(Not(HasSubstr("Request URL"))));
}

TEST_F(Account, AnswersAtOnceBeforeTheSdkHasStartedOrWithoutItsDomainTable) {
    // Stops as soon as the SDK's global object exists. Until then each Ask is answered with an
    // empty id in the same call, without a frame in between.
    for (int frame = 0; frame < 5; ++frame, RunFrames()) {
        if (Scenes::Find("OstrelSDK-Global")) break;
        Ask();
        EXPECT_THAT(answers, ElementsAre(""));
    }
    // The text says that OSLSDKMain has not been initialised yet.
    EXPECT_THAT(TakeErrors(), Each("OSLSDKMain还未初始化"));

    Resources::UnmountAll();
    EXPECT_EQ(UserId(), "");
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("OSLSDK/domains Not Found.")));
}

TEST_F(Account, ASecondInterfaceRemovesItself) {
    const SdkInterface* first = SdkInterface::Instance();
    const Engine::Ref<SceneObject> second = Make("{name: Again, SdkInterface: {}}");
    EXPECT_EQ(UserId(), kGuest);
    // The reference turns false once its object is destroyed, which happens in the frames that
    // UserId runs.
    EXPECT_FALSE(second);
    EXPECT_EQ(SdkInterface::Instance(), first);
    EXPECT_THAT(LogLines(), Contains("YAYA!!").Times(1));
}

TEST_F(Account, DerivesTheKeyThatStoredIdsWereWrittenWith) {
    // Neighbours change places pair by pair, and an odd last character stays where it is.
    EXPECT_EQ(SecretKeyHelper::SwapChars("abcde"), "badce");
    // Hex digits move round a ring of 16: 0 + 20 wraps to 4, and 3 - 7 = -4 wraps to c. Z is no
    // hex digit and comes out as f would: 15 - 7 = 8.
    EXPECT_EQ(SecretKeyHelper::PaintChars("0", 20), "4");
    EXPECT_EQ(SecretKeyHelper::PaintChars("3Z", -7), "c8");

    const std::string digits = "0123456789abcdef";
    Settings::Override("account.keyMaterial", digits + digits + digits + digits);
    Settings::Override("account.mask1", "fedcba987654321");
    Settings::Override("account.mask2", "0fedcba9876543210");
    Settings::Override("account.mask3", "001122334455667788");
    Settings::Override("account.mask4", "99aabbccddeeff");
    Settings::Override("account.shift", "-7");
    // Written with the expected key spelled out. If the SDK derived another key from these
    // settings, it couldn't read the entry and would fetch kGuest instead of returning 77.
    Preferences::SetText(kIdKey, Crypto::Base64(*Crypto::AesEncrypt("2eaeae2e2eaeae2e", "77")));
    EXPECT_EQ(UserId(), "77");
}

}  // namespace
