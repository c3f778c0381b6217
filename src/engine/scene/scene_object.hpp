#pragma once

#include <any>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/math.hpp"
#include "engine/base/ref.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/siblings.hpp"

namespace Engine {

// Which placement an object keeps when it gets another parent.
enum class Keep { World, Local };

// Whether a search of descendants looks at objects that are switched off.
enum class Search { ActiveOnly, IncludeInactive };

// A node of the scene: a name, a placement, ordered children and components. Nothing is freed before the end of the
// frame, so a pointer is good until then; anything kept for longer is a Ref.
class SceneObject final : public Tracked {
public:
    // Active, at its parent's origin and on the default layer.
    static SceneObject* Create(std::string name, SceneObject* parent = nullptr);

    ~SceneObject();

    // From engine/scene/object_blocks.hpp.
    static void* operator new(size_t size);
    static void operator delete(void* object, size_t size);

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // The names from the root down to this object, joined by "/".
    std::string Path() const;

    int Layer() const { return layer_; }
    // A number outside 0 to 31 is logged and ignored.
    void SetLayer(int layer);
    void SetLayerRecursively(int layer);

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    // Activating runs every pending OnCreate of the subtree, then every OnActivate.
    void SetActive(bool active);

    // Lets this object's whole tree survive single-mode scene loads.
    void KeepAcrossScenes();

    // At the end of the frame, with its children. Destroying twice is harmless.
    void Destroy();
    // Runs the closing hooks, leaves the tree and makes all handles lapse before it returns.
    void DestroyNow();
    // True from either call on.
    bool IsDestroyed() const { return doomed_; }

    // The tree.
    SceneObject* Parent() const { return parent_; }
    // Becomes the last child, or a root for none.
    void SetParent(SceneObject* parent, Keep keep = Keep::World);
    // Copy the list before a walk that may add, move or remove children.
    const Siblings& Children() const { return children_; }
    int ChildCount() const { return static_cast<int>(children_.size()); }
    // None when out of range.
    SceneObject* Child(int index) const;
    // A child by name, or a deeper one by "a/b", active or not.
    SceneObject* Find(std::string_view path) const;
    // The nearest descendant with that name: breadth first, active or not.
    SceneObject* FindDescendant(std::string_view name) const;
    // True for the object itself too.
    bool IsWithin(const SceneObject& ancestor) const;
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    // Placement relative to the parent.
    Vec3 LocalPosition() const { return localPosition_; }
    Quat LocalRotation() const { return localRotation_; }
    Vec3 LocalScale() const { return localScale_; }
    Vec3 LocalEulerAngles() const { return ToEuler(localRotation_); }
    void SetLocalPosition(Vec3 position);
    void SetLocalRotation(Quat rotation);
    void SetLocalScale(Vec3 scale);
    void SetLocalEulerAngles(Vec3 degrees) { SetLocalRotation(FromEuler(degrees)); }

    // Placement in the world.
    Vec3 Position() const { return Vec3(LocalToWorld()[3]); }
    Quat Rotation() const;
    Vec3 WorldScale() const;
    Vec3 EulerAngles() const { return ToEuler(Rotation()); }
    void SetPosition(Vec3 position);
    void SetRotation(Quat rotation);
    void SetEulerAngles(Vec3 degrees) { SetRotation(FromEuler(degrees)); }
    Vec3 Forward() const { return Rotation() * kForward; }
    Vec3 Right() const { return Rotation() * kRight; }
    Vec3 Up() const { return Rotation() * kUp; }
    // Does nothing when the target is where the object stands.
    void LookAt(Vec3 target, Vec3 up = kUp);

    const Mat4& LocalToWorld() const {
        if (stale_ & kMatrixStale) UpdatePlacement();
        return localToWorld_;
    }
    Vec3 TransformPoint(Vec3 local) const { return Vec3(LocalToWorld() * Vec4(local, 1)); }
    // An axis that is scaled to nothing gives 0.
    Vec3 InverseTransformPoint(Vec3 world) const;

