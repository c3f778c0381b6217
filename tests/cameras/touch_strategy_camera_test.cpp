/*
 * Exercises a touch camera in orthographic and perspective view through simulated presses, raised
 * pinch gestures, messages and direct calls. A test first builds its camera with one of the Make
 * helpers, since the accessors read the object these create. Several checks compare the ground
 * under a screen point before and after a movement; others follow zoom, coasting and limits over
 * frames. The screen size fixes the scale: in the orthographic view 720 pixels span 16 units, or
 * 45 pixels a unit.
 */
#include "interaction/cameras/touch_strategy_camera.hpp"

#include "cameras/camera_matchers.hpp"
#include "core/message_system.hpp"
#include "data/layer_config.hpp"
#include "engine/input/gestures.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/display.hpp"
#include "engine/time/time.hpp"
#include "interaction/cameras/camera_utility.hpp"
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

// A camera over flat ground, looking straight down in orthographic mode, or at a slant in perspective.
class StrategyCamera : public Testing::EngineTest {
protected:
    void SetUp() override {
        Engine::Screen::SetSize({1280, 720});
        Engine::Gestures().pickMask = Engine::LayerMask::All();
    }

    // The doubled braces are fmt's escapes: the result is a map holding the camera text and a
    // TouchStrategyCamera map, empty when no settings are given. Frames then run so that the
    // component has started before a test uses it.
    void MakeCamera(std::string_view camera, std::string_view settings = "") {
        object_ = Make(fmt::format("{{{}, TouchStrategyCamera: {{{}}}}}", camera, settings));
        RunFrames();
    }
    void MakeFlat(std::string_view settings = "") {
        MakeCamera(
            "position: [0, 20, 0], rotation: [90, 0, 0], Camera: {main: true, orthographic: true, "
            "orthographicSize: 8}",
            settings);
    }
    void MakeSlanted(std::string_view settings = "") {
        MakeCamera("position: [0, 20, -20], rotation: [45, 0, 0], Camera: {main: true}", settings);
    }

    TouchStrategyCamera& Steering() const { return *object_->GetComponent<TouchStrategyCamera>(); }
    Vec3 Position() const { return object_->Position(); }
    // Meets the ray with the ground through the component's own intersection code, so both
    // projections are measured in the same way.
    Vec3 GroundUnder(Vec2 point) const {
        return Steering().GetIntersectionPoint(
            CameraUtility::StretchScreenPointToRay(*object_->GetComponent<Engine::Camera>(), Vec3(point, 0)));
    }

    // The finger rests before it lifts, so nothing coasts.
    static void DragAndRest(Vec2 from, Vec2 to) {
        Testing::Press(from);
        Testing::MoveTo(to, 10);
        RunFrames(40);
        Testing::Release();
    }

    // Released while still moving fast.
    static void Fling(Vec2 from, Vec2 to) {
        Testing::Press(from);
        Testing::MoveTo(to, 6);
        Testing::Release();
    }

    static Gesture PinchAt(Vec2 middle, float distance) { return {.position = middle, .fingerDistance = distance}; }

    static inline const Vec2 kMiddle{640, 360};
    SceneObject* object_ = nullptr;
};

TEST_F(StrategyCamera, TheGroundStaysUnderTheDraggingFingerInBothProjections) {
    for (bool flat : {true, false}) {
        flat ? MakeFlat() : MakeSlanted();
        const Vec2 from{300, 200}, to{700, 500};
        const Vec3 grabbed = GroundUnder(from);
        DragAndRest(from, to);
        EXPECT_THAT(GroundUnder(to), IsNear(grabbed, 0.02f)) << (flat ? "orthographic" : "perspective");
        const Vec3 rest = Position();
        RunFrames(30);
        EXPECT_THAT(Position(), IsNear(rest, 0.001f));
        // Removed at once, so the next round's main camera does not share the scene with this one.
        object_->DestroyNow();
    }
}

TEST_F(StrategyCamera, AFastReleaseCoastsAtSixtyAndSlowsToRestUnlessTouched) {
    MakeFlat();
    Fling({100, 360}, {1200, 360});
    ASSERT_TRUE(Steering().IsAutoScrolling());
    const float start = Position().x;
    RunFrames();
    // The finger travels 1100 pixels, or 24.4 units, but the coast is held to about 60 units a
    // second. Movement in one frame times 60 frames a second gives that speed; x falls because the
    // ground follows the finger to the right.
    EXPECT_NEAR((start - Position().x) * 60, 60, 1.5f);
    RunSeconds(0.35f);
    EXPECT_TRUE(Steering().IsAutoScrolling());
    RunSeconds(0.15f);
    EXPECT_FALSE(Steering().IsAutoScrolling());

    Fling({100, 360}, {1200, 360});
    ASSERT_TRUE(Steering().IsAutoScrolling());
    Testing::Press(kMiddle);
    RunFrames();
    EXPECT_FALSE(Steering().IsAutoScrolling());
    const Vec3 held = Position();
    RunFrames(10);
    EXPECT_EQ(Position(), held);
    Testing::Release();
}

