/*
 * Filters the entries that the box shape reports, keeps those that pass in one list, and sends out
 * each change of count, so a listener present from the start can add up the numbers to get the
 * list's length. OnCreate has to find the shape before anything can enter; Setup then gives the
 * box its listener, and the layers to watch are added separately. The chain links serve both the
 * filter, which passes over the direct neighbours, and the walks that ask whether a box further
 * along holds something.
 */
#include "army/effects/collision_box.hpp"

#include <algorithm>

#include "engine/base/log.hpp"
#include "engine/physics/box_shape.hpp"
#include "engine/scene/scene_object.hpp"

using Engine::SceneObject;
using Engine::Vec3;

namespace {

using Objects = std::vector<Engine::Ref<SceneObject>>;

Objects::iterator Find(Objects& objects, const SceneObject* object) {
    return std::ranges::find_if(objects, [object](const Engine::Ref<SceneObject>& one) { return one.Get() == object; });
}

bool Holds(const Objects& objects, const SceneObject* object) {
    return std::ranges::any_of(objects, [object](const Engine::Ref<SceneObject>& one) { return one.Get() == object; });
}

}  // namespace

void CollisionBox::OnCreate() {
    _boxCollider = GetComponent<Engine::BoxShape>();
    if (!_boxCollider) {
        Engine::Log::Warning("CollisionBox on {} has no box shape", Object().Name());
        return;
    }
    _boxCollider->isTrigger = true;
    _boxCollider->entered += {this, &CollisionBox::OnEnter};
    _boxCollider->left += {this, &CollisionBox::OnLeave};
}

void CollisionBox::OnDeactivate() {
    // The box leaves its chain, and its neighbours close the gap.
    if (_front) _front->setNext(_next);
    // The callback has to hear the loss before Clear removes it, or its sum would stay too high:
    // with three entries it gets -3. The cast comes before the minus because negating the unsigned
    // size would wrap. A box switched on again has no callback until one is added.
    _evtTrigger(-static_cast<int>(_collisions.size()));
    _evtTrigger.Clear();
    _collisions.clear();
}

int CollisionBox::layer() const {
    return Object().Layer();
}

void CollisionBox::setLayer(int layer) {
    Object().SetLayer(layer);
}

void CollisionBox::setFront(CollisionBox* box) {
    if (_front.Get() != box) _front = box;
}

void CollisionBox::setNext(CollisionBox* box) {
    _next = box;
    if (box) box->setFront(this);
}

std::vector<SceneObject*> CollisionBox::collisions() const {
    std::vector<SceneObject*> inside;
    for (const Engine::Ref<SceneObject>& object : _collisions) {
        if (object) inside.push_back(object);
    }
    return inside;
}

Vec3 CollisionBox::size() const {
    return _boxCollider ? _boxCollider->size : Vec3(0);
}

void CollisionBox::setSize(Vec3 size) {
    if (_boxCollider) _boxCollider->size = size;
}

// The walk starts at this box, so its own entries count in both directions. With three boxes
// linked by next and only the last holding something, a call on the first passes through all three
// and gives true. In an empty ring the walk returns to its start, finds it in `seen` and gives
// false.
bool CollisionBox::AnyAlong(Engine::Ref<CollisionBox> CollisionBox::* link) const {
    std::vector<const CollisionBox*> seen;
    for (const CollisionBox* box = this; box && std::ranges::find(seen, box) == seen.end(); box = box->*link) {
        if (!box->_collisions.empty()) return true;
        seen.push_back(box);
    }
    return false;
}

bool CollisionBox::isCollisionFront() const {
    return AnyAlong(&CollisionBox::_front);
}

bool CollisionBox::isCollisionNext() const {
    return AnyAlong(&CollisionBox::_next);
}

void CollisionBox::Setup(Vec3 pos, Vec3 size, Engine::Quat rot, Trigger::Listener onTrigger) {
    Object().SetPosition(pos);
    Object().SetRotation(rot);
    setSize(size);
    _evtTrigger.Clear();
    _evtTrigger += std::move(onTrigger);
}

void CollisionBox::AddLayer(int layer) {
    if (std::ranges::find(_checkLayers, layer) == _checkLayers.end()) _checkLayers.push_back(layer);
}

void CollisionBox::RemoveLayer(int layer) {
    std::erase(_checkLayers, layer);
}

void CollisionBox::AddExcept(SceneObject* go) {
    if (go && !Holds(_exceptList, go)) _exceptList.emplace_back(go);
}

// With no watched layers everything is ignored, so AddLayer has to come before the first entry
// that should count.
bool CollisionBox::Ignores(const SceneObject& object) const {
    const auto isBoxOf = [&](const CollisionBox* box) { return box && &box->Object() == &object; };
    return &object == &Object() || Holds(_exceptList, &object) || isBoxOf(_front) || isBoxOf(_next) ||
           std::ranges::find(_checkLayers, object.Layer()) == _checkLayers.end();
}

void CollisionBox::OnEnter(Engine::BoxShape& other) {
    if (!IsActiveAndEnabled() || Ignores(other.Object())) return;
    _collisions.emplace_back(&other.Object());
    _evtTrigger(1);
}

// Takes out one entry, so an object whose two boxes came in stays listed until both have left. The
// filter isn't asked again: an object that was let in is still counted out if its layer has
// changed since, and one that was ignored isn't found and causes no -1.
void CollisionBox::OnLeave(Engine::BoxShape& other) {
    const auto found = Find(_collisions, &other.Object());
    if (found == _collisions.end()) return;
    _collisions.erase(found);
    _evtTrigger(-1);
}

void CollisionBox::PrintInfo() const {
    Engine::Log::Info("{0}==============================", Object().Name());
    for (const SceneObject* object : collisions()) {
        Engine::Log::Info("碰撞物體:{0} / Layer :{1}", object->Name(), object->Layer());
    }
}

void CollisionBox::ShowInfo() const {
    PrintInfo();
    // Both directions share `seen`, so in a ring each box is logged once.
    std::vector<const CollisionBox*> seen{this};
    for (const CollisionBox* box : {_next.Get(), _front.Get()}) {
        const bool forward = box == _next.Get();
        for (; box && std::ranges::find(seen, box) == seen.end(); box = forward ? box->_next : box->_front) {
            box->PrintInfo();
            seen.push_back(box);
        }
    }
}
