/*
 * Drives two camera components, one steering a view over a town and one keeping its offset from a
 * target inside a box, and checks the results against numbers worked out by hand. Gestures are
 * raised directly on the engine's shared gesture events, so a camera has reacted when the call
 * returns. Frames are run where start-up, easing, glides or animation need time. Travel, tilting
 * and zoom carry over between gestures, so the order of swipes, pinches and lifts within a test
 * matters.
 */
#include "interaction/cameras/home_camera.hpp"

#include "cameras/camera_matchers.hpp"
#include "core/message_system.hpp"
#include "engine/animation/animation_controller.hpp"
#include "engine/input/gestures.hpp"
#include "engine/render/display.hpp"
#include "support/engine_test.hpp"
#include "support/input.hpp"

namespace {

using Engine::Gesture;
using Engine::SceneObject;
using Engine::Vec2;
using Engine::Vec3;
using Testing::IsNear;
using Testing::RunFrames;
using Testing::RunSeconds;

// Angles may come back between 0 and 360. A tilt of 350 becomes -10 while 60 passes unchanged, so
// tilts compare as signed degrees.
float Pitch(const SceneObject& object) {
    const float x = object.LocalEulerAngles().x;
    return x > 180 ? x - 360 : x;
}

// Over a town, 30 high and tilted 60 degrees down.
class HomeView : public Testing::EngineTest {
protected:
    HomeView() {
        Engine::Screen::SetSize({1000, 500});
        camera_ = Make(R"(
position: [0, 30, 0]
rotation: [60, 0, 0]
Camera: {main: true}
HomeCamera: {MinRotateX: 30, minZoom: 5, cutintAnimator: .}
AnimationController: {states: {CutIn: {length: 1, next: Rest}, Rest: {loop: true, length: 1}}})");
        RunFrames();
    }

    static void Swipe(Vec2 delta, int fingers = 1) {
        Gesture gesture{.touchCount = fingers, .delta = delta};
        Engine::Gestures().swipe(gesture);
    }
    static void Lift() {
        Gesture gesture;
        Engine::Gestures().touchUp(gesture);
    }
    // Both events carry the same delta, but the expected heights count it once: 1000 lowers the
    // camera by 1000 × 0.866 / 60 = 14.43.
    static void PinchBy(float delta) {
        Gesture gesture{.touchCount = 2, .pinchDelta = delta};
        Engine::Gestures().pinchOut(gesture);
        Engine::Gestures().pinch(gesture);
    }

