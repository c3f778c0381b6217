/*
 * Turns pointer events into the look of a control, and a left click into a message and an event.
 * The pointer handlers change the hovered and held flags and then call ShowState, which derives
 * highlight, tint and greying from them and from `interactable_`. Enclosing groups are looked up
 * at the event itself, so nothing has to be told when a group changes.
 */
#include "engine/ui/controls/button.hpp"

#include "engine/ui/canvas.hpp"

namespace Engine::Ui {
namespace {

constexpr Color kHeldTint{0.78f, 0.78f, 0.78f, 1};
constexpr Color kDisabledTint{0.72f, 0.74f, 0.78f, 0.85f};

}  // namespace

void Control::Describe(Fields& fields) {
    fields.Add("interactable", interactable_);
    fields.Add("feedback", feedback_);
}

void Control::SetInteractable(bool interactable) {
    interactable_ = interactable;
    // An inactive control gets its look from OnActivate instead.
    if (IsActiveAndEnabled()) ShowState();
}

bool Control::CanBePressed() const {
    // The walk starts at the control's own object, so a group there counts too, and one group that
    // is not interactable is enough to refuse.
    for (const SceneObject* object = &Object(); object; object = object->Parent()) {
        const Box* box = Box::Find(*object);
        if (box && box->parts.group && !box->parts.group->Interactable()) return false;
    }
    return interactable_;
}

void Control::OnActivate() {
    PointerTarget::OnActivate();
    ShowState();
}

void Control::OnDeactivate() {
    PointerTarget::OnDeactivate();
    hovered_ = held_ = false;
    GetBox().feedback = {};
}

void Control::OnPointerEnter(const PointerEvent&) {
    hovered_ = CanBePressed();
    ShowState();
}

void Control::OnPointerExit(const PointerEvent&) {
    hovered_ = false;
    ShowState();
}

void Control::OnPointerDown(const PointerEvent& event) {
    // Sets both flags, so the held tint shows even if no enter event came first. held_ outlasts an
    // exit, so the tint returns when the pointer comes back before release.
    held_ = hovered_ = Accepts(event);
    ShowState();
}

void Control::OnPointerUp(const PointerEvent&) {
    held_ = false;
    ShowState();
}

void Control::ShowState() {
    if (SceneObject* highlight = Object().Find("Highlight")) highlight->SetActive(interactable_ && hovered_);
    if (!feedback_ || !TakesPointer()) return;
    GetBox().feedback = {.tint = !interactable_      ? kDisabledTint
                                 : held_ && hovered_ ? kHeldTint
                                                     : kWhite,
                         .gray = !interactable_};
}

void Button::Describe(Fields& fields) {
    Control::Describe(fields);
    fields.Add("send", send_);
}

void Button::OnPointerClick(const PointerEvent& event) {
    if (event.button == PointerButton::Left) Click();
}

void Button::Click() {
    if (!IsActiveAndEnabled() || !CanBePressed()) return;
    if (!send_.empty()) {
        // Stops at the first object whose Send returns true; clicked_ is raised afterwards,
        // whether or not one was found.
        SceneObject* receiver = &Object();
        while (receiver && !receiver->Send(send_)) receiver = receiver->Parent();
    }
    clicked_();
}

}  // namespace Engine::Ui