    // Components. On an active object, adding one runs its OnCreate and OnActivate before it returns.
    Component* AddComponent(const ComponentType& type);
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    template <class T>
    T* AddComponent() {
        return static_cast<T*>(AddComponent(ComponentType::Of<T>()));
    }

    // T may be a base class or an interface.
    template <class T>
    T* GetComponent() const {
        for (const std::unique_ptr<Component>& component : components_) {
            if (T* found = dynamic_cast<T*>(component.get())) return found;
        }
        return nullptr;
    }

    template <class T>
    T* GetOrAddComponent() {
        T* found = GetComponent<T>();
        return found ? found : AddComponent<T>();
    }

    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        AppendComponents(found);
        return found;
    }

    // This object first, whether active or not, then its descendants depth first.
    template <class T>
    T* GetComponentInChildren(Search search = Search::ActiveOnly) const {
        T* found = GetComponent<T>();
        for (auto child = children_.begin(); !found && child != children_.end(); ++child) {
            if ((*child)->Matches(search)) found = (*child)->GetComponentInChildren<T>(search);
        }
        return found;
    }

    template <class T>
    std::vector<T*> GetComponentsInChildren(Search search = Search::ActiveOnly) const {
        std::vector<T*> found;
        AppendComponentsInChildren(found, search);
        return found;
    }

    // This object first, then its ancestors.
    template <class T>
    T* GetComponentInParent() const {
        T* found = GetComponent<T>();
        return found || !parent_ ? found : parent_->GetComponentInParent<T>();
    }

    // Offers a named message to every created component of this object; true when one knew it.
    bool Send(std::string_view name, const std::any& argument = {});

private:
    friend class SceneGraph;

    SceneObject() = default;

    bool Matches(Search search) const { return activeSelf_ || search == Search::IncludeInactive; }
    void UpdatePlacement() const;
    void UpdateRotation() const;
    void InvalidatePlacement();

    template <class T>
    void AppendComponents(std::vector<T*>& found) const {
        for (const std::unique_ptr<Component>& component : components_) {
            if (T* match = dynamic_cast<T*>(component.get())) found.push_back(match);
        }
    }

    template <class T>
    void AppendComponentsInChildren(std::vector<T*>& found, Search search) const {
        AppendComponents(found);
        for (const SceneObject* child : children_) {
            if (child->Matches(search)) child->AppendComponentsInChildren(found, search);
        }
    }

    // What placing and moving read, first and together: a figure that follows its slot every frame reads the flags,
    // the parent and the local placement of both, and most often nothing else.
    SceneObject* parent_ = nullptr;
    // Which of the matrix and the world rotation are out of date. The rotation, which moving reads far less often,
    // is worked out on its own when asked for, so that the matrix is all that a moving figure writes.
    enum : uint8_t { kMatrixStale = 1, kRotationStale = 2, kAllStale = kMatrixStale | kRotationStale };
    mutable uint8_t stale_ = kAllStale;
    // Whether a descendant may have worked out its placement since this one last made them all stale. Without one,
    // moving it need not visit them: a figure that walks every frame while nothing reads its parts.
    mutable bool freshBelow_ = false;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    // Of an object without a parent: false while it is being built, and for the original inside a template.
    bool inScene_ = false;
    bool keptAcrossScenes_ = false;
    bool doomed_ = false;
    bool closing_ = false;
    Vec3 localPosition_;
    Vec3 localScale_{1};
    Quat localRotation_;
    mutable Mat4 localToWorld_;
    mutable Quat worldRotation_;
    Siblings children_;
    std::vector<std::unique_ptr<Component>> components_;

    std::string name_;
    int layer_ = 0;
};

template <class T>
T* Component::GetComponent() const {
    return object_->GetComponent<T>();
}

}  // namespace Engine
