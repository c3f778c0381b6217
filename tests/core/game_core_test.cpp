/*
 * Checks how the root object of the game starts, updates and shuts down its systems, with two
 * probe systems that write each call to a shared log. Start builds a root with both, and the tests
 * compare the log and the reported errors exactly, so an extra call fails as surely as a missing
 * one. Further tests cover a second root, scene loads, the system manager used by itself and the
 * thread-safe creation of a singleton.
 */
#include "core/game_core.hpp"

#include <thread>

#include "core/message_system.hpp"
#include "core/singleton.hpp"
#include "engine/time/timers.hpp"
#include "support/engine_test.hpp"

namespace {

using namespace Engine;
using namespace Orv;
using testing::ElementsAre;
using testing::IsEmpty;

std::vector<std::string> calls;

class Probe : public IGameSystem {
public:
    void PreStartSystem() override { Note("pre"); }
    void StartGameSystem() override { Note("start"); }
    void DestoryGameSystem() override { Note("destroy"); }
    void Update() override { Note("update"); }

private:
    // The name is that of the derived type, so one base class can log for both systems.
    void Note(std::string_view call) const { calls.push_back(fmt::format("{} {}", call, GetComponentType().name)); }
};

class Late final : public Probe {};

class Early final : public Probe {
    void StartGameSystem() override {
        Probe::StartGameSystem();
        // While a system is starting it can already look itself up, and the dispatcher is there.
        // Late has had its first call but is not found until its own start; asking for it also
        // reports an error.
        if (GameCore::GetSystem<Early>() == this && MessageSystem::GetDispatcherInstance()) calls.push_back("ready");
        if (!GameCore::GetSystem<Late>()) calls.push_back("no Late");
    }
};

class Root : public Testing::EngineTest {
protected:
    Root() {
        // The types must be registered before the YAML in Start names them as components.
        ComponentRegistry::Add<Early, Late>();
        WriteResource("Prefab/Helper.yaml", "name: Helper");
    }

    SceneObject* Start() {
        SceneObject* root = Make(R"(
            GameCore: {initializeObjects: [Prefab/Helper], ignoreCreateInitializeSceneNames: [load]}
            Early: {}
            Late: {enabled: false}
            MessageSystem: {})");
        // The error comes from Early's question about Late. Taking it here leaves the error list
        // empty for the test that follows.
        EXPECT_THAT(TakeErrors(), ElementsAre("[GameSystemManager] There was no Late"));
        return root;
    }

