/*
 * Picks a resource's icon through a switch; a kind outside the five cases gives an empty view, so
 * callers can test the result with empty().
 */
#include "ui/atlas_config.hpp"

#include "data/string_config.hpp"

namespace Orv {

std::string_view AtlasConfig::GetSpriteName(Resource resource) {
    switch (resource) {
        case Resource::Gold:
            return GoldSprite;
        case Resource::Diamond:
            return DiamondSprite;
        case Resource::Grain:
            return FoodSprite;
        case Resource::Wood:
            return WoodSprite;
        case Resource::Stone:
            return StoneSprite;
        default:
            return {};
    }
}

}  // namespace Orv
