/*
 * Carries objects and components through creation, activation, disposal and burial, with one
 * shared state for the roots, the queues of what is to be destroyed and the dead that still await
 * freeing. Flags are always changed before the hooks that answer to them run, because a hook may
 * call back into this code. Destruction disposes a tree, unlinks it, ends its handles and parks
 * its memory; Collect later empties the queues and frees what was parked.
 */
#include "engine/scene/scene_graph.hpp"

#include <algorithm>
#include <deque>

#include "engine/base/guard.hpp"
#include "engine/io/fields.hpp"
#include "engine/scene/update_lists.hpp"

namespace Engine {
namespace {

struct State {
    Siblings roots;
    // The queues hold Refs and not pointers, so an entry whose target was destroyed in the
    // meantime is skipped when the queue is drained.
    std::deque<Ref<SceneObject>> doomedObjects;
    std::deque<Ref<Component>> doomedComponents;
    // Destroyed, but kept until the end of the frame for the callers that are still on the stack.
    std::vector<std::unique_ptr<SceneObject>> deadObjects;
    std::vector<std::unique_ptr<Component>> deadComponents;
    bool destroyingRoots = false;
};

State& Shared() {
    // Allocated once and never deleted, so it can still be reached while static objects are being
    // destroyed at exit.
    static State* state = new State;
    return *state;
}

bool IsAlive(const Tracked& tracked) {
    return tracked.GetLife().Alive();
}

// A failing hook must not leave the rest of a tree half created or half destroyed.
void RunHook(Component& component, void (Component::*hook)()) {
    RunGuarded(component.GetComponentType().name, [&] { (component.*hook)(); });
}

// Copies a tree in two steps, so that every target of a reference exists when the fields are copied.
class TreeCopier {
public:
    // Notes the twin of each object and component as it goes. The object's setters run no hooks
    // here: the copy has no components yet and is outside the scene.
    SceneObject& CopyShape(const SceneObject& original) {
        SceneObject& copy = SceneGraph::MakeDetached(original.Name());
        counterparts_[&original] = &copy;
        copy.SetLayer(original.Layer());
        copy.SetActive(original.ActiveSelf());
        copy.SetLocalPosition(original.LocalPosition());
        copy.SetLocalRotation(original.LocalRotation());
        copy.SetLocalScale(original.LocalScale());
        for (const std::unique_ptr<Component>& component : original.Components()) {
            Component& twin = SceneGraph::AppendComponent(copy, component->GetComponentType());
            twin.SetEnabled(component->Enabled());
            counterparts_[component.get()] = &twin;
            components_.emplace_back(component.get(), &twin);
        }
        for (const SceneObject* child : original.Children()) SceneGraph::AppendChild(copy, CopyShape(*child));
        return copy;
    }

