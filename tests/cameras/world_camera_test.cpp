/*
 * Checks a map camera that pans, flings, zooms, glides and follows, together with the camera
 * shaker and the screen conversions that assume a full-screen view. Commands arrive by simulated
 * touches, raised gestures, messages or direct calls. The scene looks at the origin from 40 up and
 * 40 back, halfway through the height range of 20 to 60, so drag speed and limits start midway
 * between their configured ends. Glides, flings and shakes need frames to progress, whereas
 * translating and placing by message take effect at once.
 */
#include "interaction/cameras/world_camera.hpp"

#include "core/message_system.hpp"
#include "engine/input/gestures.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/display.hpp"
#include "engine/time/time.hpp"
#include "interaction/cameras/camera_shake.hpp"
#include "interaction/cameras/camera_utility.hpp"
#include "support/engine_test.hpp"
#include "support/input.hpp"

namespace {

using Engine::SceneObject;
using Engine::Vec2;
using Engine::Vec3;
using Orv::MessageSystem;
using Testing::RunFrames;
using Testing::RunSeconds;

// A position holding NaN fails as well, because comparing NaN with the tolerance is false.
MATCHER_P(IsAt, point, "") {
    *result_listener << "at " << arg.x << ", " << arg.y << ", " << arg.z;
    return glm::distance(arg, Vec3(point)) < 0.01f;
}

class MapCamera : public Testing::EngineTest {
protected:
    MapCamera() {
        Engine::Screen::SetSize({1440, 720});
        camera_ = Make(R"(
            position: [0, 40, -40]
            rotation: [45, 0, 0]
            Camera: {main: true}
            WorldCamera: {camZoomMin: 20, camZoomMax: 60, zoomBackSpeed: 10, zoomSpeed: 5, FocusSpeed: 0.01,
                          NearDragSpeed: 1, FarDragSpeed: 3, enableBound: true, cameraPosLimitCurve: [[0, 0], [1, 1]],
                          cameraPosLimitMin: [-100, 100, -200, 0], cameraPosLimitMax: [-50, 50, -200, 0]})");
        RunFrames();
    }

    Vec3 Position() const { return camera_->Position(); }
    // Holds while the pitch is 45 degrees: the view line then runs as far forward as it goes down,
    // so the height is added to z.
    Vec3 LookedAt() const { return {Position().x, 0, Position().z + Position().y}; }
    WorldCamera& Steering() const { return *camera_->GetComponent<WorldCamera>(); }

    // The finger rests before it lifts, so nothing is flung.
    static void DragBy(Vec2 movement) {
        Testing::Press(kMiddle);
        Testing::MoveTo(kMiddle + movement, 5);
        RunFrames(20);
        Testing::Release();
    }

