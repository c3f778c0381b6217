/*
 * Turns a camera's settings and its object's placement into matrices, rays and conversions between
 * world, viewport and screen. The conversions rest on the half extent of the view at a distance,
 * which lets orthographic and perspective cameras share their code. Pixel sizes are read from the
 * target or the screen at each call, so a resize needs no update here. Activation keeps a shared
 * list of cameras, and drawing is handed to Graphics.
 */
#include "engine/render/camera.hpp"

#include "engine/render/display.hpp"
#include "engine/render/graphics.hpp"
#include "engine/render/render_target.hpp"
#include "engine/scene/scene_object.hpp"

namespace Engine {
namespace {

// Plain pointers that own nothing: a camera has to be deactivated before its memory goes.
std::vector<Camera*> activeCameras;

}  // namespace

Camera* Camera::Main() {
    const auto found = std::ranges::find_if(activeCameras, &Camera::IsMain);
    return found == activeCameras.end() ? nullptr : *found;
}

// This is the live list, so a caller that may switch cameras while walking it needs a copy.
const std::vector<Camera*>& Camera::Active() {
    return activeCameras;
}

void Camera::SetClipPlanes(float near, float far) {
    settings_.near = near;
    settings_.far = far;
}

Rect Camera::PixelRect() const {
    // On a 1920 by 1080 screen, a viewport from (0.5, 0) to (1, 1) gives the right half, 960 by
    // 1080 pixels.
    const Vec2 size = settings_.target ? settings_.target->Size() : Screen::Size();
    return Rect::FromCorners(settings_.viewport.Min() * size, settings_.viewport.Max() * size);
}

float Camera::Aspect() const {
    const Rect pixels = PixelRect();
    // An empty rectangle counts as square, which avoids a division by zero.
    return settings_.aspect.value_or(pixels.height > 0 ? pixels.width / pixels.height : 1);
}

void Camera::SetTarget(std::shared_ptr<RenderTarget> color, std::shared_ptr<RenderTarget> depth) {
    settings_.target = std::move(color);
    // Setting only a colour target drops the earlier depth target, since the argument defaults to
    // null.
    settings_.depthTarget = std::move(depth);
}

void Camera::SetReplacementShader(std::shared_ptr<Shader> shader, std::string tag) {
    replacement_ = std::move(shader);
    replacementTag_ = std::move(tag);
}

void Camera::CopyFrom(const Camera& other) {
    // The targets are shared pointers, so both cameras then draw into the same ones.
    settings_ = other.settings_;
    Object().SetPosition(other.Object().Position());
    Object().SetRotation(other.Object().Rotation());
}

void Camera::AddCommandBuffer(CameraStage stage, std::shared_ptr<CommandBuffer> buffer) {
    if (buffer) commandBuffers_[static_cast<size_t>(stage)].push_back(std::move(buffer));
}

void Camera::RemoveCommandBuffer(const std::shared_ptr<CommandBuffer>& buffer) {
    // Takes the buffer out of every stage, including entries that were added twice.
    for (auto& buffers : commandBuffers_) std::erase(buffers, buffer);
}

const std::vector<std::shared_ptr<CommandBuffer>>& Camera::CommandBuffers(CameraStage stage) const {
    return commandBuffers_[static_cast<size_t>(stage)];
}

void Camera::Render() {
    Graphics::RenderCamera(*this);
}

Mat4 Camera::View() const {
    return ViewMatrix(Object().Position(), Object().Rotation());
}

Mat4 Camera::Projection() const {
    if (!settings_.orthographic) return Perspective(settings_.fieldOfView, Aspect(), settings_.near, settings_.far);
    // The distance plays no part in an orthographic extent, so 0 will do.
    const Vec2 half = HalfExtent(0);
    return Orthographic(-half.x, half.x, -half.y, half.y, settings_.near, settings_.far);
}

Vec2 Camera::HalfExtent(float distance) const {
    // With a field of view of 60 degrees, the half height at distance 10 is 10 * tan(30°), about
    // 5.77.
    const float height = settings_.orthographic ? settings_.orthographicSize
                                                : distance * std::tan(settings_.fieldOfView * kDegToRad / 2);
    return {height * Aspect(), height};
}

Vec3 Camera::WorldToViewport(Vec3 world) const {
    // The conjugate undoes a unit rotation, which leaves the point in camera space with z pointing
    // forward.
    const Vec3 local = glm::conjugate(Object().Rotation()) * (world - Object().Position());
    const Vec2 half = HalfExtent(local.z);
    // In perspective the view shrinks to a point at the eye's own depth, where the division below
    // would fail. Behind the eye the extent is negative and x and y come out mirrored, so check z
    // before using them.
    if (half.x == 0) return {0, 0, local.z};
    return {Vec2(local) / half * 0.5f + 0.5f, local.z};
}

Vec3 Camera::ViewportToWorld(Vec3 viewport) const {
    // Reverses WorldToViewport, except at z = 0 in perspective, where every viewport position
    // lands on the eye.
    const Vec3 local((Vec2(viewport) * 2.0f - 1.0f) * HalfExtent(viewport.z), viewport.z);
    return Object().Position() + Object().Rotation() * local;
}

Vec3 Camera::WorldToScreen(Vec3 world) const {
    const Vec3 viewport = WorldToViewport(world);
    return {ViewportToScreen(viewport), viewport.z};
}

Vec3 Camera::ScreenToWorld(Vec3 screen) const {
    return ViewportToWorld({ScreenToViewport(screen), screen.z});
}

Vec2 Camera::ScreenToViewport(Vec2 screen) const {
    const Rect pixels = PixelRect();
    // At least one pixel each way, so that an empty rectangle does not divide by zero.
    return (screen - pixels.Min()) / glm::max(pixels.Size(), Vec2(1));
}

Vec2 Camera::ViewportToScreen(Vec2 viewport) const {
    const Rect pixels = PixelRect();
    return pixels.Min() + viewport * pixels.Size();
}

Ray Camera::ViewportRay(Vec2 viewport) const {
    // The extent at distance 1 is the sideways shift per unit forward; orthographic rays have none
    // and run parallel. Distances along the ray count from the near plane, not from the camera.
    const Vec2 slope = settings_.orthographic ? Vec2(0) : (viewport * 2.0f - 1.0f) * HalfExtent(1);
    return {ViewportToWorld({viewport, settings_.near}), Object().Rotation() * glm::normalize(Vec3(slope, 1))};
}

void Camera::Describe(Fields& fields) {
    fields.Add("main", main_);
    fields.Add("orthographic", settings_.orthographic);
    fields.Add("fieldOfView", settings_.fieldOfView);
    fields.Add("orthographicSize", settings_.orthographicSize);
    fields.Add("near", settings_.near);
    fields.Add("far", settings_.far);
    fields.Add("depth", settings_.depth);
    fields.Add("cullingMask", settings_.cullingMask);
    fields.Add("clear", settings_.clear);
    fields.Add("background", settings_.background);
    fields.Add("viewport", settings_.viewport);
}

void Camera::OnActivate() {
    activeCameras.push_back(this);
}

void Camera::OnDeactivate() {
    // Erasing keeps the others in order, which decides between several cameras marked as main.
    std::erase(activeCameras, this);
}

}  // namespace Engine
