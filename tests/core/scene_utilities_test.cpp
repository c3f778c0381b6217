/*
 * Exercises the helpers for scene objects, transforms, layers, components, pointer casting, hex
 * indices, boxes and textures. Each test builds a small tree from YAML text, calls the helpers on
 * it and compares the resulting state. Several steps within a test build on what the step before
 * left behind, so their order matters.
 */
#include "core/util/binding.hpp"
#include "core/util/rect_transforms.hpp"
#include "core/util/scene_objects.hpp"
#include "core/util/texture_utility.hpp"
#include "core/util/transforms.hpp"
#include "core/util/unknown_utility.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/painter.hpp"
#include "engine/render/render_target.hpp"
#include "engine/ui/box.hpp"
#include "support/drawing.hpp"
#include "support/engine_test.hpp"
#include "support/input.hpp"

namespace {

using namespace Engine;
using testing::ElementsAre;

// Transforms pass through rotations and float rounding, so positions are compared by distance
// instead of exact equality.
MATCHER_P(IsNear, expected, "") {
    return glm::distance(arg, expected) < 0.001f;
}

class Objects : public Testing::EngineTest {};

TEST_F(Objects, TheDeepSearchPrefersDirectChildrenAndTheRecursiveOneStartsWithItself) {
    using namespace TransformExtensionMethods;
    SceneObject& root = *Make(R"(
        name: Root
        children:
          - {name: A, children: [{name: X}, {name: B, children: [{name: Y, position: [1, 2, 3]}]}]}
          - {name: C, children: [{name: Y}]}
          - {name: X})");
    // A/X comes earlier in the tree, but direct children are tried before deeper ones.
    EXPECT_EQ(SceneObjectInfo::GetFullName(FindDeepChild(root, "X")), "Root/X");
    // The deep search leaves out the object it starts from, and the name of a null result reads
    // "(null)".
    EXPECT_EQ(SceneObjectInfo::GetFullName(FindDeepChild(root, "Root")), "(null)");
    EXPECT_EQ(FindDeepChildPosition(root, "Y"), Vec3(1, 2, 3));
    EXPECT_EQ(FindDeepChild(root, "B/Y"), FindDeepChild(root, "Y"));

    EXPECT_EQ(FindChildRecursion(root, "Root", NameComparison::Ordinal), &root);
    EXPECT_EQ(FindChildRecursion(root, "x", NameComparison::Ordinal), nullptr);
    // This search goes down each branch before the next, so it meets A/X before the direct child
    // X.
    EXPECT_EQ(FindChildRecursion(root, "x", NameComparison::IgnoreCase), root.Find("A/X"));
    // Both B and C have one child. The search stops at B, and the single log line shows that the
    // searches by name above log nothing.
    FindChildRecursion(root, [](const SceneObject& object) { return object.ChildCount() == 1; });
    EXPECT_THAT(LogLines(), ElementsAre("Hit B"));
}

TEST_F(Objects, OneCoordinateIsReplacedAndTheOthersStay) {
    using namespace TransformExtensionMethods;
    SceneObject& child = *Make("{position: [1, 2, 3], rotation: [10, 20, 30]}", Make("position: [10, 10, 10]"));
    // This sets the world coordinate. With the parent at x = 10, world x = 5 becomes local x = -5.
    SetPositionX(child, 5);
    SetLocalPositionZ(child, 7);
    SetLocalEulerAngleY(child, 90);
    SetUniformLocalScale(child, 2);
    EXPECT_THAT(child.LocalPosition(), IsNear(Vec3(-5, 2, 7)));
    EXPECT_THAT(child.LocalEulerAngles(), IsNear(Vec3(10, 90, 30)));
    EXPECT_EQ(child.LocalScale(), Vec3(2));

    // The result is the turn about the vertical axis in degrees, with 0 along +z: x = -1 and z =
    // -1 give -135. The direction need not have length 1.
    EXPECT_NEAR(SceneObjectExtension::AssignForward(child, {-1, 0, -1}), -135, 0.001f);
    EXPECT_THAT(child.Forward(), IsNear(Normalized(Vec3(-1, 0, -1))));
}

TEST_F(Objects, LayersSkipTheIgnoredOneOrATreeWhoseRootIsAlreadyThere) {
    SceneObject& root = *Make("{layer: 9, children: [{name: Child, layer: 0, active: false}]}");
    const auto layers = [&root] { return std::pair(root.Layer(), root.Child(0)->Layer()); };
    // The root is already on layer 9, so the call stops there and the child keeps layer 0.
    SceneObjectExtensionMethods::SetLayerRecursively(root, 9);
    EXPECT_EQ(layers(), std::pair(9, 0));
    // The last argument is the layer to leave alone: the root on 9 stays, the child changes to 5,
    // even though it is inactive.
    SceneObjectExtension::SetLayerRecursively(root, 5, 9);
    EXPECT_EQ(layers(), std::pair(9, 5));
    SceneObjectExtension::SetLayerRecursively(root, 2);
    // Layer 40 is refused with one error for the whole tree, and both objects stay on 2.
    SceneObjectExtension::SetLayerRecursively(root, 40);
    EXPECT_EQ(layers(), std::pair(2, 2));
    EXPECT_THAT(TakeErrors(), ElementsAre(testing::EndsWith(" : layer:40")));
}

TEST_F(Objects, ComponentsAreFoundByTheirObjectsNameSilentlyAndDestroyedAsAList) {
    using namespace SceneObjectExtensionMethods;
    const SceneObject& rig = *Make("{name: Rig, children: [{name: Eye}]}");
    Camera* camera = OrvSceneObjectUtility::GetOrAddComponent<Camera>(*rig.Child(0));
    EXPECT_EQ(GetComponent<Camera>(rig, "Eye"), camera);
    // The name selects where the search starts. Rig itself has no camera, so this finds the one on
    // Eye, while GetComponent with the same name finds none.
    EXPECT_EQ(GetComponentInChildren<Camera>(rig, "Rig"), camera);
    EXPECT_FALSE(GetComponent<Camera>(rig, "Rig") || GetComponentInChildren<Camera>(rig, "Absent"));
    EXPECT_EQ(SceneObjectInfo::GetFullName(camera), "Rig/Eye");
    EXPECT_THAT(LogLines(), testing::IsEmpty());

    // The null entry has to be passed over. The camera's whole object is destroyed, not just the
    // component, and it is gone once a frame has run.
    std::vector<Ref<Camera>> list{camera, nullptr};
    OrvSceneObjectUtility::DestroyObjectList(list);
    Testing::RunFrames();
    EXPECT_TRUE(list.empty() && rig.Children().empty());
}

TEST_F(Objects, ThePointerIsCastOntoTheGround) {
    SceneObject& eye = *Make("{position: [3, 10, 4], rotation: [90, 0, 0], Camera: {fieldOfView: 90, near: 1}}");
    const Camera& camera = *eye.GetComponent<Camera>();
    // The camera looks straight down from height 10 with a 90 degree view, so the screen's upper
    // edge lies 10 units from the centre. The pointer is 180 of 360 pixels above the centre, which
    // is 5 units, so z is 4 + 5 = 9.
    Testing::Press({640, 540});
    EXPECT_THAT(UnknownUtility::MouseCastPos(camera), IsNear(Vec3(3, 0, 9)));
    eye.SetRotation(Quat());
    // Looking level, the ray through the centre never meets the ground. The result is then the
    // point on the near plane, z = 4 + 1.
    Testing::MoveTo({640, 360});
    EXPECT_THAT(UnknownUtility::MouseCastPos(camera), IsNear(Vec3(3, 10, 5)));
}

TEST_F(Objects, HexIndicesAndLocaleCodes) {
    // The second coordinate shifts by half the first, rounded down: -3 + 1 = -2. Index2Hex takes
    // the same 1 away again.
    EXPECT_EQ(UnknownUtility::Hex2Index({3, -3}), Vector2i(3, -2));
    EXPECT_EQ(UnknownUtility::Index2Hex({3, -2}), Vector2i(3, -3));
    EXPECT_EQ(Binding::GetLocaleCode(static_cast<Language>(41)), "zh_Hant");
    EXPECT_EQ(Binding::GetLocaleCode(static_cast<Language>(42)), "en");
}

TEST_F(Objects, BoxesArePlacedByPresets) {
    using namespace RectTransformExtensions;
    SceneObject* parent = Make("Box: {size: [400, 200]}");
    Ui::Box& box = *Make("Box: {size: [200, 100]}", parent)->GetComponent<Ui::Box>();
    const auto placement = [](const Ui::Box& one) {
        return std::vector{one.AnchorMin(), one.AnchorMax(), one.AnchoredPosition()};
    };
    const std::pair<AnchorPresets, std::vector<Vec2>> cases[] = {
        {AnchorPresets::TopLeft, {{0, 1}, {0, 1}, {100, -50}}},
        {AnchorPresets::BottomStretch, {{0, 1}, {0, 1}, {100, -50}}},
        {AnchorPresets::MiddleRight, {{1, 0.5f}, {1, 0.5f}, {-100, 0}}},
        {AnchorPresets::BottonCenter, {{0.5f, 0}, {0.5f, 0}, {0, 50}}},
        {AnchorPresets::VertStretchRight, {{1, 0}, {1, 1}, {0, 0}}},
        {AnchorPresets::HorStretchMiddle, {{0, 0.5f}, {1, 0.5f}, {0, 0}}},
        {AnchorPresets::StretchAll, {{0, 0}, {1, 1}, {0, 0}}}};
    for (const auto& [preset, expected] : cases) {
        SetAnchorByRefSize(box, preset, 200, 100);
        EXPECT_EQ(placement(box), expected) << static_cast<int>(preset);
    }
    // Only the position changes. The anchors are those that StretchAll, the last case, left
    // behind.
    SetAnchor(box, AnchorPresets::BottomStretch, 10, 20);
    EXPECT_THAT(placement(box), ElementsAre(Vec2(0), Vec2(1), Vec2(10, 20)));

    SetPivot(box, PivotPresets::BottomRight);
    // The numbers are margins inside the 400 by 200 parent: 400 - 10 - 30 = 360 wide and 200 - 20
    // - 40 = 140 high. With the pivot at the bottom right, the rectangle begins at x = -360.
    SetRect(box, 10, 20, 30, 40);
    Ui::Box& copy = Ui::Box::Of(*Make("{}", parent));
    CopyRectTransform(copy, box);
    EXPECT_EQ(copy.LocalRect(), (Rect{-360, 0, 360, 140}));
    EXPECT_EQ(copy.Object().Position(), box.Object().Position());
}

TEST_F(Objects, ARenderTargetIsReadBackInThreeFormatsAndLeftUnbound) {
    Testing::OffscreenDisplay display({8, 8});
    Image picture(4, 2, {200, 10, 20, 0});
    picture.At(0, 0) = {7, 8, 9, 100};
    const auto target = std::make_shared<RenderTarget>(picture.Size());
    Painter& painter = display.GetPainter();
    painter.SetTarget(target);
    // Nearest filtering keeps the odd pixel from blending with its neighbours, so the picture can
    // be compared exactly.
    painter.Blit(std::make_shared<Texture>(picture, TextureOptions{.filter = Filter::Nearest}));

    const auto rgba = TextureUtility::RenderTexture2Texture2DPluseAlpha(*target);
    EXPECT_EQ(painter.GetView().target, nullptr);
    EXPECT_EQ(rgba->Pixels(), picture);

    const auto rgb = TextureUtility::RenderTexture2Texture2D(*target);
    EXPECT_EQ(rgb->Options(), TextureOptions{.format = PixelFormat::Rgb});
    // The format without alpha reads back as opaque, although the source alpha is 0.
    EXPECT_EQ(rgb->Pixels().At(3, 1), (Color32{200, 10, 20, 255}));

    const auto mask = TextureUtility::RenderTexture2Alpha8(*target);
    EXPECT_EQ(mask->Options().format, PixelFormat::Alpha);
    // The mask takes its alpha from the red channel, 7 and 200, not from the source alpha of 100
    // and 0.
    EXPECT_THAT((std::vector{mask->Pixels().At(0, 0).a, mask->Pixels().At(0, 1).a}), ElementsAre(7, 200));
}

}  // namespace
