/*
 * Fills, places and fades a tooltip that is taken from a pool. ShowToolTips spawns the widget, has
 * refreshView set the texts and the layout, and then has anchorPosition place the box by its final
 * size. A tap starts the fade out, and its end returns the object to the pool. Rows made for one
 * showing stay in the list and are used again by the next.
 */
#include "ui/tool_tip_widget.hpp"

#include "engine/input/input.hpp"
#include "engine/io/fields.hpp"
#include "engine/render/display.hpp"
#include "engine/scene/references.hpp"
#include "engine/scene/template.hpp"
#include "engine/ui/box.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphics/label.hpp"
#include "resources/spawn_system.hpp"
#include "ui/ui_system.hpp"

using Engine::Vec2;
using Orv::SpawnSystem;
using Orv::SpawnConfig::UIWidgetEnum;

namespace {

constexpr float kFadeSeconds = 0.3f;

}  // namespace

void ToolTipWidget::Describe(Engine::Fields& fields) {
    fields.Add("widgetRoot", widgetRoot);
    fields.Add("title", title);
    fields.Add("content", content);
    fields.Add("abilityRoot", abilityRoot);
}

void ToolTipWidget::OnCreate() {
    if (widgetRoot) canvasGroup = widgetRoot->GetComponent<Engine::Ui::Group>();
    // The template's own row is row 0, so copies are made from the second value on.
    if (abilityRoot) abilitys.emplace_back(abilityRoot);
}

void ToolTipWidget::ShowToolTips(std::string_view title, std::string_view content,
                                 const std::vector<ValueInfo>& values) {
    ToolTipWidget* widget = SpawnSystem::SpawnPoolUIWidget<ToolTipWidget>(UIWidgetEnum::ToolTipWidget);
    if (!widget) return;
    widget->refreshView(title, content, values);
    widget->anchorPosition(Engine::Input::PointerPosition());
}

void ToolTipWidget::FadeTo(float alpha, std::function<void()> done) {
    // Stops the previous fade so that two tweens don't write the same alpha. The new one goes on
    // from the present alpha.
    tweener.Kill();
    if (!canvasGroup) {
        // Without a group there is nothing to fade, but the callback must still run, since a tap
        // relies on it to despawn the widget.
        if (done) done();
        return;
    }
    Engine::Ui::Group* group = canvasGroup;
    // Screens that show it often pause the game.
    tweener = Engine::Tweens::Between(this, group->Alpha(), alpha, kFadeSeconds, [group](float a) {
                  group->SetAlpha(a);
              }).Unscaled();
    if (done) tweener = tweener.OnComplete(std::move(done));
}

void ToolTipWidget::refreshView(std::string_view titleText, std::string_view contentText,
                                const std::vector<ValueInfo>& values) {
    fadingOut = false;
    FadeTo(1);
    if (title) title->SetText(titleText);
    if (content) content->SetText(contentText);
    refreshAbilityText(values);
    // The box takes its final size now, so that it can be placed.
    if (widgetRoot) widgetRoot->RebuildLayout();
    Engine::Ui::Canvas::UpdateAll();
}

void ToolTipWidget::refreshAbilityText(const std::vector<ValueInfo>& values) {
    const auto show = [](Engine::Ui::Label* row, bool shown) {
        if (row) row->Object().SetActive(shown);
    };
    if (values.empty() || !abilityRoot) {
        for (const auto& row : abilitys) show(row, false);
        return;
    }
    const int first = abilityRoot->Object().SiblingIndex();
    for (size_t i = 0; i < values.size(); ++i) {
        // Rows are added one at a time as the index reaches them. With one row and three values,
        // copies are made for indices 1 and 2 and put right behind the first row, so the rows keep
        // the order of the values.
        if (abilitys.size() < i + 1) {
            Engine::SceneObject& original = abilityRoot->Object();
            Engine::SceneObject* copy = Engine::Instantiate(original, {.parent = original.Parent()});
            copy->SetSiblingIndex(first + int(i));
            abilitys.emplace_back(copy->GetComponent<Engine::Ui::Label>());
        }
        Engine::Ui::Label* row = abilitys[i];
        if (!row) continue;
        show(row, true);
        row->SetText(values[i].info);
        if (row->Object().ChildCount() == 0) continue;
        Engine::SceneObject& countObject = *row->Object().Child(0);
        // Set on every refresh, because a used row may still have its count hidden or shown from
        // before. A count of 0 is shown as x0.
        countObject.SetActive(values[i].count >= 0);
        auto* count = countObject.GetComponent<Engine::Ui::Label>();
        if (count && values[i].count >= 0) count->SetText(fmt::format("x{0}", values[i].count));
    }
    // Spare rows are hidden, not destroyed: with five rows and two values, rows 2 to 4 go
    // inactive.
    for (size_t i = values.size(); i < abilitys.size(); ++i) show(abilitys[i], false);
}

void ToolTipWidget::anchorPosition(Vec2 screenPosition) {
    const Engine::Ui::Box* canvas = Orv::UiSystem::GetCanvasRectTransform();
    if (!widgetRoot || !canvas) return;
    const Engine::IVec2 screen = Engine::Screen::Size();
    if (screen.x <= 0 || screen.y <= 0) return;
    // Canvas units per pixel. On a 960x540 screen with a 1920x1080 canvas this is 2, so a pointer
    // at (100, 500) becomes (200, 1000). A 400x200 box then gets the position (400, 900), right of
    // and below the pointer.
    scale = canvas->Size() / Vec2(screen);
    const Vec2 p = screenPosition * scale;
    const Vec2 half = widgetRoot->Size() / 2.0f;
    // The box lies toward the middle of the screen from the pointer.
    const bool left = screenPosition.x <= float(screen.x / 2);
    const bool top = screenPosition.y > float(screen.y / 2);
    widgetRoot->SetAnchoredPosition({left ? p.x + half.x : p.x - half.x, top ? p.y - half.y : p.y + half.y});
}

void ToolTipWidget::OnPointerClick(const Engine::Ui::PointerEvent&) {
    // A second tap would otherwise start the fade out again.
    if (fadingOut) return;
    fadingOut = true;
    FadeTo(0, [this] {
        tweener = {};
        fadingOut = false;
        SpawnSystem::DespawnPoolObject(&Object(), Orv::SpawnConfig::PoolType::UIWidget);
    });
}