TEST_F(StrategyCamera, APausedFrameTakesNoSampleAndLeavesThePositionANumber) {
    MakeFlat();
    Testing::Press({300, 300});
    Testing::MoveTo({500, 300}, 4);
    // With the clock stopped, a speed taken as distance over time would divide by zero. The finger
    // stays down and moves on during the pause, so a bad sample would show up as NaN in the
    // position, either in the drag or after the release.
    Engine::Time::SetScale(0);
    RunFrames(5);
    Testing::MoveTo({700, 300}, 4);
    Engine::Time::SetScale(1);
    RunFrames(3);
    Testing::Release();
    EXPECT_FALSE(glm::any(glm::isnan(Position())));
    RunFrames(5);
    EXPECT_FALSE(glm::any(glm::isnan(Position())));
}

TEST_F(StrategyCamera, APinchScalesTheZoomByTheFingersAndKeepsItsCentreOnTheGround) {
    for (bool flat : {true, false}) {
        flat ? MakeFlat() : MakeSlanted();
        Steering().SetSmoothingEnabled(false);
        Steering().SetCamZoom(8);
        const Vec2 centre{900, 500};
        const Vec3 held = GroundUnder(centre);
        Gesture pinch = PinchAt(centre, 100);
        // The first pinch sets the distance to measure from; doubling 100 to 200 then halves the
        // zoom from 8 to 4. The centre lies off the middle of the screen, so the camera must also
        // shift to keep the ground there.
        Engine::Gestures().pinch(pinch);
        pinch.fingerDistance = 200;
        Engine::Gestures().pinch(pinch);
        RunFrames();
        Engine::Gestures().pinchEnd(pinch);
        EXPECT_NEAR(Steering().CamZoom(), 4, 0.01f);
        EXPECT_THAT(GroundUnder(centre), IsNear(held, 0.02f));
        object_->DestroyNow();
    }
}

TEST_F(StrategyCamera, APinchOvershootsByTheMarginAndSpringsBackByWholeUnits) {
    MakeFlat();
    Steering().SetSmoothingEnabled(false);
    Gesture pinch = PinchAt(kMiddle, 100);
    Engine::Gestures().pinch(pinch);
    pinch.fingerDistance = 400;
    Engine::Gestures().pinch(pinch);
    RunFrames();
    // Four times the distance asks for 8 / 4 = 2, but the minimum of 4 less a margin of 1 stops it
    // at 3 while the pinch lasts.
    EXPECT_FLOAT_EQ(Steering().CamZoom(), 3);
    RunFrames(5);
    EXPECT_FLOAT_EQ(Steering().CamZoom(), 3);
    Engine::Gestures().pinchEnd(pinch);
    RunFrames();
    EXPECT_FLOAT_EQ(Steering().CamZoom(), 4);

    // The range is 4 to 12, and the rows fit a comparison of whole parts: 12.7 counts as 12 and is
    // left alone, 3.5 counts as 3 and returns to 4.
    for (const auto& [from, to] : {std::pair{13.0f, 12.0f}, {12.7f, 12.7f}, {3.5f, 4.0f}, {20.0f, 12.0f}}) {
        Steering().SetCamZoom(from);
        RunFrames();
        EXPECT_FLOAT_EQ(Steering().CamZoom(), to) << from;
    }
}

TEST_F(StrategyCamera, OnlyTheGroundOrNothingStartsADrag) {
    MakeFlat("EnableDrag: true");
    Make(fmt::format("{{layer: {}, position: [-5, 0, 0], BoxShape: {{size: [4, 1, 4]}}}}",
                     Orv::LayerNameConfig::Terrain));
    Make("{position: [5, 0, 0], BoxShape: {size: [4, 1, 4]}}");
    RunFrames();
    // At 45 pixels a unit these points lie over the boxes at x -5 and 5, and a drag of 100 pixels
    // is worth 2.22 units.
    const Vec2 ground = {640 - 5 * 45, 360}, other = {640 + 5 * 45, 360};
    DragAndRest(other, other + Vec2(0, 100));
    EXPECT_THAT(Position(), IsNear(Vec3(0, 20, 0), 0.001f));
    DragAndRest(ground, ground + Vec2(0, 100));
    EXPECT_THAT(Position(), IsNear(Vec3(0, 20, -100.0f / 45), 0.02f));

    TouchStrategyCamera::lockMove = true;
    DragAndRest(kMiddle, kMiddle + Vec2(0, 100));
    // The flag is static and outlives this camera, so it is cleared even before the check. The
    // middle lies between the boxes and would start a drag were it not locked.
    TouchStrategyCamera::lockMove = false;
    EXPECT_THAT(Position(), IsNear(Vec3(0, 20, -100.0f / 45), 0.02f));
}

