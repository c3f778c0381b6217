#pragma once

#include "engine/ui/controls/button.hpp"

namespace Engine::Ui {

class Label;

// One of several texts, chosen from a list that opens over everything else. The list is a copy of the inactive child
// `Popup`, with a copy of its `Item` toggle for each option.
class DropDown final : public Control {
public:
    const std::vector<std::string>& Options() const { return options_; }
    // The first is then chosen, silently.
    void SetOptions(std::vector<std::string> options);

    int Value() const { return value_; }
    // Clamps; raises Changed before it returns, and only for a change.
    void SetValue(int index);
    Event<int>& Changed() { return changed_; }

    void Open();
    void Close();
    bool IsOpen() const { return overlay_; }

    void Describe(Fields& fields) override;
    void OnActivate() override;
    void OnDeactivate() override;
    void OnPointerClick(const PointerEvent& event) override;

private:
    void ShowCaption();
    void FillList(SceneObject& list);
    void PlaceList(Box& list);

    std::vector<std::string> options_;
    int value_ = 0;
    Ref<Label> caption_;
    Ref<SceneObject> popup_;
    Ref<SceneObject> overlay_;
    Event<int> changed_;
};

}  // namespace Engine::Ui
