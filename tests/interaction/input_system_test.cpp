/*
 * Drives the input system with simulated taps, presses and drags and checks what it announces. The
 * fixture puts a box in front of the main camera at the screen's middle and leaves the corner
 * empty; messages and handler calls both append to one list, so their order can be compared as a
 * whole.
 */
#include "interaction/input_system.hpp"

#include "core/message_system.hpp"
#include "core/messages_config.hpp"
#include "engine/render/display.hpp"
#include "engine/scene/scenes.hpp"
#include "engine/time/time.hpp"
#include "interaction/states/moving_camera_state.hpp"
#include "support/game_test.hpp"
#include "support/input.hpp"

namespace Testing {
namespace {

using namespace Orv;
using testing::ElementsAre;

class InputRouting : public GameTest {
protected:
    InputRouting() {
        camera = Make("{name: Main Camera, position: [0, 0, -10], Camera: {main: true}}");
        box = Make("{layer: Team, BoxShape: }");
        // Layer numbers wrap at 32: the box's layer is added as Layer() + 32 and later removed as
        // plain Layer().
        EXPECT_TRUE(InputSystem::AddPiackable3DLayer(box->Layer() + 32));
        for (const std::string_view type : {MessagesConfig::TapObject, MessagesConfig::TapNothing,
                                            MessagesConfig::SwipeTap, MessagesConfig::SwipeEnd}) {
            MessageSystem::AddListener(type, {camera, [this, type](const IMessage&) { heard.emplace_back(type); }});
        }
    }

    Engine::Delegate<Engine::Gesture&> Note(const char* text) {
        return {Engine::kApplication, [this, text](Engine::Gesture&) { heard.emplace_back(text); }};
    }

    const Engine::Vec2 middle = Engine::Vec2(Engine::Screen::Size()) / 2.0f;
    const Engine::Vec2 corner{20, 20};
    Engine::SceneObject* camera;
    Engine::SceneObject* box;
    std::vector<std::string> heard;
};

TEST_F(InputRouting, AnnouncesEveryTapOnceSettledAlsoWhilePaused) {
    // Comes before the input has settled and is not announced, so two corner taps leave one
    // "TapNothing".
    Tap(corner);
    RunSeconds(0.5f);
    Engine::Time::SetScale(0);
    InputSystem::AddHandler({box, Note("first"), Note("long")});
    // A second handler for the same object does not replace the first, so "second" is never heard.
    InputSystem::AddHandler({box, Note("second")});
    Tap(corner);
    Tap(middle);
    Press(middle);
    // Longer than the one second of a long tap, which counts on although the time scale is zero.
    RunSeconds(1.1f);
    Release();
    InputSystem::RemoveHandler({box});
    Tap(middle);
    InputSystem::RemovePiackable3DLayer(box->Layer());
    Drag(middle, corner);
    EXPECT_THAT(heard, ElementsAre("TapNothing", "TapObject", "first", "long", "TapObject", "SwipeTap", "SwipeEnd"));
}

TEST_F(InputRouting, ANewSceneForgetsTheHandlers) {
    WriteResource("Scenes/Empty.yaml", "objects: []");
    InputSystem::AddHandler({nullptr, Note("stale")});
    // Loading a scene must bring this back to 1 and drop the handler.
    Engine::Gestures().longTapSeconds = 9;
    Engine::Scenes::LoadNow("Empty");
    RunSeconds(0.5f);
    Tap(corner);
    EXPECT_THAT(heard, testing::Not(testing::Contains("stale")));
    EXPECT_EQ(Engine::Gestures().longTapSeconds, 1);
}

TEST_F(InputRouting, TheMovingCameraStateHoldsTheCameraUntilTheDragEnds) {
    struct Resting final : BaseState {};
    struct Controller final : StateController {
        void SwitchToDefaultState() override { SetState<Resting>(); }
    };
    Controller* controller = Make("name: states")->AddComponent<Controller>();
    controller->SetState<MovingCameraState>();
    Press(middle);
    // The press began with the camera at x 0, so the next move must undo this shift.
    camera->SetPosition({2, 0, -10});
    MoveTo(middle + Engine::Vec2(60, 0));
    EXPECT_EQ(camera->Position().x, 0);
    Release();
    EXPECT_TRUE(controller->IsIn<Resting>());
}

}  // namespace
}  // namespace Testing
