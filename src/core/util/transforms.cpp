/*
 * Sets single components of a SceneObject's transform and searches object trees by name or by
 * predicate. The axis setters read the whole vector, swap one component through With and hand the
 * result back, so the engine sees an ordinary full assignment. The searches recurse over
 * Children(), stop at the first hit and return a pointer to the object found, or null.
 */
#include "core/util/transforms.hpp"

#include "engine/base/log.hpp"

namespace TransformExtensionMethods {

using namespace Engine;

namespace {

// The values 0, 1 and 2 serve as indices into a Vec3, so this order must stay.
enum Axis { kX, kY, kZ };

// Works on its own copy: (1, 2, 3) with kY and 9 gives (1, 9, 3).
Vec3 With(Vec3 vector, Axis axis, float value) {
    vector[axis] = value;
    return vector;
}

// Tests an object before its children, and finishes one child's whole subtree before it turns to
// the next sibling.
SceneObject* FindDepthFirst(SceneObject& object, const std::function<bool(const SceneObject&)>& matches) {
    if (matches(object)) return &object;
    for (SceneObject* child : object.Children()) {
        if (SceneObject* found = FindDepthFirst(*child, matches)) return found;
    }
    return nullptr;
}

}  // namespace

void SetPositionX(SceneObject& object, float x) {
    object.SetPosition(With(object.Position(), kX, x));
}

void SetPositionY(SceneObject& object, float y) {
    object.SetPosition(With(object.Position(), kY, y));
}

void SetPositionZ(SceneObject& object, float z) {
    object.SetPosition(With(object.Position(), kZ, z));
}

void SetLocalPositionX(SceneObject& object, float x) {
    object.SetLocalPosition(With(object.LocalPosition(), kX, x));
}

void SetLocalPositionY(SceneObject& object, float y) {
    object.SetLocalPosition(With(object.LocalPosition(), kY, y));
}

void SetLocalPositionZ(SceneObject& object, float z) {
    object.SetLocalPosition(With(object.LocalPosition(), kZ, z));
}

void SetLocalEulerAngleX(SceneObject& object, float degrees) {
    object.SetLocalEulerAngles(With(object.LocalEulerAngles(), kX, degrees));
}

void SetLocalEulerAngleY(SceneObject& object, float degrees) {
    object.SetLocalEulerAngles(With(object.LocalEulerAngles(), kY, degrees));
}

void SetLocalEulerAngleZ(SceneObject& object, float degrees) {
    object.SetLocalEulerAngles(With(object.LocalEulerAngles(), kZ, degrees));
}

void SetUniformLocalScale(SceneObject& object, float scale) {
    object.SetLocalScale(Vec3(scale));
}

void SetLayerRecursively(SceneObject& object, int layer) {
    object.SetLayerRecursively(layer);
}

SceneObject* FindDeepChild(const SceneObject& parent, std::string_view name) {
    // Asked before going deeper, so a direct child wins: with children A and x, where A also holds
    // an x, the result is the parent's own x and not A/x. The parent itself is not a candidate,
    // unlike in FindChildRecursion.
    if (SceneObject* direct = parent.Find(name)) return direct;
    for (const SceneObject* child : parent.Children()) {
        if (SceneObject* found = FindDeepChild(*child, name)) return found;
    }
    return nullptr;
}

Vec3 FindDeepChildPosition(const SceneObject& parent, std::string_view name) {
    const SceneObject* child = FindDeepChild(parent, name);
    // A caller can't tell a missing child from one that stands at the world's origin; use
    // FindDeepChild where that matters.
    return child ? child->Position() : Vec3(0);
}

SceneObject* FindChildRecursion(SceneObject& object, std::string_view name, NameComparison comparison) {
    return FindDepthFirst(object, [=](const SceneObject& candidate) {
        return comparison == NameComparison::IgnoreCase ? ToLower(candidate.Name()) == ToLower(name)
                                                        : candidate.Name() == name;
    });
}

SceneObject* FindChildRecursion(SceneObject& object, const std::function<bool(const SceneObject&)>& matches) {
    SceneObject* found = FindDepthFirst(object, matches);
    if (found) Log::Info("Hit {}", found->Name());
    return found;
}

}  // namespace TransformExtensionMethods
