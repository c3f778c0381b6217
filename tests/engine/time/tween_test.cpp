/*
 * Checks tween playback by letting simulated time pass and comparing a float, a scene object and
 * an ordered list of notes with values worked out by hand. The fixture's helpers work as a set:
 * one builds a linear tween on the shared float, one makes callbacks that append to the list, and
 * one advances time before comparing. Times within a test add up, and a later tween starts from
 * where the float was left.
 */
#include "engine/time/tween.hpp"

#include <source_location>

#include "engine/base/color.hpp"
#include "engine/scene/scenes.hpp"
#include "engine/time/time.hpp"
#include "support/engine_test.hpp"

using namespace Engine;
using namespace Testing;
using namespace testing;

namespace {

MATCHER_P(IsAt, point, "") {
    return glm::distance(arg, point) < 1e-3f;
}

class Tweening : public EngineTest {
protected:
    Tween Slide(float to, float seconds, Owner owner = kApplication) {
        return Tweens::Value(
                   owner, [this] { return value_; }, [this](float now) { value_ = now; }, to, seconds)
            .Eased(Ease::Linear);
    }

    std::function<void()> Note(std::string what) {
        return [this, what] { notes_.push_back(what); };
    }

    // The default argument is evaluated at the call, so a failure names the calling test's line
    // and not this helper's.
    void ExpectAfter(float seconds, float expected, std::source_location at = std::source_location::current()) {
        RunSeconds(seconds);
        EXPECT_NEAR(value_, expected, 1e-3f) << "line " << at.line();
    }

