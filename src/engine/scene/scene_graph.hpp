#pragma once

#include <vector>

#include "engine/scene/scene_object.hpp"

namespace Engine {

// Inside the engine: owns every scene object, and runs the hooks that mark the stages of a component's life.
class SceneGraph {
public:
    // Building without hooks: an object outside the scene, and components that wait for its activation.
    static SceneObject& MakeDetached(std::string name);
    static SceneObject& CopyDetached(const SceneObject& original);
    static void AppendChild(SceneObject& parent, SceneObject& child);
    static Component& AppendComponent(SceneObject& object, const ComponentType& type);

    // Puts an object under `parent`, or among the roots, without running a hook.
    static void Move(SceneObject& object, SceneObject* parent);
    static Siblings& SiblingsOf(const SceneObject& object);

    // Runs the hooks that the objects' flags and places now call for: all of OnCreate first.
    static void UpdateActivity(const std::vector<SceneObject*>& objects);
    static void UpdateActivity(Component& component);

    static void DestroyLater(SceneObject& object);
    static void DestroyLater(Component& component);
    static void DestroyNow(SceneObject& object);

    // Of a tree that no hook has run on: also lets go of its assets at once.
    static void DiscardUnused(SceneObject& root);

    enum class Roots { OfThisScene, All };
    static void DestroyRoots(Roots which);
    static bool IsDestroyingRoots();

    // Carries out deferred destruction and frees what has been destroyed. No game code may be on the stack.
    static void Collect();

    static const Siblings& AllRoots();

    // Calls `hook` on the active components of the scene, over a snapshot.
    static void ForEachActive(std::string_view hookName, const std::function<void(Component&)>& hook);

private:
    static void FlipActivity(SceneObject& object, bool parentActive, std::vector<Component*>& affected);
    static void Create(Component& component);
    static void Dispose(Component& component);
    static void DisposeTree(SceneObject& object);
    static void Bury(SceneObject& object);
    static void DestroyNow(Component& component);
    static void Unlink(SceneObject& object);
};

}  // namespace Engine
