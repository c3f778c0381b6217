/*
 * Gives the toolkit tests a canvas of their own and short ways to fill it and to find nodes on it
 * by name. Show lays its template out at once, so positions can be read before any frame has run.
 */
#pragma once

#include "engine/render/display.hpp"
#include "engine/ui/canvas.hpp"
#include "support/engine_test.hpp"
#include "support/input.hpp"
#include "support/ui.hpp"

namespace Testing {

class ToolkitTest : public EngineTest {
protected:
    // Puts a template on the canvas and lays it out.
    Engine::SceneObject& Show(std::string_view yaml) {
        Engine::SceneObject& shown = *Make(yaml, canvas_);
        Engine::Ui::Canvas::UpdateAll();
        return shown;
    }

    Engine::SceneObject& Node(std::string_view name) {
        // Throwing names the missing node, where a null pointer would only crash the test.
        if (Engine::SceneObject* found = canvas_->FindDescendant(name)) return *found;
        throw std::out_of_range(fmt::format("there is no node {}", name));
    }

    template <class T>
    T& Get(std::string_view name) {
        return *Node(name).GetComponent<T>();
    }

    Engine::Rect RectOf(std::string_view name) { return Engine::Ui::Box::Of(Node(name)).ScreenRect(); }

    Engine::SceneObject* canvas_ = MakeCanvas();
};

}  // namespace Testing