TEST_F(StrategyCamera, AWideViewIsHeldInTheMiddleOfTheAllowedGround) {
    MakeFlat("enableClampBoundX: true, enableClampBoundY: true, boundaryMin: [-10, -30], boundaryMax: [10, 30]");
    // 8 × 16 / 9 to either side is wider than the rectangle.
    EXPECT_FLOAT_EQ(Steering().CamPosMin().x, 0);
    EXPECT_FLOAT_EQ(Steering().CamPosMax().x, 0);
    // The y of these limits is world z: the lower edge at -30 plus the view's half height of 8.
    EXPECT_FLOAT_EQ(Steering().CamPosMin().y, -22);
    DragAndRest({640, 100}, {300, 700});
    // One drag of 600 pixels is 13.3 units, so it takes two to run into the limit 22 units away.
    DragAndRest({640, 100}, {300, 700});
    EXPECT_FLOAT_EQ(Position().x, 0);
    EXPECT_FLOAT_EQ(Position().z, -22);
    EXPECT_TRUE(Steering().GetIsBoundaryPosition(Position()));

    Steering().UpdateLimitZone({-50, -30}, {50, 30});
    RunFrames();
    EXPECT_NEAR(Steering().CamPosMax().x, 50 - 8 * 16.0f / 9, 0.001f);
}

TEST_F(StrategyCamera, AGlideEndsNearItsGoalWhileFollowingGoesOn) {
    MakeSlanted();
    Orv::MessageSystem::SendMessage(TouchStrategyCamera::FocusWorldObjectMsgID, Vec3(30, 0, 10));
    RunSeconds(3);
    EXPECT_THAT(GroundUnder(kMiddle), IsNear(Vec3(30, 0, 10), 0.02f));

    SceneObject* leader = Make("{position: [-10, 0, 5]}");
    Orv::MessageSystem::SendMessage(TouchStrategyCamera::FollowWorldObjectMsgID, Engine::Ref<SceneObject>(leader));
    RunSeconds(3);
    // The leader moves after the camera has had time to arrive, which shows that arriving does not
    // end the following.
    leader->SetPosition({0, 0, 40});
    RunSeconds(3);
    EXPECT_TRUE(Steering().FollowingTarget());
    EXPECT_THAT(GroundUnder(kMiddle), IsNear(Vec3(0, 0, 40), 0.05f));
    Orv::MessageSystem::SendMessage(TouchStrategyCamera::FollowCancelMsgID);
    RunFrames(2);
    EXPECT_FALSE(Steering().FollowingTarget());

    Orv::MessageSystem::SendMessage(TouchStrategyCamera::FocusWorldObjectMsgID, 7);
    RunFrames(2);
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("error from TouchStrategyCamera : ")));
}

TEST_F(StrategyCamera, TheZoomEasesToItsTargetAndAnInvertedRangeIsSwapped) {
    MakeFlat("camZoomMin: 12, camZoomMax: 4");
    EXPECT_EQ(Steering().CamZoomMin(), 4);
    EXPECT_THAT(LogLines(), testing::Contains(testing::HasSubstr("Automatically switching the values")));

    Steering().StartRoutine(Steering().ZoomToTargetValue(10));
    RunSeconds(0.15f);
    EXPECT_NEAR(Steering().CamZoom(), 9, 0.15f);
    RunSeconds(0.2f);
    EXPECT_FLOAT_EQ(Steering().CamZoom(), 10);
    EXPECT_FLOAT_EQ(Steering().DoEditorCameraZoom(3), 3);
    // The return value is the zoom really applied. The first call went from 10 to 7; this one asks
    // for 10 more but finds 7 - 4 = 3 left above the minimum.
    EXPECT_FLOAT_EQ(Steering().DoEditorCameraZoom(10), 3);
    EXPECT_FLOAT_EQ(Steering().CamZoom(), 4);
}

}  // namespace
