/*
 * Shows the chosen text as a caption and, on a tap, builds a temporary list of all the options.
 * Open creates an overlay under the canvas, fills it with a copy of the popup and places that
 * beside the control; picking an item or tapping the backdrop destroys the overlay. `overlay_`
 * doubles as the open state, so a second Open does nothing while a list is up.
 */
#include "engine/ui/controls/drop_down.hpp"

#include "engine/scene/references.hpp"
#include "engine/scene/template.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/controls/toggle.hpp"
#include "engine/ui/graphics/label.hpp"

namespace Engine::Ui {
namespace {

constexpr int kListOrder = 30000;
// Large enough to cover the screen from wherever the control is.
constexpr float kBackdropSize = 20000;

}  // namespace

void DropDown::Describe(Fields& fields) {
    Control::Describe(fields);
    fields.Add("options", options_);
    fields.Add("value", value_);
    fields.Require("Caption", caption_);
    fields.Require("Popup", popup_);
}

void DropDown::OnActivate() {
    Control::OnActivate();
    ShowCaption();
}

void DropDown::OnDeactivate() {
    Control::OnDeactivate();
    // The overlay is a child of the canvas and not of this object, so it would stay on screen if
    // it were not closed here.
    Close();
}

void DropDown::SetOptions(std::vector<std::string> options) {
    options_ = std::move(options);
    value_ = 0;
    // An open list still shows the old options.
    Close();
    ShowCaption();
}

void DropDown::SetValue(int index) {
    // The inner max keeps the upper bound at 0 when there are no options. With 3 options, an index
    // of 7 becomes 2.
    index = Clamp(index, 0, std::max(static_cast<int>(options_.size()) - 1, 0));
    if (std::exchange(value_, index) == index) return;
    ShowCaption();
    changed_(index);
}

void DropDown::ShowCaption() {
    // Describe binds value_ without clamping it. The cast turns a negative value into a huge one,
    // so a single comparison gives an empty caption for both kinds of bad index.
    if (caption_) caption_->SetText(static_cast<size_t>(value_) < options_.size() ? options_[value_] : "");
}

void DropDown::OnPointerClick(const PointerEvent& event) {
    if (Accepts(event)) Open();
}

void DropDown::Open() {
    if (overlay_ || !popup_ || options_.empty()) return;
    Canvas* canvas = Object().GetComponentInParent<Canvas>();
    if (!canvas) return;

    // The overlay hangs directly under the canvas, clear of any mask, and a tap on it beside the list closes that.
    overlay_ = SceneObject::Create(Object().Name() + "List", &canvas->Object());
    overlay_->AddComponent<Canvas>()->SetSortingOrder(kListOrder);
    Box::Of(*overlay_).SetSize(Vec2(kBackdropSize));
    SceneObject* backdrop = SceneObject::Create("Backdrop", overlay_);
    backdrop->AddComponent<Button>()->Clicked() += {this, &DropDown::Close};

    SceneObject& list = *Instantiate(*popup_, {.parent = overlay_, .active = true});
    FillList(list);
    PlaceList(Box::Of(list));
}

void DropDown::Close() {
    if (SceneObject* overlay = std::exchange(overlay_, nullptr)) overlay->Destroy();
}

void DropDown::FillList(SceneObject& list) {
    SceneObject* pattern = list.FindDescendant("Item");
    if (!pattern) return;
    for (int index = 0; index < static_cast<int>(options_.size()); ++index) {
        // The copies are siblings of the pattern and are switched on explicitly, whatever state
        // the pattern is in; the pattern itself is hidden after the loop.
        SceneObject& item = *Instantiate(*pattern, {.parent = pattern->Parent(), .active = true});
        if (Label* label = item.GetComponentInChildren<Label>()) label->SetText(options_[index]);
        Toggle& toggle = *item.GetOrAddComponent<Toggle>();
        // Set before the listener is added and without raising Changed, so marking the present
        // choice does not pick it.
        toggle.SetOnSilently(index == value_);
        // The new state is ignored: tapping the chosen item switches it off, which still closes
        // the list, and SetValue then finds no change.
        toggle.Changed() += {this, [this, index](bool) {
                                 Close();
                                 SetValue(index);
                             }};
    }
    pattern->SetActive(false);
}

// Below the control and as wide as it, or above it where the screen ends.
void DropDown::PlaceList(Box& list) {
    const Rect control = GetBox().ScreenRect();
    const float scale = overlay_->WorldScale().x;
    list.SetAnchors(Vec2(0.5f), Vec2(0.5f));
    // The control's width is in screen units, so it is divided by the overlay's scale. The width
    // is set before the layout is rebuilt, because the height read below may depend on it.
    list.SetSize(kHorizontal, control.width / scale);
    list.RebuildLayout();

    // control.y is the room beneath the control. At a scale of 1.5 and a control.y of 300, a list
    // 200 high just fits below and hangs by its top edge; one 201 high needs 301.5, so it stands
    // on the control's top edge instead.
    const bool below = list.Size().y * scale <= control.y;
    list.SetPivot({0.5f, below ? 1 : 0});
    list.Object().SetPosition({control.Center().x, below ? control.y : control.Max().y, 0});
}

}  // namespace Engine::Ui
