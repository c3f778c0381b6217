#pragma once

#include "engine/base/delegate.hpp"
#include "engine/scene/component.hpp"

namespace Engine::Ui {
class Animator;
}

namespace Velora::UI {

class VUIBehaviour;

// Plays the intro and the outro of the Animator on its object, and tells when they have ended.
class UIAnimatorController : public Engine::Component {
public:
    // Whether the animator plays: from the start of the intro to the end of the outro.
    bool IsShow() const;
    // Closing does nothing on an object that is switched off.
    void SetIsShow(bool show);
    bool IsClosing() const;

    Engine::Event<>& ShowEndEvent() { return showEndEvent; }
    Engine::Event<>& HideEndEvent() { return hideEndEvent; }

    virtual void Show();
    virtual void Close();

    void Describe(Engine::Fields& fields) override;
    void OnCreate() override { SetUpAnimator(); }

protected:
    virtual void OnShowEnd() { showEndEvent(); }
    virtual void OnHideEnd() { hideEndEvent(); }
    // One without motions is added when the object has none.
    Engine::Ui::Animator& SetUpAnimator();

    Engine::Ref<VUIBehaviour> uiBehaviour;
    Engine::Ref<Engine::Ui::Animator> uiAnimator;

private:
    Engine::Event<> showEndEvent;
    Engine::Event<> hideEndEvent;
};

// Also blocks every tap while it animates, and makes the next screen wait for its outro.
class UIController final : public UIAnimatorController {
public:
    // Shows or closes the controller on or below that object, if there is one.
    static UIController* Show(Engine::SceneObject& uiTransform, bool show);

    void Show() override;
    void Close() override;

    void OnCreate() override;
    void OnDeactivate() override;

protected:
    void OnHideEnd() override;
};

}  // namespace Velora::UI
