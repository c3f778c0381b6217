#pragma once

#include <map>

#include "engine/input/input.hpp"
#include "engine/ui/pointer.hpp"

namespace Engine::Ui {

// Turns each frame's touches, mouse movement and wheel into the events of pointer.hpp.
class PointerRouter {
public:
    void Update();

private:
    struct Pointer {
        Ref<SceneObject> hovered;
        Ref<SceneObject> pressed;
        Ref<SceneObject> dragged;
        bool dragging = false;
    };

    static void Route(Pointer& pointer, const Touch& touch, PointerButton button);
    static void Hover(Pointer& pointer, SceneObject* hit, const PointerEvent& event);
    static void Drag(Pointer& pointer, const PointerEvent& event);
    static void Release(Pointer& pointer, const PointerEvent& event);

    std::map<int, Pointer> fingers_;
    Pointer right_, middle_;
    Vec2 mouse_;
};

}  // namespace Engine::Ui