    float value_ = 0;
    std::vector<std::string> notes_;
    SceneObject* object_ = SceneObject::Create("Object");
};

TEST(Eases, RunFromZeroToOneWithoutAJump) {
    for (size_t i = 0; i < EnumNames(Ease()).size(); ++i) {
        for (float t = -0.01f; t < 1.01f; t += 0.001f) {
            ASSERT_NEAR(Evaluate(Ease(i), t), Evaluate(Ease(i), t + 0.001f), 0.02f) << EnumNames(Ease())[i] << t;
        }
    }
    EXPECT_FLOAT_EQ(Evaluate(Ease::OutCubic, 0.5f), 0.875f);
    EXPECT_GT(Evaluate(Ease::OutElastic, 0.15f), 1.3f);
}

TEST_F(Tweening, ReadsItsStartAfterTheDelayAndCompletesOnTime) {
    // OnStart runs after the delay but before the start is read. At 1.0 s the tween is half done,
    // 10 + (20 - 10) * 0.5 = 15; a start read at creation would give 10.
    const Tween tween = Slide(20, 1).Delayed(0.5f).OnStart([this] { value_ = 10; }).OnComplete(Note("done"));
    ExpectAfter(0.4f, 0);
    ExpectAfter(0.6f, 15);
    RunSeconds(0.5f);
    EXPECT_EQ(value_, 20);
    EXPECT_THAT(notes_, ElementsAre("done"));
    EXPECT_FALSE(tween.IsAlive());
}

TEST_F(Tweening, BlendsEveryKindOfValue) {
    int64_t gold = 0;
    Color color;
    // 2^60 + 1 has no exact float or double, so landing on it takes the end value itself and not a
    // blended one.
    constexpr int64_t kHuge = (int64_t{1} << 60) + 1;
    Tweens::Between<int64_t>(kApplication, 0, kHuge, 1, [&](int64_t now) { gold = now; });
    Tweens::Between(kApplication, kWhite, kClear, 1, [&](Color now) { color = now; });
    object_->SetLocalEulerAngles({0, 350, 0});
    Tweens::LocalRotation(*object_, FromEuler(0, 30, 0), 1).Eased(Ease::Linear);
    RunSeconds(0.5f);
    // No ease is named, and the default has covered three quarters of the way at half time: 1 -
    // 0.75 = 0.25.
    EXPECT_NEAR(color.a, 0.25f, 1e-3f);
    // From 350 to 30 the short way is 40 degrees; half of it reaches 370, which is 10.
    EXPECT_NEAR(object_->LocalEulerAngles().y, 10, 0.01f);
    RunSeconds(0.5f);
    EXPECT_EQ(gold, kHuge);
}

TEST_F(Tweening, OnlyUnscaledTweensRunWhilePaused) {
    Time::SetScale(0);
    Tweens::PositionY(*object_, 5, 0).OnStart(Note("scaled"));
    Slide(1, 1).Unscaled();
    ExpectAfter(0.5f, 0.5f);
    EXPECT_THAT(notes_, IsEmpty());
}

TEST_F(Tweening, Loops) {
    Slide(1, 1).Looped(2).OnComplete(Note("restarted"));
    ExpectAfter(1.25f, 0.25f);
    ExpectAfter(1, 1);
    const Tween endless = Slide(2, 1).Looped(Tween::kForever, LoopKind::PingPong).OnComplete(Note("never"));
    ExpectAfter(1.25f, 1.75f);
    // A tween without a last loop has no end to jump to, so this changes nothing: 4.25 s in, the
    // fifth leg stands at 1.25.
    endless.Complete();
    ExpectAfter(3, 1.25f);
    EXPECT_THAT(notes_, ElementsAre("restarted"));
}

TEST_F(Tweening, AKeptTweenPlaysBackAndForth) {
    const Tween tween = Slide(1, 1).Kept().OnComplete(Note("end")).OnRewind(Note("start")).Pause();
    ExpectAfter(1, 0);
    tween.PlayForward();
    ExpectAfter(2, 1);
    tween.PlayBackward();
    ExpectAfter(0.25f, 0.75f);
    ExpectAfter(2, 0);
    tween.PlayForward();
    ExpectAfter(2, 1);
    // Restart jumps to the beginning without counting as a rewind, so no second "start" is noted.
    tween.Restart();
    ExpectAfter(0.25f, 0.25f);
    EXPECT_THAT(notes_, ElementsAre("end", "start", "end"));
}

TEST_F(Tweening, CompletingIsImmediateAndKillingIsSilent) {
    const Tween completed = Slide(4, 1).Delayed(9).OnComplete(Note("completed"));
    completed.Complete();
    completed.CompleteAndKill();
    EXPECT_EQ(value_, 4);

    Tween selfKilling;
    // The setter ends its own tween while that tween is calling it. Emptying the outer handle
    // first leaves the kill to a temporary.
    selfKilling = Tweens::Drive(kApplication, 0, nullptr, [&](float) { std::exchange(selfKilling, {}).Kill(); });
    selfKilling.OnComplete(Note("killed"));
    Slide(5, 0).OnComplete([this] {
        // Ends the later slide to 100 before it can write in this frame, while the slide started
        // right after survives and reaches 7.
        Tweens::KillAll();
        Slide(7, 1);
    });
    Slide(100, 1).OnComplete(Note("killed by another"));
    RunFrames();
    EXPECT_EQ(value_, 5);
    ExpectAfter(2, 7);
    EXPECT_THAT(notes_, ElementsAre("completed"));
}

TEST_F(Tweening, EndsWithItsOwnerWhileTheApplicationsOutlivesAScene) {
    WriteResource("Scenes/Empty.yaml", "objects: []");
    const Tween owned = Tweens::Scale(*object_, Vec3(2), 1).OnComplete(Note("owned"));
    Slide(9, 1).EndsWith(object_).OnComplete(Note("tied"));
    Slide(1, 1).OnComplete(Note("application"));
    SceneObject* doomed = SceneObject::Create("Doomed");
    // Its object vanishes as it starts, so it has to end there without writing a position or
    // reporting completion.
    Tweens::Position(*doomed, kUp, 1).OnStart([doomed] { doomed->DestroyNow(); }).OnComplete(Note("doomed"));
    RunFrames();
    Scenes::LoadNow("Empty");
    EXPECT_FALSE(owned.IsAlive());
    ExpectAfter(1, 1);
    EXPECT_THAT(notes_, ElementsAre("application"));
}

TEST_F(Tweening, OneThatThrowsEndsAloneAndTheOthersGoOn) {
    // A single error after half a second shows that the tween was dropped at its first throw and
    // not called again.
    Tweens::Drive(kApplication, 1, nullptr, [](float) { throw std::runtime_error("broken setter"); });
    Slide(1, 1);
    ExpectAfter(0.5f, 0.5f);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("broken setter")));
}

