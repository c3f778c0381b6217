#pragma once

#include <functional>
#include <string>

#include "engine/scene/component.hpp"

namespace Engine::Ui {
class Button;
class Label;
}  // namespace Engine::Ui

// A title over its content, as a widget's template holds them.
struct UITitleContentUnit {
    void Describe(Engine::Fields& fields);

    void Init(const std::string& titleText, const std::string& contentText) const;
    void SetTitle(const std::string& text) const;
    void SetContent(const std::string& text) const;
    void Active(bool enable) const;

    Engine::Ref<Engine::SceneObject> root;
    Engine::Ref<Engine::Ui::Label> title, content;
};

// A button with its caption, which does one thing only.
struct UIButtonUnit {
    void Describe(Engine::Fields& fields);

    void Init(const std::string& titleText, std::function<void()> action, Engine::Life owner);
    // A hidden button cannot be pressed either.
    void Active(bool enable) const;

    Engine::Ref<Engine::SceneObject> root;
    Engine::Ref<Engine::Ui::Button> btn;
    Engine::Ref<Engine::Ui::Label> title;
    Engine::Ref<Engine::SceneObject> ButtonObj;
};
