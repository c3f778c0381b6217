#include "widgets/building/ui_icon_unit.hpp"

#include "engine/scene/references.hpp"
#include "engine/ui/graphics/image.hpp"
#include "engine/ui/graphics/label.hpp"
#include "ui/ui_utility.hpp"

void UIIconUnit::Describe(Engine::Fields& fields) {
    fields.Require("root", root);
    fields.Add("icon", icon);
    fields.Require("content", content);
}

void UIIconUnit::Active(bool enable) const {
    root->SetActive(enable);
}

void UIIconUnit::Set(bool enable, const std::string& text, std::string_view iconName) const {
    Active(enable);
    if (!enable) return;
    SetContent(text);
    if (!iconName.empty()) Orv::UIUtility::LoadSprite(icon.Get(), iconName);
}

void UIIconUnit::SetContent(const std::string& text) const {
    content->SetText(text);
}

void UIIconUnit::SetContentColor(const Engine::Color& color) const {
    content->SetColor(color);
}