    // Needs the complete map from CopyShape. A reference to something inside the original tree is
    // turned to its twin, while one that points outside the tree keeps its target.
    void CopyFields() const {
        for (const auto& [original, twin] : components_)
            Fields::Of(*twin).CopyFrom(Fields::Of(*original), counterparts_);
    }

private:
    CloneMap counterparts_;
    std::vector<std::pair<const Component*, Component*>> components_;
};

}  // namespace

SceneObject& SceneGraph::CopyDetached(const SceneObject& original) {
    TreeCopier copier;
    SceneObject& copy = copier.CopyShape(original);
    copier.CopyFields();
    return copy;
}

SceneObject& SceneGraph::MakeDetached(std::string name) {
    SceneObject& object = *new SceneObject;
    object.name_ = std::move(name);
    return object;
}

void SceneGraph::AppendChild(SceneObject& parent, SceneObject& child) {
    child.parent_ = &parent;
    parent.children_.PushBack(&child);
}

Component& SceneGraph::AppendComponent(SceneObject& object, const ComponentType& type) {
    Component& component = *object.components_.emplace_back(type.create());
    component.object_ = &object;
    component.type_ = &type;
    // The object's own EndLife has already gone by, so a component that a late hook adds must have
    // its handles ended here.
    if (!IsAlive(object)) component.EndLife();
    return component;
}

// An object without a parent gets the list of roots even when it is not in it; callers check
// `inScene_` first where that matters.
Siblings& SceneGraph::SiblingsOf(const SceneObject& object) {
    return object.parent_ ? object.parent_->children_ : Shared().roots;
}

void SceneGraph::Unlink(SceneObject& object) {
    if (object.parent_ || object.inScene_) SiblingsOf(object).Remove(&object);
    object.parent_ = nullptr;
    object.inScene_ = false;
}

void SceneGraph::Move(SceneObject& object, SceneObject* parent) {
    if (parent && !IsAlive(*parent)) {
        // It would have gone with that parent a moment earlier.
        DestroyLater(object);
        parent = nullptr;
    }
    const SceneObject* oldRoot = &object;
    while (oldRoot->parent_) oldRoot = oldRoot->parent_;
    // The mark counts on a root only. A child that becomes a root inherits it from the root it
    // leaves, and an object that goes under a parent loses its own. This has to be read before
    // Unlink clears `parent_`.
    object.keptAcrossScenes_ = !parent && oldRoot->keptAcrossScenes_;

    Unlink(object);
    object.parent_ = parent;
    object.inScene_ = !parent;
    SiblingsOf(object).PushBack(&object);
    object.InvalidatePlacement();
}

// Stops where the state stays the same, since everything below depends on it and is right already.
// An object that is closing counts as inactive whatever its own flag says.
void SceneGraph::FlipActivity(SceneObject& object, bool parentActive, std::vector<Component*>& affected) {
    const bool active = parentActive && object.activeSelf_ && !object.closing_;
    if (active == object.activeInHierarchy_) return;
    object.activeInHierarchy_ = active;
    for (const std::unique_ptr<Component>& component : object.components_) affected.push_back(component.get());
    for (SceneObject* child : object.children_) FlipActivity(*child, active, affected);
}

void SceneGraph::UpdateActivity(const std::vector<SceneObject*>& objects) {
    // The pointers stay good through both passes: a component that a hook destroys is parked with
    // the dead and not freed before Collect.
    std::vector<Component*> affected;
    for (SceneObject* object : objects) {
        FlipActivity(*object, object->parent_ ? object->parent_->activeInHierarchy_ : object->inScene_, affected);
    }
    // Any hook may change any flag, so each step looks at the state of its own moment.
    for (Component* component : affected) Create(*component);
    for (Component* component : affected) UpdateActivity(*component);
}

void SceneGraph::Create(Component& component) {
    if (component.created_ || component.disposed_ || !component.object_->activeInHierarchy_) return;
    // Set before the hook, so that a hook which changes activity again cannot run OnCreate twice.
    component.created_ = true;
    RunHook(component, &Component::OnCreate);
}

// Compares the wanted state with the one last announced in `active_`, so repeated calls do
// nothing. As the flag is set before the hook, a hook that disables its own component gets a
// proper nested OnDeactivate.
void SceneGraph::UpdateActivity(Component& component) {
    Create(component);
    const bool active = component.enabled_ && !component.disposed_ && component.object_->activeInHierarchy_;
    if (active == component.active_) return;
    component.active_ = active;
    if (active) {
        UpdateLists::Enter(component);
        RunHook(component, &Component::OnActivate);
    } else {
        UpdateLists::Leave(component);
        RunHook(component, &Component::OnDeactivate);
    }
}

void SceneGraph::DestroyLater(SceneObject& object) {
    if (!std::exchange(object.doomed_, true)) Shared().doomedObjects.emplace_back(&object);
}

void SceneGraph::DestroyLater(Component& component) {
    // Queued twice, a component is still destroyed once: the first pass ends its life, and the
    // second entry then finds nothing.
    Shared().doomedComponents.emplace_back(&component);
}

void SceneGraph::Dispose(Component& component) {
    // With the flag set, the call below can only deactivate. So OnDeactivate comes before
    // OnDispose, and a component that was never created gets neither.
    if (std::exchange(component.disposed_, true)) return;
    UpdateActivity(component);
    if (component.created_) RunHook(component, &Component::OnDispose);
}

void SceneGraph::DisposeTree(SceneObject& object) {
    object.doomed_ = object.closing_ = true;
    // By index and with a fresh size each time: a component that a hook adds is appended and
    // disposed in the same loop.
    for (size_t i = 0; i < object.components_.size(); ++i) Dispose(*object.components_[i]);
    // A hook may have taken a child to safety.
    for (SceneObject* child : std::vector<SceneObject*>(object.children_)) {
        if (child->parent_ == &object) DisposeTree(*child);
    }
}

// Ends the handles of a whole tree and hands its objects over to the dead, children before their
// parent. The child lists do not own their objects, so it is here that a unique_ptr first takes
// them.
void SceneGraph::Bury(SceneObject& object) {
    for (SceneObject* child : std::exchange(object.children_, {})) {
        child->parent_ = nullptr;
        // Only a child that was moved here by one of the last hooks is still whole.
        if (!child->closing_) DisposeTree(*child);
        if (IsAlive(*child)) Bury(*child);
    }
    for (const std::unique_ptr<Component>& component : object.components_) component->EndLife();
    object.EndLife();
    Shared().deadObjects.emplace_back(&object);
}

// The order matters: the closing flag makes nested calls return at once, the whole subtree is
// deactivated before the first OnDispose, and the object stays linked while the hooks run, so they
// can still reach its parent.
void SceneGraph::DestroyNow(SceneObject& object) {
    if (object.closing_) return;
    object.doomed_ = object.closing_ = true;
    UpdateActivity({&object});
    DisposeTree(object);
    // A hook may have destroyed an ancestor, and this object with it.
    if (!IsAlive(object)) return;
    Unlink(object);
    Bury(object);
}

void SceneGraph::DestroyNow(Component& component) {
    Dispose(component);
    auto& components = component.object_->components_;
    // Looked up only after the hooks, which may have added or removed components and so moved this
    // one's place in the vector.
    const auto owned = std::ranges::find(components, &component, &std::unique_ptr<Component>::get);
    component.EndLife();
    Shared().deadComponents.push_back(std::move(*owned));
    components.erase(owned);
}

// Deletes at once, without parking and without unlinking the children, so nothing may hold a
// pointer into the tree.
void SceneGraph::DiscardUnused(SceneObject& root) {
    for (SceneObject* child : root.children_) DiscardUnused(*child);
    delete &root;
}

void SceneGraph::DestroyRoots(Roots which) {
    // Closing hooks can leave new roots behind, but must not be able to do so for ever.
    constexpr int kMostRounds = 8;
    Shared().destroyingRoots = true;
    for (int round = 0; round < kMostRounds; ++round) {
        // Walks a copy, as destruction changes the list. An earlier root's hook may have destroyed
        // a later one or put it under a parent; `inScene_` is false in both cases, and the pointer
        // still good.
        for (SceneObject* root : std::vector<SceneObject*>(Shared().roots)) {
            if (root->inScene_ && !root->keptAcrossScenes_) DestroyNow(*root);
        }
        if (which == Roots::OfThisScene) continue;
        // What is kept across scenes serves the scene, so it goes after it, and the oldest last.
        const std::vector<SceneObject*> kept = Shared().roots;
        for (auto root = kept.rbegin(); root != kept.rend(); ++root) DestroyNow(**root);
    }
    Shared().destroyingRoots = false;
}

bool SceneGraph::IsDestroyingRoots() {
    return Shared().destroyingRoots;
}

void SceneGraph::Collect() {
    State& state = Shared();
    const auto drain = [](auto& queue) {
        for (; !queue.empty(); queue.pop_front()) {
            if (auto* doomed = queue.front().Get()) DestroyNow(*doomed);
        }
    };
    // Hooks and destructors may destroy more.
    while (!state.doomedComponents.empty() || !state.doomedObjects.empty() || !state.deadComponents.empty() ||
           !state.deadObjects.empty()) {
        drain(state.doomedComponents);
        drain(state.doomedObjects);
        // Each list is swapped out before it is cleared, so a destructor that destroys more
        // appends to a fresh list and not to the one being emptied. Components go first, while the
        // objects they were taken from still exist.
        std::exchange(state.deadComponents, {}).clear();
        std::exchange(state.deadObjects, {}).clear();
    }
}

const Siblings& SceneGraph::AllRoots() {
    return Shared().roots;
}

void SceneGraph::ForEachActive(std::string_view hookName, const std::function<void(Component&)>& hook) {
    std::vector<Component*> components;
    for (const SceneObject* root : Shared().roots) root->AppendComponentsInChildren(components, Search::ActiveOnly);
    for (Component* component : components) {
        // Checked at the moment of the call, since an earlier hook may have switched this one off.
        // It also drops disabled components and those of a root that is switched off, which the
        // search includes.
        if (component->active_) RunGuarded(hookName, [&] { hook(*component); });
    }
}

}  // namespace Engine
