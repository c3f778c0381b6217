#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/delegate.hpp"
#include "engine/render/projection.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/layers.hpp"

namespace Engine {

class CommandBuffer;
class RenderTarget;
class Shader;

// Skybox falls back to the background colour while the environment has no skybox.
enum class ClearMode { Skybox, Color, Depth, Nothing };

constexpr auto EnumNames(ClearMode) {
    return std::array{"skybox", "color", "depth", "nothing"};
}

// When a camera runs an attached command buffer: before anything transparent, after all geometry, or last of all.
enum class CameraStage { AfterOpaque, AfterGeometry, ImageEffects };

// Looks along its object's forward axis. Every frame the active cameras cull and draw, lowest depth first.
// Fields: main, orthographic, fieldOfView, orthographicSize, near, far, depth, cullingMask, clear, background,
// viewport.
class Camera final : public Component {
public:
    // The first active camera that is marked as main, or none.
    static Camera* Main();
    // In order of activation.
    static const std::vector<Camera*>& Active();

    bool IsMain() const { return main_; }
    void SetMain(bool main) { main_ = main; }

    bool IsOrthographic() const { return settings_.orthographic; }
    void SetOrthographic(bool orthographic) { settings_.orthographic = orthographic; }
    // Vertical, in degrees.
    float FieldOfView() const { return settings_.fieldOfView; }
    void SetFieldOfView(float degrees) { settings_.fieldOfView = degrees; }
    // Half the height of the view.
    float OrthographicSize() const { return settings_.orthographicSize; }
    void SetOrthographicSize(float size) { settings_.orthographicSize = size; }
    float Near() const { return settings_.near; }
    float Far() const { return settings_.far; }
    void SetClipPlanes(float near, float far);

    float Depth() const { return settings_.depth; }
    void SetDepth(float depth) { settings_.depth = depth; }
    LayerMask CullingMask() const { return settings_.cullingMask; }
    void SetCullingMask(LayerMask mask) { settings_.cullingMask = mask; }
    ClearMode GetClearMode() const { return settings_.clear; }
    void SetClearMode(ClearMode mode) { settings_.clear = mode; }
    Color Background() const { return settings_.background; }
    void SetBackground(Color color) { settings_.background = color; }

    // The part of the target that is drawn into, in fractions.
    Rect Viewport() const { return settings_.viewport; }
    void SetViewport(Rect viewport) { settings_.viewport = viewport; }
    Rect PixelRect() const;
    // That of the pixel rectangle, unless it was set.
    float Aspect() const;
    void SetAspect(std::optional<float> aspect) { settings_.aspect = aspect; }

    // None is the screen. A depth target has the format Depth and the size of the colour target.
    const std::shared_ptr<RenderTarget>& Target() const { return settings_.target; }
    const std::shared_ptr<RenderTarget>& DepthTarget() const { return settings_.depthTarget; }
    void SetTarget(std::shared_ptr<RenderTarget> color, std::shared_ptr<RenderTarget> depth = nullptr);

    // Draws with this shader in place of each material's own. With a tag, only things whose shader has the same value
    // for it as the replacement are drawn; a replacement may list several values, separated by blanks.
    void SetReplacementShader(std::shared_ptr<Shader> shader, std::string tag = {});
    const std::shared_ptr<Shader>& ReplacementShader() const { return replacement_; }
    const std::string& ReplacementTag() const { return replacementTag_; }

    // The other's placement and settings, but not its main mark, replacement shader, command buffers or listeners.
    void CopyFrom(const Camera& other);

    // The buffer runs at every draw, with this camera's target and matrices, until it is removed.
    void AddCommandBuffer(CameraStage stage, std::shared_ptr<CommandBuffer> buffer);
    void RemoveCommandBuffer(const std::shared_ptr<CommandBuffer>& buffer);
    const std::vector<std::shared_ptr<CommandBuffer>>& CommandBuffers(CameraStage stage) const;

    // Raised every frame just before this camera culls, whether or not anything is drawn.
    Event<>& PreCull() { return preCull_; }

    // Culls and draws now, even when disabled. This frame's submissions may be yet to come, so it takes those of the
    // last frame, if that had any.
    void Render();

    Mat4 View() const;
    Mat4 Projection() const;
    Frustum GetFrustum() const { return Frustum::Of(Projection() * View()); }

    // The viewport runs from (0, 0) at the bottom left to (1, 1); the screen is the same in pixels. In both, z is the
    // distance in front of the camera. Rays start on the near plane.
    Vec3 WorldToViewport(Vec3 world) const;
    Vec3 WorldToScreen(Vec3 world) const;
    Vec3 ViewportToWorld(Vec3 viewport) const;
    Vec3 ScreenToWorld(Vec3 screen) const;
    Vec2 ScreenToViewport(Vec2 screen) const;
    Vec2 ViewportToScreen(Vec2 viewport) const;
    Ray ViewportRay(Vec2 viewport) const;
    Ray ScreenRay(Vec2 screen) const { return ViewportRay(ScreenToViewport(screen)); }

    void Describe(Fields& fields) override;
    void OnActivate() override;
    void OnDeactivate() override;

private:
    struct Settings {
        bool orthographic = false;
        float fieldOfView = 60;
        float orthographicSize = 5;
        float near = 0.3f;
        float far = 1000;
        float depth = 0;
        LayerMask cullingMask = LayerMask::All();
        ClearMode clear = ClearMode::Skybox;
        Color background = kBlack;
        Rect viewport{0, 0, 1, 1};
        std::optional<float> aspect;
        std::shared_ptr<RenderTarget> target;
        std::shared_ptr<RenderTarget> depthTarget;
    };

    // Half the width and height of the view at a distance.
    Vec2 HalfExtent(float distance) const;

    Settings settings_;
    bool main_ = false;
    std::shared_ptr<Shader> replacement_;
    std::string replacementTag_;
    std::array<std::vector<std::shared_ptr<CommandBuffer>>, 3> commandBuffers_;
    Event<> preCull_;
};

}  // namespace Engine
