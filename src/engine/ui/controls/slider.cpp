/*
 * Keeps a number within limits and shows its share of the range by moving child boxes or filling
 * an image. Activation, new limits and the pointer all end in Set, which limits the value,
 * refreshes the picture and only then tells listeners. OnDrag reverses ShowValue, turning a place
 * on the track back into a value.
 */
#include "engine/ui/controls/slider.hpp"

#include "engine/scene/references.hpp"
#include "engine/ui/graphics/image.hpp"

namespace Engine::Ui {

void Slider::Describe(Fields& fields) {
    Control::Describe(fields);
    fields.Add("value", value_);
    fields.Add("min", min_);
    fields.Add("max", max_);
    fields.Add("wholeNumbers", whole_);
    fields.Add("vertical", vertical_);
    fields.Add("passive", passive_);
    fields.Add("Fill", fill_);
    fields.Add("Handle", handle_);
}

void Slider::OnActivate() {
    Control::OnActivate();
    SetValueSilently(value_);
}

void Slider::SetMinValue(float min) {
    min_ = min;
    SetValue(value_);
}

void Slider::SetMaxValue(float max) {
    max_ = max;
    SetValue(value_);
}

void Slider::SetWholeNumbers(bool whole) {
    whole_ = whole;
    SetValue(value_);
}

void Slider::Set(float value, bool notify) {
    if (std::isnan(value)) value = min_;
    // Clamping after rounding lets the limits win: with whole numbers and a maximum of 2.5, 2.6
    // becomes 3 and then 2.5.
    value = Clamp(whole_ ? std::round(value) : value, min_, max_);
    const bool changed = std::exchange(value_, value) != value;
    // Needed for an unchanged value too, as new limits move the share: 5 is 0.5 of 0 to 10 but
    // 0.25 of 0 to 20.
    ShowValue();
    if (changed && notify) changed_(value);
}

void Slider::ShowValue() {
    const Axis axis = Direction();
    const auto setAnchors = [&](SceneObject& part, float from, float to) {
        Box& box = Box::Of(part);
        Vec2 min = box.AnchorMin(), max = box.AnchorMax();
        min[axis] = from;
        max[axis] = to;
        box.SetAnchors(min, max);
    };
    const float share = NormalizedValue();
    if (handle_) setAnchors(*handle_, share, share);
    if (!fill_) return;
    if (Image* image = fill_->GetComponent<Image>(); image && image->GetType() == Image::Type::Filled) {
        image->SetFillAmount(share);
    } else {
        setAnchors(*fill_, 0, share);
    }
}

void Slider::OnPointerDown(const PointerEvent& event) {
    Control::OnPointerDown(event);
    OnDrag(event);
}

void Slider::OnDrag(const PointerEvent& event) {
    if (!Accepts(event)) return;
    // Anchors count within the parent, so the handle's parent is the track to measure the pointer
    // against.
    const Box* around = handle_ ? Box::Of(*handle_).ParentBox() : nullptr;
    const Box& track = around ? *around : GetBox();
    const Axis axis = Direction();
    const Rect& rect = track.LocalRect();
    SetValue(
        Lerp(min_, max_, InverseLerp(rect.Min()[axis], rect.Max()[axis], track.ScreenToLocal(event.position)[axis])));
}

}  // namespace Engine::Ui
