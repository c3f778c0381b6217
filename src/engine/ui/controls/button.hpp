#pragma once

#include "engine/base/delegate.hpp"
#include "engine/ui/pointer.hpp"

namespace Engine::Ui {

// Base of what can be pressed. It darkens while it is held, shows its `Highlight` child under the mouse, and turns
// grey while it is not interactable; `feedback: false` leaves its look alone.
class Control : public PointerTarget, public PressHandler {
public:
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool interactable);
    // Interactable, and in no group that is not.
    bool CanBePressed() const;

    void Describe(Fields& fields) override;
    void OnActivate() override;
    void OnDeactivate() override;
    void OnPointerEnter(const PointerEvent& event) override;
    void OnPointerExit(const PointerEvent& event) override;
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;

protected:
    // The left button, on a control that can be pressed.
    bool Accepts(const PointerEvent& event) const { return event.button == PointerButton::Left && CanBePressed(); }

private:
    void ShowState();

    bool interactable_ = true;
    bool feedback_ = true;
    bool hovered_ = false;
    bool held_ = false;
};

class Button : public Control {
public:
    Event<>& Clicked() { return clicked_; }

    // As a tap would: nothing when it is inactive or cannot be pressed.
    void Click();

    void Describe(Fields& fields) override;
    void OnPointerClick(const PointerEvent& event) override;

private:
    // A named message that each click sends to this object and then to its ancestors, until one knows it.
    std::string send_;
    Event<> clicked_;
};

}  // namespace Engine::Ui
