#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/base/color.hpp"
#include "engine/scene/component.hpp"

namespace Engine::Ui {
class Button;
class Image;
class Label;
}  // namespace Engine::Ui

// An icon beside its text, as a widget's template holds them.
struct UIIconUnit {
    void Describe(Engine::Fields& fields);

    void Active(bool enable) const;
    // Shown and filled, or hidden. An empty icon name, or a unit without an icon, keeps the sprite that it has.
    void Set(bool enable, const std::string& contentText, std::string_view iconName = {}) const;
    void SetContent(const std::string& text) const;
    void SetContentColor(const Engine::Color& color) const;

    Engine::Ref<Engine::SceneObject> root;
    Engine::Ref<Engine::Ui::Image> icon;
    Engine::Ref<Engine::Ui::Label> content;
};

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
