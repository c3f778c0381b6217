/*
 * Covers the core of the SDK: starting its single host, the host's queues and timers, results
 * arriving from another thread, version names and the logger. Most tests hand over runnables that
 * each add a letter to one string, so the string shows both the order and the number of runs. The
 * host exists only some frames after Init, so tests that use it start with StartedHost.
 */
#include <thread>

#include "engine/base/format.hpp"
#include "engine/scene/scenes.hpp"
#include "engine/services/host_device.hpp"
#include "engine/time/time.hpp"
#include "sdk/core/configuration.hpp"
#include "sdk/core/device.hpp"
#include "sdk/core/sdk_main.hpp"
#include "sdk/core/uniform_logger.hpp"
#include "support/engine_test.hpp"

using namespace Engine;
using namespace Ostrel::SDK;
using namespace testing;
using namespace Testing;

namespace {

class SdkCore : public EngineTest {
protected:
    Runnable Marking(char mark) {
        return {kApplication, [this, mark] { marks += mark; }};
    }

    OSLSDKHost& StartedHost() {
        // Init only begins the start; the two frames complete it, and before that there may be no
        // host to dereference.
        OSLSDKMain::Init({});
        RunFrames(2);
        return *OSLSDKMain::Host();
    }

    std::string marks;
};

TEST_F(SdkCore, EveryInitIsAnsweredOnceByOneHost) {
    OSLSDKMain::Init(Marking('a'));
    OSLSDKMain::Init(Marking('b'));
    // Neither call has started anything yet. Both callbacks wait for the host and then run in the
    // order they were given.
    EXPECT_FALSE(OSLSDKMain::sHasInit());
    RunFrames(3);
    EXPECT_EQ(marks, "ab");
    OSLSDKMain::Init(Marking('c'));
    // Once started, Init answers inside the call, without a frame.
    EXPECT_EQ(marks, "abc");
    EXPECT_EQ(std::ranges::count(Scenes::Roots(), "OstrelSDK-Global", &SceneObject::Name), 1);
}

TEST_F(SdkCore, RunsOneRunnableAndOneActionAFrame) {
    OSLSDKHost& host = StartedHost();
    const Runnable twice = Marking('b');
    for (const Runnable& runnable : {Marking('a'), twice, Runnable(), Marking('c'), twice}) host.AddRunnable(runnable);
    // Takes out the earlier of the two equal entries, which leaves a, the empty one, c and b.
    host.RemoveRunnable(twice);
    host.RunInMainThread(Marking('X'));
    host.RunInMainThread(Marking('Y'));
    // Runnables and main thread actions are separate queues, each giving one entry a frame. The
    // empty runnable uses up the second frame's turn, so only Y is added there.
    for (const char* expected : {"aX", "aXY", "aXYc", "aXYcb"}) {
        RunFrames();
        EXPECT_EQ(marks, expected);
    }
}

TEST_F(SdkCore, LooksAtOneTimerAStepInTurn) {
    OSLSDKHost& host = StartedHost();
    const Runnable removed = Marking('r');
    host.AddTimerTask(Marking('l'), 1);
    host.AddTimerTask(removed, 0);
    host.AddTimerTask(Marking('a'), -1);
    host.AddTimerTask(Marking('b'), -1);
    host.RemoveTimerTask(removed);
    // The first step looks at l, which isn't due, and the next two run a and b, whose negative
    // delay makes them due at once. The fourth comes back to l. A timer that has run is gone.
    for (const char* expected : {"", "a", "ab", "ab"}) {
        // Called directly, so no time passes between the steps and l can't become due in the loop.
        host.OnFixedStep();
        EXPECT_EQ(marks, expected);
    }
    RunSeconds(2);
    EXPECT_EQ(marks, "abl");
}

TEST_F(SdkCore, AnActivityResultCrossesToTheMainThread) {
    // Before a configuration has been provided, asking for the task host throws instead of
    // returning nothing.
    EXPECT_THROW(OSLConfigurationManager::SharedInstance().GetConfiguration().TaskHost(), std::runtime_error);
    StartedHost();
    OSLConfigurationManager::SharedInstance().Configurate(OSLConfigurationDemoProvider());
    PlayerBridge::Listen(
        PlayerBridge::PlayerActivityResultListener([this](int request, int result, const std::string& intent) {
            marks = Format("{0} {1} {2}", request, result, intent);
        }));
    // Joining ends the other thread before marks is read. The result has been delivered by then,
    // yet the listener waits for the next frame on the main thread.
    std::thread([] { HostDevice::Current().DeliverActivityResult(4, -1, "photo"); }).join();
    EXPECT_EQ(marks, "");
    RunFrames();
    EXPECT_EQ(marks, "4 -1 photo");
}

TEST_F(SdkCore, NamesVersions) {
    TextMap info = {{"major", "1"},          {"minor", "2"},  {"patch", "3"},
                    {"pre_release", "RC 1"}, {"build", "77"}, {"update", "2"}};
    // A pre-release with a number is written in small letters with a dot, while a bare word such
    // as Alpha keeps its capital.
    EXPECT_EQ(OSLVersion(info).GeneralName(), "1.2.3-rc.1+77 with SU2");
    // AddAll overwrites the keys already there. An empty build drops the + part, and an update of
    // 0 drops the SU part.
    DictionaryExtend::AddAll(info, {{"pre_release", "Alpha"}, {"build", ""}, {"update", "0"}});
    EXPECT_EQ(OSLVersion(info).GeneralName(), "1.2.3-Alpha");
}

TEST_F(SdkCore, LogsToEachWillingWriterOnce) {
    struct Writer : AbstractLogWriter {
        bool IsLoggable() const override { return willing; }
        void Write(Priority, std::string_view, std::string_view message, const std::exception*) override {
            heard += message;
        }
        bool willing = true;
        std::string heard;
    };
    const auto writer = std::make_shared<Writer>();
    UniformLogger::Stub().Append(writer);
    // Adding the same writer again has no effect; otherwise it would hear "oneone".
    UniformLogger::Stub().Append(writer);
    UniformLogger::Error("Tag", "one");
    // Willingness is asked for at each message, so a writer can fall silent after it was added.
    writer->willing = false;
    UniformLogger::Exception("Tag", "two", std::runtime_error("the cause"));
    EXPECT_EQ(writer->heard, "one");
    // The engine's error log gets both messages whatever the writers want. For an exception it
    // shows the cause's text, not the message passed with it.
    EXPECT_THAT(TakeErrors(), ElementsAre("##Tag##one", "the cause"));
}

}  // namespace
