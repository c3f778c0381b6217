#pragma once

#include <any>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/base/ref.hpp"
#include "engine/base/text.hpp"
#include "engine/time/routine.hpp"

namespace Engine {

class Component;
class Fields;
class SceneObject;

// The hooks that are called over and over. A component that does not override one costs nothing in its pass.
enum class UpdateHook { FixedStep, Frame, LateFrame };
inline constexpr int kUpdateHookCount = 3;

// What the engine knows of one class of component.
struct ComponentType {
    template <class T>
    static const ComponentType& Of();

    std::string name;
    std::unique_ptr<Component> (*create)();
    bool overrides[kUpdateHookCount];
    int priority;
};

// A piece of behaviour or data on a scene object. It needs a public default constructor, which must not touch the
// scene: the object is known and the fields are filled only from OnCreate on.
class Component : public Tracked {
public:
    // A class hides this to have its update hooks run earlier (lower) or later than others.
    static constexpr int kPriority = 0;

    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    // Every component's room comes from engine/scene/object_blocks.hpp, by the size and alignment of its own class.
    static void* operator new(size_t size);
    static void* operator new(size_t size, std::align_val_t alignment);
    static void operator delete(void* component, size_t size);
    static void operator delete(void* component, size_t size, std::align_val_t alignment);

    SceneObject& Object() const { return *object_; }
    const ComponentType& GetComponentType() const { return *type_; }

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);

    // True between OnActivate and OnDeactivate: enabled, on an object that is active in the hierarchy.
    bool IsActiveAndEnabled() const { return active_; }

    // Removes this component, and not its object, at the end of the frame.
    void DestroyComponent();

    // Another component of the same object, by its class or any base or interface of it.
    template <class T>
    T* GetComponent() const;

    // Routines and timed calls that this component owns; see engine/time/.
    RoutineHandle StartRoutine(Routine routine, Segment segment = Segment::Frame);
    void StopRoutines();
    void CallAfter(std::string_view name, float delay, std::function<void()> call);
    void CallEvery(std::string_view name, float firstDelay, float period, std::function<void()> call);
    void CancelCall(std::string_view name);
    void CancelCalls();
    bool IsCallPending(std::string_view name) const;

    // Lists the fields that files set and copies inherit; see engine/io/fields.hpp.
    virtual void Describe(Fields&) {}

    // Once, when the object is first active, even if the component is disabled.
    virtual void OnCreate() {}
    virtual void OnActivate() {}
    // Once, before the first update hook.
    virtual void OnStart() {}
    virtual void OnFixedStep() {}
    virtual void OnFrame() {}
    virtual void OnLateFrame() {}
    virtual void OnDeactivate() {}
    // Once, after OnDeactivate and only if OnCreate ran. Handles to the component still work.
    virtual void OnDispose() {}

    // The object, or one above it, has been given another parent.
    virtual void OnParentChanged() {}
    // The object has been put on another layer.
    virtual void OnLayerChanged() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

    // A named message from SceneObject::Send; true when this component knows the name.
    virtual bool OnNamedMessage(std::string_view /*name*/, const std::any& /*argument*/) { return false; }

private:
    friend class SceneGraph;
    friend class SceneObject;
    friend class UpdateLists;

    SceneObject* object_ = nullptr;
    const ComponentType* type_ = nullptr;
    int updateSlots_[kUpdateHookCount] = {-1, -1, -1};
    bool enabled_ = true;
    bool created_ = false;
    bool active_ = false;
    bool started_ = false;
    bool disposed_ = false;
};

template <class T>
const ComponentType& ComponentType::Of() {
    // Only an inherited hook has this type; an override has another, or cannot be named here at all.
    using Inherited = void (Component::*)();
    constexpr bool fixedStep = !requires { requires std::is_same_v<decltype(&T::OnFixedStep), Inherited>; };
    constexpr bool frame = !requires { requires std::is_same_v<decltype(&T::OnFrame), Inherited>; };
    constexpr bool lateFrame = !requires { requires std::is_same_v<decltype(&T::OnLateFrame), Inherited>; };
    static const ComponentType* const type =
        new ComponentType{ShortTypeName(typeid(T)),
                          []() -> std::unique_ptr<Component> { return std::make_unique<T>(); },
                          {fixedStep, frame, lateFrame},
                          T::kPriority};
    return *type;
}

// The classes that scenes and templates can name. Each folder has one function that registers its own.
namespace ComponentRegistry {

void Add(const ComponentType& type);
const ComponentType* Find(std::string_view name);

// Under their class names without namespace.
template <class... Types>
void Add() {
    (Add(ComponentType::Of<Types>()), ...);
}

}  // namespace ComponentRegistry
}  // namespace Engine
