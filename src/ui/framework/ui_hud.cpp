/*
 * Keeps a widget over a point of the world by projecting its target through the main camera into
 * the parent's box. OnLateFrame either places the widget at once or puts it on a shared waiting
 * list, which PlaceThoseBehind works through later; both routes end in updateHUDPosition, where
 * sight is tested before anything moves. Hiding switches off the graphics gathered on activation,
 * not the object, so a hidden widget keeps running and can notice its target coming back into
 * sight.
 */
#include "ui/framework/ui_hud.hpp"

#include "engine/render/camera.hpp"
#include "engine/render/display.hpp"
#include "engine/render/graphics.hpp"
#include "engine/scene/scenes.hpp"
#include "engine/ui/display_list.hpp"
#include "engine/ui/graphics/graphic.hpp"
#include "engine/ui/waiting_list.hpp"
#include "terrain/world_agent.hpp"

using namespace Engine;

void UIHud::SetTargetTransform(SceneObject* target) {
    target_ = target;
    isVisible = target && Object().Parent() && CheckVisible();
    // isVisible is already up to date here, so the change test in updateHUDPosition would pass
    // over the graphics; they are switched now.
    if (disableIfInvisible) setVisible(isVisible);
}

Camera* UIHud::mainCamera() {
    if (!mainCamera_) mainCamera_ = Camera::Main();
    if (!mainCamera_) {
        const SceneObject* named = Scenes::Find("Main Camera");
        mainCamera_ = named ? named->GetComponent<Camera>() : nullptr;
    }
    return mainCamera_;
}

void UIHud::SetMainCamera(Camera* camera) {
    mainCamera_ = camera;
}

void UIHud::Describe(Fields& fields) {
    fields.Add("offset", offset);
    fields.Add("offset3D", offset3D);
    fields.Add("disableIfInvisible", disableIfInvisible);
    fields.Add("minOffsetRatio", minOffsetRatio);
}

void UIHud::OnActivate() {
    initialize();
}

void UIHud::initialize() {
    if (!disableIfInvisible) return;
    const auto found = Object().GetComponentsInChildren<Ui::Graphic>(Search::IncludeInactive);
    graphics.assign(found.begin(), found.end());
}

void UIHud::OnDeactivate() {
    placeBehind_ = false;
    graphics.clear();
    mainCamera_ = nullptr;
}

void UIHud::OnLateFrame() {
    // What it shows out of sight is nobody's to see but its own place: that may wait for the next look.
    if (disableIfInvisible && Display::Current() && !Graphics::IsDrawing()) {
        static const bool hooked = (Ui::BeforeCollecting(&UIHud::PlaceThoseBehind), true);
        (void)hooked;
        return Ui::WaitingList<UIHud>::Shared().Add(*this, &UIHud::placeBehind_);
    }
    placeBehind_ = false;
    if (HasTarget() && Object().Parent()) updateHUDPosition();
}

void UIHud::PlaceThoseBehind() {
    Ui::WaitingList<UIHud>::Shared().BringUpToDate(&UIHud::placeBehind_, [](UIHud& hud) {
        // The target or the parent may have gone while the widget waited, so both are asked for
        // again.
        if (hud.HasTarget() && hud.Object().Parent()) hud.updateHUDPosition();
    });
}

bool UIHud::CheckVisible() {
    const WorldAgent* world = WorldAgent::instance();
    return target_ && world && world->IsVisible(target_->Position());
}

void UIHud::setVisible(bool visible) {
    isVisible = visible;
    for (Ui::Graphic* graphic : graphics) {
        if (graphic) graphic->SetEnabled(visible);
    }
}

float UIHud::ZoomFactor() {
    constexpr float kUnitHeight = 5;
    const float height = mainCamera() ? mainCamera_->Object().Position().y : 0;
    return height > 0 ? kUnitHeight / height : 0;
}

Vec3 UIHud::Get3DPosition() {
    // minOffsetRatio is a floor for the 3D offset: at camera height 20 the zoom is 0.25 and the
    // default ratio of 3 wins, at height 1 the zoom of 5 does.
    return (target_ ? target_->Position() : Vec3()) + groupOffset_ + offset3D * std::max(ZoomFactor(), minOffsetRatio);
}

void UIHud::updateHUDPosition() {
    const bool visible = CheckVisible();
    if (visible != isVisible) setVisible(visible);
    if (!visible) return;
    const Camera* camera = mainCamera();
    // A viewport point of (0.5, 0.25) on a 1920 by 1080 screen becomes (960, 270).
    updateHUDPosition(camera ? Vec2(camera->WorldToViewport(Get3DPosition())) * Vec2(Screen::Size()) : Vec2());
}

void UIHud::updateHUDPosition(Vec2 screenPoint) {
    const Vec2 point = Ui::Box::Of(*Object().Parent()).ScreenToLocal(screenPoint) + offset * ZoomFactor();
    Object().SetLocalPosition(Vec3(point, 0));
}
