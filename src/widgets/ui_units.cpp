/*
 * Binds and fills small groups of scene objects that a widget's template supplies. Each unit's
 * Describe ties its references to field names, and the other methods write straight through them,
 * so binding has to come first. The required references are used without a null check.
 */
#include "widgets/ui_units.hpp"

#include "engine/scene/references.hpp"
#include "engine/ui/controls/button.hpp"
#include "engine/ui/graphics/image.hpp"
#include "engine/ui/graphics/label.hpp"
#include "ui/ui_utility.hpp"

using namespace Engine;

void UIIconUnit::Describe(Fields& fields) {
    fields.Require("root", root);
    // The one optional field of this unit, which is why Set tests the icon before it loads a
    // sprite.
    fields.Add("icon", icon);
    fields.Require("content", content);
}

void UIIconUnit::Active(bool enable) const {
    root->SetActive(enable);
}

void UIIconUnit::Set(bool enable, const std::string& contentText, std::string_view iconName) const {
    Active(enable);
    // A unit being hidden keeps its old text and sprite.
    if (!enable) return;
    SetContent(contentText);
    if (!iconName.empty() && icon) Orv::UIUtility::LoadSprite(icon.Get(), iconName);
}

void UIIconUnit::SetContent(const std::string& text) const {
    content->SetText(text);
}

void UIIconUnit::SetContentColor(const Color& color) const {
    content->SetColor(color);
}

void UITitleContentUnit::Describe(Fields& fields) {
    fields.Require("root", root);
    fields.Require("title", title);
    fields.Require("content", content);
}

void UITitleContentUnit::Init(const std::string& titleText, const std::string& contentText) const {
    SetTitle(titleText);
    SetContent(contentText);
}

void UITitleContentUnit::SetTitle(const std::string& text) const {
    title->SetText(text);
}

void UITitleContentUnit::SetContent(const std::string& text) const {
    content->SetText(text);
}

void UITitleContentUnit::Active(bool enable) const {
    root->SetActive(enable);
}

void UIButtonUnit::Describe(Fields& fields) {
    fields.Require("root", root);
    fields.Require("btn", btn);
    fields.Require("title", title);
}

void UIButtonUnit::Init(const std::string& titleText, std::function<void()> action, Life owner) {
    title->SetText(titleText);
    Active(true);
    ButtonObj = &btn->Object();
    // Clearing first keeps a repeated Init from stacking handlers, so a press runs just the latest
    // action. An empty action leaves the button with none.
    btn->Clicked().Clear();
    if (action) btn->Clicked() += {owner, std::move(action)};
}

void UIButtonUnit::Active(bool enable) const {
    root->SetActive(enable);
    if (btn->Interactable() != enable) btn->SetInteractable(enable);
}
