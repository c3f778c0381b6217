/*
 * Feeds simulated fingers, wheel turns and keys to the engine and checks what the gesture
 * recognizer, the key state and the ray and trigger queries on boxes report. The Fingers fixture
 * subscribes to gesture signals and keeps a log of names, the latest gesture under each name and
 * two running sums. A test feeds input, lets frames run and compares the log. Reading the log
 * empties it, so each expectation covers what happened since the previous one, while the sums and
 * latest gestures carry on through the whole test.
 */
#include "support/input.hpp"

#include "engine/input/gestures.hpp"
#include "engine/physics/box_shape.hpp"
#include "engine/time/time.hpp"
#include "support/engine_test.hpp"

using namespace Engine;
using namespace Testing;
using namespace testing;

namespace {

const Vec2 kMiddle(640, 360), kAside(200, 200);

// Listens to every gesture, with the game paused.
class Fingers : public EngineTest {
protected:
    Fingers() {
        Time::SetScale(0);
        GestureRecognizer& g = Gestures();
        const std::map<std::string, GestureRecognizer::Signal*> signals{
            {"down", &g.touchStart},   {"up", &g.touchUp},    {"tap", &g.tap},         {"longTap", &g.longTap},
            {"swipe(", &g.swipeStart}, {"swipe", &g.swipe},   {")swipe", &g.swipeEnd}, {"drag(", &g.dragStart},
            {"drag", &g.drag},         {")drag", &g.dragEnd}, {"in", &g.pinchIn},      {"out", &g.pinchOut},
            {")pinch", &g.pinchEnd}};
        // Each handler holds its own copy of the name, because the map is gone once the
        // constructor returns.
        for (const auto& [name, signal] : signals) {
            *signal += {kApplication, [this, name](Gesture& gesture) {
                            // Only a repeat of the latest name is dropped: swipe, swipe, )swipe is
                            // logged as "swipe )swipe", while two separate taps both stay.
                            if (heard_.empty() || heard_.back() != name) heard_.push_back(name);
                            // Overwritten even when the name is not logged again, so it ends up as
                            // the gesture of the last frame.
                            last_[name] = gesture;
                        }};
        }
        // Pinch and touchHeld are summed and not logged, so they never show up in Heard().
        g.pinch += {kApplication, [this](Gesture& gesture) { pinched_ += gesture.pinchDelta; }};
        g.touchHeld += {kApplication, [this](Gesture& gesture) { panned_ += gesture.delta; }};
    }

    // A gesture that repeats from frame to frame is named once.
    std::string Heard() { return fmt::to_string(fmt::join(std::exchange(heard_, {}), " ")); }

