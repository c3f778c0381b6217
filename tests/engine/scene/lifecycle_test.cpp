/*
 * Checks when the hooks of components run, and what happens when a hook destroys, moves, disables
 * or throws. Most tests build a small tree from text, let the function in Probe::during act inside
 * a chosen hook, run frames and compare the shared trace with the expected order. The later tests
 * load scenes over several frames and check what is replaced, what is kept and how a failed load
 * is reported.
 */
#include "engine/scene/scenes.hpp"
#include "engine/time/loop.hpp"
#include "engine/time/time.hpp"
#include "probe.hpp"

namespace Testing {
namespace {

using namespace Engine;
using testing::ElementsAre;
using testing::HasSubstr;
using Lifecycle = ProbeTest;

Routine NoteSteps(Probe* probe) {
    co_await NextFrame();
    probe->Note("routine");
    co_await EndOfFrame();
    probe->Note("after drawing");
}

TEST_F(Lifecycle, AFrameRunsItsPassesInOrder) {
    Probe* probe = Make("{name: a, Probe: }")->GetComponent<Probe>();
    // Listed in reverse of the expected order, so the trace can only follow the phases and not the
    // order of subscription.
    const std::pair<Phase, const char*> phases[] = {
        {Phase::EndOfFrame, "end"},   {Phase::Draw, "draw"},        {Phase::Layout, "layout"},
        {Phase::Animation, "anim"},   {Phase::Tweens, "tween"},     {Phase::Triggers, "trigger"},
        {Phase::Navigation, "agent"}, {Phase::FixedStep, "stream"}, {Phase::Input, "input"}};
    for (const auto& phase : phases) Loop::At(phase.first) += {probe, [=] { probe->Note(phase.second); }};
    probe->StartRoutine(NoteSteps(probe));
    probe->CallAfter("call", 0, [=] { probe->Note("call"); });
    // Destroy takes effect late: the object still goes through the whole frame, and its closing
    // hooks come after the last step of the routine, which waited for the end of the frame.
    probe->Object().Destroy();

    Loop::RunFrame(Time::kFixedStep);
    EXPECT_THAT(Probe::trace,
                ElementsAre("a.create", "a.activate", "a.input", "a.start", "a.fixed", "a.stream", "a.agent",
                            "a.trigger", "a.frame", "a.call", "a.routine", "a.tween", "a.anim", "a.late", "a.layout",
                            "a.draw", "a.end", "a.after drawing", "a.deactivate", "a.dispose"));
}

TEST_F(Lifecycle, AComponentMayDestroyItselfOrItsParentInAnyHook) {
    const std::function<void(Probe&)> ways[] = {
        [](Probe& probe) { probe.DestroyComponent(); },
        [](Probe& probe) { probe.Object().DestroyNow(); },
        [](Probe& probe) { probe.Object().Parent()->Destroy(); },
        [](Probe& probe) { probe.Object().Parent()->DestroyNow(); },
    };
    // Eight hooks times four ways to destroy give 32 cases, each with a fresh tree in which b, the
    // middle probe, strikes.
    for (const char* hook : {"create", "activate", "start", "fixed", "frame", "late", "deactivate", "dispose"}) {
        for (const auto& destroy : ways) {
            Ref<Probe> victim;
            Probe::during = [&](Probe& probe, std::string_view now) {
                // The id of a Ref stays set after its target has died, so a nonzero id means that
                // b has already struck in this case and later hooks are left alone.
                if (now != hook || probe.Object().Name() != "b" || victim.Id() != 0) return;
                victim = &probe;
                destroy(probe);
            };
            const Ref<SceneObject> root =
                Make("{name: a, Probe: , children: [{name: b, Probe: }, {name: c, Probe: }]}");
            RunFrames(3);
            EXPECT_FALSE(victim) << hook;
            // In the deactivate and dispose cases nothing has closed b so far. Destroying it here
            // is what brings those hooks about.
            if (SceneObject* b = root ? root->Find("b") : nullptr) b->Destroy();
            RunFrames();
            if (root) root->Destroy();
            RunFrames();

            const std::vector<std::string> trace = Probe::TakeTrace();
            for (const std::string name : {"a", "b", "c"}) {
                // However early an object goes, its hooks must pair up: one that was never
                // activated gets no deactivate, and none is disposed twice.
                EXPECT_EQ(std::ranges::count(trace, name + ".create"), std::ranges::count(trace, name + ".dispose"));
                EXPECT_EQ(std::ranges::count(trace, name + ".activate"),
                          std::ranges::count(trace, name + ".deactivate"));
            }
            EXPECT_NE(victim.Id(), 0u) << hook;
            EXPECT_EQ(Scenes::ObjectCount(), 0u);
        }
    }
}

TEST_F(Lifecycle, HooksWaitForTheFirstActivationAndCanBeCalledOff) {
    Probe::during = [](Probe& probe, std::string_view hook) {
        // Disabled inside its own create, shy must not get activate, although the activation of
        // the whole tree is already under way.
        if (hook == "create" && probe.Object().Name() == "shy") probe.SetEnabled(false);
    };
    SceneObject* root = Make("{name: a, active: false, Probe: , children: [{name: shy, Probe: }]}");
    RunFrames();
    EXPECT_THAT(Probe::trace, testing::IsEmpty());
    root->SetActive(true);
    EXPECT_THAT(Probe::trace, ElementsAre("a.create", "shy.create", "a.activate"));
}

TEST_F(Lifecycle, AClosingHookCanTakeAChildToSafety) {
    SceneObject* root = Make("{name: a, position: [1, 0, 0], scale: 2, Probe: , children: [{name: b, Probe: }]}");
    const Ref<SceneObject> child = root->Find("b");
    child->SetLocalPosition({1, 0, 0});
    Probe::during = [&](Probe&, std::string_view hook) {
        if (hook == "dispose") child->SetParent(nullptr);
    };
    root->Destroy();
    RunFrames();
    ASSERT_TRUE(child);
    EXPECT_TRUE(child->GetComponent<Probe>()->IsActiveAndEnabled());
    // The child stood at 1 + 2 * 1 = 3 in the world. SetParent keeps that place and size, so the
    // parent's scale of 2 passes into the child's own.
    EXPECT_EQ(child->Position(), Vec3(3, 0, 0));
    EXPECT_EQ(child->LocalScale(), Vec3(2));
}

TEST_F(Lifecycle, AnExceptionEndsOnlyItsPass) {
    Make("{name: a, Probe: , children: [{name: b, Probe: }]}");
    Probe::during = [](Probe&, std::string_view hook) {
        if (hook == "frame") throw std::runtime_error("broken");
    };
    RunFrames();
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("broken")));
    // The hook of a throws first, so b misses this frame pass, but the late pass is a new one and
    // still reaches b.
    EXPECT_THAT(Probe::trace, testing::Not(testing::Contains("b.frame")));
    EXPECT_THAT(Probe::trace, testing::Contains("b.late"));
    Probe::during = nullptr;
    RunFrames();
    EXPECT_THAT(Probe::trace, testing::Contains("b.frame"));
}

