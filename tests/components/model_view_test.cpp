/*
 * Checks the 3D model views of the interface by loading a keep prefab into a panel, driving its
 * controls directly and reading back the view's rotation, offset and camera distance. A pose table
 * written before the load decides where a view starts, so both tests that load a keep write their
 * own. The first test also compares drawn frames, the second passes a pose between two views
 * through the C and V keys, and the third uses no panel at all, just timed animation and bone
 * physics.
 */
#include "engine/ui/graphics/model_view.hpp"
#include "engine/animation/animation_controller.hpp"
#include "engine/animation/bone_physics.hpp"
#include "engine/time/time.hpp"
#include "engine/ui/graphics/image.hpp"
#include "panel_test.hpp"
#include "support/input.hpp"
#include "ui/model_view/model_view_components.hpp"
#include "ui/ui_utility.hpp"

namespace {

using namespace Engine;
using namespace Testing;
using OrvExtensions::Object3D::NavigationControl;
using Ui::PointerButton;
using Ui::PointerEvent;

// Compares the length of the difference, so one matcher serves glm vectors of different sizes and
// small rounding in the angles does not matter.
MATCHER_P(IsNearly, expected, "") {
    return glm::distance(arg, expected) < 0.01f;
}

class ModelViews : public PanelTest {
protected:
    // A framed view of a keep, as the collection shows one.
    Ui::ModelView& ShowKeep(Vec2 at, std::string_view extra = "") {
        // Doubled braces come out of the formatting as single ones. The extra text becomes the
        // last entry of View's mapping; when it is empty the mapping ends in a comma, which YAML
        // allows.
        SceneObject& frame = Show(fmt::format(R"(
Box: {{size: [320, 320], pos: [{}, {}]}}
Image: {{color: white}}
children:
  - {{name: View, Box: {{size: [300, 300]}}, ModelView: {{}}, {}}})",
                                              at.x, at.y, extra));
        auto& view = *frame.FindDescendant("View")->GetComponent<Ui::ModelView>();
        Orv::UIUtility::LoadModel(&view, "Prefab/Building/castle_keep");
        return view;
    }
};

TEST_F(ModelViews, APosedModelTurnsSteadilyInItsPanel) {
    // The pose has to be in place before ShowKeep loads the model. Its key is the last part of the
    // prefab path.
    WriteResource("Objec3DIconSetting.yaml",
                  "Key: [castle_keep]\nValue: [{Rotation: [20, 30, 0], CameraDistance: -17, Offset: [0, -2]}]");
    Show("Image: {color: '#303848'}");
    Ui::ModelView& view = ShowKeep({0, 0}, "UIModelViewAutoRotate: {Rotation: [0, 45, 0]}");
    EXPECT_THAT(view.TargetRotation(), IsNearly(Vec3(20, 30, 0)));
    EXPECT_EQ(view.CameraDistance(), -17);

    const Image before = display_.DrawFrame("Before");
    const Vec3 start = view.TargetRotation();
    RunSeconds(2);
    // 45 degrees a second for two seconds makes 90. The margin of 2 degrees is worth about 0.04
    // seconds of turning.
    EXPECT_NEAR(view.TargetRotation().y - start.y, 90, 2);
    EXPECT_FLOAT_EQ(view.TargetRotation().x, 20);
    const Image after = display_.DrawFrame("After");

    // The keep covers a good part of its white panel, and has turned.
    const Rect panel{480, 200, 320, 320};
    // The rectangle above is the 320 frame centred on the 1280 by 720 display: (1280 - 320) / 2 =
    // 480 and (720 - 320) / 2 = 200.
    int shaded = 0, changed = 0;
    for (int y = int(panel.y); y < int(panel.y + panel.height); ++y) {
        for (int x = int(panel.x); x < int(panel.x + panel.width); ++x) {
            if (!IsColor({255, 255, 255, 255}, 8).Matches(after.At(x, y))) ++shaded;
            if (!IsColor(before.At(x, y), 8).Matches(after.At(x, y))) ++changed;
        }
    }
    // The panel holds 102400 pixels, so these floors ask for about 8 and 1 percent of it and leave
    // the exact shading open.
    EXPECT_GT(shaded, 8000);
    EXPECT_GT(changed, 1000);
}