TEST_F(Tweening, ASequencePlaysItsPartsOnItsOwnClock) {
    Time::SetScale(0);
    TweenSequence(kApplication).Unscaled().OnComplete(Note("empty"));
    // Only the sequence is unscaled, and its clock drives the parts even at scale 0. The slide to
    // 3 and the scaling both begin at 2 s, so at 2.5 s the value is 2 and the scale is 1 + 2 *
    // 0.25 = 1.5.
    TweenSequence(kApplication)
        .Then(Slide(1, 1).OnComplete(Note("first")))
        .ThenWait(1)
        .Then(Slide(3, 1))
        .With(Tweens::Scale(*object_, Vec3(3), 2).Eased(Ease::Linear))
        .At(0.5f, Tweens::LocalPositionY(*object_, 8, 0).OnStart(Note("offset")))
        .ThenCall(Note("call"))
        .Unscaled()
        .OnComplete(Note("all"));
    ExpectAfter(1.5f, 1);
    ExpectAfter(1, 2);
    EXPECT_THAT(object_->LocalScale(), IsAt(Vec3(1.5f)));
    ExpectAfter(1.5f, 3);
    EXPECT_THAT(notes_, ElementsAre("empty", "offset", "first", "call", "all"));
}

TEST_F(Tweening, ALoopedSequenceRepeatsItsCallsAndAKilledOneStopsItsParts) {
    // 0.7 s is three laps of 0.21 s plus 0.07 s, a third of the fourth.
    const Tween sequence = TweenSequence(kApplication).Then(Slide(1, 0.21f)).ThenCall(Note("lap")).Looped(9);
    ExpectAfter(0.7f, 1 / 3.0f);
    EXPECT_THAT(notes_, SizeIs(3));
    sequence.Kill();
    ExpectAfter(1, 1 / 3.0f);
}

TEST_F(Tweening, APathIsWalkedAtOneSpeedFacingItsWay) {
    // The walk starts at the object's own place: 1 unit along z, none for the repeated point, 3
    // along x. Half of those 4 units is therefore 1 unit into the last stretch.
    Tweens::Path(*object_, {{0, 0, 1}, {0, 0, 1}, {3, 0, 1}}, 1, Tweens::Facing::AlongPath).Eased(Ease::Linear);
    RunSeconds(0.5f);
    EXPECT_THAT(object_->Position(), IsAt(Vec3(1, 0, 1)));
    RunSeconds(0.5f);
    // A path of no length must still land on its point and keep the facing.
    Tweens::Path(*object_, {{3, 0, 1}}, 1, Tweens::Facing::AlongPath).Complete();
    EXPECT_EQ(object_->Position(), Vec3(3, 0, 1));
    EXPECT_THAT(object_->Forward(), IsAt(kRight));
}

TEST_F(Tweening, PunchesAndShakesReturnToWhereTheyBegan) {
    const Vec3 home(1, 2, 3);
    object_->SetPosition(home);
    Tweens::PunchScale(*object_, Vec3(0.25f), 1);
    Tweens::Shake(*object_, 1, 2);
    std::set<float> scales, distances;
    for (int i = 0; i < 60; ++i) {
        RunFrames();
        scales.insert(object_->LocalScale().x);
        distances.insert(glm::distance(object_->Position(), home));
        ASSERT_EQ(object_->Position().z, home.z);
    }
    EXPECT_NEAR(*scales.rbegin(), 1.25f, 0.01f);
    EXPECT_LT(*scales.begin(), 0.8f);
    EXPECT_NEAR(*distances.rbegin(), 2, 0.05f);
    EXPECT_EQ(object_->LocalScale(), Vec3(1));
    EXPECT_EQ(object_->Position(), home);
}

// Parameters are taken by value because they then live in the coroutine's frame; references could
// dangle once the starting call returns.
Routine CallAfterTween(Tween tween, std::function<void()> call) {
    co_await tween;
    call();
}

TEST_F(Tweening, ARoutineWaitsUntilItCompletesOrIsKilled) {
    const Tween killed = Slide(1, 9);
    StartRoutine(kApplication, CallAfterTween(killed, Note("killed")));
    // A kept tween stays alive after its 0.5 s, so the wait must end on completion and not on the
    // tween's death.
    StartRoutine(kApplication, CallAfterTween(Slide(1, 0.5f).Kept(), Note("completed")));
    RunSeconds(0.4f);
    EXPECT_THAT(notes_, IsEmpty());
    RunSeconds(0.2f);
    killed.Kill();
    RunFrames();
    EXPECT_THAT(notes_, ElementsAre("completed", "killed"));
}

}  // namespace
