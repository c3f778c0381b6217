/*
 * Switches a pair of marks and keeps the toggles of a group exclusive. Active toggles enlist
 * themselves in a group, and one that turns on makes the group turn the others off before it
 * reports its own change. The configured group and the joined one are kept apart, so that leaving
 * always uses the list that was entered.
 */
#include "engine/ui/controls/toggle.hpp"

#include "engine/scene/references.hpp"

namespace Engine::Ui {

void Toggle::Describe(Fields& fields) {
    Control::Describe(fields);
    fields.Add("isOn", on_);
    fields.Add("On", onMark_);
    fields.Add("Off", offMark_);
    fields.Add("group", group_);
}

void Toggle::OnActivate() {
    Control::OnActivate();
    ShowMarks();
    JoinGroup();
}

void Toggle::OnDeactivate() {
    Control::OnDeactivate();
    if (joined_) std::erase(joined_->members_, this);
    joined_ = nullptr;
}

void Toggle::SetGroup(ToggleGroup* group) {
    group_ = group;
    if (IsActiveAndEnabled()) JoinGroup();
}

void Toggle::JoinGroup() {
    // Leaving first prevents a second entry when the group is set again.
    if (joined_) std::erase(joined_->members_, this);
    joined_ = group_ ? group_.Get() : Object().GetComponentInParent<ToggleGroup>();
    if (!joined_) return;
    joined_->members_.emplace_back(this);
    if (on_) joined_->SwitchOffAllBut(this, true);
}

void Toggle::OnPointerClick(const PointerEvent& event) {
    const bool mustStayOn = on_ && joined_ && !joined_->allowNone_;
    if (Accepts(event) && !mustStayOn) SetOn(!on_);
}

void Toggle::Set(bool on, bool notify) {
    // Also ends the recursion when toggles and listeners switch each other.
    if (on == on_) return;
    on_ = on;
    ShowMarks();
    // The state is already set here, so listeners of the others see this toggle on.
    if (on && joined_) joined_->SwitchOffAllBut(this, notify);
    // A listener of the others may have switched this one back.
    if (notify && on_ == on) changed_(on);
}

void Toggle::ShowMarks() {
    if (onMark_) onMark_->SetActive(on_);
    if (offMark_) offMark_->SetActive(!on_);
}

void ToggleGroup::Describe(Fields& fields) {
    fields.Add("allowNone", allowNone_);
}

Toggle* ToggleGroup::Selected() const {
    const auto found = std::ranges::find_if(members_, [](const Ref<Toggle>& one) { return one && one->IsOn(); });
    return found == members_.end() ? nullptr : found->Get();
}

void ToggleGroup::SetAllOff() {
    SwitchOffAllBut(nullptr, true);
}

void ToggleGroup::SwitchOffAllBut(const Toggle* kept, bool notify) {
    // Loops over a copy, since a listener may activate or deactivate toggles and so change the
    // list.
    for (const Ref<Toggle>& member : std::vector(members_)) {
        if (member && member != kept) member->Set(false, notify);
    }
}

}  // namespace Engine::Ui
