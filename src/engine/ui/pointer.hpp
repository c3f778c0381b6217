#pragma once

#include <string>
#include <vector>

#include "engine/ui/box.hpp"

// The topmost graphic or control under a pointer takes it and hides the world from it. Each kind of event goes to the
// nearest object, from there upwards, that has an active component with the matching interface, and to every such
// component of that object.
namespace Engine::Ui {

enum class PointerButton { Left, Right, Middle };

// In pixels from the bottom left.
struct PointerEvent {
    Vec2 position;
    Vec2 pressPosition;
    // Since the previous event of this pointer.
    Vec2 delta;
    Vec2 scroll;
    PointerButton button = PointerButton::Left;
};

class PressHandler {
public:
    virtual void OnPointerEnter(const PointerEvent&) {}
    virtual void OnPointerExit(const PointerEvent&) {}
    virtual void OnPointerDown(const PointerEvent&) {}
    // To the object that was pressed, wherever the pointer is; also when another object takes over for a drag.
    virtual void OnPointerUp(const PointerEvent&) {}
    // After OnPointerUp, when the pointer is released over the object that it pressed.
    virtual void OnPointerClick(const PointerEvent&) {}

protected:
    ~PressHandler() = default;
};

class DragHandler {
public:
    virtual void OnDragBegin(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnDragEnd(const PointerEvent&) {}

protected:
    ~DragHandler() = default;
};

class ScrollHandler {
public:
    virtual void OnScroll(const PointerEvent&) = 0;

protected:
    ~ScrollHandler() = default;
};

// Base of the controls, which are hit anywhere in their box, with or without a graphic.
class PointerTarget : public Element {
public:
    virtual bool TakesPointer() const { return true; }

    void OnActivate() override { GetBox().parts.target = this; }
    void OnDeactivate() override { GetBox().parts.target = nullptr; }
};

// The topmost object that takes the pointer at that point, if any.
SceneObject* HitTest(Vec2 screenPoint);

// True also over a developer panel.
bool IsOverUi(Vec2 screenPoint);

// Something on the screen that shows text or takes input.
struct VisibleNode {
    // Below its canvas.
    std::string path;
    // In pixels from the bottom left.
    Rect rect;
    std::string text;
    // A tap on the middle of the rectangle would reach it, or the control that it is part of.
    bool tappable = false;
};

// In drawing order.
std::vector<VisibleNode> ListVisibleNodes();

}  // namespace Engine::Ui
