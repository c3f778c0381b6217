/*
 * Gives each camera its layer, its place in the drawing order and what it clears, then keeps it on
 * the main camera. OnStart finds the camera, hooks its pre-cull event and calls the virtual SetUp;
 * from then on the event leads to the virtual Follow, so the subclasses differ mainly in these two
 * steps. Both depend on a main camera being there.
 */
#include "terrain/passes/layer_cameras.hpp"

#include "data/layer_config.hpp"
#include "engine/render/display.hpp"
#include "engine/render/render_target.hpp"
#include "engine/render/shader.hpp"
#include "engine/scene/scene_object.hpp"

using namespace Engine;
namespace LayerConfig = Orv::LayerConfig;

namespace {

constexpr const char* kReplacementTag = "RenderType";

// From the main camera's depth; lower ones draw first.
constexpr float kDepthOrder = -11, kStreetMaskOrder = -9, kStreetOrder = -8, kDiscoverOrder = 1, kEffectOrder = 2;

// The order is added to the main camera's depth: with the main camera at 0 the depth pass runs at
// -11, the street mask at -9 and the streets at -8, all before it, and the discovered buildings at
// 1 and the effects at 2 after it.
void DrawOnly(int layer, float order, ClearMode clear, Camera& camera, const Camera& main) {
    camera.SetCullingMask(LayerMask::Only(layer));
    camera.SetDepth(main.Depth() + order);
    camera.SetClearMode(clear);
}

// Two cameras may take the same layer, as the street mask and the streets do; the second removal
// leaves the main camera's mask as it is.
void TakeOver(int layer, float order, ClearMode clear, Camera& camera, Camera& main) {
    main.SetCullingMask(main.CullingMask().Without(layer));
    DrawOnly(layer, order, clear, camera, main);
}

}  // namespace

void FollowRender::OnStart() {
    camera_ = FindCamera();
    if (!camera_) return;
    camera_->PreCull() += {this, &FollowRender::OnPreCull};
    if (Camera* main = Camera::Main()) SetUp(*camera_, *main);
}

Camera* FollowRender::FindCamera() {
    return Object().GetOrAddComponent<Camera>();
}

void FollowRender::OnPreCull() {
    // The hook stays in place while the component is disabled, hence the check. The main camera is
    // looked up each time, so the pose comes from the one that is current.
    if (const Camera* main = Camera::Main(); main && IsActiveAndEnabled()) Follow(*camera_, *main);
}

void FollowRender::Follow(Camera& camera, const Camera& main) {
    Object().SetPosition(main.Object().Position());
    Object().SetRotation(main.Object().Rotation());
    camera.SetFieldOfView(main.FieldOfView());
}

void LayerRender::Follow(Camera& camera, const Camera& main) {
    FollowRender::Follow(camera, main);
    camera.SetAspect(main.Aspect());
    camera.SetClipPlanes(main.Near(), main.Far());
}

void StreetMaskRender::SetUp(Camera& camera, Camera& main) {
    shader_ = Resources::Load<Shader>("Unlit/AlphaMaskBuilding");
    TakeOver(LayerConfig::Street(), kStreetMaskOrder, ClearMode::Color, camera, main);
    camera.SetBackground(kBlack);
}

void StreetMaskRender::Follow(Camera& camera, const Camera& main) {
    if (!shader_) return;
    LayerRender::Follow(camera, main);
    camera.SetReplacementShader(shader_, kReplacementTag);
}

void StreetRender::SetUp(Camera& camera, Camera& main) {
    TakeOver(LayerConfig::Street(), kStreetOrder, ClearMode::Depth, camera, main);
}

// Unlike the base, this adds no camera. Without one OnStart returns before SetUp, and no depth
// texture is made.
Camera* DepthRender::FindCamera() {
    return GetComponent<Camera>();
}

void DepthRender::SetUp(Camera& camera, Camera& main) {
    DrawOnly(LayerConfig::Default(), kDepthOrder, ClearMode::Depth, camera, main);
    depth_ = std::make_shared<RenderTarget>(Screen::Size(),
                                            TargetOptions{.format = PixelFormat::Depth, .filter = Filter::Nearest});
    camera.SetTarget(std::make_shared<RenderTarget>(Screen::Size()), depth_);
    ShaderGlobals().SetTexture("_DepthTexture", depth_);
}

void DepthRender::OnDispose() {
    // Another instance may have set its own texture since, which must stay; only this one's is
    // taken back.
    if (ShaderGlobals().GetTexture("_DepthTexture") == depth_) ShaderGlobals().SetTexture("_DepthTexture", nullptr);
}

void DiscoverBuildingRender::SetUp(Camera& camera, Camera& main) {
    shader_ = Resources::Load<Shader>("Unlit/DiscoverBuilding");
    TakeOver(LayerConfig::Discover(), kDiscoverOrder, ClearMode::Nothing, camera, main);
}

void DiscoverBuildingRender::Follow(Camera& camera, const Camera& main) {
    if (!shader_) return;
    camera.CopyFrom(main);
    // CopyFrom also brings the main camera's culling mask, depth and clear mode, so they are set
    // again after it. The main camera gave up the layer in SetUp and needs no second change.
    DrawOnly(LayerConfig::Discover(), kDiscoverOrder, ClearMode::Nothing, camera, main);
    camera.SetReplacementShader(shader_, kReplacementTag);
}

void EffectObjRender::SetUp(Camera& camera, Camera& main) {
    TakeOver(LayerConfig::Effect(), kEffectOrder, ClearMode::Nothing, camera, main);
}
