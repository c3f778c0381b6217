/*
 * Shows a long list with only as many cells as the view needs. Refill measures a cell, sizes the
 * content for all the items and scrolls to the start position; after that, each late frame lets
 * the base class move the content and then exchanges cells to match. Cells that leave the visible
 * range go back to the source or the spare list, and cells that enter it are filled once through
 * `provide_`. `measured_` fixes the spacing, so it has to be set before sizes and positions are
 * worked out.
 */
#include "engine/ui/controls/recycled_list.hpp"

#include "engine/scene/template.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/layout.hpp"

namespace Engine::Ui {

void RecycledList::Describe(Fields& fields) {
    ScrollView::Describe(fields);
    fields.Add("cell", template_);
    fields.Add("cellSize", cellSize_);
    fields.Add("columns", columns_);
    fields.Add("gap", gap_);
    fields.Add("padding", padding_);
}

void RecycledList::SetCellSource(CellSource source) {
    // The range from 0 to 0 is empty, so every cell leaves. This comes before the assignment, so
    // that the cells go back to the source they came from.
    ReturnCellsOutside(0, 0);
    source_ = std::move(source);
}

void RecycledList::SetCellTemplate(std::shared_ptr<Template> cell) {
    SetCellSource({});
    // With the same template the spare cells still fit and are kept; otherwise they are copies of
    // the old one and are destroyed.
    if (std::exchange(template_, cell) == cell) return;
    for (const Ref<SceneObject>& spare : std::exchange(spare_, {})) {
        if (spare) spare->Destroy();
    }
}

SceneObject* RecycledList::TakeCell() {
    SceneObject* cell = nullptr;
    if (source_.take) {
        cell = source_.take();
    } else {
        // The pop runs after each assignment, so the cell taken also leaves the list, and null
        // references to destroyed cells are skipped.
        for (; !cell && !spare_.empty(); spare_.pop_back()) cell = spare_.back();
        if (!cell && template_) cell = Instantiate(*template_, {.parent = &Content()->Object()});
    }
    if (!cell) return nullptr;
    cell->SetParent(&Content()->Object(), Keep::Local);
    cell->SetLocalScale(Vec3(1));
    cell->SetActive(true);
    return cell;
}

void RecycledList::GiveBack(SceneObject& cell) {
    // Sent while the cell has not yet been switched off or handed to the source.
    cell.Send("ScrollCellReturn");
    if (source_.giveBack) {
        source_.giveBack(cell);
    } else {
        cell.SetActive(false);
        spare_.emplace_back(&cell);
    }
}

// Entries whose cell was destroyed are dropped too. Cells are given back only after the erasing is
// done, because GiveBack runs a message and a callback that could reach into cells_.
void RecycledList::ReturnCellsOutside(int first, int end) {
    std::vector<Ref<SceneObject>> leaving;
    std::erase_if(cells_, [&](const auto& entry) {
        const bool stays = entry.second && entry.first >= first && entry.first < end;
        if (!stays) leaving.push_back(entry.second);
        return !stays;
    });
    for (const Ref<SceneObject>& cell : leaving) {
        if (cell) GiveBack(*cell);
    }
}

void RecycledList::ClearCells() {
    ReturnCellsOutside(0, 0);
    count_ = 0;
    // Holds off OnLateFrame and RefreshCells from showing cells until the next refill.
    filled_ = false;
    if (Viewport()) Resize();
}

SceneObject* RecycledList::CellAt(int index) const {
    const auto found = cells_.find(index);
    return found == cells_.end() ? nullptr : found->second.Get();
}

void RecycledList::Measure() {
    if (cellSize_) {
        measured_ = *cellSize_;
    } else if (SceneObject* sample = count_ > 0 ? TakeCell() : nullptr) {
        // The sample is measured before provide_ has filled it, so its size must not depend on the
        // item.
        for (const Axis axis : {kHorizontal, kVertical}) measured_[axis] = LayoutPass::Wanted(Box::Of(*sample), axis);
        GiveBack(*sample);
    }
    measured_ = glm::max(measured_, 1.0f);
}

void RecycledList::Restart() {
    ReturnCellsOutside(0, 0);
    StopMovement();
    // The view may be in a layout that has not run since it was shown.
    Canvas::UpdateAll();
    Measure();
    Resize();
    filled_ = true;
}

// The content starts at the view's top or left, and is as long as all the items together.
void RecycledList::Resize() {
    const Axis axis = Direction();
    // Rounds up: 10 items in 3 columns need 4 lines. With cells 50 long and a gap of 10, the pitch
    // is 60 and the length 4 * 60 - 10 = 230 plus padding, as no gap follows the last line.
    const int lines = (count_ + Columns() - 1) / Columns();
    Box& content = *Content();
    content.SetAnchors({0, axis == kVertical ? 1 : 0}, {axis == kVertical ? 1 : 0, 1});
    content.SetPivot({0, 1});
    content.SetSize(axis, std::max(0.0f, lines * Pitch() - gap_[axis]) + padding_.Total()[axis]);
    content.SetSize(Across(), Viewport()->Size()[Across()]);
}

void RecycledList::ScrollTo(float distance) {
    const Axis axis = Direction();
    distance = Clamp(distance, 0.0f, std::max(0.0f, Content()->Size()[axis] - Viewport()->Size()[axis]));
    // Scrolling forward moves the content up in a vertical list but to the left in a horizontal
    // one, hence the signs.
    Content()->SetAnchoredPosition(axis == kVertical ? Vec2(0, distance) : Vec2(-distance, 0));
    ShowVisibleCells();
}

void RecycledList::Refill(int firstIndex) {
    if (!Viewport()) return;
    Restart();
    ScrollTo(firstIndex / Columns() * Pitch());
}

void RecycledList::RefillFromEnd(int offset) {
    if (!Viewport()) return;
    Restart();
    ScrollTo(Content()->Size()[Direction()] - Viewport()->Size()[Direction()] - offset / Columns() * Pitch());
}

void RecycledList::RefreshCells() {
    // Walks a copy of the map, since provide_ may change cells_ on the way.
    for (const auto& [index, cell] : std::map(cells_)) {
        if (cell && index < count_) provide_(*cell, index);
    }
    if (filled_ && Viewport()) ShowVisibleCells();
}

void RecycledList::OnLateFrame() {
    ScrollView::OnLateFrame();
    if (!filled_ || !Viewport()) return;
    // SetTotalCount only stores the number; the content takes on its new length here, as it does a
    // changed view size.
    Resize();
    ShowVisibleCells();
}

void RecycledList::ShowVisibleCells() {
    const Axis axis = Direction();
    const Vec2 position = Content()->AnchoredPosition();
    const float start = axis == kVertical ? position.y - padding_.top : -position.x - padding_.left;
    // Clamps as a double before converting, so a far-off position cannot overflow the int. With 10
    // items in 3 columns, a pitch of 60, a start of 130 and a view of 200, the lines run from 2 up
    // to 6, giving items 6 to 18, cut to 10.
    const auto firstOfLine = [&](float line) { return TruncateToInt(Clamp<double>(line * Columns(), 0, count_)); };
    const int first = firstOfLine(std::floor(start / Pitch()));
    const int end = firstOfLine(std::ceil((start + Viewport()->Size()[axis]) / Pitch()));
    ReturnCellsOutside(first, end);

    // count_ is read again on each turn because provide_ may lower it.
    for (int index = first; index < std::min(end, count_); ++index) {
        const bool isNew = !cells_.contains(index);
        SceneObject* cell = isNew ? TakeCell() : cells_[index].Get();
        if (!cell) return;
        // Stored before provide_ runs, so CellAt already finds the cell from there.
        cells_[index] = cell;
        PlaceCell(*cell, index);
        if (isNew) provide_(*cell, index);
    }
}

void RecycledList::PlaceCell(SceneObject& cell, int index) const {
    const Axis along = Direction(), across = Across();
    const Vec2 margin{padding_.left, padding_.top};
    // A lane is a column plus its gap; one gap is added because the last column has none. With a
    // content width of 340, 20 of padding, a gap of 10 and 3 columns, a lane is 110 and its room
    // 100. A cell 80 wide is then centred with 10 on either side.
    const float lane = (Content()->Size()[across] - padding_.Total()[across] + gap_[across]) / Columns();
    const float room = lane - gap_[across];

    Box& box = Box::Of(cell);
    const bool fills = LayoutPass::SizingOf(box, across) == Sizing::Stretch && !(cellSize_ && (*cellSize_)[across] > 0);
    const float breadth = fills ? room : measured_[across];
    LayoutPass::Put(box, along, margin[along] + index / Columns() * Pitch(), measured_[along]);
    LayoutPass::Put(box, across, margin[across] + index % Columns() * lane + (room - breadth) / 2, breadth);
}

}  // namespace Engine::Ui
