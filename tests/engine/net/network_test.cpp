/*
 * Checks hashes, encryption and Base64 against known results, and connections, web requests and
 * the reachability verifier against small servers on the local machine. The Tcp fixture turns each
 * callback into a line of a log, and the Web fixture counts completions and expects exactly one
 * for each finished request. Tests mostly run frames until a condition holds and then compare what
 * was recorded, including that nothing more was reported.
 */
#include <netinet/in.h>
#include <sys/socket.h>

#include <mutex>

#include "engine/net/crypto.hpp"
#include "engine/net/reachability.hpp"
#include "engine/net/tcp_connection.hpp"
#include "engine/net/web_request.hpp"
#include "support/engine_test.hpp"
#include "support/loopback.hpp"

using namespace Engine;
using namespace Testing;
using namespace testing;

namespace {

TEST(Crypto, MatchesThePublishedVectors) {
    using namespace Crypto;
    EXPECT_EQ(Hex(Md5("abc")), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(Hex(Sha256("")), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(Hex(HmacSha1("Jefe", "what do ya want for nothing?")), "effcdf6ae5eb2fa2d27416d5f184df9c259a7c79");
    // An empty key and an empty text are valid input.
    EXPECT_EQ(Hex(HmacSha1({}, {})), "fbdb1d1b18aa6c08324b7d64b71fb76370690e1d");

    const std::string zeros(16, '\0'), sealed = AesEncrypt(zeros, zeros).value();
    // 64 hex digits are 32 bytes: a text that fills its 16-byte block exactly still gains a whole
    // block of padding.
    EXPECT_THAT(Hex(sealed), AllOf(StartsWith("66e94bd4ef8a2c3b884cfa59ca342b2e"), SizeIs(64)));
    EXPECT_EQ(AesDecrypt(zeros, sealed), zeros);
    // Without the second block the padding is missing, and the 31 bytes of the next line are no
    // multiple of the block size. Both give no value instead of damaged text.
    EXPECT_FALSE(AesDecrypt(zeros, sealed.substr(0, 16)));
    EXPECT_FALSE(AesDecrypt(zeros, sealed.substr(1)));
    // Five bytes are no valid length for an AES key.
    EXPECT_FALSE(AesEncrypt("short", "text"));
}

TEST(Crypto, Base64IsStrictAboutEverythingButWhiteSpace) {
    for (const auto& [bytes, text] : TextPairs{{"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo\xff", "Zm9v/w=="}}) {
        EXPECT_EQ(Crypto::Base64(bytes), text);
        EXPECT_EQ(Crypto::FromBase64(text), bytes);
    }
    EXPECT_EQ(Crypto::FromBase64("Zm9v\r\nYmFy\n"), "foobar");
    // In turn: padding missing, a character after the padding, too much padding, two texts joined
    // together, and a character outside the alphabet.
    for (const char* bad : {"Zg", "Zg=a", "Z===", "Zg==Zg==", "Zm*v"}) EXPECT_FALSE(Crypto::FromBase64(bad)) << bad;
}

// Frames are lines; "!" cannot be made sense of.
class LineSplitter final : public FrameSplitter {
    // Takes the whole buffer as one frame and leaves it empty, so that the same bytes are not
    // packed twice.
    void Pack(std::string& buffer, const Handler& handler) override { handler(std::exchange(buffer, {}) + "\n"); }

    void Unpack(std::string& buffer, const Handler& handler) override {
        if (buffer.starts_with('!')) throw std::runtime_error("not a frame");
        // Hands on each complete line and leaves the rest in the buffer for the next bytes.
        // "one\ntwo\nth" gives two frames and keeps "th", which "ree\n" later completes to
        // "three".
        for (size_t end; (end = buffer.find('\n')) != buffer.npos; buffer.erase(0, end + 1)) {
            handler(buffer.substr(0, end));
        }
    }
};

class Tcp : public EngineTest {
protected:
    void Connect(const std::string& host, int port, float timeout = 30) {
        // The old connection goes before the log is cleared, so that nothing it reports while
        // closing ends up in the new log.
        connection_.reset();
        heard_.clear();
        connection_.emplace(std::make_unique<LineSplitter>(),
                            TcpConnection::Callbacks{.connecting = [this] { Hear("connecting"); },
                                                     .connected = [this] { Hear("connected"); },
                                                     .connectFailed = [this](auto& why) { Hear("failed: " + why); },
                                                     .frame = [this](std::string_view frame) { Hear(frame); },
                                                     .disconnected = [this] { Hear("disconnected"); }});
        connection_->Connect(host, port, timeout);
    }

    void Hear(std::string_view what) {
        // The log is guarded so that callbacks can arrive on a thread other than the one running
        // the test.
        const std::lock_guard lock(mutex_);
        heard_.emplace_back(what);
    }

    // Runs frames until the log has at least that many entries, then returns a copy taken under
    // the lock. With zero the condition holds at once, so the log is returned as it stands.
    // Reading does not clear it.
    std::vector<std::string> Heard(size_t atLeast = 0) {
        const auto copy = [this] {
            const std::lock_guard lock(mutex_);
            return heard_;
        };
        EXPECT_TRUE(RunUntil([&] { return copy().size() >= atLeast; }));
        return copy();
    }

    TcpServer server_;
    std::mutex mutex_;
    std::vector<std::string> heard_;
    // Declared last and therefore destroyed first, while the mutex and the log that its callbacks
    // use still exist.
    std::optional<TcpConnection> connection_;
};

TEST_F(Tcp, DeliversSplitAndJoinedFramesOnceEach) {
    Connect("localhost", server_.Port());
    server_.Send("one\ntwo\nth");
    EXPECT_THAT(Heard(4), ElementsAre("connecting", "connected", "one", "two"));
    server_.Send("ree\n");
    EXPECT_EQ(Heard(5).back(), "three");

    // Text handed over just before closing must still be delivered. The second Close() must add
    // nothing: five entries are already in the log, and a single "disconnected" makes six.
    ASSERT_TRUE(connection_->Send("last words"));
    connection_->Close();
    connection_->Close();
    EXPECT_THAT(Heard(), AllOf(SizeIs(6), Contains("disconnected")));
    EXPECT_FALSE(connection_->Send("too late"));
    // Asks for more than the 11 bytes expected, so that a stray "too late" would show.
    EXPECT_EQ(server_.Receive(100), "last words\n");
}

TEST_F(Tcp, SendingNeverWaitsForAPeerThatDoesNotRead) {
    Connect("127.0.0.1", server_.Port());
    Heard(2);
    // 16 MB is meant to exceed what the sockets buffer. The server is read only afterwards and by
    // this same thread, so a Send() that waited for the peer would never return.
    const std::string large(16 << 20, 'x');
    ASSERT_TRUE(connection_->Send(large) && connection_->Send("end"));
    // The five extra bytes are "end" and the newline after each of the two frames.
    EXPECT_TRUE(server_.Receive(large.size() + 5) == large + "\nend\n");
}

TEST_F(Tcp, ThePeersCloseOrABadFrameEndsItWithoutACallback) {
    for (const bool badFrame : {false, true}) {
        Connect("127.0.0.1", server_.Port());
        Heard(2);
        // The unfinished line must not be delivered as a frame when the peer hangs up.
        server_.Send(badFrame ? "!" : "half a fra");
        if (!badFrame) server_.Hangup();
        ASSERT_TRUE(RunUntil([&] { return !connection_->IsConnected(); }));
        EXPECT_FALSE(connection_->Send("anyone?"));
        // Closing a connection that has already ended is silent as well, so "disconnected" is
        // reported only when this side ends a live one.
        connection_->Close();
        EXPECT_THAT(Heard(), ElementsAre("connecting", "connected"));
    }
    // Only the round with the bad frame logs an error; a peer that hangs up is nothing unusual.
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("not a frame")));
}

TEST_F(Tcp, ARefusedOrImpossibleAddressFailsOnce) {
    const TcpServer closed(TcpServer::Mode::Refuse);
    // A port that refuses, an empty host, and a port above the largest possible 65535. All three
    // must take the same path through "connecting" to a failure.
    for (const auto& [host, port] : {std::pair("127.0.0.1", closed.Port()), {"", 80}, {"127.0.0.1", 70000}}) {
        Connect(host, port);
        Heard(2);
        // Destroying the connection before the log is read shows that nothing follows the failure,
        // not even a "disconnected".
        connection_.reset();
        EXPECT_THAT(Heard(), ElementsAre("connecting", StartsWith("failed")));
    }
}

TEST_F(Tcp, AnUnansweredAttemptTimesOutOrIsCancelled) {
    // Once its queue is full, a listener lets further attempts go unanswered.
    const int listener = socket(AF_INET, SOCK_STREAM, 0), filler = socket(AF_INET, SOCK_STREAM, 0);
    // The port is left at zero, so the system picks a free one, which getsockname() then writes
    // into the address.
    sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    socklen_t size = sizeof address;
    auto* generic = reinterpret_cast<sockaddr*>(&address);
    // Each of these calls returns zero on success, so the chain stops at the first that fails. The
    // filler takes the place in the queue and must connect before the attempts below.
    ASSERT_FALSE(bind(listener, generic, size) || listen(listener, 0) || getsockname(listener, generic, &size) ||
                 connect(filler, generic, size));

    Connect("127.0.0.1", ntohs(address.sin_port), 0.05f);
    EXPECT_THAT(Heard(2), ElementsAre("connecting", "failed: timed out"));

    // With a limit this long, only Close() can end the attempt in time. A cancelled attempt
    // reports neither a failure nor a disconnection.
    Connect("127.0.0.1", ntohs(address.sin_port), 1000);
    connection_->Close();
    connection_.reset();
    EXPECT_THAT(Heard(), ElementsAre("connecting"));
    close(filler);
    close(listener);
}

class Web : public EngineTest {
protected:
    using Outcome = WebRequest::Outcome;

