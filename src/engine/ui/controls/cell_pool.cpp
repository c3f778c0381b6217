/*
 * Keeps spare list cells and hands them out, making new ones by copying a spare cell instead of
 * going back to the template. Populate creates the first cell, Take removes one from the back of
 * the list and switches it on if asked, and Return parks it again. The pool name stored in each
 * cell ties it to its pool.
 */
#include "engine/ui/controls/cell_pool.hpp"

#include "engine/base/log.hpp"
#include "engine/io/fields.hpp"
#include "engine/scene/template.hpp"

namespace Engine::Ui {

void PooledCell::Describe(Fields& fields) {
    fields.Add("poolName", poolName);
}

CellPool::CellPool(std::string name, const SceneObject* cellTemplate, SceneObject* root, int initialCount,
                   Growth growth)
    : CellPool(std::move(name), growth) {
    Populate(cellTemplate, root, initialCount);
}

void CellPool::Populate(const SceneObject* cellTemplate, SceneObject* root, int initialCount) {
    if (!cellTemplate) return;
    root_ = SceneObject::Create(name_ + "Pool", root);
    PooledCell& first = *Instantiate(*cellTemplate)->GetOrAddComponent<PooledCell>();
    first.poolName = name_;
    AddObjectToPool(first);
    // These copies come on top of the first cell, so an initialCount of 4 leaves 5 spare cells.
    Grow(std::max(initialCount, 1));
}

// Needs a spare cell to copy, so an empty pool cannot grow. Growth::Double passes the spare cells
// plus those in use: 1 and 7 add 8.
void CellPool::Grow(int count) {
    for (int i = 0; i < count && !available_.empty(); ++i) {
        AddObjectToPool(*Instantiate(available_.back()->Object())->GetComponent<PooledCell>());
    }
}

void CellPool::AddObjectToPool(PooledCell& cell) {
    cell.Object().SetActive(false);
    Park(cell);
}

void CellPool::Park(PooledCell& cell) {
    cell.Object().SetName(name_);
    available_.emplace_back(&cell);
    cell.pooled = true;
    cell.Object().SetParent(root_, Keep::Local);
}

SceneObject* CellPool::Take(bool activate) {
    // Cells destroyed elsewhere leave null references, which must go before the spare cells are
    // counted or copied.
    std::erase(available_, nullptr);
    // One cell always stays behind, to be copied.
    if (AvailableCount() < 2) Grow(growth_ == Growth::ByOne ? 1 : AvailableCount() + inUse_);
    if (available_.empty()) return nullptr;

    PooledCell& cell = *available_.back();
    available_.pop_back();
    ++inUse_;
    cell.pooled = false;
    if (activate) cell.Object().SetActive(true);
    return &cell.Object();
}

void CellPool::Return(PooledCell& cell) {
    if (cell.poolName != name_) {
        Log::Error("A cell of the pool \"{}\" cannot be returned to the pool \"{}\"", cell.poolName, name_);
        return;
    }
    --inUse_;
    if (!cell.pooled) AddObjectToPool(cell);
}

void CellPool::Reset() {
    name_.clear();
    // Destroys only the spare cells; those in use are left alone.
    for (const Ref<PooledCell>& cell : std::exchange(available_, {})) {
        if (cell) cell->Object().Destroy();
    }
    if (SceneObject* root = std::exchange(root_, nullptr)) root->Destroy();
}

}  // namespace Engine::Ui