    static inline const Vec2 kMiddle{720, 360};
    SceneObject* camera_;
};

TEST_F(MapCamera, ADragPansByTheSpeedOfItsHeightWithinTheLimitsOfThatHeight) {
    DragBy({100, -50});
    // The drag speed is 2, midway between 1 and 3, at which 100 pixels move 4 units. The signs
    // turn because the ground follows the finger.
    EXPECT_THAT(Position(), IsAt(Vec3(-4, 40, -38)));

    MessageSystem::SendMessage(WorldCamera::TranslateMsgID, Vec3(500, 0, 500));
    // Midway between 100 and 50 the x limit is 75; the upper z limit is 0 at both ends.
    EXPECT_THAT(Position(), IsAt(Vec3(75, 40, 0)));

    MessageSystem::SendMessage(WorldCamera::SetWorldPosMsgID, Vec3(300, 7, 10));
    // Placing does not apply the limits, so x reaches 300. The point's height of 7 is ignored, and
    // z becomes 10 - 40 so that the camera looks at the point.
    EXPECT_THAT(Position(), IsAt(Vec3(300, 40, -30)));
}

TEST_F(MapCamera, AFlingCoastsToAStopAndWaitsWhileControlIsOff) {
    Engine::Gesture fling{.delta = {100, 0}};
    Engine::Gestures().swipeEnd(fling);
    RunFrames();
    EXPECT_FLOAT_EQ(Position().x, -2);

    MessageSystem::SendMessage(WorldCamera::SwitchControlMSG, false);
    RunFrames(5);
    EXPECT_FLOAT_EQ(Position().x, -2);

    MessageSystem::SendMessage(WorldCamera::SwitchControlMSG, true);
    // The fling was held, not dropped: it goes on from where control was taken away.
    RunSeconds(1);
    const Vec3 rest = Position();
    EXPECT_LT(rest.x, -6);
    RunSeconds(2);
    EXPECT_EQ(Position(), rest);
}

TEST_F(MapCamera, AFlingEndsEvenWhenItsClockLeapsPastTheEase) {
    // The clock gains 0.02 s times the speed in each frame: the second frame eases by 1 - sqrt(1 - 0.2²), or stops.
    for (const auto [speed, rest] : {std::pair{60.0f, -4.0404f}, {200.0f, -4.0f}}) {
        camera_->SetPosition({0, 40, -40});
        // At 60 the clock stands at 1.2, and being 0.2 past 1 still adds 0.0404. At 200 it stands
        // at 4, and 1 - 3² has no real root: a NaN step would spoil the position for good, so the
        // fling must stop there.
        Steering().NearSwipeSpeed = Steering().FarSwipeSpeed = speed;
        Engine::Gesture fling{.delta = {100, 0}};
        Engine::Gestures().swipeEnd(fling);
        RunFrames(10);
        EXPECT_THAT(Position(), IsAt(Vec3(rest, 40, -40))) << speed;
    }
}

TEST_F(MapCamera, APinchMayOvershootTheRangeAndTheCameraThenCreepsBack) {
    Testing::Pinch(kMiddle, 100, 1300, 60);
    EXPECT_THAT(Position().y, testing::AllOf(testing::Ge(10), testing::Lt(13)));
    RunSeconds(2);
    EXPECT_NEAR(Position().y, 20, 0.15f);
    // Zooming runs along the view line, so the point looked at stays while the height changes.
    EXPECT_THAT(LookedAt(), IsAt(Vec3(0)));

    Testing::TurnWheel(kMiddle, -1);
    EXPECT_GT(Position().y, 22);
}

TEST_F(MapCamera, AGlideWithHeightEndsLookingAtThePointEvenWhilePaused) {
    Engine::Time::SetScale(0);
    RunFrames();
    MessageSystem::SendMessage(WorldCamera::FocusWorldPosMsgID, Vec3(-90, 0, -90));
    RunSeconds(0.5f);
    // The plain glide stands still while the game clock is stopped; the glide with height, sent
    // next, finishes all the same.
    EXPECT_THAT(LookedAt(), IsAt(Vec3(0)));

    MessageSystem::SendMessage(WorldCamera::FocusWorldPosWithHeightMsgID,
                               WorldCamera::FoucsProxyData{25, {10, 0, -20}});
    RunSeconds(0.5f);
    // The height becomes 25, and z is -20 - 25 = -45 to look at the point from there.
    EXPECT_THAT(Position(), IsAt(Vec3(10, 25, -45)));

    // The first, longer glide is over for good.
    Engine::Time::SetScale(1);
    RunSeconds(2);
    EXPECT_THAT(Position(), IsAt(Vec3(10, 25, -45)));
}

TEST_F(MapCamera, ATouchCompletesAGlideAndEndsFollowing) {
    MessageSystem::SendMessage(WorldCamera::FocusWorldPosMsgID, Vec3(60, 0, -100));
    Testing::Tap(kMiddle);
    // The tap does not break the glide off halfway but puts the camera at its goal.
    EXPECT_THAT(LookedAt(), IsAt(Vec3(60, 0, -100)));

    SceneObject* army = Make("position: [5, 2, -5]");
    MessageSystem::SendMessage(WorldCamera::FollowWorldObjectMsgID, Engine::Ref(army));
    RunSeconds(3);
    // The army's height of 2 does not count: the camera keeps 40 and stands 40 behind, at z -45.
    EXPECT_THAT(Position(), IsAt(Vec3(5, 40, -45)));

    Testing::Tap(kMiddle);
    army->SetPosition({50, 0, -50});
    RunSeconds(1);
    EXPECT_THAT(Position(), IsAt(Vec3(5, 40, -45)));
}

TEST_F(MapCamera, GesturesCanBeSwitchedOffAndAreNeverHeardTwice) {
    MessageSystem::SendMessage(WorldCamera::ToggleCameraControlMsgID, false);
    DragBy({100, 0});
    EXPECT_EQ(Position().x, 0);

    for (int i = 0; i < 2; ++i) MessageSystem::SendMessage(WorldCamera::ToggleCameraControlMsgID, true);
    DragBy({100, 0});
    // Switching on twice must not subscribe twice, or the same drag would give -8.
    EXPECT_NEAR(Position().x, -4, 0.01f);
}

TEST_F(MapCamera, ReportsAFocusOnNoPointAndARayThatMissesTheGround) {
    MessageSystem::SendMessage(WorldCamera::FocusWorldPosMsgID, 7);
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("error from WorldCamera : ")));

    // A ray pointing up from height 5 never meets the ground, so the result falls back to its
    // origin put at height 0.
    EXPECT_THAT(Steering().getIntersectionPoint({{1, 5, 2}, Engine::kUp}), IsAt(Vec3(1, 0, 2)));
    EXPECT_THAT(LogLines().back(), testing::HasSubstr("Failed to compute intersection"));
}

