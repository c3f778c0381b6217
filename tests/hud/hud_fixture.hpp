/*
 * Gives HUD tests short ways to find widgets on the canvas and to read or press their parts. The
 * readers and the click all go through one path lookup that starts at the widget's own object.
 */
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/controls/button.hpp"
#include "engine/ui/controls/slider.hpp"
#include "engine/ui/graphics/label.hpp"
#include "support/world_test.hpp"
#include "ui/ui_system.hpp"

namespace Testing {

// A world whose widgets are read by the paths of their templates.
class HudTest : public WorldTest {
protected:
    // Every widget of that kind on the canvas.
    template <class Widget>
    static std::vector<Widget*> Out() {
        return Orv::UiSystem::GetCanvasRectTransform()->Object().GetComponentsInChildren<Widget>();
    }

    // The path must exist under the widget, because the result of the search is dereferenced at
    // once.
    static Engine::SceneObject& Node(const Engine::Component* widget, std::string_view path) {
        return *widget->Object().Find(path);
    }
    // A part under a hidden parent counts as hidden, even if it is active itself.
    static bool Shows(const Engine::Component* widget, std::string_view path) {
        return Node(widget, path).ActiveInHierarchy();
    }
    static std::string Text(const Engine::Component* widget, std::string_view path) {
        return Node(widget, path).GetComponent<Engine::Ui::Label>()->Text();
    }
    static float Bar(const Engine::Component* widget, std::string_view path) {
        return Node(widget, path).GetComponent<Engine::Ui::Slider>()->Value();
    }
    static void Click(const Engine::Component* widget, std::string_view path) {
        Node(widget, path).GetComponent<Engine::Ui::Button>()->Click();
    }
};

}  // namespace Testing
