#pragma once

#include <any>

#include "ui/framework/v_behaviour.hpp"

namespace Velora::UI {

class UIController;

// Base of the full screens that UiSystem opens. It is built once, and is then shown and hidden without ever being
// switched off. With `UIController` and an `Animator` on its template it animates in and out.
class VUIBehaviour : public VBehaviour {
public:
    void Init(const std::any& initData, const std::any& showParam);
    void InnerInit(const std::any& initData) { InitUI(initData); }
    void Show(const std::any& showParam = {}) { OnShow(showParam); }
    void Hide() { OnHide(); }
    void OnSameShow(const std::any& showParam) { onSameShow(showParam); }
    void OnControllerHideEnd();

    virtual bool mUnloadAll() const { return false; }

    // An override calls this one.
    void OnDispose() override { DestroyUI(); }

protected:
    // Builds the content and registers the listeners.
    virtual void InitUI(const std::any& /*uiData*/) {}
    virtual void DestroyUI() { unregisterMsg(); }
    virtual void registerMsg() {}
    virtual void unregisterMsg() {}
    // Overrides of these two call the base first.
    virtual void OnShow(const std::any& showParam);
    virtual void OnHide();
    // The open screen has been asked for again.
    virtual void onSameShow(const std::any& /*showParam*/) {}

    Engine::Ref<UIController> uiController;
};

}  // namespace Velora::UI
