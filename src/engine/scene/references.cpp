/*
 * Resolves the text of a reference to an object and a component index, by finding the first name
 * near the component's object and walking the other steps down or up from there.
 */
#include "engine/scene/references.hpp"

namespace Engine {
namespace {

SceneObject* FindNearest(SceneObject& origin, std::string_view name) {
    if (name == ".") return &origin;
    if (name == "..") return origin.Parent();
    for (SceneObject* scope = &origin; scope; scope = scope->Parent()) {
        // Descendants come before the scope itself, so a child that shares its parent's name wins.
        if (SceneObject* found = scope->FindDescendant(name)) return found;
        if (scope->Name() == name) return scope;
    }
    return nullptr;
}

}  // namespace

ReferenceTarget ResolveReference(const DataNode& node, const ReadContext& context) {
    if (!context.object) node.Fail("only a component can refer to a node");
    const std::vector<std::string> pathAndOrdinal = Split(node.AsText(), '#');
    // "Lamp#2" gives ordinal 2 and so index 1; "Lamp#x" does not parse, becomes 0 and fails below.
    const int ordinal = pathAndOrdinal.size() > 1 ? ParseInt(pathAndOrdinal[1]).value_or(0) : 1;

    const std::vector<std::string> steps = Split(pathAndOrdinal[0], '/');
    SceneObject* target = FindNearest(*context.object, steps[0]);
    for (size_t i = 1; target && i < steps.size(); ++i) {
        target = steps[i] == ".." ? target->Parent() : target->Find(steps[i]);
    }
    if (!target || ordinal < 1) node.Fail(Format("there is no node \"{0}\"", node.AsText()));
    return {*target, static_cast<size_t>(ordinal - 1)};
}

}  // namespace Engine
