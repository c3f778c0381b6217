/*
 * Turns the touches, mouse buttons and wheel of a frame into events for the handlers of the
 * objects under them. Update passes each touch to Route, which settles the hovered object first,
 * then begins a press or goes on to Drag and Release. A Pointer keeps the hovered, pressed and
 * dragged objects between frames, one for each finger and one each for the right and middle
 * buttons. Deliver calls the handlers, which may change the scene, so objects are held by
 * references across such calls.
 */
#include "engine/ui/pointer_router.hpp"

namespace Engine::Ui {
namespace {

// In pixels.
constexpr float kDragThreshold = 10;
// The mouse's hovering and its left button share this finger's state.
constexpr int kMouseFinger = 0;

// A control that takes no pointer is refused here even though it implements the interface, so the
// event goes on to an object above it.
template <class Handler>
Handler* AsHandler(Component& component) {
    if (!component.IsActiveAndEnabled()) return nullptr;
    const auto* target = dynamic_cast<PointerTarget*>(&component);
    return target && !target->TakesPointer() ? nullptr : dynamic_cast<Handler*>(&component);
}

template <class Handler>
SceneObject* NearestWith(SceneObject* object) {
    for (; object; object = object->Parent()) {
        const auto handles = [](const std::unique_ptr<Component>& one) { return AsHandler<Handler>(*one) != nullptr; };
        if (std::ranges::any_of(object->Components(), handles)) return object;
    }
    return nullptr;
}

template <class Handler>
void Deliver(SceneObject* object, void (Handler::*method)(const PointerEvent&), const PointerEvent& event) {
    if (!object) return;
    // A handler may add, switch off or destroy components.
    std::vector<Ref<Component>> components;
    for (const std::unique_ptr<Component>& component : object->Components()) components.emplace_back(component.get());
    // Each component is tested again just before its call, so one that an earlier handler
    // destroyed or switched off is passed over.
    for (const Ref<Component>& component : components) {
        if (Handler* handler = component ? AsHandler<Handler>(*component) : nullptr) (handler->*method)(event);
    }
}

SceneObject* Reached(Vec2 point) {
    return Input::IsPointerCaptured() ? nullptr : HitTest(point);
}

}  // namespace

void PointerRouter::Update() {
    const std::vector<Touch> touches(Input::Touches().begin(), Input::Touches().end());
    for (const Touch& touch : touches) Route(fingers_[touch.finger], touch, PointerButton::Left);
    if (const auto touch = Input::ButtonTouch(MouseButton::Right)) Route(right_, *touch, PointerButton::Right);
    if (const auto touch = Input::ButtonTouch(MouseButton::Middle)) Route(middle_, *touch, PointerButton::Middle);

    const Vec2 mouse = Input::PointerPosition();
    const PointerEvent event{mouse, mouse, mouse - mouse_, {0, Input::Wheel()}};
    mouse_ = mouse;
    // With touches present, Route has already seen to the hovering.
    if (touches.empty() && event.delta != Vec2()) Hover(fingers_[kMouseFinger], Reached(mouse), event);
    if (Input::Wheel() != 0) Deliver(NearestWith<ScrollHandler>(Reached(mouse)), &ScrollHandler::OnScroll, event);
}

void PointerRouter::Route(Pointer& pointer, const Touch& touch, PointerButton button) {
    if (touch.phase == TouchPhase::Stationary) return;
    const PointerEvent event{touch.position, touch.startPosition, touch.delta, {}, button};
    // Handlers called by Hover may destroy the object before the search for a drag handler below
    // uses it.
    const Ref<SceneObject> hit = Reached(touch.position);
    Hover(pointer, hit, event);

    if (touch.phase == TouchPhase::Began) {
        // Relies on Hover having run just before, with the nearest press handler under the
        // pointer.
        pointer.pressed = pointer.hovered;
        pointer.dragged = NearestWith<DragHandler>(hit);
        pointer.dragging = false;
        Deliver(pointer.pressed, &PressHandler::OnPointerDown, event);
        return;
    }
    // Runs in the last phase too, so that a final movement arrives before the release.
    Drag(pointer, event);
    if (touch.phase == TouchPhase::Ended) {
        Release(pointer, event);
        // Only the mouse stays where it was let go.
        if (touch.finger != kMouseFinger) Hover(pointer, nullptr, event);
    }
}

void PointerRouter::Hover(Pointer& pointer, SceneObject* hit, const PointerEvent& event) {
    SceneObject* now = NearestWith<PressHandler>(hit);
    // The state is stored for every button, as Release compares it with the pressed object, but
    // only the left one sends events.
    SceneObject* before = std::exchange(pointer.hovered, now);
    // The mouse enters and leaves once, whichever buttons are down.
    if (now == before || event.button != PointerButton::Left) return;
    Deliver(before, &PressHandler::OnPointerExit, event);
    Deliver(pointer.hovered, &PressHandler::OnPointerEnter, event);
}

void PointerRouter::Drag(Pointer& pointer, const PointerEvent& event) {
    if (!pointer.dragged || event.delta == Vec2()) return;
    if (!pointer.dragging) {
        // A press at (100, 100) starts to drag at (106, 108), which is exactly 10 away.
        if (glm::distance(event.position, event.pressPosition) < kDragThreshold) return;
        pointer.dragging = true;
        if (pointer.pressed.Get() != pointer.dragged.Get()) {
            // Clearing the pressed object keeps Release from sending it a second OnPointerUp or a
            // click. An object that handles both press and drag stays pressed.
            Deliver(std::exchange(pointer.pressed, nullptr), &PressHandler::OnPointerUp, event);
        }
        Deliver(pointer.dragged, &DragHandler::OnDragBegin, event);
    }
    // The event that begins a drag is also its first step.
    Deliver(pointer.dragged, &DragHandler::OnDrag, event);
}

void PointerRouter::Release(Pointer& pointer, const PointerEvent& event) {
    // The state is reset before any handler runs. The hovered object is kept, both for the click
    // test and for the next frame.
    const Pointer ended = std::exchange(pointer, {.hovered = pointer.hovered});
    Deliver(ended.pressed, &PressHandler::OnPointerUp, event);
    // If both are null, Deliver does nothing.
    if (ended.pressed.Get() == ended.hovered.Get()) Deliver(ended.pressed, &PressHandler::OnPointerClick, event);
    if (ended.dragging) Deliver(ended.dragged, &DragHandler::OnDragEnd, event);
}

}  // namespace Engine::Ui
