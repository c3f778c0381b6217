#pragma once

#include <map>
#include <string>
#include <string_view>

#include "ui/framework/v_ui_behaviour.hpp"

namespace Engine {
class Camera;
namespace Ui {
class Canvas;
}
}  // namespace Engine

namespace Velora {

enum class VUILevel { Bg, Common, PopUI, Const, Toast, Forward };

// A screen manager for tools, with a canvas of its own: any number of screens, each known by its class and made from
// the template of that name. The game's screens belong to Orv::UiSystem.
class VUIManager final : public Engine::Component {
public:
    static VUIManager& Instance();

    // None when the template is missing. The bundle name is not used.
    template <class T>
    T* OpenUI(VUILevel level, std::string_view bundleName = {}, const std::any& initData = {},
              const std::any& showParam = {}) {
        if (!GetUI<T>()) return CreateUI<T>(level, bundleName, initData, showParam);
        ShowUI<T>(showParam);
        return GetUI<T>();
    }

    template <class T>
    T* CreateUI(VUILevel level, std::string_view /*bundleName*/ = {}, const std::any& initData = {},
                const std::any& showParam = {}) {
        return static_cast<T*>(Create(Engine::ComponentType::Of<T>(), level, initData, showParam));
    }

    template <class T>
    T* GetUI() const {
        return static_cast<T*>(Find(Engine::ComponentType::Of<T>().name));
    }

    template <class T>
    void ShowUI(const std::any& showParam = {}) const {
        if (T* screen = GetUI<T>()) screen->Show(showParam);
    }

    template <class T>
    void HideUI() const {
        if (T* screen = GetUI<T>()) screen->Hide();
    }

    template <class T>
    void DeleteUI() {
        if (T* screen = GetUI<T>()) screen->Object().Destroy();
        mAllUI.erase(Engine::ComponentType::Of<T>().name);
    }

    // Destroys the screens' components, and leaves their objects.
    void DeleteAllUI();

    Engine::Camera* GetUICamera() const { return mUICamera; }
    void SetResolution(int width, int height) const;
    void SetMatchOnWidthOrHeight(float match) const;

    void Describe(Engine::Fields& fields) override;
    void OnCreate() override;
    void OnDispose() override;

private:
    UI::VUIBehaviour* Find(const std::string& name) const;
    UI::VUIBehaviour* Create(const Engine::ComponentType& type, VUILevel level, const std::any& initData,
                             const std::any& showParam);
    Engine::SceneObject* LayerOf(VUILevel level) const;

    static inline Engine::Ref<Engine::SceneObject> mGo;

    std::map<std::string, Engine::Ref<UI::VUIBehaviour>> mAllUI;
    Engine::Ref<Engine::SceneObject> mBgTrans, mCommonTrans, mPopUITrans, mConstTrans, mToastTrans, mForwardTrans;
    Engine::Ref<Engine::Camera> mUICamera;
    // It scales itself.
    Engine::Ref<Engine::Ui::Canvas> mCanvas;
};

}  // namespace Velora
