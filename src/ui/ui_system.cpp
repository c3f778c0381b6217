/*
 * Keeps the one started system's shared state behind static calls: the layer objects, the HUD
 * scale, the freeze flag and the running outros. StartGameSystem publishes instance_, and
 * SetUISetting must then hand over the layers before a lookup by level finds one. A scene change
 * takes two steps: the switch message parks the open screens, and the finished load destroys them,
 * then sets up the listener and the cleanup timer for the new scene.
 */
#include "ui/ui_system.hpp"

#include "core/game_core.hpp"
#include "core/message_system.hpp"
#include "core/messages_config.hpp"
#include "engine/base/log.hpp"
#include "engine/render/camera.hpp"
#include "engine/time/timers.hpp"
#include "resources/res_mgr.hpp"
#include "ui/framework/ui_controller.hpp"
#include "ui/framework/v_ui_behaviour.hpp"
#include "ui/text_style_setting.hpp"

namespace Orv {

using namespace Engine;
using UIConfig::UILevel;
using Velora::UI::UIController;

UiSystem::UIID UiSystem::GetCurrentUIID() {
    return instance_ ? instance_->currentID : UIID::None;
}

UiSystem::Screen* UiSystem::GetOpenScreen(UIID id) {
    if (!instance_) return nullptr;
    const auto open = instance_->currentUIs.find(id);
    // An entry can outlast its screen, so callers test the pointer and not the map.
    return open == instance_->currentUIs.end() ? nullptr : open->second.Get();
}

void UiSystem::Freeze(bool enable) {
    if (instance_) instance_->freezeUI = enable;
}

bool UiSystem::IsFreeze() {
    return instance_ && instance_->freezeUI;
}

void UiSystem::SetUISetting(std::vector<Ref<SceneObject>> sortTransforms, SceneObject* outUITransform, Camera* uiCamera,
                            Ui::Box* canvasRectTransform) {
    if (!instance_) return;
    instance_->sortTransforms = std::move(sortTransforms);
    instance_->outUITransform = outUITransform;
    instance_->uiCamera = uiCamera;
    instance_->canvasRectTransform = canvasRectTransform;
}

Camera* UiSystem::GetUICamera() {
    return instance_ ? instance_->uiCamera.Get() : nullptr;
}

Ui::Box* UiSystem::GetCanvasRectTransform() {
    return instance_ ? instance_->canvasRectTransform.Get() : nullptr;
}

SceneObject* UiSystem::GetCanvasObject(UILevel level) {
    // The level's number is the index, so sortTransforms must be in the order of UILevel: PopUI
    // reads element 4. With only six elements, Forward (6) gives none.
    const auto index = static_cast<size_t>(level);
    return instance_ && index < instance_->sortTransforms.size() ? instance_->sortTransforms[index].Get() : nullptr;
}

void UiSystem::SetUIParent(SceneObject& uiTransform, SceneObject* parent) {
    // The placement below is reset even when the parent stays the same; SetUISort relies on that
    // when a level has no object.
    if (uiTransform.Parent() != parent) uiTransform.SetParent(parent, Keep::Local);
    uiTransform.SetLocalPosition(Vec3(0));
    uiTransform.SetLocalRotation(Quat());
    uiTransform.SetLocalScale(Vec3(1));
}

void UiSystem::SetUISort(SceneObject& uiTransform, UILevel level) {
    SceneObject* layer = GetCanvasObject(level);
    SetUIParent(uiTransform, layer ? layer : uiTransform.Parent());
    // SetUIParent has just set the scale to 1, so this must follow it. A widget added after
    // ScaleUI thus matches those already on the layer.
    if (layer && level == UILevel::ScaleHud) uiTransform.SetLocalScale(instance_->curScale);
}

void UiSystem::ScaleUI(float interpolation) {
    if (!instance_) return;
    // With limits 0.8 and 1.2, an input of 0.5 gives 1.0, and an input of 3 is clamped to 1 and
    // gives 1.2. The result is kept for widgets that SetUISort adds later.
    instance_->curScale = Vec3(Lerp(instance_->limitScale.x, instance_->limitScale.y, Clamp01(interpolation)));
    if (const SceneObject* layer = GetCanvasObject(UILevel::ScaleHud)) {
        for (SceneObject* hud : layer->Children()) hud->SetLocalScale(instance_->curScale);
    }
}

void UiSystem::HideAllCanvas() {
    if (!instance_ || !instance_->outUITransform) return;
    const SceneObject* forward = GetCanvasObject(UILevel::Forward);
    for (SceneObject* layer : instance_->sortTransforms) {
        // Relies on the back-to-front order: Forward and whatever follows it keep their render
        // layer.
        if (layer == forward) break;
        if (layer) layer->SetLayer(instance_->outUITransform->Layer());
    }
}

void UiSystem::ShowAllCanvas() {
    // The SnapParent element comes after Forward, so HideAllCanvas has not touched it and it still
    // holds the render layer to restore. A list without that element changes nothing.
    const SceneObject* last = GetCanvasObject(UILevel::SnapParent);
    if (!last) return;
    for (SceneObject* layer : instance_->sortTransforms) {
        if (layer) layer->SetLayer(last->Layer());
    }
}

void UiSystem::ChangeTextStyle(int index, Ui::Label* text) {
    if (instance_ && instance_->styleSetting && text) instance_->styleSetting->ChangeStyle(index, *text);
}

void UiSystem::AddPlayingHideAnimUI(UIController* controller) {
    // Removing first keeps a controller in the list once, however often it is added.
    RemovePlayingHideAnimUI(controller);
    if (instance_) instance_->playingHideAnimUIs.emplace_back(controller);
}

void UiSystem::RemovePlayingHideAnimUI(UIController* controller) {
    if (instance_) std::erase(instance_->playingHideAnimUIs, controller);
}

bool UiSystem::AllHideUIAnimDone() {
    // A destroyed controller reads as none.
    RemovePlayingHideAnimUI(nullptr);
    // Without a system this is true, so that nobody waits for an outro that cannot be tracked.
    return !instance_ || instance_->playingHideAnimUIs.empty();
}

// Looks one level deep: screens appended by an appended screen are not found. None contains
// nothing, not even itself.
bool UiSystem::IsUiSettingContainID(UIID contentID, UIID findID) {
    if (contentID == UIID::None) return false;
    if (contentID == findID) return true;
    const auto row = UIConfig::uiSettings().find(contentID);
    return row != UIConfig::uiSettings().end() && std::ranges::count(row->second.appendsUI, findID) > 0;
}

void UiSystem::ShowBehaviour(const Screen& screen) {
    screen.setPosition(UIConfig::ShowPosition);
}

void UiSystem::HideBehaviour(const Screen& screen) {
    screen.setPosition(UIConfig::HidePosition);
}

void UiSystem::Describe(Fields& fields) {
    fields.Add("limitScale", limitScale);
}

void UiSystem::StartGameSystem() {
    Log::Info("[UiSystem] initialized.");
    instance_ = this;
    // A style setting that is already held survives a restart of the system.
    if (!styleSetting) styleSetting = ResMgr::LoadAsset<TextStyleSetting>(styleSettingPath);
    Scenes::Loaded() += {this, &UiSystem::onLevelFinishedLoading};
}

void UiSystem::DestoryGameSystem() {
    Log::Info("[UiSystem] destroy.");
    Scenes::Loaded() -= {this, &UiSystem::onLevelFinishedLoading};
    instance_ = nullptr;
}

void UiSystem::onLevelFinishedLoading(const std::string& scene, LoadMode mode) {
    if (mode == LoadMode::Additive) return;
    // No screen outlives its scene: not a parked one, nor one that the old scene opened in its last moments.
    if (std::exchange(leavingScene_, false)) {
        // Hiding a screen may start another switch, so the handler is stopped only after this.
        CloseAll();
        handler.Stop();
        // A request left pending would let the next SwitchTo for its id join a switch that has
        // been stopped.
        request_.reset();
        // With the old id still current, asking for that screen again would take the same-screen
        // branch and open nothing.
        currentID = UIID::None;
    }
    // Parking alone destroys nothing; this ends the screens that were parked above or before the
    // load.
    destroyUIProcess();

    const GameCore* root = GameCore::instance();
    if (!root || root->IsIgnoreScene(scene, mode)) return;
    // ScaleUI scales the children of this layer, so the layer itself has to be 1 or the two scales
    // would multiply.
    if (SceneObject* hud = GetCanvasObject(UILevel::ScaleHud)) hud->SetLocalScale(Vec3(1));
    MessageSystem::AddListener(MessagesConfig::SwitchSceneMessage, {this, &UiSystem::OnSwitchScene}, true);
    // Real time lets the cleanup go on while the game is paused. The timer does not restart when a
    // screen is parked: one parked nine seconds into a round has about one second left, not ten.
    Timer::Start(this, UIConfig::UIDestroyTime, [this] { destroyUIProcess(); }, {.looping = true, .realTime = true});
    freezeUI = false;
}

void UiSystem::OnSwitchScene(const IMessage& message) {
    // An additive load keeps the scene, and so this listener too.
    const bool* additive = message.Payload<bool>();
    // A message without a bool payload is ignored as well.
    if (!additive || *additive) return;
    // One switch is handled per scene; onLevelFinishedLoading adds the listener again.
    MessageSystem::RemoveListener(MessagesConfig::SwitchSceneMessage, {this, &UiSystem::OnSwitchScene}, false);
    Log::Info("destroy all ui.");
    // Tells onLevelFinishedLoading to close what the old scene still opens after this point.
    // CloseAll here only parks the screens.
    leavingScene_ = true;
    CloseAll();
}

}  // namespace Orv