    HomeCamera& Steering() const { return *camera_->GetComponent<HomeCamera>(); }
    SceneObject* camera_;
};

TEST_F(HomeView, TwoFingersPanUntilTheyHaveTravelledTenPixelsUpThenTiltUntilLifted) {
    Swipe({0, 4}, 2);
    Swipe({0, 4}, 2);
    EXPECT_FLOAT_EQ(Pitch(*camera_), 60);
    const float panned = camera_->Position().z;
    EXPECT_LT(panned, 0);
    // Travel adds up over swipes: 8 pixels still pan, 12 tilt. This swipe tilts by its own 4
    // pixels at 60 a degree, not by the 12 collected.
    Swipe({0, 4}, 2);
    EXPECT_NEAR(Pitch(*camera_), 60 - 4.0f / 60, 1e-3f);
    EXPECT_FLOAT_EQ(camera_->Position().z, panned);
    // Once tilting, one finger tilts on.
    Swipe({0, 60}, 1);
    const float tilted = 59 - 4.0f / 60;
    EXPECT_NEAR(Pitch(*camera_), tilted, 1e-3f);

    Lift();
    Swipe({0, 4}, 2);
    EXPECT_NEAR(Pitch(*camera_), tilted, 1e-3f);
    EXPECT_LT(camera_->Position().z, panned);
}

TEST_F(HomeView, ATiltBeyondTheRangeStaysWhileHeldAndEasesBackAfter) {
    Swipe({0, 20}, 2);
    // Asks for 2000 / 60 = 33 degrees more but stops at 70, ten beyond the pitch it later returns
    // to.
    Swipe({0, -2000}, 2);
    EXPECT_NEAR(Pitch(*camera_), 70, 1e-3f);
    RunFrames(10);
    EXPECT_NEAR(Pitch(*camera_), 70, 1e-3f);
    Lift();
    RunFrames();
    // The first frame after the lift takes off a third of the 10 degrees of excess, leaving 66.67.
    EXPECT_NEAR(Pitch(*camera_), 70 - 10.0f / 3, 1e-3f);
    RunFrames(30);
    EXPECT_NEAR(Pitch(*camera_), 60, 0.01f);
}

TEST_F(HomeView, TheGroundLimitsNarrowAsThePinchBringsTheCameraDown) {
    for (int i = 0; i < 40; ++i) Swipe({-1000, 0});
    EXPECT_FLOAT_EQ(camera_->Position().x, 50);
    for (int i = 0; i < 20; ++i) Swipe({0, -1000});
    EXPECT_FLOAT_EQ(camera_->Position().z, 50);

    // A step past the lowest height is refused as a whole.
    PinchBy(2000);
    // 2000 would drop 28.87 units to 1.13, below minZoom 5. The camera keeps its height instead of
    // stopping at 5.
    EXPECT_FLOAT_EQ(camera_->Position().y, 30);
    PinchBy(1000);
    const float height = camera_->Position().y;
    EXPECT_NEAR(height, 30 - 1000 * 0.866f / 60, 0.01f);
    EXPECT_NEAR(Steering().ZoomValue(), (30 - height) / 25, 1e-4f);
    // The zoom value runs from 0 at height 30 to 1 at height 5, and the x limit from 50 to 10.
    // Here 14.43 / 25 = 0.577 gives 26.9, reached without another swipe.
    EXPECT_NEAR(camera_->Position().x, 50 - 40 * Steering().ZoomValue(), 0.01f);
    Lift();

    while (camera_->Position().y > 6) PinchBy(60);
    // The loop above descends 0.866 per pinch. A step longer than the gap of 1 between 6 and the
    // minimum 5 could be refused just above 6, and the loop would never end.
    Swipe({-1000, 0});
    EXPECT_LT(camera_->Position().x, 15);
}

TEST_F(HomeView, AGlideMessageGoesToThePointPlusItsOffsetAtTheSameHeight) {
    Orv::MessageSystem::SendMessage(HomeCamera::MovePositionMsgID, Vec3(0, 0, 0));
    RunSeconds(1.1f);
    EXPECT_THAT(camera_->Position(), IsNear(Vec3(17.1f, 30, -8.4f), 0.001f));

    Orv::MessageSystem::SendMessage(HomeCamera::RotateLoaclMsgID, 40.0f);
    RunSeconds(0.6f);
    EXPECT_NEAR(Pitch(*camera_), 40, 0.01f);
}

TEST_F(HomeView, TheIntroIgnoresFingersUntilItsAnimationMovesOn) {
    Swipe({100, 0});
    const Vec3 before = camera_->Position();
    camera_->GetComponent<HomeCamera>()->CutIn();
    ASSERT_TRUE(camera_->GetComponent<Engine::AnimationController>()->Enabled());
    RunFrames(2);
    EXPECT_TRUE(Steering().IsCutin());
    Swipe({100, 0});
    EXPECT_EQ(camera_->Position(), before);
    // One second of CutIn plus a margin brings the controller to Rest, which ends the intro and
    // disables the controller.
    RunSeconds(1.1f);
    EXPECT_FALSE(Steering().IsCutin());
    EXPECT_FALSE(camera_->GetComponent<Engine::AnimationController>()->Enabled());
    Swipe({100, 0});
    EXPECT_NE(camera_->Position(), before);
}

TEST_F(HomeView, AnIntroWithoutAnimatorIsOnlyAWarning) {
    SceneObject* bare = Make("{position: [0, 20, 0], HomeCamera: {}}");
    RunFrames();
    bare->GetComponent<HomeCamera>()->CutIn();
    EXPECT_THAT(LogLines().back(), testing::HasSubstr("Home Camera no cutin animator"));
    EXPECT_FALSE(bare->GetComponent<HomeCamera>()->IsCutin());
}

// Looking at a point from 10 back and 10 up, inside a 20 by 20 box.
class EditView : public Testing::EngineTest {
protected:
    EditView() {
        SceneObject* root = Make(R"(
children:
  - {name: Target, position: [0, 0, 0]}
  - {name: Area, BoxShape: {size: [20, 1, 20]}}
  - {name: Camera, position: [0, 10, -10], rotation: [45, 0, 0],
     EditHomeCamera: {_targetPoint: Target, _limitBoxCollider: Area, _swipeSpeed: 0.1}})");
        // Looked up before frames run: Target leaves the root at start-up and could not be found
        // under it afterwards.
        camera_ = root->FindDescendant("Camera");
        target_ = root->FindDescendant("Target");
        RunFrames();
    }