    std::shared_ptr<WebRequest> Send(WebRequest::Options options) {
        calls_ = 0;
        auto request = WebRequest::Send(std::move(options), {kApplication, [this](WebRequest&) { ++calls_; }});
        // Even a request that is bound to fail must not complete inside Send(), or the callback
        // would run before the caller holds the request.
        EXPECT_FALSE(request->IsDone() || calls_ > 0);
        return request;
    }

    std::shared_ptr<WebRequest> Finish(std::shared_ptr<WebRequest> request) {
        EXPECT_TRUE(RunUntil([&] { return request->IsDone(); }));
        // Two more frames give a second callback the chance to show up before the count is
        // checked.
        RunFrames(2);
        EXPECT_EQ(calls_, 1) << request->Url();
        // There is an error text exactly when the request did not succeed.
        EXPECT_EQ(request->Error().empty(), request->Succeeded());
        return request;
    }

    std::shared_ptr<WebRequest> Fetch(WebRequest::Options options) { return Finish(Send(std::move(options))); }

    int calls_ = 0;
};

TEST_F(Web, SendsFormsHeadersAndCredentials) {
    WebServer server;
    server.Serve("/login", {.body = "welcome", .headers = {{"X-Realm", "north"}}});
    // Giving a form is enough to make the request a POST.
    const auto request = Fetch({.url = server.Url("/login"),
                                .headers = {{"Charset", "UTF-8"}},
                                .form = TextPairs{{"z", "a b&c"}, {"a", "é"}},
                                .user = "ann",
                                .password = "pw"});
    EXPECT_EQ(request->Status(), 200);
    EXPECT_EQ(request->Body(), "welcome");
    // Header names are found whatever their case.
    EXPECT_EQ(request->Header("x-realm"), "north");

    const WebServer::Request seen = server.Requests().at(0);
    EXPECT_EQ(seen.method, "POST");
    // Fields keep the order given, a space becomes %20 and not a plus sign, and é is escaped as
    // its two UTF-8 bytes.
    EXPECT_EQ(seen.body, "z=a%20b%26c&a=%C3%A9");
    // Basic authentication sends user and password joined by a colon, as Base64.
    EXPECT_THAT(seen.headers, IsSupersetOf({Pair("charset", "UTF-8"), Pair("authorization", "Basic YW5uOnB3")}));
}

TEST_F(Web, StreamsARangeButNeverAnErrorPage) {
    WebServer server;
    server.Serve("/file", {"0123456789"});
    server.Serve("/gone", {"sorry", 410});
    std::string file;
    const auto append = [&](const WebRequest&, std::string_view bytes) { file += bytes; };
    // Starting at byte 4 of "0123456789" leaves "456789", and status 206 confirms that the server
    // sent a part only.
    EXPECT_EQ(Fetch({.url = server.Url("/file"), .rangeFrom = 4, .receive = append})->Status(), 206);
    // An error page goes to Body() and not to the receiver; otherwise "sorry" would end up in the
    // middle of a downloaded file.
    const auto gone = Fetch({.url = server.Url("/gone"), .receive = append});
    EXPECT_TRUE(gone->IsHttpError() && !gone->IsNetworkError());
    EXPECT_EQ(gone->Body(), "sorry");
    EXPECT_EQ(file, "456789");

    // What the receiver throws ends the request, with its message as the error.
    const auto refuse = [](const WebRequest&, std::string_view) { throw std::runtime_error("disk full"); };
    EXPECT_EQ(Fetch({.url = server.Url("/file"), .receive = refuse})->Error(), "disk full");
}

TEST_F(Web, ReadsLocalFilesButIsNotRedirectedToThem) {
    // The space, # and % have a meaning of their own in an address, so the name must be escaped to
    // be found again.
    const std::string address = FileAddress(Scratch().Write("a b#%.txt", "local").string());
    const auto request = Send({address});
    // The body is there as soon as Block() returns, without a frame having run. The callback must
    // still come exactly once, which Finish() checks.
    request->Block();
    EXPECT_EQ(request->Body(), "local");
    EXPECT_EQ(Finish(request)->Status(), 200);

    WebServer server;
    // A file address counts only when the caller asks for it, so a server that points to one gets
    // a network error and no content.
    server.Serve("/trap", {.status = 302, .headers = {{"Location", address}}});
    const auto trapped = Fetch({server.Url("/trap")});
    EXPECT_TRUE(trapped->IsNetworkError());
    EXPECT_EQ(trapped->Body(), "");
}

TEST_F(Web, WhatCannotBeReachedOrTrustedFailsOnce) {
    const TcpServer closed(TcpServer::Mode::Refuse);
    WebServer plain, untrusted(WebServer::Security::UntrustedTls);
    const std::string missing = FileAddress((Scratch().Path() / "missing").string());
    // A refusing port, a missing file, an empty address, one without a scheme, and a scheme that
    // is not supported. Each must still call back once.
    for (const std::string& url : {closed.Url(), missing, {}, {"no address"}, {"gopher://127.0.0.1/"}}) {
        EXPECT_EQ(Fetch({url})->GetOutcome(), Outcome::NetworkError) << url;
    }
    EXPECT_THAT(Fetch({untrusted.Url("/")})->Error(), HasSubstr("certificate"));
    // The line break in the value would start a second header. The request is refused before it is
    // sent, as the empty request list below confirms.
    EXPECT_TRUE(Fetch({.url = plain.Url("/"), .headers = {{"A", "b\r\nEvil: yes"}}})->IsNetworkError());
    EXPECT_THAT(untrusted.Requests(), IsEmpty());
    EXPECT_THAT(plain.Requests(), IsEmpty());
}

TEST_F(Web, ASilentServerTimesOut) {
    const TcpServer silent;
    // The server accepts but never answers. The limit on the whole request and the one on waiting
    // for a response must each end it alone.
    EXPECT_EQ(Fetch({.url = silent.Url(), .timeoutSeconds = 0.05f})->GetOutcome(), Outcome::TimedOut);
    EXPECT_EQ(Fetch({.url = silent.Url(), .responseTimeoutSeconds = 0.05f})->GetOutcome(), Outcome::TimedOut);
}

// The server is worked by this very thread, so a frame that waited for it would never end.
TEST_F(Web, ShowsProgressAndReportsACutBody) {
    TcpServer server;
    const auto request = Send({server.Url()});
    EXPECT_EQ(server.Receive(3), "GET");
    // Announces 10 bytes but sends 4, which makes the progress 0.4 and leaves 6 missing when the
    // server hangs up. The short body must count as interrupted, not as complete.
    server.Send("HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\n1234");
    ASSERT_TRUE(RunUntil([&] { return request->ReceivedBytes() == 4; }));
    EXPECT_FLOAT_EQ(request->Progress(), 0.4f);
    server.Hangup();
    EXPECT_EQ(Finish(request)->GetOutcome(), Outcome::Interrupted);
}

TEST_F(Web, CancellingOrDroppingClosesTheConnectionSilently) {
    for (const bool drop : {false, true}) {
        TcpServer server;
        auto request = Send({server.Url()});
        // Waits until the request has reached the server, so that there is a connection to be
        // closed.
        server.Receive(1);
        // The test holds the request's only pointer, so resetting it must end the transfer just as
        // Cancel() does.
        drop ? request.reset() : request->Cancel();
        EXPECT_TRUE(RunUntil([&] { return server.ClientLeft(); }));
        RunFrames(2);
        EXPECT_EQ(calls_, 0);
    }
}

TEST_F(Web, TheVerifierIsSilentByDefaultAndOtherwiseReportsOnlyChanges) {
    using enum Reachability;
    // Shared by both verifiers made below. As the final list begins with PendingVerification from
    // the second, the first must have reported nothing at all.
    std::vector<Reachability> changes;
    const auto make = [&](const std::string& address) {
        auto* verifier = SceneObject::Create("Root")->AddComponent<ReachabilityVerifier>();
        verifier->probeAddress = address;
        verifier->expectedText = "OK";
        verifier->probeInterval = 0.1f;
        verifier->statusChanged += {kApplication, [&](Reachability status) { changes.push_back(status); }};
        return verifier;
    };
    // Without an address there is nothing to probe, and the status is Verified. One second spans
    // ten probe intervals, time enough for an unwanted report.
    const ReachabilityVerifier* silent = make("");
    RunSeconds(1);
    EXPECT_EQ(silent->Status(), Verified);

    // Optional so that the server can be shut down in the middle of the test, which is what makes
    // the status Offline.
    std::optional<WebServer> server(std::in_place);
    server->Serve("/probe", {"OK"});
    const ReachabilityVerifier* probing = make(server->Url("/probe"));
    // Three probes with the same good answer must still leave a single Verified in the list.
    ASSERT_TRUE(RunUntil([&] { return server->Requests().size() >= 3; }));
    // A normal answer with another text than expected is a Mismatch, while the status 500 further
    // down is an Error.
    server->Serve("/probe", {"Log in to this hotspot"});
    ASSERT_TRUE(RunUntil([&] { return probing->Status() == Mismatch; }));
    server->Serve("/probe", {.status = 500});
    ASSERT_TRUE(RunUntil([&] { return probing->Status() == Error; }));
    server.reset();
    ASSERT_TRUE(RunUntil([&] { return probing->Status() == Offline; }));
    EXPECT_THAT(changes, ElementsAre(PendingVerification, Verified, Mismatch, Error, Offline));
}

}  // namespace
