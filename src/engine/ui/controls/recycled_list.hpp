#pragma once

#include <functional>
#include <map>

#include "engine/ui/controls/scroll_view.hpp"

namespace Engine {
class Template;
}

namespace Engine::Ui {

// A scroll view over any number of items, with cells of one size for the visible ones only. The size is `cellSize`,
// or else that of the first cell; a cell without a length across the list fills its column. Before a cell is given
// back it is sent the named message "ScrollCellReturn".
class RecycledList final : public ScrollView {
public:
    // Where cells come from, such as a pool of widgets.
    struct CellSource {
        std::function<SceneObject*()> take;
        std::function<void(SceneObject&)> giveBack;
    };

    // Either gives the present cells back. With a template, the list keeps its spare cells itself.
    void SetCellSource(CellSource source);
    void SetCellTemplate(std::shared_ptr<Template> cell);

    // Fills an active cell with the item of that index.
    void SetDataSource(Delegate<SceneObject&, int> provide) { provide_ = std::move(provide); }

    int TotalCount() const { return count_; }
    void SetTotalCount(int count) { count_ = std::max(count, 0); }

    // Fresh cells, with that item first, or with the item that far from the end last.
    void Refill(int firstIndex = 0);
    void RefillFromEnd(int offset = 0);
    // Fills the present cells again, where they are.
    void RefreshCells();
    // Gives every cell back, and sets the count to 0.
    void ClearCells();

    // None unless the item is in view.
    SceneObject* CellAt(int index) const;

    void Describe(Fields& fields) override;
    void OnLateFrame() override;

private:
    Axis Direction() const { return Horizontal() && !Vertical() ? kHorizontal : kVertical; }
    Axis Across() const { return Direction() == kVertical ? kHorizontal : kVertical; }
    int Columns() const { return std::max(columns_, 1); }
    float Pitch() const { return std::max(measured_[Direction()] + gap_[Direction()], 1.0f); }
    SceneObject* TakeCell();
    void GiveBack(SceneObject& cell);
    void ReturnCellsOutside(int first, int end);
    void Restart();
    void Measure();
    void Resize();
    void ScrollTo(float distance);
    void ShowVisibleCells();
    void PlaceCell(SceneObject& cell, int index) const;

    std::shared_ptr<Template> template_;
    std::optional<Vec2> cellSize_;
    // Cells side by side, across the direction of scrolling.
    int columns_ = 1;
    Vec2 gap_;
    Insets padding_;

    CellSource source_;
    Delegate<SceneObject&, int> provide_;
    int count_ = 0;
    bool filled_ = false;
    Vec2 measured_;
    std::map<int, Ref<SceneObject>> cells_;
    std::vector<Ref<SceneObject>> spare_;
};

}  // namespace Engine::Ui
