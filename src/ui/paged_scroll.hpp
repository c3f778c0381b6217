#pragma once

#include <array>

#include "engine/base/curve.hpp"
#include "engine/scene/component.hpp"
#include "engine/time/routine.hpp"
#include "engine/ui/pointer.hpp"

namespace Engine::Ui {
class Box;
class Button;
class ScrollView;
}  // namespace Engine::Ui
namespace Velora::UI {
class WidgetAnimationController;
}

// A cell of a recycled list that shows one pooled widget, and gives it back to the pool when the list takes the cell.
class ScrollCellItem final : public Engine::Component {
public:
    // Gives back the widget it showed.
    void SetContent(Velora::UI::WidgetAnimationController* widget);
    Velora::UI::WidgetAnimationController* Content() const { return mContent; }
    void ScrollCellReturn();

    bool OnNamedMessage(std::string_view name, const std::any& argument) override;

private:
    Engine::Ref<Velora::UI::WidgetAnimationController> mContent;
};

// Turns a list of pages of one size into a pager: the back and next buttons and the end of a drag glide the content
// to a whole page in ten short steps.
class PagedScrollController final : public Engine::Component, public Engine::Ui::DragHandler {
public:
    enum class eAxis { Horizontal, Vertical };
    // The sign of the content's position on the axis as the pages go on.
    enum class eDirection { Normal = 1, Backwards = -1 };

    int TargetIndex() const { return targetIndex; }
    int ItemCount() const { return itemCount; }

    Engine::Vec2 GetPositionFromIndex(int index) const;
    // The page shown, with its fraction.
    float GetOffset() const;
    // The nearest page.
    int GetCurrentPositionIndex() const;
    void OnNextClicked();
    void OnBackCliked();
    void SetPositionFromIndex(int index, bool animate);
    void SetInitPosition(int index);
    void AddItem(Engine::SceneObject* item);

    void Describe(Engine::Fields& fields) override;
    void OnStart() override;
    void OnDragBegin(const Engine::Ui::PointerEvent&) override { StopGlide(); }
    void OnDragEnd(const Engine::Ui::PointerEvent&) override;

private:
    int Axis() const { return mAxis == eAxis::Horizontal ? 0 : 1; }
    void CountItems();
    void StopGlide();
    void Glide();
    Engine::Routine SnapRect();

    Engine::Ref<Engine::Ui::Box> scrollTransformRect;
    Engine::Ref<Engine::Ui::Box> baseRect;
    Engine::Ref<Engine::Ui::Button> backButton, nextButton;
    float duration = 1;
    Engine::Curve curve = Engine::Curve::Linear(0, 0, 1, 1);
    // The list's own scroll view, which a recycled list is too.
    Engine::Ref<Engine::Ui::ScrollView> scrollRect;
    int targetIndex = 0;
    int itemCount = 0;
    Engine::Vec2 baseRectSize{0};
    eAxis mAxis = eAxis::Vertical;
    eDirection mDirection = eDirection::Normal;
    Engine::RoutineHandle glide;
};

constexpr auto EnumNames(PagedScrollController::eAxis) {
    return std::array{"Horizontal", "Vertical"};
}
