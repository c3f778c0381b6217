#pragma once

#include <memory>
#include <string>

#include "engine/scene/template.hpp"
#include "engine/ui/controls/cell_pool.hpp"

// A cell pool whose spare cells stay active, parked out of sight far above the scene.
class MyPool final : public Engine::Ui::CellPool {
public:
    MyPool(std::string name, const Engine::SceneObject* cellTemplate, Engine::SceneObject* root, int initialCount,
           Growth growth);

protected:
    void AddObjectToPool(Engine::Ui::PooledCell& cell) override { Park(cell); }
};

// The settings of a list's cell pool, and the pool that is built from them. It can be a field of a component.
class CustomPool {
public:
    void Describe(Engine::Fields& fields);

    // Builds the pool anew: from `newTemplate` if there is one, else from the template that is set or named.
    void InitPool(Engine::SceneObject* root, MyPool::Growth growth, Engine::SceneObject* newTemplate = nullptr);

    Engine::SceneObject* GetObject(bool activate);
    // An object that is no cell is ignored.
    void ReturnObject(Engine::SceneObject* cell);

    // Destroys the spare cells and the template that they were made from.
    void Reset();

    // The resource path of the template, for when none is set.
    std::string templateName;
    int poolSize = 5;
    // "template" in a file.
    Engine::Ref<Engine::SceneObject> cellTemplate;

private:
    Engine::SceneObject* LoadTemplate(Engine::SceneObject* root) const;

    Engine::Ref<Engine::SceneObject> _templateCache;
    std::shared_ptr<MyPool> _pool;
};
