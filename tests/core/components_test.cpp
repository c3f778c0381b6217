/*
 * Exercises the small components that scenes and prefabs attach to their objects, each test
 * building its object from a few lines of YAML and then running time forward. Many of them set the
 * time scale to 0 first: whatever still moves after that runs on real time. Waits are chosen to
 * stop shortly before and shortly after the moment at which something should happen. Pooled
 * objects are switched off and on, or returned and spawned again, to show that a second use starts
 * afresh.
 */
#include "core/components/animation_components.hpp"
#include "core/components/back_ground_hinder.hpp"
#include "core/components/button_extensions.hpp"
#include "core/components/collect_widget_preset.hpp"
#include "core/components/cover_expand_panel.hpp"
#include "core/components/material_components.hpp"
#include "core/components/particle_order_in_layer_adjuster.hpp"
#include "core/components/render_environment_setting.hpp"
#include "core/components/time_scale_independent.hpp"
#include "data/rows/particle_rows.hpp"
#include "data/rows/system_rows.hpp"
#include "engine/animation/clip_player.hpp"
#include "engine/effects/particle_system.hpp"
#include "engine/time/loop.hpp"
#include "engine/time/time.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/controls/slider.hpp"
#include "resources/performance_system.hpp"
#include "resources/spawn_system.hpp"
#include "support/game_test.hpp"
#include "support/input.hpp"
#include "ui/technology_status.hpp"

