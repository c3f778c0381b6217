/*
 * Checks four ways of moving things: a controller with states, a player that mixes clips, a
 * skeleton drawn as a graphic, and bones that trail behind. Each test builds a small scene from
 * text, lets time pass in frames and compares poses with values that can be worked out by hand.
 * Several set the time scale or the speed to zero to show what goes on in a pause.
 */
#include "engine/animation/animation_controller.hpp"
#include "engine/animation/bone_physics.hpp"
#include "engine/animation/clip_player.hpp"
#include "engine/animation/skeleton_graphic.hpp"
#include "engine/render/image.hpp"
#include "engine/time/time.hpp"
#include "support/engine_test.hpp"

namespace {

using namespace Engine;
using testing::ElementsAre;
using Testing::RunFrames;
using Testing::RunSeconds;
using Animation = Testing::EngineTest;

// Writes down what the controller tells it.
struct Witness final : StateBehaviour {
    void OnStateEnter(AnimationController&, int hash) override {
        heard.push_back(hash == StateNameHash("attack") ? "enter" : "?");
    }
    void OnStateExit(AnimationController&, int) override { heard.push_back("exit"); }
    bool OnNamedMessage(std::string_view name, const std::any& argument) override {
        heard.push_back(argument.has_value() ? fmt::format("{} {}", name, std::any_cast<int>(argument))
                                             : std::string(name));
        return true;
    }

    std::vector<std::string> heard;
};

constexpr std::string_view kKnight = R"(
Witness: {state: attack}
AnimationController:
  default: idle
  states:
    idle: {loop: true, length: 1, tracks: [{node: Arm, position: [[0, 2, 0, 0]]}], events: [{time: 0.5, name: Breath}]}
    attack:
      next: idle
      tracks: [{node: Arm, position: [[0, 10, 0, 0]], rotation: [[0, 0, 0, 0], [1, 0, 90, 0]]}]
      events: [{time: 0, name: Swing}, {time: 1, name: Hit, int: 7}]
children: [{name: Arm}]
)";

TEST_F(Animation, AStateFadesInPlaysItsEventsAndLeadsBack) {
    // The scene text names Witness, so the type must be known before Make reads it.
    ComponentRegistry::Add<Witness>();
    SceneObject& knight = *Make(kKnight);
    auto& controller = *knight.GetComponent<AnimationController>();
    const SceneObject& arm = *knight.Child(0);
    RunSeconds(2.1f);
    // Idle loops each second with Breath at 0.5, so 2.1 seconds hold two, at 0.5 and 1.5. The
    // exchange also empties the list for the attack that follows.
    EXPECT_THAT(std::exchange(knight.GetComponent<Witness>()->heard, {}), ElementsAre("Breath", "Breath"));

    controller.CrossFade("attack", 0.2f);
    RunSeconds(0.1f);
    // Halfway through the fade of 0.2 seconds the arm is midway between the poses: 2 + 0.5 * (10 -
    // 2) = 6.
    EXPECT_NEAR(arm.LocalPosition().x, 6, 0.01f);
    RunSeconds(0.4f);
    EXPECT_NEAR(arm.LocalEulerAngles().y, 45, 0.01f);

    controller.SetSpeed(0);
    // There is no state "dance"; the call changes nothing, and at speed 0 the attack stays at half
    // its length for all five seconds.
    controller.Play("dance");
    RunSeconds(5);
    EXPECT_EQ(controller.CurrentState(), "attack");
    EXPECT_NEAR(controller.NormalizedTime(), 0.5f, 0.001f);

    controller.SetSpeed(1);
    // From 0.5 on, 0.6 seconds pass the attack's end at 1. Hit lies exactly on that end and must
    // still be heard before the exit.
    RunSeconds(0.6f);
    EXPECT_EQ(controller.CurrentState(), "idle");
    EXPECT_EQ(arm.LocalRotation(), Quat()) << "what the new state does not move goes back to rest";
    EXPECT_THAT(knight.GetComponent<Witness>()->heard, ElementsAre("enter", "Swing", "Hit 7", "exit"));
}

TEST_F(Animation, ClipsMixByWeightAndCanBeScrubbedInAPause) {
    SceneObject& door = *Make(R"(
ClipPlayer:
  clips:
    open: {tracks: [{position: [[0, 0, 0, 0], [2, 8, 0, 0]]}]}
    lift: {loop: true, tracks: [{position: [[0, 0, 6, 0]]}]})");
    auto& player = *door.GetComponent<ClipPlayer>();
    ASSERT_TRUE(player.Play("open"));
    RunSeconds(3);
    EXPECT_EQ(door.Position().x, 8);
    EXPECT_FALSE(player.Find("open")->enabled);

    Time::SetScale(0);
    player.Find("open")->enabled = player.Find("lift")->enabled = true;
    player.Find("open")->SetNormalizedTime(0.5f);
    RunFrames(2);
    // Both clips weigh the same. Open at its middle gives (4, 0, 0) and lift gives (0, 6, 0), so
    // the mean is (2, 3, 0), although the clock stands still.
    EXPECT_EQ(door.Position(), Vec3(2, 3, 0));
    EXPECT_EQ(player.Find("shut"), nullptr);
}

TEST_F(Animation, ASkeletonCarriesItsPicturesAlongAndHoldsItsLastPose) {
    WriteResource("Blade.png", Image(2, 10).ToPng());
    auto& skeleton = *Make(R"(
SkeletonGraphic:
  bones: [{name: hand, position: [100, 0]}, {name: sword, parent: hand, position: [0, 20], sprite: Blade}]
  animations: {victory: {hand: {rotation: [[0, 0], [1, 90]], alpha: [[0, 0], [1, 1]]}}})")
                          ->GetComponent<SkeletonGraphic>();
    const auto firstCorner = [&] { return skeleton.GeometryAt(1).vertices.at(0); };
    // The sword sits at (100, 0) + (0, 20), and its picture of 2 by 10 is centred there, so the
    // first corner is at (100 - 1, 20 - 5).
    EXPECT_EQ(firstCorner().position, Vec2(99, 15));

    Time::SetScale(0);
    skeleton.Play("victory");
    RunSeconds(0.5f);
    EXPECT_NEAR(firstCorner().color.a, 128, 1);
    RunSeconds(1);
    EXPECT_FALSE(skeleton.IsPlaying());
    // A quarter turn of the hand swings the sword to (80, 0) and turns its corner offset (-1, -5)
    // into (5, -1), which gives (85, -1).
    EXPECT_LT(glm::distance(firstCorner().position, Vec2(85, -1)), 0.001f);
}

TEST_F(Animation, BonesTrailBehindSettleAndStraightenWhenSwitchedOff) {
    SceneObject& cloak = *Make("{BonePhysics: {}, children: [{name: Hem, position: [0, -1, 0]}]}");
    const auto hem = [&] { return cloak.Child(0)->Position() - cloak.Position(); };
    const auto jerk = [&] {
        cloak.SetPosition(cloak.Position() + kRight);
        RunFrames();
        // One step to the right leaves the hem behind on the left, but the bone keeps its length
        // of 1.
        EXPECT_LT(hem().x, -0.5f);
        EXPECT_NEAR(glm::length(hem()), 1, 1e-4f);
    };
    jerk();
    RunSeconds(3);
    EXPECT_NEAR(hem().x, 0, 0.01f);
    jerk();
    cloak.GetComponent<BonePhysics>()->SetEnabled(false);
    // No frame runs in between: switching the physics off puts the bone back at once.
    EXPECT_EQ(hem(), -kUp);
}

}  // namespace
