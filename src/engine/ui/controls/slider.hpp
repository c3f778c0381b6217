#pragma once

#include "engine/ui/controls/button.hpp"

namespace Engine::Ui {

// A value between two limits, shown by the anchors of its `Fill` and `Handle` within their parents, or by the amount
// of a filled image. With `passive` it is a bar that only shows.
class Slider : public Control, public DragHandler {
public:
    float Value() const { return value_; }
    // Clamps; raises Changed before it returns, and only for a change. So do new limits.
    void SetValue(float value) { Set(value, true); }
    void SetValueSilently(float value) { Set(value, false); }
    Event<float>& Changed() { return changed_; }

    float MinValue() const { return min_; }
    float MaxValue() const { return max_; }
    void SetMinValue(float min);
    void SetMaxValue(float max);
    void SetWholeNumbers(bool whole);
    float NormalizedValue() const { return InverseLerp(min_, max_, value_); }

    SceneObject* FillObject() const { return fill_; }

    bool TakesPointer() const override { return !passive_; }
    void Describe(Fields& fields) override;
    void OnActivate() override;
    void OnPointerDown(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;

private:
    Axis Direction() const { return vertical_ ? kVertical : kHorizontal; }
    void Set(float value, bool notify);
    void ShowValue();

    float value_ = 0;
    float min_ = 0;
    float max_ = 1;
    bool whole_ = false;
    bool vertical_ = false;
    bool passive_ = false;
    Ref<SceneObject> fill_;
    Ref<SceneObject> handle_;
    Event<float> changed_;
};

}  // namespace Engine::Ui
