#pragma once

#include <vector>

#include "ui/framework/widget_animation_controller.hpp"

namespace Engine {
class Camera;
namespace Ui {
class Graphic;
}
}  // namespace Engine

// Base of the widgets that float over a point of the world. The root of their template is a small centred box.
class UIHud : public Velora::UI::WidgetAnimationController {
public:
    // It survives pooling, until the next creator sets another.
    Engine::SceneObject* TargetTransform() const { return target_; }
    void SetTargetTransform(Engine::SceneObject* target);

    // In the world; an army shakes its banner with it.
    Engine::Vec3 groupOffset() const { return groupOffset_; }
    void SetGroupOffset(Engine::Vec3 shift) { groupOffset_ = shift; }

    Engine::Camera* mainCamera();
    void SetMainCamera(Engine::Camera* camera);

    void Describe(Engine::Fields& fields) override;
    void OnActivate() override;
    void OnDeactivate() override;
    void OnLateFrame() override;

    // While a display is open but nothing is drawn, an element that hides out of sight neither checks its sight nor
    // moves: it waits for the next drawn frame, or for someone to ask what the interface shows (the pointer or the
    // display list), and then does both as a frame would.
    static void PlaceThoseBehind();

protected:
    virtual void initialize();
    virtual bool CheckVisible();
    virtual void updateHUDPosition();
    virtual void updateHUDPosition(Engine::Vec2 screenPoint);
    virtual void setVisible(bool visible);
    virtual Engine::Vec3 Get3DPosition();
    virtual bool HasTarget() { return static_cast<bool>(target_); }

    // In units of the canvas, and of the world. Both change with the camera's height.
    Engine::Vec2 offset;
    Engine::Vec3 offset3D;
    bool disableIfInvisible = true;
    float minOffsetRatio = 3;
    bool isVisible = false;

private:
    float ZoomFactor();

    Engine::Ref<Engine::SceneObject> target_;
    Engine::Vec3 groupOffset_;
    Engine::Ref<Engine::Camera> mainCamera_;
    std::vector<Engine::Ref<Engine::Ui::Graphic>> graphics;
    // Whether an undrawn frame has left it where it was.
    bool placeBehind_ = false;
};