    EditHomeCamera& Steering() const { return *camera_->GetComponent<EditHomeCamera>(); }
    SceneObject* camera_;
    SceneObject* target_;
};

TEST_F(EditView, TheTargetMovesInsideItsBoxAndTheCameraKeepsItsOffset) {
    EXPECT_EQ(target_->Parent(), nullptr);
    Gesture swipe{.delta = {-30, -20}};
    Engine::Gestures().swipe(swipe);
    // Pixels times _swipeSpeed with the sign turned: -30 × 0.1 gives 3. The camera takes the same
    // step.
    EXPECT_THAT(target_->Position(), IsNear(Vec3(3, 0, 2), 1e-4f));
    EXPECT_THAT(camera_->Position(), IsNear(Vec3(3, 10, -8), 1e-4f));

    swipe.delta = {-1000, 0};
    Engine::Gestures().swipe(swipe);
    EXPECT_FLOAT_EQ(target_->Position().x, 10);

    swipe.overUi = true;
    swipe.delta = {1000, 1000};
    Engine::Gestures().swipe(swipe);
    EXPECT_FLOAT_EQ(target_->Position().x, 10);
}

TEST_F(EditView, ZoomSlidesTowardThePointWithinItsLimitAndTheEndingPinchTakesBackItsStep) {
    const Vec3 back = glm::normalize(Vec3(0, 10, -10));
    Gesture pinch{.pinchDelta = 4};
    Engine::Gestures().pinch(pinch);
    EXPECT_FLOAT_EQ(Steering().ZoomLength(), 4);
    EXPECT_THAT(camera_->Position(), IsNear(Vec3(0, 10, -10) - 4.0f * back, 1e-4f));
    pinch.pinchDelta = 30;
    Engine::Gestures().pinch(pinch);
    EXPECT_FLOAT_EQ(Steering().ZoomLength(), 10);
    pinch.pinchDelta = 3;
    Engine::Gestures().pinchEnd(pinch);
    // Ending subtracts its delta, 10 - 3 = 7, whereas a further pinch would have stayed at the
    // limit.
    EXPECT_FLOAT_EQ(Steering().ZoomLength(), 7);
    Steering().Zoom(-100);
    EXPECT_FLOAT_EQ(Steering().ZoomLength(), 0);
    EXPECT_THAT(camera_->Position(), IsNear(Vec3(0, 10, -10), 1e-4f));

    camera_->SetActive(false);
    Engine::Gestures().pinch(pinch);
    EXPECT_FLOAT_EQ(Steering().ZoomLength(), 0);
}

TEST_F(EditView, TheWheelZoomsByItsNotchesOnlyInTheFrameItTurns) {
    Engine::Input::Feed::Wheel(3);
    RunFrames();
    ASSERT_EQ(Engine::Input::Wheel(), 3);
    // Read after the frame, because the component may have used these notches in its own update
    // already. The direct call must add 3 more, capped at 10.
    const float before = Steering().ZoomLength();
    Steering().onUpdateScroll();
    EXPECT_FLOAT_EQ(Steering().ZoomLength(), std::min(before + 3, 10.0f));

    RunFrames();
    const float still = Steering().ZoomLength();
    Steering().onUpdateScroll();
    EXPECT_FLOAT_EQ(Steering().ZoomLength(), still);
}

}  // namespace
