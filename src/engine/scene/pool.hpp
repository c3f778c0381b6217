#pragma once

#include <list>
#include <memory>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/scene/template.hpp"

namespace Engine {

class Pool;

// A component with this interface, anywhere in an instance, is told each time that the instance is handed out.
class SpawnListener {
public:
    virtual void OnSpawned(Pool& pool) = 0;

protected:
    ~SpawnListener() = default;
};

// The instances of one template in a pool.
class SubPool : public std::enable_shared_from_this<SubPool> {
public:
    explicit SubPool(std::shared_ptr<Template> original) : original_(std::move(original)) {}

    const Template& Original() const { return *original_; }

    // Oldest first.
    std::vector<SceneObject*> SpawnedInstances() const { return Living(spawned_); }
    std::vector<SceneObject*> DespawnedInstances() const { return Living(despawned_); }

    // How many instances may be out at once. A spawn beyond that takes the oldest back and hands it out again, or
    // without `reuseOldest` gives none.
    struct Limit {
        size_t amount;
        bool reuseOldest;
    };
    std::optional<Limit> limit;

private:
    friend class Pool;

    struct Instance {
        Ref<SceneObject> object;
        // Lives while the instance is out.
        std::optional<Tracked> lease;
    };
    using Instances = std::list<Instance>;

    static std::vector<SceneObject*> Living(const Instances& instances);

    std::shared_ptr<Template> original_;
    Instances spawned_;
    Instances despawned_;
};

// Reuses instances of templates. A pool has the name of its object, under which the returned instances wait, switched
// off. It forgets an instance that is destroyed elsewhere, as with its parent or its scene.
// With the field `sceneBound`, a pool that outlives scenes leaves the instances that are out to end with their scene.
class Pool final : public Component {
public:
    // None when there is no such pool.
    static Pool* Find(std::string_view name);

    const std::string& Name() const { return Object().Name(); }

    // The template that was first registered with this root name; none before that.
    std::shared_ptr<Template> FindTemplate(std::string_view name) const;
    // Makes the template known, if it is not yet; spawning does that too.
    SubPool& Register(const std::shared_ptr<Template>& original);
    // None for a template that is not known here.
    SubPool* SubPoolOf(const Template& original) const;
    // None for an object that is not one of this pool's.
    const Template* TemplateOf(const SceneObject& instance) const;

    // An active instance under the pool's object, or in the scene, with the template's local placement.
    Spawned<SceneObject> Spawn(const std::shared_ptr<Template>& original);

    bool IsSpawned(const SceneObject* instance) const;

    // Switches the instance off and puts it under the pool's object. Does nothing unless it is out.
    void Despawn(SceneObject* instance);

    // Destroys every instance, out or not, and forgets the templates.
    void Clear();

    void Describe(Fields& fields) override;
    void OnCreate() override;
    void OnDispose() override;

private:
    struct Place {
        SubPool* subPool;
        SubPool::Instances::iterator instance;
    };

    const Place* PlaceOf(const SceneObject* instance) const;
    SceneObject& SpawnParent();
    bool MakeRoom(SubPool& subPool);
    SubPool::Instance& TakeInstance(SubPool& subPool);
    void ForgetDead(SubPool::Instances& instances);
    void ForgetDeadNowAndThen();

    bool sceneBound_ = false;
    Ref<SceneObject> sceneHolder_;
    std::vector<std::shared_ptr<SubPool>> subPools_;
    // By the id of the instance's handle.
    std::unordered_map<uint64_t, Place> places_;
    size_t placesAfterSweep_ = 0;
};

}  // namespace Engine
