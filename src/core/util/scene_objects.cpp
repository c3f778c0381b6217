/*
 * Changes layers and headings of scene objects, finds objects by name and spells out their paths.
 * Lookups report failure through their result, a null pointer or "(null)", so callers have to test
 * for it.
 */
#include "core/util/scene_objects.hpp"

#include "engine/base/log.hpp"
#include "engine/scene/layers.hpp"

using namespace Engine;

void SceneObjectExtension::SetLayerRecursively(SceneObject& object, int layer, int ignoreLayer) {
    // The layer is passed down unchanged, so a bad one is caught at the first object, before
    // anything has changed.
    if (layer < 0 || layer >= Layers::kCount) {
        Log::Error("{} : layer:{}", "There is no such layer", layer);
        return;
    }
    if (object.Layer() != ignoreLayer) object.SetLayer(layer);
    for (SceneObject* child : object.Children()) SetLayerRecursively(*child, layer, ignoreLayer);
}

void SceneObjectExtension::SetLayerRecursively(SceneObject& object, int layer) {
    SetLayerRecursively(object, layer, Layers::kUnknown);
}

float SceneObjectExtension::AssignForward(SceneObject& object, Vec3 direction) {
    const float angle = SignedAngle(kForward, direction, kUp);
    // This replaces the whole rotation, including any tilt. The angle counts from the world's
    // forward and not from the present heading, so a repeated call gives the same result.
    object.SetRotation(AngleAxis(angle, kUp));
    return angle;
}

void SceneObjectExtensionMethods::SetLayerRecursively(SceneObject& object, int layer) {
    // Children on another layer keep it when their parent is already on the wanted one.
    if (object.Layer() != layer) object.SetLayerRecursively(layer);
}

SceneObject* SceneObjectExtensionMethods::FindObject(const SceneObject& owner, std::string_view name) {
    SceneObject* object = Scenes::Find(name);
    if (!object) DebugLogExtensionMethods::LogWarning(owner, "[{0}]Find [{1}] Object is Null.", owner.Name(), name);
    return object;
}

std::string SceneObjectInfo::GetFullName(const SceneObject* object) {
    return object && object->GetLife().Alive() ? object->Path() : "(null)";
}

std::string SceneObjectInfo::GetFullName(const Component* component) {
    // A component that is null or no longer alive is not asked for its object; the other overload
    // then checks the object's own life.
    return GetFullName(component && component->GetLife().Alive() ? &component->Object() : nullptr);
}