class Early final : public Component {
public:
    // Lower than the priority Probe runs at, which puts Early ahead of a component that was
    // activated before it.
    static constexpr int kPriority = -1;

private:
    void OnFrame() override { Probe::trace.push_back("early"); }
};

TEST_F(Lifecycle, ALowerPriorityRunsFirst) {
    Make("{name: a, Probe: }")->AddComponent<Early>();
    RunFrames();
    EXPECT_THAT(Probe::trace, ElementsAre("a.create", "a.activate", "a.start", "early", "a.frame", "a.late"));
}

// One that leaves is passed over, whether or not its gap has been closed yet, and one that comes back goes last.
TEST_F(Lifecycle, HooksRunInTheOrderOfActivationWhateverLeavesAndComesBack) {
    std::map<char, SceneObject*> objects;
    for (const char name : std::string_view("abcdefgh"))
        objects[name] = Make(fmt::format("{{name: {}, Probe: }}", name));
    RunFrames();
    Probe::trace.clear();
    const auto frame = [&objects](std::string_view leaving, std::string_view coming) {
        for (const char name : leaving) objects[name]->SetActive(false);
        for (const char name : coming) objects[name]->SetActive(true);
        RunFrames();
        std::string order;
        for (const std::string& note : Probe::TakeTrace()) {
            if (note.ends_with(".frame")) order += note.front();
        }
        return order;
    };
    EXPECT_EQ(frame("bd", ""), "acefgh");
    // Although b was made second, it joins behind h when it comes back, while f drops out from
    // between e and g.
    EXPECT_EQ(frame("f", "b"), "aceghb");
    EXPECT_EQ(frame("a", "df"), "ceghbdf");
}

TEST_F(Lifecycle, ASceneLoadWaitsForLeaveAndSparesWhatIsKept) {
    // The partner m comes after n in the list, so references can only be resolved once the objects
    // of the scene exist.
    WriteResource("Scenes/Next.yaml", "objects: [{name: n, Probe: {partner: m}}, {name: m, Probe: }]");
    const Ref<SceneObject> old = SceneObject::Create("old"), kept = SceneObject::Create("kept");
    kept->KeepAcrossScenes();
    // Owned by kept, so the subscription outlives the scene change. The name ends the trace
    // because the event follows the create and activate hooks.
    Scenes::Loaded() += {kept, [](const std::string& name, LoadMode) { Probe::trace.push_back(name); }};

    const auto load = Scenes::Load("Next");
    load->allowActivation = false;
    RunFrames(5);
    EXPECT_EQ(load->progress, SceneLoad::kReady);
    EXPECT_TRUE(old);

    load->allowActivation = true;
    RunFrames();
    EXPECT_TRUE(load->done && kept && !old);
    EXPECT_THAT(Probe::trace, ElementsAre("n.create", "m.create", "n.activate", "m.activate", "Next"));
    EXPECT_EQ(&Scenes::FindComponent<Probe>()->partner->Object(), Scenes::Find("m"));

    const auto missing = Scenes::Load("Nowhere");
    Scenes::Load("Next", LoadMode::Additive);
    RunFrames(3);
    EXPECT_TRUE(missing->failed);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Nowhere")));
    // These are kept, two objects from the first load of Next and two from the additive one. The
    // failed load adds nothing and does not hold up the load requested after it.
    EXPECT_EQ(Scenes::ObjectCount(), 5u);
}

// Fails by an exception from within the reading, not by a mistake in the text that the reader
// could report itself.
struct Unreadable final : Component {
    void Describe(Fields&) override { throw std::out_of_range("no such row"); }
};

TEST_F(Lifecycle, ASceneThatThrowsWhileItIsReadFailsOnceAndTheNextOneLoads) {
    ComponentRegistry::Add<Unreadable>();
    WriteResource("Scenes/Bad.yaml", "objects: [{name: b, Unreadable: }]");
    WriteResource("Scenes/Good.yaml", "objects: [{name: g}]");
    const auto bad = Scenes::Load("Bad");
    Scenes::Load("Good");
    RunFrames(5);
    EXPECT_TRUE(bad->done && bad->failed);
    // One error only, even after five frames, and it names both the scene and the cause.
    EXPECT_THAT(TakeErrors(), ElementsAre(testing::AllOf(HasSubstr("Bad"), HasSubstr("no such row"))));
    EXPECT_EQ(Scenes::CurrentName(), "Good");
}

}  // namespace
}  // namespace Testing
