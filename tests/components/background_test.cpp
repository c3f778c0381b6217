/*
 * Checks the blurred background by drawing a simple world off screen and comparing pixels before,
 * during and after the widget is out. Opening captures the world camera's view and then mutes that
 * camera through its culling mask; the close message must give back the mask and the clear mode.
 * The widget is looked up through the spawn system, so it can be asked about after it has closed.
 */
#include "ui/background_widget.hpp"

#include "core/message_system.hpp"
#include "core/messages_config.hpp"
#include "engine/render/render_target.hpp"
#include "engine/ui/graphics/image.hpp"
#include "resources/spawn_system.hpp"
#include "support/drawing.hpp"
#include "support/game_test.hpp"

namespace {

using Engine::Camera;
using Engine::Color32;
using Engine::Image;
using Orv::SpawnSystem;
using Orv::SpawnConfig::UIWidgetEnum;
using Testing::RunFrames;
using Testing::RunSeconds;

// A world camera in front of a red disc on blue, and the interface over it.
class BlurredBackground : public Testing::GameTest {
protected:
    // Depth decides whether the widget takes this camera as the world: the tests expect -1 to be
    // taken and 0 to be passed over.
    void MakeWorld(float depth) {
        camera_ = Make(fmt::format("{{Camera: {{depth: {}, clear: color, background: '#2050C0'}}}}", depth))
                      ->GetComponent<Camera>();
        disc_ = Make("{position: [0, 0, 10], scale: 6, SpriteRenderer: {sprite: UI/Kit/disc, color: '#E03020'}}");
        RunFrames();
    }

    static BackGroundWidget* Widget() { return SpawnSystem::GetUIWidget<BackGroundWidget>(UIWidgetEnum::BackGround); }
    // A widget that was never spawned and one resting inactive in the pool both count as not out.
    static bool IsOut() { return Widget() && Widget()->Object().ActiveInHierarchy(); }

    // Pixels along the middle row that are neither the disc's colour nor the ground's.
    static int Blended(const Image& picture) {
        // Measures blur by the width of the disc's edges: a sharp edge has few mixed pixels, a
        // blurred one many. The tolerance of 12 keeps small colour differences from counting.
        int blended = 0;
        for (int x = 0; x < picture.Size().x; ++x) {
            const Color32 pixel = picture.At(x, picture.Size().y / 2);
            if (!Testing::IsColor({0xE0, 0x30, 0x20, 255}, 12).Matches(pixel) &&
                !Testing::IsColor({0x20, 0x50, 0xC0, 255}, 12).Matches(pixel)) {
                ++blended;
            }
        }
        return blended;
    }

    Testing::OffscreenDisplay display_;
    Camera* camera_ = nullptr;
    Engine::SceneObject* disc_ = nullptr;
};

TEST_F(BlurredBackground, ShowsABlurredFrozenWorldAndGivesTheCamerasBackOnClose) {
    MakeWorld(-1);
    const Image sharp = display_.DrawFrame("Sharp");
    // Kept from before opening, because muting sets the camera's mask to zero.
    const Engine::LayerMask mask = camera_->CullingMask();

    BackGroundWidget::CreateBlurBackGroundWidget(nullptr);
    ASSERT_TRUE(IsOut());
    EXPECT_EQ(Widget()->WorldCamera(), camera_);
    // Half the display's width and height; the same numbers used as a pixel position below are the
    // centre of the screen.
    EXPECT_EQ(Widget()->Capture()->Size(), Engine::IVec2(640, 360));
    EXPECT_EQ(camera_->GetClearMode(), Engine::ClearMode::Skybox);
    const Image blurred = display_.DrawFrame("Blurred");
    EXPECT_GT(Blended(blurred), Blended(sharp) + 8);
    EXPECT_THAT(blurred.At(640, 360), Testing::IsColor({0xE0, 0x30, 0x20, 255}, 12));

    // Muted, the world no longer draws, and the picture stays as it was.
    RunSeconds(0.2f);
    EXPECT_EQ(camera_->CullingMask().bits, 0u);
    // With the disc moved away, red at the centre can come only from the captured picture. After
    // closing, the same pixel must be blue, which shows the live world again.
    disc_->SetPosition({100, 0, 10});
    EXPECT_THAT(display_.DrawFrame("Frozen").At(640, 360), Testing::IsColor({0xE0, 0x30, 0x20, 255}, 12));

    Orv::MessageSystem::SendMessage(Orv::MessagesConfig::CloseBackGround);
    RunFrames();
    EXPECT_FALSE(IsOut());
    EXPECT_EQ(camera_->CullingMask(), mask);
    EXPECT_EQ(camera_->GetClearMode(), Engine::ClearMode::Color);
    EXPECT_THAT(display_.DrawFrame("Closed").At(640, 360), Testing::IsColor({0x20, 0x50, 0xC0, 255}, 12));

    // Closed again while in the pool, it does nothing.
    Orv::MessageSystem::SendMessage(Orv::MessagesConfig::CloseBackGround);
    RunFrames();
    EXPECT_EQ(camera_->CullingMask(), mask);
}

TEST_F(BlurredBackground, WithoutAWorldCameraItShowsNothingAndMutesNothing) {
    MakeWorld(0);
    const Image before = display_.DrawFrame();
    BackGroundWidget::CreateBlurBackGroundWidget(nullptr, Engine::Color(0.5f, 0.5f, 0.5f, 1));
    RunSeconds(0.2f);
    ASSERT_TRUE(IsOut());
    EXPECT_EQ(Widget()->Capture(), nullptr);
    EXPECT_EQ(camera_->CullingMask(), Engine::LayerMask::All());
    // Compared with the frame drawn before opening, so the grey passed in must not tint the screen
    // when there is no capture.
    EXPECT_THAT(display_.DrawFrame().At(640, 360), Testing::IsColor(before.At(640, 360), 4));
}

TEST_F(BlurredBackground, TheMapsOwnCameraIsTheWorldThatItTakes) {
    auto* map = Make("{include: Prefab/World/Camera}")->GetComponent<Camera>();
    RunFrames();
    BackGroundWidget::CreateBlurBackGroundWidget(nullptr);
    EXPECT_EQ(Widget()->WorldCamera(), map);
    RunSeconds(0.2f);
    EXPECT_EQ(map->CullingMask().bits, 0u);
}

}  // namespace
