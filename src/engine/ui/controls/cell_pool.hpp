#pragma once

#include <string>
#include <vector>

#include "engine/scene/scene_object.hpp"

namespace Engine::Ui {

// Marks an object as a cell of the pool with that name.
class PooledCell final : public Component {
public:
    void Describe(Fields& fields) override;

    std::string poolName;
    bool pooled = false;
};

// Spare cells for a scrolling list, parked under an object named after the pool.
class CellPool {
public:
    enum class Growth { ByOne, Double };

    // Without a template the pool stays empty.
    CellPool(std::string name, const SceneObject* cellTemplate, SceneObject* root, int initialCount, Growth growth);
    virtual ~CellPool() = default;

    // None from an empty pool.
    SceneObject* Take(bool activate);
    // A cell of another pool is refused with an error.
    void Return(PooledCell& cell);
    // Destroys the available cells and the pool's object.
    void Reset();

    int AvailableCount() const { return static_cast<int>(available_.size()); }
    int InUseCount() const { return inUse_; }

protected:
    // For a class that overrides AddObjectToPool: its constructor calls Populate, so that the override is used.
    CellPool(std::string name, Growth growth) : name_(std::move(name)), growth_(growth) {}
    void Populate(const SceneObject* cellTemplate, SceneObject* root, int initialCount);

    // Switches the cell off and parks it.
    virtual void AddObjectToPool(PooledCell& cell);
    // Names the cell after the pool, makes it available and puts it under the pool's object.
    void Park(PooledCell& cell);

private:
    void Grow(int count);

    std::string name_;
    Growth growth_;
    Ref<SceneObject> root_;
    std::vector<Ref<PooledCell>> available_;
    int inUse_ = 0;
};

}  // namespace Engine::Ui
