/*
 * Builds a cell pool from a template, either an object in hand or a copy loaded by resource path,
 * and lends out and takes back its cells. InitPool has to succeed first: until then GetObject logs
 * an error and gives null, and ReturnObject does nothing. _templateCache holds the template that
 * the current pool was made from. Reset destroys it along with the spare cells, so a further
 * InitPool has to find or load a template again.
 */
#include "resources/custom_pool.hpp"

#include "engine/base/log.hpp"
#include "engine/scene/references.hpp"
#include "resources/res_mgr.hpp"

using namespace Engine;

MyPool::MyPool(std::string name, const SceneObject* cellTemplate, SceneObject* root, int initialCount, Growth growth)
    : CellPool(std::move(name), growth) {
    constexpr float kParkingHeight = 1000;
    Populate(cellTemplate, root, initialCount);
    if (root) root->SetPosition({0, kParkingHeight, 0});
}

void CustomPool::Describe(Fields& fields) {
    fields.Add("templateName", templateName);
    fields.Add("poolSize", poolSize);
    fields.Add("template", cellTemplate);
}

void CustomPool::InitPool(SceneObject* root, MyPool::Growth growth, SceneObject* newTemplate) {
    if (newTemplate) {
        // The same object may be passed again as the template. Forgetting it here keeps Reset from
        // destroying the object that the new pool is about to use.
        if (_templateCache == newTemplate) _templateCache = nullptr;
        Reset();
        cellTemplate = newTemplate;
    }
    // After a Reset, cellTemplate can still refer to the destroyed object, which counts as none
    // here.
    if (!cellTemplate || cellTemplate->IsDestroyed()) cellTemplate = LoadTemplate(root);
    if (!cellTemplate) {
        Log::Error("CustomPool Prefab 為空! path = {}", templateName);
        return;
    }
    _templateCache = cellTemplate;
    _templateCache->SetActive(false);
    if (_pool) _pool->Reset();
    _pool = std::make_shared<MyPool>(_templateCache->Name(), _templateCache, root, poolSize, growth);
}

// A copy, since the pool switches its template off and destroys it in the end, and the resource is everyone's.
SceneObject* CustomPool::LoadTemplate(SceneObject* root) const {
    const auto original = templateName.empty() ? nullptr : ResMgr::LoadAsset<Template>(templateName);
    return original ? Instantiate(*original, {.parent = root, .active = false}) : nullptr;
}

SceneObject* CustomPool::GetObject(bool activate) {
    if (!_pool) {
        Log::Error("快取池未初始化 (CustomPool)");
        return nullptr;
    }
    SceneObject* cell = _pool->Take(activate);
    if (!cell) Log::Error("No cell could be taken from the pool (CustomPool)");
    return cell;
}

void CustomPool::ReturnObject(SceneObject* cell) {
    auto* marker = cell ? cell->GetComponent<Ui::PooledCell>() : nullptr;
    if (marker && _pool) _pool->Return(*marker);
}

void CustomPool::Reset() {
    if (_templateCache) _templateCache->Destroy();
    _templateCache = nullptr;
    if (_pool) _pool->Reset();
}
