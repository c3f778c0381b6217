/*
 * Tests the HTTP client from the request builder to the callback, and the builders that sign
 * requests. For the client, Start sends a request through a probing interceptor and Fetch waits
 * for its single outcome, which is kept as a line of code and text. Some failures are reported
 * inside Execute and others frames later, so tests of the first kind use Start alone. The signing
 * tests need no server: with the clock held still they compare headers with digests worked out by
 * hand.
 */
#include "engine/base/wall_clock.hpp"
#include "engine/net/crypto.hpp"
#include "sdk/core/sdk_main.hpp"
#include "sdk/gateway/headers_builders.hpp"
#include "sdk/http/http_client.hpp"
#include "support/engine_test.hpp"
#include "support/loopback.hpp"

using namespace Engine;
using namespace Ostrel::SDK;
using namespace testing;
using namespace Testing;

namespace {

// Responses and errors go into one list, so a call that reported both would show up as two
// entries.
struct Outcomes : HTTPCallback {
    void OnResponse(const HTTPRequest&, const HTTPResponse& response) override {
        // A missing body gets its own text, to tell it from an empty one.
        list.push_back(fmt::format("{} {}", response.code, response.body ? response.body->GetString() : "(no body)"));
    }
    void OnConnectionError(const HTTPRequest&, const HTTPException& exception) override {
        list.push_back(fmt::format("{} {}", exception.error, exception.what()));
    }

    std::vector<std::string> list;
};

// Numbers the attempts, and throws where it is told to.
struct Probe : HTTPInterceptor {
    void InterceptException(const HTTPRequest&, const HTTPException&) override { ++failures; }
    void InterceptRequest(HTTPRequest& request) override {
        // Counted before the throw below, so an attempt that breaks here still counts. The header
        // lets the server tell a retry from the first try.
        request.headers.AddHeader("Attempt", std::to_string(++attempts));
        if (throwsOn == "request") throw std::runtime_error("broken");
    }
    void InterceptResponse(const HTTPRequest&, HTTPResponse&) override {
        if (throwsOn == "response") throw std::runtime_error("broken");
    }

    int attempts = 0, failures = 0;
    std::string throwsOn;
};

class Http : public EngineTest {
protected:
    Http() {
        OSLSDKMain::Init({});
        // Start dereferences the host, which is there only after the SDK has had frames to start.
        RunFrames(2);
        server.Serve("/ok", {"hé"});
    }

    static HTTPRequest::Builder Get(const std::string& url) { return HTTPRequest::Builder().URL(url).Method("GET"); }

    // The client and the call are dropped at once.
    void Start(const HTTPRequest::Builder& request, std::shared_ptr<IHTTPConnection> connection = nullptr) {
        // Cleared before Execute, which may answer at once. throwsOn is left alone, so a test sets
        // it before starting.
        outcomes->list.clear();
        probe->attempts = probe->failures = 0;
        const auto client = std::make_shared<HTTPClient>(*OSLSDKMain::Host());
        // A null interceptor must be put up with, so every request here is made with one in the
        // list.
        client->AddHTTPInterceptor(nullptr);
        client->AddHTTPInterceptor(probe);
        client->Request(request.Build(), connection)->Execute(outcomes);
    }

    std::string Fetch(const HTTPRequest::Builder& request) {
        Start(request);
        EXPECT_TRUE(RunUntil([this] { return !outcomes->list.empty(); }));
        // Time for a second, unwanted callback to arrive.
        RunFrames(3);
        EXPECT_EQ(outcomes->list.size(), 1u);
        // One owner each, namely the fixture's own pointers; more would mean that the finished
        // call keeps its callback or interceptor alive.
        EXPECT_EQ(outcomes.use_count() + probe.use_count(), 2) << "the finished call is still held";
        return outcomes->list.at(0);
    }