namespace {

using namespace Engine;
using testing::ElementsAre;
using Testing::RunFrames;
using Testing::RunSeconds;

class Components : public Testing::GameTest {};

TEST_F(Components, TheEnvironmentsEffectTravelsWithTheMainCamera) {
    // The table names the effect relative to Prefab/Particles, so the prefab is written there
    // under the same name. Both must exist before the component is made.
    WriteResource("Prefab/Particles/Snow.yaml", "{}");
    SetTable<Orv::Data::ParticleJsonData>(R"([{"id": 5, "path": "Snow"}])");
    const SceneObject* camera = Make("{position: [0, 9, 0], Camera: {main: true}}");
    Make("RenderEnvironmentSetting: {followParticleID: 5, sun: ., fogMode: exponential}\nLight: {}");
    RunFrames(4);
    ASSERT_EQ(camera->ChildCount(), 1);
    // The position is relative to the camera, which stands at height 9, so the effect follows it.
    EXPECT_EQ(camera->Child(0)->LocalPosition(), Vec3(0, 2.5f, 7));
    const Environment& environment = Environment::Current();
    EXPECT_TRUE(environment.sun && environment.fog && environment.fogMode == FogMode::Exponential);
    EXPECT_EQ(environment.ambientIntensity, 1.2f);
}

TEST_F(Components, TheMapsHazeFollowsTheQualitySetting) {
    Make("include: Prefab/World/Environment");
    RunFrames(2);
    EXPECT_TRUE(Environment::Current().fog);
    SetTable<Orv::Data::PerformanceJsonData>(R"([{"ID": 1, "Fog": false}])");
    Orv::PerformanceSystem::SetQuality(Orv::PerformanceSystem::SettingLevel::Low);
    // No frame runs after SetQuality, so the setting must reach the environment within the call.
    EXPECT_FALSE(Environment::Current().fog);
}

TEST_F(Components, MaterialsAreSharedByShaderAndHuesSetPerRenderer) {
    const SceneObject* model = Make(R"(
        AutoShareMaterial: {shareMaterial: {shader: Shaders/ChannelHue, _Color: "#FF0000"}}
        DifferentTexShader: {_GChannelHue: "#0000FF"}
        children:
          - {name: Same, MeshRenderer: {material: Shaders/ChannelHue}}
          - {name: Other, MeshRenderer: {material: Shaders/Unlit}})");
    const std::vector<Renderer*> renderers = model->GetComponentsInChildren<Renderer>();
    const auto isRed = [&](int i) { return renderers[i]->SharedMaterial()->GetColor("_Color") == Color{1, 0, 0}; };
    // Sharing takes place between 0.9 and 1.1 seconds, while the hue is already set before that.
    RunSeconds(0.9f);
    EXPECT_FALSE(isRed(0));
    // The hue lives in the renderer's own properties. Written into the material, it would show on
    // everything that shares it.
    EXPECT_EQ(renderers[0]->Properties().GetColor("_GChannelHue"), (Color{0, 0, 1}));
    EXPECT_NE(renderers[0]->SharedMaterial()->GetColor("_GChannelHue"), (Color{0, 0, 1}));
    RunSeconds(0.2f);
    // Just the child whose shader matches gets the shared material; the unlit one keeps its own.
    // The component then removes itself.
    EXPECT_TRUE(isRed(0) && !isRed(1));
    EXPECT_EQ(model->GetComponent<AutoShareMaterial>(), nullptr);
}

TEST_F(Components, EffectsAreLiftedAboveTheirCanvas) {
    const SceneObject* canvas =
        Make("{Canvas: {}, children: [{name: Node, children: [{name: Glow, active: false, ParticleSystem: {}}]}]}");
    canvas->GetComponent<Ui::Canvas>()->SetSortingOrder(7);
    SceneObject* node = canvas->Child(0);
    node->AddComponent<ParticleOrderInLayerAdjuster>()->AdjustOrderInLayer(*canvas->GetComponent<Ui::Canvas>());
    RunFrames();
    // One above the canvas's order of 7. Glow is inactive throughout, so the search has to include
    // inactive children. The adjuster is gone after its work.
    EXPECT_EQ(node->Child(0)->GetComponent<ParticleSystem>()->SortingOrder(), 8);
    EXPECT_EQ(node->GetComponent<ParticleOrderInLayerAdjuster>(), nullptr);
}

TEST_F(Components, ACoverPanelIsNeverFlatterThanSixteenToNine) {
    SceneObject* canvas = Make("Canvas: {}");
    const SceneObject* panel = Make("{Box: {size: 10}, CoverExpandPanel: {}}", canvas);
    RunFrames();
    EXPECT_EQ(Ui::Box::Find(*panel)->Size(), Vec2(1280, 720));
    // At a width of 1280 the smallest height is 1280 * 9 / 16 = 720. A height of 600 is raised to
    // that, while 800 is already taller and is kept.
    for (const auto& [height, covered] : {std::pair(600, 720), std::pair(800, 800)}) {
        panel->GetComponent<CoverExpandPanel>()->ExpandPanel(
            Ui::Box::Find(*Make(fmt::format("Box: {{size: [1280, {}]}}", height))));
        EXPECT_EQ(Ui::Box::Find(*panel)->Size(), Vec2(1280, covered));
    }
}

TEST_F(Components, ResearchCountsDownEachSecondAndShowsItsInfoWhileHeld) {
    SceneObject* widget = Make(R"(
        active: false
        Image: {}
        TechnologyStatus: {}
        children:
          - {name: _slider, Slider: {passive: true}}
          - {name: Panel, children: [{name: _info, Label: {}}]})",
                               Make("Canvas: {}"));
    int finished = 0;
    widget->GetComponent<TechnologyStatus>()->Setup("", 500, 10, 4, {kApplication, [&] { ++finished; }});
    const Ui::Slider& bar = *widget->Find("_slider")->GetComponent<Ui::Slider>();
    RunFrames(2);
    // The third argument of Setup, 10, is the full length, so each second adds a tenth to the bar.
    EXPECT_FLOAT_EQ(bar.Value(), 0.5f);

    // The middle of a 1280 by 720 screen, where the widget lies.
    Testing::Press({640, 360});
    EXPECT_TRUE(widget->Find("Panel")->ActiveSelf());
    Testing::Release();
    EXPECT_FALSE(widget->Find("Panel")->ActiveSelf());

    // Four whole seconds have been counted, 0.5 + 4 * 0.1 = 0.9, and the started fifth does not
    // show yet. Ending on a half second keeps the check away from the moment of a tick.
    RunSeconds(4.5f);
    EXPECT_FLOAT_EQ(bar.Value(), 0.9f);
    RunSeconds(3);
    // The three seconds run well past the end: the bar stays at 1, the callback has run once and
    // the widget has hidden itself.
    EXPECT_TRUE(finished == 1 && bar.Value() == 1 && !widget->ActiveSelf());
}

