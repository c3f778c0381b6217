/*
 * Runs the drawing pass of a frame: the cameras in order of depth, each given the frame's queued
 * submissions, then the two overlays. Submissions gather in one list until the pass ends, when
 * they move to a second list that serves cameras rendered on demand. Without a painter the cameras
 * still cull, but nothing is drawn. Listeners on the loop and on scene loading drive the pass, the
 * environment reset and the release at shutdown.
 */
#include "engine/render/graphics.hpp"

#include "engine/base/guard.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/camera_pass.hpp"
#include "engine/render/display.hpp"
#include "engine/render/environment.hpp"
#include "engine/render/image_effect.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/painter.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/scenes.hpp"
#include "engine/time/loop.hpp"

namespace Engine {
namespace {

bool drawingWanted = true;
std::vector<Submission> submissions;
std::vector<Submission> lastFramesSubmissions;

void CullAndDraw(Ref<Camera> camera, const std::vector<Submission>& submitted, Painter* painter) {
    camera->PreCull()();
    // A PreCull listener may destroy the camera, so the reference is tested again before it is
    // used.
    if (!camera) return;
    if (!painter) return CameraPass::Keep(*camera);
    CameraPass::CullAndDraw(*camera, submitted, *painter);
}

std::vector<Ref<Camera>> CamerasByDepth() {
    // A copy, because listeners that run during the pass may change the active set while it is
    // being walked. The stable sort keeps cameras of equal depth in their active order.
    std::vector<Ref<Camera>> cameras(Camera::Active().begin(), Camera::Active().end());
    std::ranges::stable_sort(cameras, {}, [](const Camera* camera) { return camera->Depth(); });
    return cameras;
}

bool CoversTheScreen(const Camera* camera) {
    const ClearMode mode = camera->GetClearMode();
    return !camera->Target() && camera->Viewport() == Rect{0, 0, 1, 1} &&
           (mode == ClearMode::Skybox || mode == ClearMode::Color);
}

void DrawOverlay(Painter& painter, Graphics::OverlayLayer layer) {
    const ScopedView restore(painter);
    Mat4 pixels = Orthographic(0, Screen::Width(), 0, Screen::Height(), -1, 1);
    // Takes z out of the projected depth, so a vertex at z = 500 is not clipped by the range of -1
    // to 1.
    pixels[2][2] = 0;
    painter.SetView({.projection = pixels, .flat = true});
    Graphics::Overlay(layer)(painter);
}

void DrawFrame() {
    // Runs on the early return without a painter too, so submissions last one frame even when
    // nothing is drawn.
    const AtScopeEnd finish([] {
        Graphics::Stats().submissions = static_cast<int>(submissions.size());
        lastFramesSubmissions = std::exchange(submissions, {});
        Renderer::EndCullingRound();
        RenderTarget::TrimTemporaries();
    });
    Painter* painter = Graphics::IsDrawing() ? Painter::Current() : nullptr;
    if (painter) {
        painter->SetView({});
        // If no active camera fills the whole screen, the parts left over would show whatever was
        // there before.
        if (std::ranges::none_of(Camera::Active(), CoversTheScreen)) painter->Clear(kBlack, true);
    }
    for (const Ref<Camera>& camera : CamerasByDepth()) {
        // An earlier camera's listeners may have destroyed or disabled this one since the list was
        // made.
        if (camera && camera->IsActiveAndEnabled()) CullAndDraw(camera, submissions, painter);
    }
    if (!painter) return;
    DrawOverlay(*painter, Graphics::OverlayLayer::Interface);
    DrawOverlay(*painter, Graphics::OverlayLayer::Developer);
}

void ResetEnvironment(const std::string&, LoadMode mode) {
    // Other modes add to what is loaded, so the present environment stays.
    if (mode != LoadMode::Single) return;
    Environment::Current() = {};
    if (const auto* own = Scenes::FindComponent<SceneEnvironment>()) own->Apply();
}

void ReleaseEverything() {
    // Submissions share ownership of their meshes; clearing both lists lets go of them at shutdown
    // instead of when the statics are destroyed.
    submissions.clear();
    lastFramesSubmissions.clear();
    ShaderGlobals().Clear();
    Environment::Current() = {};
    RenderTarget::TrimTemporaries(true);
}

template <class... Args>
void ListenOnce(Event<Args...>& event, void (*listener)(Args...)) {
    // Registering twice must not draw each frame twice.
    if (!event.Contains(listener)) event += listener;
}

}  // namespace

void RegisterRenderComponents() {
    ComponentRegistry::Add<Camera, ImageEffect, Light, SceneEnvironment, MeshRenderer, SpriteRenderer>();
    ListenOnce(Loop::At(Phase::Draw), DrawFrame);
    ListenOnce(Loop::At(Phase::Shutdown), ReleaseEverything);
    ListenOnce(Scenes::Loaded(), ResetEnvironment);
}

void Graphics::SetDrawing(bool drawing) {
    drawingWanted = drawing;
}

bool Graphics::IsDrawing() {
    return drawingWanted && Display::Current();
}

void Graphics::Submit(std::shared_ptr<const Mesh> mesh, std::span<const Mat4> matrices, const Material& material,
                      const PropertyBlock& properties, int subMesh, int layer, int pass) {
    if (!mesh || matrices.empty()) return;
    submissions.push_back(
        {{std::move(mesh), subMesh, material, pass, {matrices.begin(), matrices.end()}, properties}, layer});
}

void Graphics::RenderCamera(Camera& camera) {
    // Prefers the list of the last finished frame, as the present one may still be filling. When
    // that frame had no submissions, the present list is used.
    CullAndDraw(&camera, lastFramesSubmissions.empty() ? submissions : lastFramesSubmissions, Painter::Current());
}

Event<Painter&>& Graphics::Overlay(OverlayLayer layer) {
    // The layer's value is the index, so another OverlayLayer needs a longer array.
    static std::array<Event<Painter&>, 2> overlays;
    return overlays[static_cast<size_t>(layer)];
}

Graphics::Statistics& Graphics::Stats() {
    static Statistics statistics;
    return statistics;
}

}  // namespace Engine