    WebServer server;
    const std::shared_ptr<Outcomes> outcomes = std::make_shared<Outcomes>();
    const std::shared_ptr<Probe> probe = std::make_shared<Probe>();
    const HTTPRequestConfig retrying{.shouldRetry = true};
};

TEST_F(Http, SendsQueriesAndForms) {
    // The URL already has a query, so the added pairs continue it with & instead of a second
    // question mark. Letters outside ASCII are escaped byte by byte in UTF-8, while ~ stays as it
    // is.
    EXPECT_EQ(Fetch(Get("").URL(server.Url("/ok?k=1"), {{"a", "x y"}, {"b", "ä~"}})), "200 hé");
    EXPECT_EQ(server.Requests().back().target, "/ok?k=1&a=x%20y&b=%C3%A4~");
    EXPECT_EQ(server.Requests().back().headers["charset"], "UTF-8");
    EXPECT_THAT(LogLines(), Contains(EndsWith("webRequest.timeout:30")));

    const auto form = std::make_shared<HTTPPostRequestBody>();
    // The pairs keep the order given, z before a, and the & inside a value is escaped so that it
    // doesn't split the form.
    form->parameters = {{"z", "1&2"}, {"a", "3"}};
    // A header set on the request replaces the default of the same name.
    EXPECT_EQ(Fetch(Get(server.Url("/ok")).Method("POST").Body(form).Headers({{"Charset", "Big5"}})), "200 hé");
    EXPECT_EQ(server.Requests().back().body, "z=1%262&a=3");
    EXPECT_EQ(server.Requests().back().headers["charset"], "Big5");
    // With this content type on the request the same reply is handed over without a body.
    form->contentType = "application/octet-stream";
    EXPECT_EQ(Fetch(Get(server.Url("/ok")).Method("POST").Body(form)), "200 (no body)");
    EXPECT_EQ(server.Requests().back().headers["content-type"], form->contentType);
}

TEST_F(Http, WhatCannotStartFailsInsideExecute) {
    // No frame runs between Start and the checks, so these outcomes were delivered inside Execute.
    Start(Get("").RequestConfig(retrying));
    EXPECT_THAT(outcomes->list, ElementsAre("900 domain is null."));
    // With a retry allowed, the interceptor hears of both failed tries, while the callback hears
    // of one outcome.
    EXPECT_EQ(probe->failures, 2);
    for (const std::string method : {"DELETE", "PUT", "PATCH", ""}) {
        Start(Get(server.Url("/ok")).Method(method));
        EXPECT_THAT(outcomes->list, ElementsAre("903 unsupport request " + method));
    }

    struct Unopenable : HTTPConnection {
        using HTTPConnection::HTTPConnection;
        void OpenConnection(const HTTPRequest&) override { throw std::runtime_error("broken"); }
    };
    Start(Get(server.Url("/ok")), std::make_shared<Unopenable>(nullptr));
    EXPECT_THAT(outcomes->list, ElementsAre("901 http connect error."));

    probe->throwsOn = "request";
    Start(Get(server.Url("/ok")).RequestConfig(retrying));
    EXPECT_THAT(outcomes->list, ElementsAre("904 http error for RuntimeException!!"));
    // An exception thrown by an interceptor isn't retried, even though the request allows it.
    EXPECT_EQ(probe->attempts, 1);
    EXPECT_THAT(TakeErrors(), ElementsAre("broken"));
}

TEST_F(Http, RetriesOnceWithFreshHeadersAndOnlyWhenAsked) {
    EXPECT_EQ(Fetch(Get(server.Url("/missing"))), "905 http request error.");
    EXPECT_EQ(probe->attempts, 1);
    EXPECT_EQ(Fetch(Get(server.Url("/missing")).RequestConfig(retrying)), "905 http request error.");
    EXPECT_EQ(probe->attempts, 2);

    // The first attempt gets 503 and the second 204. A retry that reused the old headers would
    // send 1 again and fail again.
    server.Handle("/busy", [](const WebServer::Request& request) {
        return WebServer::Reply{.status = request.headers.at("attempt") == "1" ? 503 : 204};
    });
    EXPECT_EQ(Fetch(Get(server.Url("/busy")).RequestConfig(retrying)), "204 (no body)");
    EXPECT_EQ(Fetch(Get(server.Url("/ok")).RequestConfig(retrying)), "200 hé");
    // A success uses up no second attempt.
    EXPECT_EQ(probe->attempts, 1);

    // The server answered properly here; the failure comes from handling the response, hence 902
    // and not 905.
    probe->throwsOn = "response";
    EXPECT_EQ(Fetch(Get(server.Url("/ok"))), "902 http read error.");
}

TEST_F(Http, ASilentServerTimesOutInWholeSeconds) {
    TcpServer silent;
    HTTPRequestConfig::Builder config = retrying.NewBuilder();
    // One wait is enough to see the limit, and a retry would add another.
    config.shouldRetry = false;
    // These are milliseconds, but the log shows whole seconds: 1 here, against the 30 of a request
    // without limits of its own.
    config.connectTimeOut = 1000;
    config.readTimeOut = 999;
    EXPECT_EQ(Fetch(Get(silent.Url()).RequestConfig(config.Build())), "905 http request error.");
    EXPECT_THAT(LogLines(), Contains(EndsWith("webRequest.timeout:1")));
}

class Signing : public EngineTest {
protected:
    using Heads = ServiceDefaultCommonHeadsBuilder;

