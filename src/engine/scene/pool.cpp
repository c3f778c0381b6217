/*
 * Lends out instances of templates and takes them back switched off for later use. Each template
 * has a SubPool with a list of spawned and a list of waiting instances, and places_ leads from an
 * object's id to its entry. Entries move between the lists by splicing, which keeps the iterators
 * in places_ valid. Switching an instance on or off runs hooks that may call the pool again, so
 * Spawn and Despawn bring their records in order first and check afterwards what has changed.
 */
#include "engine/scene/pool.hpp"

#include <algorithm>

#include "engine/base/guard.hpp"
#include "engine/base/log.hpp"
#include "engine/io/fields.hpp"

namespace Engine {
namespace {

// Never destroyed: pools leave it as late as shutdown.
std::vector<Ref<Pool>>& AllPools() {
    static auto* pools = new std::vector<Ref<Pool>>;
    return *pools;
}

bool IsUsable(const SceneObject* object) {
    return object && !object->IsDestroyed();
}

void TakePlacement(SceneObject& instance, const SceneObject& original) {
    instance.SetLocalPosition(original.LocalPosition());
    instance.SetLocalRotation(original.LocalRotation());
    instance.SetLocalScale(original.LocalScale());
}

}  // namespace

// Destroyed instances stay in the lists until a sweep, so they are filtered out here.
std::vector<SceneObject*> SubPool::Living(const Instances& instances) {
    std::vector<SceneObject*> living;
    for (const Instance& instance : instances) {
        if (IsUsable(instance.object)) living.push_back(instance.object);
    }
    return living;
}

// The earliest created pool of a name wins. References whose pool is gone are skipped.
Pool* Pool::Find(std::string_view name) {
    for (const Ref<Pool>& pool : AllPools()) {
        if (pool && pool->Name() == name) return pool;
    }
    return nullptr;
}

void Pool::Describe(Fields& fields) {
    fields.Add("sceneBound", sceneBound_);
}

void Pool::OnCreate() {
    // The check comes before this pool is listed, or it would find itself. A second pool of the
    // name is still listed, but Find gives the first until that one leaves.
    if (Find(Name())) Log::Error("There is already a pool named \"{}\"", Name());
    AllPools().emplace_back(this);
}

void Pool::OnDispose() {
    std::erase_if(AllPools(), [this](const Ref<Pool>& pool) { return !pool || pool == this; });
    Clear();
}

std::shared_ptr<Template> Pool::FindTemplate(std::string_view name) const {
    for (const std::shared_ptr<SubPool>& subPool : subPools_) {
        if (subPool->Original().Root().Name() == name) return subPool->original_;
    }
    return nullptr;
}

SubPool* Pool::SubPoolOf(const Template& original) const {
    for (const std::shared_ptr<SubPool>& subPool : subPools_) {
        if (&subPool->Original() == &original) return subPool.get();
    }
    return nullptr;
}

// Templates are told apart by identity, so two with the same root name get separate sub-pools.
SubPool& Pool::Register(const std::shared_ptr<Template>& original) {
    SubPool* known = SubPoolOf(*original);
    return known ? *known : *subPools_.emplace_back(std::make_shared<SubPool>(original));
}

const Template* Pool::TemplateOf(const SceneObject& instance) const {
    const Place* place = PlaceOf(&instance);
    return place ? &place->subPool->Original() : nullptr;
}

// Waiting instances have a place too; only a lease marks one as spawned.
bool Pool::IsSpawned(const SceneObject* instance) const {
    const Place* place = PlaceOf(instance);
    return place && place->instance->lease;
}

Spawned<SceneObject> Pool::Spawn(const std::shared_ptr<Template>& original) {
    if (!original) return nullptr;
    ForgetDeadNowAndThen();
    // Any hook from here on may clear the pool.
    const std::shared_ptr<SubPool> subPool = Register(original).shared_from_this();
    // Making room may despawn an instance, whose hooks may clear the pool. The sub-pool held here
    // would then no longer be registered, and an instance taken from it would be lost to the pool.
    if (!MakeRoom(*subPool) || SubPoolOf(*original) != subPool.get()) return nullptr;

    SubPool::Instance& instance = TakeInstance(*subPool);
    // The handle follows the lease and not the object, so it ends with Despawn and does not come
    // back to life when the same object is spawned again.
    const Spawned<SceneObject> handle(instance.object, instance.lease.emplace().GetLife());
    SceneObject& object = *instance.object;
    if (object.Parent() != &SpawnParent()) object.SetParent(&SpawnParent(), Keep::Local);
    // An instance may return from use moved or scaled. Its placement is reset while it is still
    // off, so that the hooks run by SetActive find it in place.
    TakePlacement(object, original->Root());
    object.SetActive(true);
    for (SpawnListener* listener : object.GetComponentsInChildren<SpawnListener>()) {
        // Activation or an earlier listener may already have despawned the instance, which empties
        // the handle; the remaining listeners are then not told.
        if (handle) listener->OnSpawned(*this);
    }
    return handle;
}

// Null, objects of no concern to this pool and instances already returned are ignored.
void Pool::Despawn(SceneObject* instance) {
    if (!IsSpawned(instance)) return;
    // A copy, because a hook that clears the pool would destroy the entry in places_.
    const Place place = *PlaceOf(instance);
    // Ended before any hook runs, so that a nested Despawn of the same instance stops at the check
    // above.
    place.instance->lease.reset();

    // The instance's own hooks run before it can be handed out again; they may spawn, despawn or clear.
    const uint64_t id = instance->GetLife().Id();
    const std::shared_ptr<SubPool> subPool = place.subPool->shared_from_this();
    SubPool::Instances returning;
    // During the hooks the instance is in neither list, so Spawn cannot pick it. The entry is
    // shelved when the scope ends, however it is left.
    returning.splice(returning.end(), subPool->spawned_, place.instance);
    const AtScopeEnd shelve([&] { subPool->despawned_.splice(subPool->despawned_.end(), returning); });
    instance->SetActive(false);
    // A missing id means that a hook cleared the pool. Clear could not reach this instance in the
    // lists, so it is destroyed here.
    if (!places_.contains(id)) instance->Destroy();
    if (IsUsable(instance)) instance->SetParent(&Object(), Keep::Local);
}

void Pool::Clear() {
    // Emptied first, as this is how a Despawn that is under way learns of the clearing.
    places_.clear();
    placesAfterSweep_ = 0;
    // The lists are moved out before anything is destroyed, so hooks that spawn meanwhile fill new
    // sub-pools and do not disturb these loops.
    for (const std::shared_ptr<SubPool>& subPool : std::exchange(subPools_, {})) {
        for (SubPool::Instances* instances : {&subPool->spawned_, &subPool->despawned_}) {
            for (const SubPool::Instance& instance : std::exchange(*instances, {})) {
                if (instance.object) instance.object->Destroy();
            }
        }
    }
}

const Pool::Place* Pool::PlaceOf(const SceneObject* instance) const {
    if (!instance) return nullptr;
    const auto place = places_.find(instance->GetLife().Id());
    return place == places_.end() ? nullptr : &place->second;
}

SceneObject& Pool::SpawnParent() {
    if (!sceneBound_) return Object();
    if (!sceneHolder_) sceneHolder_ = SceneObject::Create(Name() + " instances");
    return *sceneHolder_;
}

// Dead instances are dropped before counting. With a limit of 3 and 3 alive, reuseOldest sends
// back the front one, which is the oldest because TakeInstance adds at the end; without it the
// spawn is refused. A limit of 0 leaves nothing to reuse and refuses too.
bool Pool::MakeRoom(SubPool& subPool) {
    if (!subPool.limit) return true;
    ForgetDead(subPool.spawned_);
    if (subPool.spawned_.size() < subPool.limit->amount) return true;
    if (!subPool.limit->reuseOldest || subPool.spawned_.empty()) return false;
    Despawn(subPool.spawned_.front().object);
    return true;
}

// Moves a waiting instance, or a new one, to the end of the spawned list. It is still switched off.
SubPool::Instance& Pool::TakeInstance(SubPool& subPool) {
    SubPool::Instances& waiting = subPool.despawned_;
    while (!waiting.empty() && !IsUsable(waiting.front().object)) {
        // The reference still gives the id after its object is gone, so the entry can be removed.
        places_.erase(waiting.front().object.Id());
        waiting.pop_front();
    }
    if (waiting.empty()) {
        // Made inactive, so that activation waits until Spawn has given out the lease and set the
        // placement. The new instance passes through the waiting list, and one splice then serves
        // both cases.
        waiting.emplace_back().object = Instantiate(subPool.Original(), {.parent = &SpawnParent(), .active = false});
        places_[waiting.front().object.Id()] = {&subPool, waiting.begin()};
    }
    subPool.spawned_.splice(subPool.spawned_.end(), waiting, waiting.begin());
    return subPool.spawned_.back();
}

void Pool::ForgetDead(SubPool::Instances& instances) {
    instances.remove_if([this](const SubPool::Instance& instance) {
        if (IsUsable(instance.object)) return false;
        // Removed together with the list entry, or places_ would keep an iterator to an erased
        // element.
        places_.erase(instance.object.Id());
        return true;
    });
}

// Sweeping only when the pool has doubled keeps a spawn's cost constant.
void Pool::ForgetDeadNowAndThen() {
    constexpr size_t kFewPlaces = 32;
    // The first sweep comes at 32 places. If one leaves 40, the next waits for 80; if it leaves
    // 10, for 32 again.
    if (places_.size() < std::max(2 * placesAfterSweep_, kFewPlaces)) return;
    for (const std::shared_ptr<SubPool>& subPool : subPools_) {
        ForgetDead(subPool->spawned_);
        ForgetDead(subPool->despawned_);
    }
    placesAfterSweep_ = places_.size();
}

}  // namespace Engine
