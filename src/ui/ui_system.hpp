#pragma once

#include <any>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/game_system.hpp"
#include "engine/base/math.hpp"
#include "ui/ui_config.hpp"

class TextStyleSetting;

namespace Engine {
class Camera;
enum class LoadMode;
namespace Ui {
class Box;
class Label;
}  // namespace Ui
}  // namespace Engine

namespace Velora::UI {
class UIController;
class VUIBehaviour;
}  // namespace Velora::UI

namespace Orv {

class IMessage;

// Keeps one full screen open at a time, parks closed ones for reuse, and knows the layers that screens and widgets lie
// on. Without a started system the operations do nothing and the getters give none.
class UiSystem final : public IGameSystem {
public:
    using UIID = UIConfig::UIID;
    using Screen = Velora::UI::VUIBehaviour;

    // The id is current at once; its screen appears when the previous one has animated out, also while the game is
    // paused. Asking for the screen that is being opened joins that switch, and a show parameter replaces its own.
    static Engine::RoutineHandle SwitchTo(UIID id, std::any initData = {}, std::any showParam = {});
    static UIID GetCurrentUIID();
    // None unless it is open.
    static Screen* GetOpenScreen(UIID id);

    // While set, the world takes no input. Every scene load clears it.
    static void Freeze(bool enable);
    static bool IsFreeze();

    static void SetUISetting(std::vector<Engine::Ref<Engine::SceneObject>> sortTransforms,
                             Engine::SceneObject* outUITransform, Engine::Camera* uiCamera,
                             Engine::Ui::Box* canvasRectTransform);
    static Engine::Camera* GetUICamera();
    static Engine::Ui::Box* GetCanvasRectTransform();
    static Engine::SceneObject* GetCanvasObject(UIConfig::UILevel level);

    // Both reset the local placement.
    static void SetUIParent(Engine::SceneObject& uiTransform, Engine::SceneObject* parent);
    static void SetUISort(Engine::SceneObject& uiTransform, UIConfig::UILevel level);

    // Scales what lies on the ScaleHud layer, from the lower limit (0) to the upper one (1).
    static void ScaleUI(float interpolation);

    // Every layer behind Forward, where the story is told.
    static void HideAllCanvas();
    static void ShowAllCanvas();

    // By its place in Config/TextStyleSetting.
    static void ChangeTextStyle(int index, Engine::Ui::Label* text);

    // The outros that the next screen waits for.
    static void AddPlayingHideAnimUI(Velora::UI::UIController* controller);
    static void RemovePlayingHideAnimUI(Velora::UI::UIController* controller);
    static bool AllHideUIAnimDone();

    // Whether opening `contentID` also opens `findID`.
    static bool IsUiSettingContainID(UIID contentID, UIID findID);

    static constexpr UIConfig::HideType HideType() { return UIConfig::HideType::Offset; }
    static void ShowBehaviour(const Screen& screen);
    static void HideBehaviour(const Screen& screen);

    void Describe(Engine::Fields& fields) override;
    void StartGameSystem() override;
    void DestoryGameSystem() override;
    void Update() override {}

private:
    struct Request;
    using Screens = std::map<UIID, Engine::Ref<Screen>>;
    using RequestPtr = std::shared_ptr<Request>;

    // Switching, in ui_system_switch.cpp.
    Engine::Routine switchToAsync(RequestPtr request);
    Engine::Routine clearPreviousUI(UIID preID, UIID newID);
    void StartRemoval(UIID id, Engine::Segment segment);
    Engine::Routine addWaitingDestroyList(UIID id);
    void setClearingUIFlag(UIID id);
    Engine::Routine loadAppendsUIAsync(const UIConfig::UIData* row, UIID preID);
    Engine::Routine Open(RequestPtr request);
    void Park(UIID id);
    Screen* Unpark(UIID id);
    void CloseAll();
    void destroyUIProcess();

    void onLevelFinishedLoading(const std::string& scene, Engine::LoadMode mode);
    void OnSwitchScene(const IMessage& message);

    static constexpr std::string_view styleSettingPath = "Config/TextStyleSetting";

    // The started system.
    static inline Engine::Ref<UiSystem> instance_;

    // The least and the greatest scale of the HUD.
    Engine::Vec2 limitScale{1};
    Engine::Vec3 curScale{1};
    std::vector<Engine::Ref<Engine::SceneObject>> sortTransforms;
    Engine::Ref<Engine::SceneObject> outUITransform;
    Engine::Ref<Engine::Camera> uiCamera;
    Engine::Ref<Engine::Ui::Box> canvasRectTransform;

    Screens currentUIs;
    Screens waitforDestroyUIs;
    std::map<UIID, bool> clearingUIFlags;
    std::vector<Engine::Ref<Velora::UI::UIController>> playingHideAnimUIs;

    UIID currentID = UIID::None;
    bool freezeUI = false;
    bool leavingScene_ = false;
    std::shared_ptr<TextStyleSetting> styleSetting;
    Engine::RoutineHandle handler;
    RequestPtr request_;
};

}  // namespace Orv
