/*
 * Ties the sprite to the template's required field named "Resource".
 */
#include "resources/asset_package.hpp"

#include "engine/io/fields.hpp"
#include "engine/render/sprite.hpp"

void AssetPackage::Describe(Engine::Fields& fields) {
    fields.Require("Resource", Resource);
}
