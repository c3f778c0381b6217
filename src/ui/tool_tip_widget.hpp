#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.hpp"
#include "engine/time/tween.hpp"
#include "engine/ui/pointer.hpp"

namespace Engine::Ui {
class Box;
class Group;
class Label;
}  // namespace Engine::Ui

// A pooled box with a title, a text and rows of values, set beside the pointer on the side that faces the middle of the
// screen. It fades in when shown, and a tap fades it out and hands it back to the pool.
class ToolTipWidget final : public Engine::Component, public Engine::Ui::PressHandler {
public:
    struct ValueInfo {
        std::string info;
        // Below 0 hides the count.
        int count = -1;
    };

    static void ShowToolTips(std::string_view title, std::string_view content, const std::vector<ValueInfo>& values);

    void refreshView(std::string_view title, std::string_view content, const std::vector<ValueInfo>& values);
    // In pixels from the bottom left.
    void anchorPosition(Engine::Vec2 screenPosition);
    // The rows made so far, the unused ones inactive.
    const std::vector<Engine::Ref<Engine::Ui::Label>>& Rows() const { return abilitys; }

    void Describe(Engine::Fields& fields) override;
    void OnCreate() override;
    void OnPointerClick(const Engine::Ui::PointerEvent&) override;
    void OnDispose() override { tweener.Kill(); }

private:
    void refreshAbilityText(const std::vector<ValueInfo>& values);
    void FadeTo(float alpha, std::function<void()> done = {});

    Engine::Ref<Engine::Ui::Box> widgetRoot;
    Engine::Ref<Engine::Ui::Label> title;
    Engine::Ref<Engine::Ui::Label> content;
    Engine::Ref<Engine::Ui::Label> abilityRoot;
    Engine::Ref<Engine::Ui::Group> canvasGroup;
    // The fade in or out; only a fade out blocks taps.
    Engine::Tween tweener;
    bool fadingOut = false;
    Engine::Vec2 scale{1, 1};
    std::vector<Engine::Ref<Engine::Ui::Label>> abilitys;
};
