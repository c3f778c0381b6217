/*
 * Turns the JSON text of a culture tree into plain vectors of points and links, checking the root
 * first and then copying the records in file order, which the link indices rely on.
 */
#include "data/tech_tree_save.hpp"

#include "data/json/px_json_array.hpp"
#include "data/json/px_json_dictionary.hpp"

namespace Orv {

std::optional<TechTreeSave> TechTreeSave::FromJson(std::string_view text) {
    using namespace Pellix::CoreClasses;
    const auto root = PxJsonNode::CreateFromJsonString<PxJsonDictionary>(text, PxJsonNode::Permissions::READONLY);
    if (!root->dictionary()) return {};
    const auto records = [&](std::string_view key) {
        return root->GetNode<PxJsonArray<PxJsonDictionary>>(key)->GetArray();
    };

    TechTreeSave layout;
    try {
        for (const auto& point : records("Points")) {
            layout.Points.push_back({point->GetValue("Type", 0), point->GetValue("ID", 0),
                                     point->GetValue("Pattern", 0), point->GetValue("x", 0), point->GetValue("y", 0)});
        }
        for (const auto& link : records("Links")) {
            layout.Links.push_back({link->GetValue("LinkA", 0), link->GetValue("LinkB", 0)});
        }
    } catch (const std::runtime_error&) {
        // A runtime_error thrown while either list is read discards the whole layout, including
        // records already copied, so a caller never receives half a tree.
        return {};
    }
    return layout;
}

}  // namespace Orv