TEST_F(MapCamera, TheZoomRoutineClosesInOnItsHeight) {
    Steering().StartRoutine(Steering().zoomEnumerator(0.5f, 30));
    RunSeconds(0.4f);
    // The first argument is a delay: after 0.4 of its 0.5 seconds the height has not changed.
    EXPECT_FLOAT_EQ(Position().y, 40);
    RunSeconds(1);
    EXPECT_NEAR(Position().y, 30, 0.1f);
}

TEST_F(MapCamera, ShakesPlayInTurnAndLeaveTheCameraAsItWas) {
    SceneObject* rig = Make("position: [3, 0, 0]");
    camera_->SetParent(rig);
    const Vec3 before = Position();
    CameraShake::Instance().Level1();
    CameraShake::Instance().Level3();

    RunFrames(3);
    EXPECT_NE(Position(), before);
    EXPECT_EQ(Position().z, before.z);
    RunSeconds(1);
    EXPECT_EQ(camera_->Parent()->Name(), "CameraShakeRoot") << "the second shake waited for the first";
    RunSeconds(0.5f);
    // While a shake plays the camera hangs under a helper object. Afterwards it must get back its
    // earlier parent, here the rig and further down none, at exactly the same position.
    EXPECT_EQ(camera_->Parent(), rig);
    EXPECT_EQ(Position(), before);

    // As at a change of scene: the next request makes the shaker anew.
    camera_->SetParent(nullptr);
    const Vec3 alone = Position();
    CameraShake::Instance().Object().Destroy();
    RunFrames();
    CameraShake::Instance().Level2();
    RunFrames(3);
    EXPECT_EQ(camera_->Parent()->Name(), "CameraShakeRoot");
    RunSeconds(1);
    EXPECT_EQ(camera_->Parent(), nullptr);
    EXPECT_EQ(Position(), alone);
}

TEST_F(MapCamera, TheDeveloperPanelShakesTheCameraItself) {
    camera_->AddComponent<CameraShakeTest>();
    RunFrames(2);
    const Vec3 before = Position();
    // The first button of a new panel.
    Testing::Tap({90, 720 - 100});
    RunFrames(3);
    EXPECT_NE(Position(), before);
    // The panel's shake moves the camera directly, so no helper parent appears, unlike with the
    // shaker above.
    EXPECT_EQ(camera_->Parent(), nullptr);
    RunSeconds(1);
    EXPECT_EQ(Position(), before);
}

TEST_F(MapCamera, StretchedConversionsIgnoreTheCamerasOwnSize) {
    Engine::Camera& camera = *Engine::Camera::Main();
    camera.SetViewport({0, 0, 0.5f, 0.25f});
    // The camera covers half the screen's width and a quarter of its height, yet the corner of the
    // whole screen must map to viewport (1, 1), with 30 kept as the depth.
    const Vec3 corner(1440, 720, 30), world = CameraUtility::StretchScreenToWorldPoint(camera, corner);
    EXPECT_THAT(camera.WorldToViewport(world), IsAt(Vec3(1, 1, 30)));
    EXPECT_THAT(CameraUtility::WorldToStretchScreenPoint(&camera, world), IsAt(corner));
    EXPECT_THAT(CameraUtility::StretchScreenPointToRay(camera, corner).direction,
                IsAt(glm::normalize(world - Position())));
    EXPECT_EQ(CameraUtility::WorldToStretchScreenPoint(nullptr, world), Vec3(0));
}

}  // namespace
