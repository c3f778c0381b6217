#pragma once

#include "engine/ui/controls/button.hpp"

namespace Engine::Ui {

class ToggleGroup;

// Shows its `On` child while it is on and its `Off` child while it is off.
class Toggle : public Control {
public:
    bool IsOn() const { return on_; }
    // Raises Changed before it returns, and only for a change.
    void SetOn(bool on) { Set(on, true); }
    void SetOnSilently(bool on) { Set(on, false); }
    Event<bool>& Changed() { return changed_; }

    // Without one, a toggle joins the nearest group above it when it becomes active.
    ToggleGroup* GetGroup() const { return group_; }
    void SetGroup(ToggleGroup* group);

    void Describe(Fields& fields) override;
    void OnActivate() override;
    void OnDeactivate() override;
    void OnPointerClick(const PointerEvent& event) override;

private:
    friend class ToggleGroup;

    void Set(bool on, bool notify);
    void ShowMarks();
    void JoinGroup();

    bool on_ = false;
    Ref<SceneObject> onMark_;
    Ref<SceneObject> offMark_;
    Ref<ToggleGroup> group_;
    Ref<ToggleGroup> joined_;
    Event<bool> changed_;
};

// At most one of its active toggles is on. Unless `allowNone` is set, a tap does not switch that one off.
class ToggleGroup final : public Component {
public:
    Toggle* Selected() const;
    void SetAllOff();

    void Describe(Fields& fields) override;

private:
    friend class Toggle;

    void SwitchOffAllBut(const Toggle* kept, bool notify);

    bool allowNone_ = false;
    std::vector<Ref<Toggle>> members_;
};

}  // namespace Engine::Ui
