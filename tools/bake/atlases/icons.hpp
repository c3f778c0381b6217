#pragma once

#include <optional>
#include <string>
#include <vector>

#include "bake/job.hpp"
#include "engine/render/image.hpp"

// An icon list composes sprites from the shapes of the icon collection:
//
//     templates: Prefab/UI/DynamicLoadingSprites/item   # optional: also a one-sprite template for each, in this folder
//     defaults: {size: 96, outline: ink}                # optional: what every icon of this list starts from
//     icons:
//       i_clock: sands-of-time                          # just the shape
//       i_resource_gold:
//         icon: two-coins           # may be left out, for a plate alone
//         size: 96                  # in pixels; or [width, height]
//         color: [gold_light, gold] # one colour, or several from top to bottom
//         outline: ink              # none by default
//         outlineWidth: 0.04        # as a fraction of the shape's size
//         scale: 0.6                # the shape's share of the picture
//         rotation: 45              # degrees, clockwise
//         plate: round              # drawn first: "Sources/Plates/round.svg",
//         plateColor: slate         # in which `currentColor` stands for this
namespace Bake {

inline constexpr const char* kPlatesFolder = "Sources/Plates/";

class IconComposer {
public:
    IconComposer(const JobContext& job, std::string iconSet) : job_(job), iconSet_(std::move(iconSet)) {}

    // One entry of a list's `icons`.
    Engine::Image Compose(const DataNode& list, const DataNode& entry);

private:
    const std::string& ShapeNamed(const DataNode& name);

    const JobContext& job_;
    std::string iconSet_;
    // Read when the first shape is wanted.
    std::optional<DataNode> collection_;
};

}  // namespace Bake