    // Hands over the log and leaves it empty, so a check sees just the calls since the last one.
    static std::vector<std::string> TakeCalls() { return std::exchange(calls, {}); }
};

TEST_F(Root, StartsUpdatesAndShutsDownItsSystemsInOrder) {
    EXPECT_EQ(GameCore::GetSystem<Early>(), nullptr);
    SceneObject* root = Start();
    EXPECT_EQ(root->Name(), "[GameCore]");
    EXPECT_THAT(TakeCalls(), ElementsAre("pre Early", "pre Late", "start Early", "ready", "no Late", "start Late"));

    Testing::RunFrames(2);
    // Late is disabled in the YAML, yet it is started and updated like Early.
    EXPECT_THAT(TakeCalls(), ElementsAre("update Early", "update Late"));
    // Lookup goes by exact type: both systems derive from Probe, but neither is returned for it.
    EXPECT_EQ(GameCore::GetSystem<Probe>(), nullptr);
    EXPECT_THAT(TakeErrors(), ElementsAre("[GameSystemManager] There was no Probe"));

    const Timer timer = Timer::Start(kApplication, 5, [] {});
    root->DestroyNow();
    Testing::RunFrames(5);
    EXPECT_THAT(TakeCalls(), ElementsAre("destroy Early", "destroy Late"));
    // The timer was started for the application, not for the root, and still ends when the root
    // goes.
    EXPECT_FALSE(timer.IsPending());
    EXPECT_EQ(GameCore::instance(), nullptr);
    EXPECT_EQ(GameCore::GetSystem<Early>(), nullptr);
    EXPECT_EQ(MessageSystem::GetDispatcherInstance(), nullptr);
}

TEST_F(Root, ASecondRootRemovesItselfAndLeavesTheFirstInCharge) {
    const SceneObject* first = Start();
    const Timer timer = Timer::Start(kApplication, 5, [] {});
    TakeCalls();

    const SceneObject* second = Make("{GameCore: {}, Late: {}}");
    Testing::RunFrames(2);

    EXPECT_THAT(TakeErrors(), ElementsAre("[GameCore] was initialized"));
    // Just the second GameCore is removed; the object that carried it remains, and its Late is
    // never started.
    EXPECT_EQ(second->GetComponent<GameCore>(), nullptr);
    EXPECT_EQ(&GameCore::instance()->Object(), first);
    EXPECT_THAT(TakeCalls(), ElementsAre("update Early", "update Late"));
    // Removing the second root must not run the shutdown that ends timers.
    EXPECT_TRUE(timer.IsPending());
}

TEST_F(Root, MakesItsStartUpObjectsAfterEachLoadThatItDoesNotIgnore) {
    for (const char* scene : {"Field", "0_loadScene"})
        WriteResource(fmt::format("Scenes/{}.yaml", scene), "objects: []");
    Start();
    // Counts the root objects named Helper after a load. A single load takes the old helper away
    // with its scene, so 1 means that a new one was made.
    const auto helpersAfter = [](std::string_view scene, LoadMode mode) {
        Scenes::LoadNow(scene, mode);
        return std::ranges::count(Scenes::Roots(), "Helper", &SceneObject::Name);
    };
    EXPECT_EQ(helpersAfter("Field", LoadMode::Single), 1);
    // An additive load does not leave a second helper beside the first.
    EXPECT_EQ(helpersAfter("Field", LoadMode::Additive), 1);
    // The ignored name load matches as a part of 0_loadScene, so the old helper goes and none
    // replaces it.
    EXPECT_EQ(helpersAfter("0_loadScene", LoadMode::Single), 0);
    EXPECT_EQ(helpersAfter("Field", LoadMode::Single), 1);
}

TEST_F(Root, IsMadeBareWhenAskedForFirstAndReportsAFailureHandedToIt) {
    // Asking for the instance creates the root when there is none, with GameCore as its single
    // component.
    ASSERT_NE(GameCore::instance(), nullptr);
    EXPECT_EQ(GameCore::instance()->Object().Components().size(), 1u);
    GameCore::TimingException(std::runtime_error("late frame"));
    EXPECT_THAT(TakeErrors(), ElementsAre("late frame"));
}

TEST_F(Root, SystemsCanBeAddedSwitchedAndRemovedLater) {
    SceneObject* container = Make("{}");
    GameSystemManager manager(*container);
    manager.StartInitializeSystem();
    // Nothing to enable yet, so this reports an error and adds nothing.
    manager.EnableSystem<Late>();
    manager.AddSystem<Late>();
    // A second system of the same type is refused with an error, and the first is not started
    // again.
    manager.AddSystem<Late>();
    manager.DisableSystem<Late>();
    EXPECT_FALSE(manager.GetSystem<Late>()->Enabled());
    // The disabled system is still updated by this call. After its removal the next one finds
    // nothing, and the final shutdown does not destroy it a second time.
    manager.UpdateSystems();
    manager.RemoveSystem<Late>();
    manager.UpdateSystems();
    manager.DestoryGameSystem();
    Testing::RunFrames();

    // A system added by hand is started at once, without the pre call that the root's own systems
    // receive.
    EXPECT_THAT(TakeCalls(), ElementsAre("start Late", "update Late", "destroy Late"));
    // The frame run above lets the removal of the component take effect.
    EXPECT_THAT(container->Components(), IsEmpty());
    EXPECT_THAT(TakeErrors(),
                ElementsAre("[GameSystemManager] There was no Late", "[GameSystemManager] There was a Late"));
}

TEST(Singleton, IsMadeOnceAcrossThreads) {
    // Static because a class inside a function cannot use the function's ordinary local variables.
    static std::atomic<int> made = 0;
    struct Counted {
        Counted() { ++made; }
    };
    std::vector<std::jthread> threads;
    for (int i = 0; i < 4; ++i) threads.emplace_back([] { Utils::Singleton<Counted>::Instance(); });
    // Destroying a jthread joins it, so the count is read after all four threads have finished.
    threads.clear();
    EXPECT_EQ(made, 1);
}

}  // namespace
