#pragma once

#include "engine/io/fields.hpp"
#include "engine/scene/scene_object.hpp"

// Lets a Ref be a field. Include this where a component's Describe is defined.
//
// In a file a reference is `.` (the component's own object), `..` (its parent), or a node's name followed by an
// optional "/child/path". The nearest node of that name is taken: first below the component's object, then below each
// of its ancestors. "Name#2" picks the second component of the wanted class there. A reference that the file leaves
// out is bound to the descendant that bears the field's name, if there is one.
namespace Engine {

struct ReferenceTarget {
    SceneObject& object;
    size_t componentIndex;
};

// Throws DataError.
ReferenceTarget ResolveReference(const DataNode& node, const ReadContext& context);

template <class T>
struct FieldCodec<Ref<T>> {
    static void Read(const DataNode& node, Ref<T>& value, const ReadContext& context) {
        value = nullptr;
        if (node.IsNull()) return;
        const ReferenceTarget target = ResolveReference(node, context);
        value = PartOf(target.object, target.componentIndex);
        if (!value) node.Fail(Format("the node \"{0}\" has no {1}", node.AsText(), ShortTypeName(typeid(T))));
    }

    static void BindByName(std::string_view name, Ref<T>& value, const ReadContext& context) {
        if (SceneObject* named = context.object ? context.object->FindDescendant(name) : nullptr) {
            value = PartOf(*named, 0);
        }
    }

    static DataNode Write(const Ref<T>& value) {
        if (!value) return {};
        if constexpr (std::is_same_v<T, SceneObject>) {
            return DataNode::Text(value->Name());
        } else {
            return DataNode::Text(static_cast<const Component*>(value.Get())->Object().Name());
        }
    }

    static void Copy(const Ref<T>& from, Ref<T>& to, const CloneMap& map) {
        const auto inner = map.find(from.Get());
        to = inner == map.end() ? from : Ref<T>(static_cast<T*>(inner->second));
    }

    static bool IsEmpty(const Ref<T>& value) { return !value; }

private:
    static T* PartOf(SceneObject& object, [[maybe_unused]] size_t index) {
        if constexpr (std::is_same_v<T, SceneObject>) {
            return &object;
        } else {
            const std::vector<T*> components = object.GetComponents<T>();
            return index < components.size() ? components[index] : nullptr;
        }
    }
};

}  // namespace Engine
