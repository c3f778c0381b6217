/*
 * Keeps an object's name, layer, tree position and placement, and leaves changes of structure and
 * the running of life-cycle hooks to SceneGraph. Local placement is what is stored; the world
 * matrix and rotation are caches, worked out from the parent on demand and marked stale when
 * something above them moves. Methods that change the tree first put all links and flags in order
 * and only then let hooks run.
 */
#include "engine/scene/scene_object.hpp"

#include <algorithm>

#include "engine/base/log.hpp"
#include "engine/scene/layers.hpp"
#include "engine/scene/object_blocks.hpp"
#include "engine/scene/scene_graph.hpp"

namespace Engine {
namespace {

// A zero divisor gives 0 on that axis, so that a flattened object yields no infinities: (4, 6, 8)
// by (2, 0, 4) is (2, 0, 2).
Vec3 DivideOrZero(Vec3 value, Vec3 divisor) {
    for (int axis = 0; axis < 3; ++axis) value[axis] = divisor[axis] == 0 ? 0 : value[axis] / divisor[axis];
    return value;
}

}  // namespace

void* SceneObject::operator new(size_t size) {
    return ObjectBlocks::Take(size);
}

void SceneObject::operator delete(void* object, size_t size) {
    ObjectBlocks::Give(object, size);
}

SceneObject* SceneObject::Create(std::string name, SceneObject* parent) {
    SceneObject& object = SceneGraph::MakeDetached(std::move(name));
    // Linked first, because whether the new object is active depends on its parent or on its being
    // a root.
    SceneGraph::Move(object, parent);
    SceneGraph::UpdateActivity({&object});
    return &object;
}

SceneObject::~SceneObject() = default;

std::string SceneObject::Path() const {
    return parent_ ? parent_->Path() + '/' + name_ : name_;
}

void SceneObject::SetLayer(int layer) {
    if (layer < 0 || layer >= Layers::kCount) {
        Log::Error("{}: there is no layer {}", Path(), layer);
        return;
    }
    if (std::exchange(layer_, layer) == layer) return;
    // By index: a hook may add components.
    for (size_t at = 0; at < components_.size(); ++at) {
        Component& component = *components_[at];
        if (component.created_ && !component.disposed_) component.OnLayerChanged();
    }
}

void SceneObject::SetLayerRecursively(int layer) {
    SetLayer(layer);
    // SetLayer refused the number, so stop here and do not log the same error for every
    // descendant.
    if (layer_ != layer) return;
    for (SceneObject* child : children_) child->SetLayerRecursively(layer);
}

void SceneObject::SetActive(bool active) {
    if (std::exchange(activeSelf_, active) != active) SceneGraph::UpdateActivity({this});
}

void SceneObject::KeepAcrossScenes() {
    // Only the mark on a root is looked at when a scene ends, so the request is passed up to it.
    if (parent_) return parent_->KeepAcrossScenes();
    keptAcrossScenes_ = true;
}

void SceneObject::Destroy() {
    SceneGraph::DestroyLater(*this);
}

void SceneObject::DestroyNow() {
    SceneGraph::DestroyNow(*this);
}

void SceneObject::SetParent(SceneObject* parent, Keep keep) {
    if (closing_) return;
    // IsWithin is true for the object itself as well, so this rules out both becoming one's own
    // parent and closing a loop.
    if (parent && parent->IsWithin(*this)) {
        Log::Error("{} cannot become a child of {}", Path(), parent->Path());
        return;
    }
    if (parent == parent_) return SetAsLastSibling();

    // Read before the move: afterwards these would be worked out from the new parent.
    const Vec3 position = Position();
    const Quat rotation = Rotation();
    const Vec3 scale = WorldScale();
    SceneGraph::Move(*this, parent);
    if (keep == Keep::World) {
        SetPosition(position);
        SetRotation(rotation);
        // Under a parent that is scaled to nothing no local scale would do; the old one serves once it grows again.
        const Vec3 parentScale = parent_ ? parent_->WorldScale() : Vec3(1);
        if (parentScale.x * parentScale.y * parentScale.z != 0) SetLocalScale(scale / parentScale);
    }

    // Components learn of the new parent before any of them is activated or deactivated because of
    // it.
    for (Component* component : GetComponentsInChildren<Component>(Search::IncludeInactive)) {
        if (component->created_ && !component->disposed_) component->OnParentChanged();
    }
    SceneGraph::UpdateActivity({this});
}

SceneObject* SceneObject::Child(int index) const {
    return index >= 0 && index < ChildCount() ? children_[index] : nullptr;
}

// Tries each child that fits the first step: for "a/b" with two children named "a", the second is
// still searched when the first has no "b".
SceneObject* SceneObject::Find(std::string_view path) const {
    const size_t slash = path.find('/');
    for (SceneObject* child : children_) {
        if (child->name_ != path.substr(0, slash)) continue;
        if (SceneObject* found = slash == path.npos ? child : child->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

SceneObject* SceneObject::FindDescendant(std::string_view name) const {
    std::vector<SceneObject*> queue = children_;
    // By index, as the queue grows during the walk and an iterator would not survive that.
    // Children are added behind all that already wait, which makes the nearest level come first.
    for (size_t i = 0; i < queue.size(); ++i) {
        SceneObject* candidate = queue[i];
        if (candidate->name_ == name) return candidate;
        queue.insert(queue.end(), candidate->children_.begin(), candidate->children_.end());
    }
    return nullptr;
}

bool SceneObject::IsWithin(const SceneObject& ancestor) const {
    return this == &ancestor || (parent_ && parent_->IsWithin(ancestor));
}

int SceneObject::SiblingIndex() const {
    if (!parent_ && !inScene_) return 0;
    return static_cast<int>(SceneGraph::SiblingsOf(*this).IndexOf(this));
}

void SceneObject::SetSiblingIndex(int index) {
    if (!parent_ && !inScene_) return;
    Siblings& siblings = SceneGraph::SiblingsOf(*this);
    // Removed first, so the index counts among the others: in A, B, C, moving A to 2 leaves B, C
    // and inserts at the end. That is also the highest index the clamp allows.
    siblings.Remove(this);
    siblings.Insert(static_cast<size_t>(Clamp(index, 0, static_cast<int>(siblings.size()))), this);
}

void SceneObject::SetAsLastSibling() {
    SetSiblingIndex(std::numeric_limits<int>::max());
}

void SceneObject::SetLocalPosition(Vec3 position) {
    if (std::exchange(localPosition_, position) != position) InvalidatePlacement();
}

void SceneObject::SetLocalRotation(Quat rotation) {
    // Kept at unit length, because InverseTransformPoint uses the conjugate as the inverse.
    const Quat normalized = Normalized(rotation);
    if (std::exchange(localRotation_, normalized) != normalized) InvalidatePlacement();
}

void SceneObject::SetLocalScale(Vec3 scale) {
    if (std::exchange(localScale_, scale) != scale) InvalidatePlacement();
}

Quat SceneObject::Rotation() const {
    if (stale_ & kRotationStale) UpdateRotation();
    return worldRotation_;
}

// Multiplies axis by axis and leaves rotation out, so below a turned parent with uneven scale it
// is only an approximation.
Vec3 SceneObject::WorldScale() const {
    return parent_ ? parent_->WorldScale() * localScale_ : localScale_;
}

void SceneObject::SetPosition(Vec3 position) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(position) : position);
}

void SceneObject::SetRotation(Quat rotation) {
    // World rotation is the parent's times the local one, so the parent's inverse goes on the
    // left.
    SetLocalRotation(parent_ ? glm::conjugate(parent_->Rotation()) * Normalized(rotation) : rotation);
}

void SceneObject::LookAt(Vec3 target, Vec3 up) {
    const Vec3 direction = Normalized(target - Position());
    if (direction != Vec3(0)) SetRotation(LookRotation(direction, up));
}

// Works down from the root, undoing position, rotation and scale in turn. For a root at (1, 0, 0)
// with scale 2 and no rotation, (5, 0, 0) becomes (4, 0, 0) and then (2, 0, 0).
Vec3 SceneObject::InverseTransformPoint(Vec3 world) const {
    const Vec3 inParent = parent_ ? parent_->InverseTransformPoint(world) : world;
    return DivideOrZero(glm::conjugate(localRotation_) * (inParent - localPosition_), localScale_);
}

void SceneObject::UpdatePlacement() const {
    localToWorld_ = Trs(localPosition_, localRotation_, localScale_);
    if (parent_) {
        localToWorld_ = parent_->LocalToWorld() * localToWorld_;
        // Marking the direct parent is enough: to have a fresh matrix itself, the parent has
        // marked its own parent in the same way.
        parent_->freshBelow_ = true;
    }
    stale_ &= ~kMatrixStale;
}

void SceneObject::UpdateRotation() const {
    worldRotation_ = localRotation_;
    if (parent_) {
        worldRotation_ = parent_->Rotation() * worldRotation_;
        parent_->freshBelow_ = true;
    }
    stale_ &= ~kRotationStale;
}

// Marks both caches stale and goes down only if something below may be fresh. When an object moves
// and only its own matrix is read, the first move visits the children and clears `freshBelow_`;
// later moves end here.
void SceneObject::InvalidatePlacement() {
    // A descendant is worked out after its parent, so those of a wholly stale object are all stale already.
    if (std::exchange(stale_, kAllStale) == kAllStale || !std::exchange(freshBelow_, false)) return;
    for (SceneObject* child : children_) child->InvalidatePlacement();
}

Component* SceneObject::AddComponent(const ComponentType& type) {
    Component& component = SceneGraph::AppendComponent(*this, type);
    SceneGraph::UpdateActivity(component);
    return &component;
}

bool SceneObject::Send(std::string_view name, const std::any& argument) {
    bool known = false;
    // Goes over a copy of the list, so a handler may add components. It does not stop at the first
    // that knows the message.
    for (Component* component : GetComponents<Component>()) {
        if (component->created_ && !component->disposed_ && component->OnNamedMessage(name, argument)) known = true;
    }
    return known;
}

}  // namespace Engine