TEST_F(Components, TheHinderGoesBackAfterRealTimeEvenWhilePaused) {
    Time::SetScale(0);
    const Spawned<BackGroundHinder> hinder = BackGroundHinder::Create(0.51f);
    hinder->Object().SetParent(Make("Canvas: {}"), Keep::Local);
    // Thirty frames are still under 0.51 seconds and the thirty-first passes it, which fits a
    // frame of about a sixtieth of a second: 30 / 60 = 0.5 and 31 / 60 = 0.517.
    RunFrames(30);
    // A point in the corner is covered, so clicks there meet the hinder.
    EXPECT_TRUE(hinder && Ui::IsOverUi({5, 5}));
    RunFrames();
    EXPECT_FALSE(hinder);
}

TEST_F(Components, ButtonsOfOneNameShareAThrottle) {
    std::string clicks;
    const auto makeButton = [&](const char* name, char mark) {
        Ui::Button* button = SceneObject::Create(name)->AddComponent<Ui::Button>();
        // SlowCall has to replace this earlier handler: no exclamation mark may appear in the
        // result.
        button->Clicked() += {kApplication, [&] { clicks += '!'; }};
        // The mark is captured by value because the click comes after this function has returned.
        ButtonExtensions::SlowCall(*button, {kApplication, [&clicks, mark] { clicks += mark; }}, 1);
        return button;
    };
    const std::array buttons{makeButton("Buy", 'a'), makeButton("Buy", 'b'), makeButton("Sell", 'c')};
    Time::SetScale(0);
    // The first round lets a and c through and blocks b, which shares the name Buy. After 0.9
    // seconds all are blocked. After 1.1 in total a and c pass again, so a blocked click does not
    // restart the wait of one second.
    for (const float wait : {0.0f, 0.9f, 0.2f}) {
        RunSeconds(wait);
        for (Ui::Button* button : buttons) button->Click();
        clicks += '|';
    }
    EXPECT_EQ(clicks, "ac||ac|");
    EXPECT_TRUE(ButtonExtensions::CanDo("Once", 0));
    EXPECT_FALSE(ButtonExtensions::CanDo("Once", 0)) << "not strictly later";
}

TEST_F(Components, TheRealTimeClockRunsDuringAPauseUnlessItIsToldToHold) {
    auto* clock = Make("TimeScaleIndependentUpdate: {}")->GetComponent<TimeScaleIndependentUpdate>();
    Time::SetScale(0);
    // A wait of zero ends inside StartRoutine, before any frame.
    EXPECT_FALSE(clock->StartRoutine(clock->TimeScaleIndependentWaitForSeconds(0)).IsRunning());
    const RoutineHandle wait = clock->StartRoutine(clock->TimeScaleIndependentWaitForSeconds(0.04f));
    // Two frames, about 0.033 seconds, are short of 0.04. The five frames on hold must not count,
    // and the single frame after them brings the total to about 0.05.
    RunFrames(2);
    clock->onPause(BusMessage(true));
    RunFrames(5);
    EXPECT_TRUE(wait.IsRunning());
    clock->onPause(BusMessage(false));
    RunFrames();
    EXPECT_FALSE(wait.IsRunning());
}

TEST_F(Components, AClipPlaysOnRealTimeAndOnlyOneThatDoesNotLoopCompletes) {
    SceneObject* door = Make(R"(
        ClipPlayer: {clips: {open: {tracks: [{position: [[0, 0, 0, 0], [1, 6, 0, 0]]}]}, idle: {length: 0.2, loop: true}}}
        TimeScaleIndependentAnimation: {playOnStart: true, playOnStartStateName: open})");
    Time::SetScale(0);
    RunSeconds(0.5f);
    // The keys run from x = 0 at second 0 to x = 6 at second 1, so half a second gives 3 although
    // game time stands still.
    EXPECT_NEAR(door->Position().x, 3, 0.01f);

    std::string completed;
    for (const char* clip : {"open", "idle"}) {
        door->GetComponent<TimeScaleIndependentAnimation>()->Play(clip, {door, [&] { completed += clip; }});
        RunSeconds(1.5f);
    }
    // Both clips ran longer than their length, but the looping one never reports an end.
    EXPECT_EQ(completed, "open");
    // The time wraps within the clip's length of 0.2 instead of growing.
    EXPECT_LT(door->GetComponent<ClipPlayer>()->Find("idle")->time, 0.2f);
}

