#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/scenes.hpp"

// Reports about an object, which are switched off: none of these writes anything.
namespace DebugLogExtensionMethods {

void Log(const Engine::SceneObject&, std::string_view /*format*/, const auto&...) {}
void LogWarning(const Engine::SceneObject&, std::string_view /*format*/, const auto&...) {}
void LogError(const Engine::SceneObject&, std::string_view /*format*/, const auto&...) {}

}  // namespace DebugLogExtensionMethods

namespace SceneObjectExtension {

// The objects that are on `ignoreLayer` stay there; their children are still visited.
void SetLayerRecursively(Engine::SceneObject& object, int layer, int ignoreLayer);
void SetLayerRecursively(Engine::SceneObject& object, int layer);

// Turns the object about the vertical by the signed angle from the world's forward to `direction`, and gives that
// angle.
float AssignForward(Engine::SceneObject& object, Engine::Vec3 direction);

}  // namespace SceneObjectExtension

namespace SceneObjectExtensionMethods {

// Does nothing at all when the object itself is already on the layer.
void SetLayerRecursively(Engine::SceneObject& object, int layer);

// The active object with that name, anywhere in the scene; `owner` is who asks.
Engine::SceneObject* FindObject(const Engine::SceneObject& owner, std::string_view name);

template <class T>
T* GetComponent(const Engine::SceneObject& owner, std::string_view name) {
    const Engine::SceneObject* object = FindObject(owner, name);
    T* found = object ? object->GetComponent<T>() : nullptr;
    if (object && !found) DebugLogExtensionMethods::LogError(owner, "[{0}] can't find Component.", object->Name());
    return found;
}

template <class T>
T* GetComponentInChildren(const Engine::SceneObject& owner, std::string_view name) {
    const Engine::SceneObject* object = FindObject(owner, name);
    T* found = object ? object->GetComponentInChildren<T>() : nullptr;
    if (object && !found) {
        DebugLogExtensionMethods::LogError(owner, "[{0}] can't find ComponentInChildren.", object->Name());
    }
    return found;
}

}  // namespace SceneObjectExtensionMethods

namespace OrvSceneObjectUtility {

template <class T>
T* GetOrAddComponent(Engine::SceneObject& object) {
    return object.GetOrAddComponent<T>();
}

// Destroys the objects of a list of component handles, from the last to the first, and empties the list.
template <class Handle>
void DestroyObjectList(std::vector<Handle>& components) {
    for (; !components.empty(); components.pop_back()) {
        if (components.back()) components.back()->Object().Destroy();
    }
}

}  // namespace OrvSceneObjectUtility

namespace SceneObjectInfo {

// The names from the root down, joined by "/"; "(null)" for none.
std::string GetFullName(const Engine::SceneObject* object);
std::string GetFullName(const Engine::Component* component);

}  // namespace SceneObjectInfo