    Signing() {
        // Fixes the X-NonceStr in the expected strings at 50.
        WallClock::SetSource([] { return 50.0; });
    }

    static std::string Md5(const std::string& text) { return Crypto::Hex(Crypto::Md5(text)); }
};

TEST_F(Signing, SortsAsTheServerDoes) {
    const auto sorted = [](const TextMap& map) { return Heads::BuildOrderSignDatas(Heads::Sort(map)); };
    // Capitals come before small letters, as in byte order and unlike a dictionary.
    EXPECT_EQ(sorted({{"a", "1"}, {"X-UDID", "2"}, {"Resource", "3"}, {"X-NonceStr", "4"}}),
              "Resource=3&X-NonceStr=4&X-UDID=2&a=1");
    // Where one name begins another, the longer goes first: ab before a. An ordinary string
    // comparison would do the opposite and change the signature.
    EXPECT_EQ(sorted({{"b", ""}, {"ab", ""}, {"a", ""}}), "ab=&a=&b=");
    // These two characters come in one order by code point (FF21, 1F600) and in the other by
    // UTF-16 unit (FF21, D83D), so this pins down which one is used.
    EXPECT_TRUE(Heads::CompareString("\uFF21", "\U0001F600"));
}

TEST_F(Signing, TheLegacyVersionEscapesAllButThePathsOwnQuery) {
    // Version 1.0 escapes the resource, the package and the separate query, but takes the query
    // inside the path as written. The key then follows the last value directly. The X-Package
    // header itself stays unescaped.
    const TextMap heads = Heads("my app", "key", "1.0", "d").Build("a/b?p=x y", {{"q", "x y"}});
    EXPECT_EQ(heads.at("X-Sign"), Md5("Resource=a%2Fb&X-NonceStr=50&X-Package=my%20app&X-UDID=d&p=x y&q=x%20ykey"));
    EXPECT_EQ(heads.at("X-Package"), "my app");
}

TEST_F(Signing, ABadQueryItemOnlyShortensWhatIsSigned) {
    // An item is split at its first =, so a has the value 1=2. The first path stops at an item
    // without =, the second at a repeated name, and in both c=3 is left out. The second also shows
    // that a backslash begins the query just as ? does.
    for (const char* path : {"r?a=1=2&broken&c=3", "r\\a=1=2&a=4&c=3"}) {
        EXPECT_EQ(Heads("p", "key", "2.0", "d").Build(path, {}).at("X-Sign"),
                  Md5("Resource=r&X-NonceStr=50&X-Package=p&X-UDID=d&a=1=2key"));
        EXPECT_THAT(TakeErrors(), SizeIs(1));
    }
}

TEST_F(Signing, ABodyIsDigestedAndItsContentSigned) {
    const auto form = std::make_shared<HTTPPostRequestBody>();
    form->content = "n=1";
    const auto request = HTTPRequest::Builder().URL("https://host:8/api/client/x").Method("POST").Body(form).Build();
    // The digest covers the exact bytes of the body, so any change to the content needs a new one.
    const std::string digest = "SHA-256=" + Crypto::Base64(Crypto::Sha256("n=1"));
    const std::string signedLines = "X-Package: p\nDigest: " + digest + "\nPOST /api/client/x HTTP/1.1";
    // The device id is empty, so X-UDID appears neither in the signed lines nor in the list of
    // headers. Digest takes its place because there is a body.
    EXPECT_EQ(APIGatewayDefaultHeadersBuilder("p", "secret", "user", "").Build(*request, 0).at("Authorization"),
              R"(hmac username="user", algorithm="hmac-sha1", headers="X-Package Digest request-line", signature=")" +
                  Crypto::Base64(Crypto::HmacSha1("secret", signedLines)) + '"');

    const SignHeadersBuilder both("p", "d", std::make_shared<Heads>("p", "key", "2.0", "d"));
    // The resource is what follows /api/ in the path, and the form's content is signed like a
    // query. Version 2.0 leaves the slash unescaped.
    EXPECT_EQ(both.Build(*request, 0).at("X-Sign"), Md5("Resource=client/x&X-NonceStr=50&X-Package=p&X-UDID=d&n=1key"));
}

}  // namespace
