/*
 * Gives array views their checked access and their appending, both working on the shared list, so
 * other views of the same tree see each change.
 */
#include "data/json/px_json_array.hpp"

#include "engine/base/text.hpp"

namespace Pellix::CoreClasses {

void PxJsonArrayBase::Clear() {
    if (array()) array()->clear();
}

JsonValue& PxJsonArrayBase::GetOrAssert(int index) const {
    // Count() is 0 for a view without a list, so every index throws before array() is
    // dereferenced.
    if (index < 0 || index >= Count()) {
        throw std::out_of_range(Engine::Format("Index {0} is outside a list of {1}", index, Count()));
    }
    return (*array())[index];
}

void PxJsonArrayBase::Append(JsonValue value) {
    if (!array()) throw std::logic_error("The array node has no list to add to");
    array()->push_back(std::move(value));
}

void PxJsonArrayBase::AppendNode(const PxJsonNode* node) {
    // Adds the node's own tree, not a deep copy, so later writes through the node also show in
    // this list.
    if (node && array()) return Append(node->json());
    const std::string type = Engine::ShortTypeName(typeid(*this));
    Log(Engine::Format("jnode {0}", node != nullptr));
    Log(Engine::Format("array {0} {1}", array() != nullptr, type));
    Log(Engine::Format("dict {0} {1}", IsDictionary(), type));
    Log(Engine::Format("list {0} {1}", IsList(), type));
    Log(Engine::Format("json is: {0}", json().KindName()));
}

}  // namespace Pellix::CoreClasses
