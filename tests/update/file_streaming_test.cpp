#include "resources/update/file_streaming.hpp"

#include <sstream>

#include "engine/io/data_folder.hpp"
#include "engine/io/settings.hpp"
#include "engine/net/crypto.hpp"
#include "support/engine_test.hpp"
#include "support/loopback.hpp"

using namespace Engine;
using namespace testing;
using namespace Testing;
using SoftUpdate::FileStreaming;

namespace {

using enum FileStreaming::Stat;

constexpr const char* kFile = "Downloads/file.bin";

class Resume : public EngineTest {
protected:
    void Begin(const std::string& address, float timeout = 20, const char* file = kFile) {
        reports.clear();
        const auto finish = [this](FileStreaming::Stat stat, const auto& error, const auto& local) {
            EXPECT_EQ(error.has_value(), stat == Exception);
            EXPECT_EQ(local.has_value(), stat != Exception && stat != Timeout);
            reports.push_back(stat);
        };
        handle = FileStreaming::StartProcess(address, file, timeout, {kApplication, finish});
    }

    FileStreaming::Stat End() {
        EXPECT_TRUE(RunUntil([this] { return !handle.IsRunning(); }));
        RunFrames(3);
        EXPECT_EQ(reports.size(), 1u);
        return reports.at(0);
    }

    // A server that says exactly this, and then closes.
    FileStreaming::Stat Answer(const std::string& head, const std::string& body) {
        TcpServer server;
        Begin(server.Url());
        EXPECT_TRUE(RunUntil([&] { return server.Received().ends_with("\r\n\r\n"); }));
        server.Send("HTTP/1.1 " + head + "\r\n\r\n" + body);
        server.Hangup();
        return End();
    }

    static std::string Local() { return DataFolder::Read(kFile).value_or("missing"); }

    RoutineHandle handle;
    std::vector<FileStreaming::Stat> reports;
};

TEST_F(Resume, ADownloadCutTwiceEndsByteExact) {
    const std::string whole = Crypto::RandomBytes(100000);
    EXPECT_EQ(Answer("200 OK\r\nContent-Length: 100000", whole.substr(0, 70000)), StreamingDataInterrupted);
    EXPECT_EQ(Answer("206 Partial\r\nContent-Range: bytes 70000-99999/100000\r\nContent-Length: 30000",
                     whole.substr(70000, 100)),
              StreamingDataInterrupted);

    WebServer server;
    server.Serve("/a file", {whole});
    Begin(server.Url("/a file"));
    EXPECT_EQ(End(), StreamingDataDone);
    EXPECT_EQ(server.Requests().at(0).headers["range"], "bytes=70100-");
    EXPECT_TRUE(Local() == whole);

    // A server that ignores the range sends the whole file again, which replaces the part that was there.
    DataFolder::Write(kFile, whole.substr(0, 50000));
    EXPECT_EQ(Answer("200 OK\r\nContent-Length: 100000", whole), StreamingDataDone);
    EXPECT_TRUE(Local() == whole);
}

TEST_F(Resume, OnlyAFittingAnswerTouchesTheFile) {
    const std::tuple<std::string, FileStreaming::Stat, std::string> cases[] = {
        {"200 OK", StreamingDataDone, "new"},
        {"206 Partial\r\nContent-Range: bytes 4-6/7", StreamingDataDone, "old:new"},
        {"206 Partial\r\nContent-Range: bytes 40-42/43", Exception, "old:"},
        {"206 Partial", Exception, "old:"},
        {"202 Accepted", Exception, "old:"},
        {"416 Range Not Satisfiable", Exception, "old:"},
        {"500 Broken", Exception, "old:"},
    };
    for (const auto& [head, stat, content] : cases) {
        DataFolder::Write(kFile, "old:");
        EXPECT_EQ(Answer(head + "\r\nContent-Length: 3", "new"), stat) << head;
        EXPECT_EQ(Local(), content) << head;
    }
    EXPECT_EQ(Answer("200 OK\r\nContent-Length: 0", ""), StreamingDataDone);
    EXPECT_EQ(Local(), "");
}

TEST_F(Resume, AFileAddressIsCopiedFromTheStart) {
    DataFolder::Write("the source", "whole");
    DataFolder::Write(kFile, "wh");
    Begin(FileAddress((DataFolder::Root() / "missing").string()));
    EXPECT_EQ(End(), Exception);
    EXPECT_EQ(Local(), "wh");
    Begin(FileAddress((DataFolder::Root() / "the source").string()));
    EXPECT_EQ(End(), StreamingDataDone);
    EXPECT_EQ(Local(), "whole");
    Begin(FileAddress((DataFolder::Root() / "the source").string()), 20, "../outside");
    EXPECT_EQ(End(), Exception);
}

TEST_F(Resume, ASilentServerTimesOutOnce) {
    TcpServer silent;
    Begin(silent.Url(), 0.05f);
    EXPECT_EQ(End(), Timeout);
}

TEST_F(Resume, TheCredentialGoesOnlyUnderItsPrefix) {
    WebServer server;
    Settings::Override("fileStreaming.prefix", server.Url("/private"));
    Settings::Override("fileStreaming.user", "me");
    Settings::Override("fileStreaming.password", "pw");
    for (const char* path : {"/private/a", "/privateer", "/public"}) {
        Begin(server.Url(path));
        End();
    }
    auto requests = server.Requests();
    EXPECT_EQ(requests.at(0).headers["authorization"], "Basic " + Crypto::Base64("me:pw"));
    EXPECT_FALSE(requests.at(1).headers.contains("authorization") || requests.at(2).headers.contains("authorization"));
}

TEST_F(Resume, CanAlsoBeDoneOnTheSpot) {
    WebServer server;
    server.Serve("/file", {"0123456789"});
    DataFolder::Write(kFile, "0123");
    EXPECT_EQ(FileStreaming::StartDirectly(server.Url("/file"), kFile), StreamingDataDone);
    EXPECT_EQ(Local(), "0123456789");

    std::stringstream source(Crypto::RandomBytes(70000)), target;
    FileStreaming::CopyStream(source, target);
    EXPECT_TRUE(target.str() == source.str());
}

}  // namespace
