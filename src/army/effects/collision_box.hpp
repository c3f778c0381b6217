#pragma once

#include <vector>

#include "engine/base/delegate.hpp"
#include "engine/base/math.hpp"
#include "engine/scene/component.hpp"

namespace Engine {
class BoxShape;
}

// A trigger box that counts what comes into it: only objects on the watched layers, and neither those on its exception
// list nor the boxes beside it in its chain. Each change of the count is told to one callback: +1, -1, or minus the
// whole count when the box is switched off. Boxes link into a chain through `front` and `next`, and can tell whether
// any box before or after them holds something. Its object needs a box shape, which it makes a trigger.
class CollisionBox final : public Engine::Component {
public:
    using Trigger = Engine::Event<int>;

    int layer() const;
    void setLayer(int layer);
    CollisionBox* front() const { return _front; }
    void setFront(CollisionBox* box);
    CollisionBox* next() const { return _next; }
    // Links that box's front back to this one; the box that was next before keeps its own front.
    void setNext(CollisionBox* box);
    std::vector<Engine::SceneObject*> collisions() const;
    // Zero without a box shape.
    Engine::Vec3 size() const;
    void setSize(Engine::Vec3 size);
    bool isCollisionFront() const;
    bool isCollisionNext() const;
    bool isCollision() const { return isCollisionFront() || isCollisionNext(); }
    Trigger& evtTrigger() { return _evtTrigger; }

    // Places and turns the box in the world, sizes it, and makes `onTrigger` its only callback.
    void Setup(Engine::Vec3 pos, Engine::Vec3 size, Engine::Quat rot, Trigger::Listener onTrigger);
    void AddLayer(int layer);
    void RemoveLayer(int layer);
    void AddExcept(Engine::SceneObject* go);
    // Logs what the box holds; ShowInfo also does it for the boxes after it and before it.
    void PrintInfo() const;
    void ShowInfo() const;

    void OnCreate() override;
    void OnDeactivate() override;

private:
    // Whether this box or one reached through `link` holds something. A link back to a box already seen ends the walk.
    bool AnyAlong(Engine::Ref<CollisionBox> CollisionBox::* link) const;
    bool Ignores(const Engine::SceneObject& object) const;
    void OnEnter(Engine::BoxShape& other);
    void OnLeave(Engine::BoxShape& other);

    std::vector<Engine::Ref<Engine::SceneObject>> _exceptList;
    std::vector<int> _checkLayers;
    Engine::Ref<CollisionBox> _next;
    Engine::Ref<CollisionBox> _front;
    // One entry for each box that came in, in order of entry.
    std::vector<Engine::Ref<Engine::SceneObject>> _collisions;
    Trigger _evtTrigger;
    Engine::Ref<Engine::BoxShape> _boxCollider;
};
