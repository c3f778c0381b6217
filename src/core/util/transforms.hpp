#pragma once

#include <functional>
#include <string_view>

#include "engine/scene/scene_object.hpp"

namespace TransformExtensionMethods {

// Each replaces one component and keeps the other two.
void SetPositionX(Engine::SceneObject& object, float x);
void SetPositionY(Engine::SceneObject& object, float y);
void SetPositionZ(Engine::SceneObject& object, float z);
void SetLocalPositionX(Engine::SceneObject& object, float x);
void SetLocalPositionY(Engine::SceneObject& object, float y);
void SetLocalPositionZ(Engine::SceneObject& object, float z);
void SetLocalEulerAngleX(Engine::SceneObject& object, float degrees);
void SetLocalEulerAngleY(Engine::SceneObject& object, float degrees);
void SetLocalEulerAngleZ(Engine::SceneObject& object, float degrees);

void SetUniformLocalScale(Engine::SceneObject& object, float scale);

void SetLayerRecursively(Engine::SceneObject& object, int layer);

// By name or by "a/b": among the parent's own children first, then in the same way below each of them in turn.
Engine::SceneObject* FindDeepChild(const Engine::SceneObject& parent, std::string_view name);
// In the world; zero when there is no such child.
Engine::Vec3 FindDeepChildPosition(const Engine::SceneObject& parent, std::string_view name);

enum class NameComparison { Ordinal, IgnoreCase };

// Depth first, starting with the object itself. The search by predicate logs its hit.
Engine::SceneObject* FindChildRecursion(Engine::SceneObject& object, std::string_view name, NameComparison comparison);
Engine::SceneObject* FindChildRecursion(Engine::SceneObject& object,
                                        const std::function<bool(const Engine::SceneObject&)>& matches);

}  // namespace TransformExtensionMethods
