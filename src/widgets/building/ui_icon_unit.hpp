#pragma once

#include <string>
#include <string_view>

#include "engine/base/color.hpp"
#include "engine/scene/component.hpp"

namespace Engine::Ui {
class Image;
class Label;
}  // namespace Engine::Ui

// An icon beside a short text, as a widget's template holds them.
struct UIIconUnit {
    void Describe(Engine::Fields& fields);

    void Active(bool enable) const;
    // Shown, with the text and, unless the name is empty, that icon; hidden when not enabled.
    void Set(bool enable, const std::string& content, std::string_view iconName = {}) const;
    void SetContent(const std::string& text) const;
    void SetContentColor(const Engine::Color& color) const;

    Engine::Ref<Engine::SceneObject> root;
    Engine::Ref<Engine::Ui::Image> icon;
    Engine::Ref<Engine::Ui::Label> content;
};