    // Emptied by each call of Heard(), unlike the members below.
    std::vector<std::string> heard_;
    std::map<std::string, Gesture> last_;
    float pinched_ = 0;
    Vec2 panned_;
};

// Both clicks are fed before the first frame runs, so the downs and ups of one finger must come
// out one after another and not cancel out. Four phases are expected from five frames, which
// leaves a frame for a surplus phase to show. The lift 3 units away still counts as a tap, and
// startPosition stays where the finger came down.
TEST_F(Fingers, EvenTheQuickestClicksAreSeenToBeginAndEnd) {
    for (const Vec2 point : {kMiddle, kAside}) {
        Input::Feed::FingerDown(0, point);
        Input::Feed::FingerUp(0, point + 3.0f);
    }
    std::vector<TouchPhase> phases;
    for (int i = 0; i < 5; ++i) {
        RunFrames();
        for (const Touch& touch : Input::Touches()) phases.push_back(touch.phase);
    }
    EXPECT_THAT(phases, ElementsAre(TouchPhase::Began, TouchPhase::Ended, TouchPhase::Began, TouchPhase::Ended));
    EXPECT_EQ(Heard(), "down tap up down tap up");
    EXPECT_EQ(last_["tap"].startPosition, kAside);
    EXPECT_EQ(last_["tap"].touchCount, 1);
}

// The long tap must come between 0.9 and 1.1 seconds of holding, although the time scale is zero.
// Lifting the finger afterwards adds "up" but no "tap".
TEST_F(Fingers, AHeldFingerIsALongTapAndNoTap) {
    Press(kMiddle);
    RunSeconds(0.9f);
    EXPECT_EQ(Heard(), "down");
    RunSeconds(0.2f);
    Release();
    EXPECT_EQ(Heard(), "longTap up");
}

TEST_F(Fingers, ASwipeEndsWithItsLastMovement) {
    // Four steps over 100 units make 25 each: the held movement adds up to 100, and the end of the
    // swipe carries just the last 25.
    Drag(kAside, kAside + Vec2(100, 0), 4);
    EXPECT_EQ(Heard(), "down swipe( swipe )swipe up");
    EXPECT_EQ(panned_, Vec2(100, 0));
    EXPECT_EQ(last_[")swipe"].delta, Vec2(25, 0));

    Press(kAside);
    MoveTo(kMiddle, 4);
    // Frames without movement before the lift make the last movement zero, so a swipe that came to
    // rest ends without a delta.
    RunFrames(3);
    Release();
    EXPECT_EQ(last_[")swipe"].delta, Vec2());
}

TEST_F(Fingers, AFingerThatCameDownOnAPickedObjectDrags) {
    // The camera stands at z -10 and the box at the origin, which puts the box under kMiddle.
    Make("{position: [0, 0, -10], Camera: {main: true}}");
    SceneObject* box = Make("{layer: 3, BoxShape: {}}");
    Gestures().pickMask = LayerMask::Only(3);
    Drag(kMiddle, kAside);
    EXPECT_EQ(Heard(), "down drag( drag )drag up");
    EXPECT_EQ(last_[")drag"].picked.Get(), box);

    // The same stroke over the same box, with only its layer taken out of the mask, picks nothing
    // and becomes a swipe.
    Gestures().pickMask = LayerMask::All().Without(3);
    Drag(kMiddle, kAside);
    EXPECT_EQ(Heard(), "down swipe( swipe )swipe up");
}

TEST_F(Fingers, TwoFingersPinchOrSwipeTogetherButNeverTap) {
    Pinch(kMiddle, 100, 300);
    EXPECT_EQ(Heard(), "down out )pinch up");
    EXPECT_NEAR(pinched_, 200, 0.01f);
    EXPECT_THAT(last_["out"], AllOf(Field(&Gesture::fingerDistance, 300), Field(&Gesture::position, kMiddle)));
    Pinch(kMiddle, 300, 100);
    EXPECT_EQ(Heard(), "down in )pinch up");

    // The fingers stay 100 apart while both move by 50, so this is a swipe and no pinch. The first
    // move is fed without a frame of its own, so that both arrive together. The delta is that of
    // the pair, 50 and not the sum of 100.
    Press({100, 100}, 0);
    Press({200, 100}, 1);
    Input::Feed::FingerMove(0, {100, 150});
    MoveTo({200, 150}, 1, 1);
    Release(0);
    Release(1);
    EXPECT_EQ(Heard(), "down swipe( swipe )swipe up");
    EXPECT_THAT(last_["swipe"], AllOf(Field(&Gesture::touchCount, 2), Field(&Gesture::delta, Vec2(0, 50))));
}

// A wheel turn has no finger, hence no "down" or "up", but it still raises the end of a pinch.
// Equal turns in and out must bring the sum back to zero.
TEST_F(Fingers, TheWheelIsAPinchThatEnds) {
    TurnWheel(kAside, 2);
    EXPECT_EQ(Heard(), "out )pinch");
    EXPECT_GT(pinched_, 100);
    EXPECT_EQ(last_["out"].position, kAside);
    TurnWheel(kAside, -2);
    EXPECT_EQ(Heard(), "in )pinch");
    EXPECT_NEAR(pinched_, 0, 0.01f);
}

TEST_F(Fingers, WhatStartsOverTheUiBelongsToItUnlessToldOtherwise) {
    SceneObject* panel = SceneObject::Create("Panel");
    // The panel covers everything left of x 300, so kAside is over it and kMiddle is not. The
    // starting point decides: a stroke from kMiddle is heard in full although it ends over the
    // panel.
    Input::SetUiProbe([panel](Vec2 point) { return point.x < 300 ? panel : nullptr; });
    Drag(kAside, kMiddle);
    TurnWheel(kAside, 1);
    EXPECT_EQ(Heard(), "");
    Drag(kMiddle, kAside);
    EXPECT_EQ(Heard(), "down swipe( swipe )swipe up");

    // Gestures over the panel now arrive, but still name the UI object they are over. With
    // detectUi off they no longer do.
    Gestures().yieldToUi = false;
    TurnWheel(kAside, 1);
    EXPECT_EQ(Heard(), "out )pinch");
    EXPECT_TRUE(last_["out"].overUi && last_["out"].uiObject.Get() == panel);
    Gestures().detectUi = false;
    Tap(kAside);
    EXPECT_FALSE(last_.at("tap").overUi);
}

TEST_F(Fingers, AResetFingerStaysDownButRaisesNothingMore) {
    // Resets the finger from inside the signal it has just raised. The finger is still counted
    // until it is lifted, but its swipe and "up" are dropped; the "down tap up" in the log comes
    // from the next tap.
    const Delegate<Gesture&> reset{kApplication, [](Gesture&) { Gestures().ResetFinger(0); }};
    Gestures().swipeStart += reset;
    Press(kMiddle);
    MoveTo(kAside, 5);
    EXPECT_EQ(Gestures().TouchCount(), 1);
    Release();
    EXPECT_EQ(Gestures().TouchCount(), 0);
    Tap(kMiddle);
    EXPECT_EQ(Heard(), "down swipe( down tap up");

    // A reset on this signal comes early enough to swallow even the "down".
    Input::Routing() += {kApplication, [] { Gestures().ResetFinger(0); }};
    Tap(kMiddle);
    EXPECT_EQ(Heard(), "");
}

TEST_F(Fingers, AHeldKeyIsPressedOnceButStrikesAgain) {
    Input::Feed::KeyDown(Key::Left);
    TypeText("王");
    EXPECT_TRUE(Input::KeyPressed(Key::Left));
    EXPECT_EQ(Input::TypedText(), "王");
    // A second KeyDown without a KeyUp between them is the repeat of a held key: it adds a stroke
    // but no new press. The typed text lasts for one frame only.
    Input::Feed::KeyDown(Key::Left);
    RunFrames();
    EXPECT_TRUE(Input::KeyHeld(Key::Left) && !Input::KeyPressed(Key::Left) && Input::TypedText().empty());
    EXPECT_THAT(Input::KeyStrokes(), ElementsAre(Key::Left));
    Input::Feed::KeyUp(Key::Left);
    RunFrames();
    EXPECT_TRUE(Input::KeyReleased(Key::Left) && !Input::KeyHeld(Key::Left));
}

using Boxes = EngineTest;

TEST_F(Boxes, ARayPicksTheNearestActiveBoxAsItIsTurnedAndScaled) {
    Make("{name: Far, position: [0, 0, 20], BoxShape: {}}");
    Make("{name: Turned, position: [0, 0, 10], rotation: [0, 45, 0], scale: 2, BoxShape: {}}");
    Make("{name: Flat, position: [0, 0, 5], BoxShape: {size: [1, 1, 0]}}");
    Make("{name: Off, position: [0, 0, 2], active: false, BoxShape: {}}");
    Make("{name: Behind, position: [0, 0, -2], BoxShape: {}}");
    EXPECT_EQ(Pick({{}, kForward}).value().object->Name(), "Flat");
    // The last argument leaves out Flat, which has no thickness. Turned has sides of 2 and stands
    // on edge to the ray, so its near corner is half a diagonal in front of its centre, at 10 -
    // 1.414 = 8.586.
    const RayHit solid = Pick({{}, kForward}, LayerMask::All(), false).value();
    EXPECT_EQ(solid.object->Name(), "Turned");
    EXPECT_NEAR(solid.distance, 10 - std::sqrt(2.0f), 1e-4f);
    // 1.5 is just past that half diagonal of 1.414, and well past the 0.5 that the unturned boxes
    // reach.
    EXPECT_FALSE(Pick({{1.5f, 0, 0}, kForward}));
}

TEST_F(Boxes, ATriggerReportsEachArrivalAndDepartureOnce) {
    auto* trigger =
        Make("{rotation: [0, 45, 0], BoxShape: {isTrigger: true, size: [1, 1, 10]}}")->GetComponent<BoxShape>();
    std::string heard;
    trigger->entered += {trigger, [&](BoxShape& other) { heard += "+" + other.Object().Name(); }};
    trigger->left += {trigger, [&](BoxShape& other) { heard += "-" + other.Object().Name(); }};
    SceneObject* visitor = Make("{name: A, BoxShape: {}}");
    // The first place is inside the trigger's bounds, but beside the box itself.
    for (const auto& [place, expected] : {std::pair(Vec3(3, 0, -3), ""), {{3, 0, 3}, "+A"}, {{3, 2, 3}, "+A-A"}}) {
        visitor->SetPosition(place);
        RunSeconds(0.1f);
        EXPECT_EQ(heard, expected);
    }
    // The visitor is now destroyed in the middle of its own arrival. Its departure must still be
    // reported, once and with its name readable.
    trigger->entered += {trigger, [](BoxShape& other) { other.Object().DestroyNow(); }};
    visitor->SetPosition({});
    RunSeconds(0.1f);
    EXPECT_EQ(heard, "+A-A+A-A");
}

}  // namespace