TEST_F(Components, NestedParticlesAdvanceOnceOnRealTimeAndNotForTheirTimeInThePool) {
    SceneObject* effect = Make(R"(
        TimeScaleIndependentParticleSystem: {}
        ParticleSystem: {rate: 10, lifetime: 9, duration: 9}
        children: [{name: Inner, ParticleSystem: {rate: 10, lifetime: 9, duration: 9}}])");
    Time::SetScale(0);
    for (int use = 0; use < 2; ++use) {
        effect->SetActive(true);
        RunSeconds(0.55f);
        // 0.55 seconds at 10 a second gives 5 particles. A nested system advanced by its parent as
        // well as by itself would show about twice as many. The second use must find 5 again, so
        // neither the old particles nor the second spent switched off may carry over; with a
        // lifetime of 9 none of them die during the test.
        for (const auto* system : effect->GetComponentsInChildren<ParticleSystem>())
            EXPECT_EQ(system->Particles().size(), 5u);
        effect->SetActive(false);
        RunSeconds(1);
    }

    const SceneObject* bare = Make("{TimeScaleIndependentParticleSystem: {}, TimeScaleIndepandentAnimator: {}}");
    RunFrames();
    // With nothing to drive, one of the two components removes itself and the other stays,
    // switched off.
    ASSERT_EQ(bare->Components().size(), 1u);
    EXPECT_FALSE(bare->Components()[0]->Enabled());
}

// Collects the state hashes sent with finishEvent. It accepts messages of other names too but
// ignores them. The argument must hold an int, or the cast throws.
class FinishListener final : public Component {
public:
    bool OnNamedMessage(std::string_view name, const std::any& argument) override {
        if (name == "finishEvent") hashes.push_back(std::any_cast<int>(argument));
        return true;
    }

    std::vector<int> hashes;
};

TEST_F(Components, APooledAnimationRestartsReportsItsEndAndCanBeHeld) {
    WriteResource("Prefab/Banner.yaml", R"(
        AnimationController: {states: {start: {length: 0.1, next: rest}, rest: {length: 1}}}
        CheckAnimFinishBehaviour: {state: start}
        AutoAnimator: {myAnimator: .}
        TimeScaleIndepandentAnimator: {})");
    SceneObject* banner = Orv::SpawnSystem::SpawnPoolItem("Decal", "Prefab/Banner");
    const FinishListener* listener = banner->AddComponent<FinishListener>();
    RunSeconds(0.2f);
    // The state start lasts 0.1 seconds and gives way to rest, and its end is reported once.
    EXPECT_THAT(listener->hashes, ElementsAre(StateNameHash("start")));

    Orv::SpawnSystem::DespawnPoolObject(banner, "Decal");
    // The result is not kept because the pool hands out the same object, which the lines below
    // rely on.
    Orv::SpawnSystem::SpawnPoolItem("Decal", "Prefab/Banner");
    banner->GetComponent<TimeScaleIndepandentAnimator>()->togglePauseing = true;
    RunSeconds(0.2f);
    // The animation had reached rest before, so finding start shows that it began again. Held by
    // the flag, it stays there for 0.2 seconds, twice the length of the state.
    EXPECT_EQ(banner->GetComponent<AnimationController>()->CurrentState(), "start");
}

TEST_F(Components, AWheelTurnsOnlyInTheStepsInWhichItMoved) {
    SceneObject* wheel = Make("{position: [5, 0, 0], rotation: [0, 90, 0], AutoRotation: {Rotation: [10, 0, 0]}}");
    for (int step = 1; step <= 10; ++step) {
        // The wheel moves in steps 3, 6 and 9, and each position differs from the one before.
        // Three turns of 10 about its own x axis make 30, and the heading of 90 is kept.
        if (step % 3 == 0) wheel->SetPosition(Vec3(step));
        Loop::RunFrame(Time::kFixedStep);
    }
    EXPECT_LT(glm::distance(wheel->EulerAngles(), Vec3(30, 90, 0)), 0.01f);
}

TEST_F(Components, AnObjectHidesOnceForItsDelay) {
    SceneObject* shy = Make("AutoActive: {delayDespawnTime: 0.5}");
    RunSeconds(0.4f);
    EXPECT_FALSE(shy->ActiveSelf());
    RunSeconds(0.2f);
    // It is back after 0.5 seconds. Becoming active again must not start another hiding, or it
    // would be inactive here.
    EXPECT_TRUE(shy->ActiveSelf());
}

}  // namespace