TEST_F(ModelViews, TheHandControlPosesAndCopiesOnlyWhileSelected) {
    // Unposed, so that each view starts from no turn at all.
    WriteResource("Objec3DIconSetting.yaml", "Key: []\nValue: []");
    Ui::ModelView& first = ShowKeep({-400, 0}, "NavigationControl: {SensitivityRotate: 1, SensitivityMove: 0.5}");
    Ui::ModelView& second = ShowKeep({400, 0}, "NavigationControl: {}");
    auto& hands = *first.GetComponent<NavigationControl>();
    auto& other = *second.GetComponent<NavigationControl>();
    RunFrames();

    // The sign is reversed: a drag of -30 at a sensitivity of 1 turns the model by +30.
    hands.OnDrag({.delta = {-30, 0}, .button = PointerButton::Left});
    EXPECT_THAT(first.TargetRotation(), IsNearly(Vec3(0, 30, 0)));
    hands.OnDrag({.delta = {0, 20}, .button = PointerButton::Left});
    EXPECT_THAT(hands.Rotate, IsNearly(first.TargetRotation()));
    // The pitch comes after the yaw and about the fixed right axis, so the resulting angles need
    // not read (20, 30, 0). Comparing where the forward direction ends up does not depend on how
    // the turn is split into angles.
    EXPECT_THAT(FromEuler(first.TargetRotation()) * kForward,
                IsNearly(AngleAxis(20, kRight) * AngleAxis(30, kUp) * kForward));
    // The move sensitivity of 0.5 halves the drag of (4, -2).
    hands.OnDrag({.delta = {4, -2}, .button = PointerButton::Right});
    EXPECT_EQ(first.TargetOffset(), Vec2(2, -1));
    hands.OnScroll({.scroll = {0, 5}});
    EXPECT_FLOAT_EQ(first.CameraDistance(), -1.5f);

    // Not selected, it copies nothing: the other view gets the empty clipboard.
    HitKey(Key::C);
    other.OnPointerClick({});
    HitKey(Key::V);
    // A copy from the first view would have brought its -1.5 here.
    EXPECT_EQ(second.CameraDistance(), -3);
    // The selection must be dropped before the next C, so that the first view is the one selected
    // when the key is hit.
    other.ClearSelect();

    hands.OnPointerClick({});
    EXPECT_TRUE(hands.IsSelected());
    HitKey(Key::C);
    hands.ClearSelect();
    other.OnPointerClick({});
    HitKey(Key::V);
    EXPECT_THAT(second.TargetRotation(), IsNearly(first.TargetRotation()));
    EXPECT_EQ(second.TargetOffset(), Vec2(2, -1));
    EXPECT_FLOAT_EQ(second.CameraDistance(), -1.5f);

    hands.OnPointerClick({.button = PointerButton::Middle});
    EXPECT_EQ(first.TargetRotation(), Vec3(0));
    EXPECT_EQ(first.TargetOffset(), Vec2(0));
    EXPECT_EQ(first.CameraDistance(), -3.5f);
}

TEST_F(ModelViews, AHeroSettlesItsClothAndStrikesItsPoseOnce) {
    SceneObject& hero = *Make(R"(
AnimationController: {default: idle, states: {idle: {loop: true, length: 1}, act1: {length: 1, next: idle}}}
SelectHeroActor: {_animator: ., _currentRandomSpan: 2}
children: [{name: Cloak, BonePhysics: {}, children: [{name: Hem, position: [0, -1, 0]}]}])");
    const auto& cloak = *hero.FindDescendant("Cloak")->GetComponent<BonePhysics>();
    const auto& animator = *hero.GetComponent<AnimationController>();
    RunFrames();
    EXPECT_FALSE(cloak.Enabled());
    RunSeconds(0.12f);
    EXPECT_TRUE(cloak.Enabled());
    // 0.12 + 1.9 seconds is just past the span of 2 given above, so the pose has begun. It lasts
    // one second, so it is over after the next 1.2.
    RunSeconds(1.9f);
    EXPECT_EQ(animator.CurrentState(), "act1");
    RunSeconds(1.2f);
    EXPECT_EQ(animator.CurrentState(), "idle");
    RunSeconds(3);
    EXPECT_EQ(animator.CurrentState(), "idle");

    // Hidden before its pose, it neither poses nor swings.
    hero.SetActive(false);
    RunFrames();
    EXPECT_FALSE(cloak.Enabled());
    hero.SetActive(true);
    // One second is short of the span of 2, and the three hidden seconds run past it, so the
    // moment of the pose falls while the hero is hidden.
    RunSeconds(1);
    hero.SetActive(false);
    RunSeconds(3);
    hero.SetActive(true);
    RunSeconds(1);
    EXPECT_EQ(animator.CurrentState(), "idle");
}

}  // namespace
