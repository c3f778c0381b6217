/*
 * Adds the terrain's component types to the engine's component registry, so a new terrain
 * component has to join one of these two lists to be registered along with the others.
 */
#include "terrain/components.hpp"

#include "terrain/borders/city_area.hpp"
#include "terrain/borders/world_line_render.hpp"
#include "terrain/hex_materials.hpp"
#include "terrain/passes/layer_cameras.hpp"
#include "terrain/test_controller.hpp"
#include "terrain/water_flow.hpp"
#include "terrain/world_agent.hpp"

namespace Orv {

void RegisterTerrainComponents() {
    Engine::ComponentRegistry::Add<WorldAgent, TestController, HexMaterials, WaterFlow, CityArea, WorldLineRender>();
    Engine::ComponentRegistry::Add<StreetMaskRender, StreetRender, DepthRender, DiscoverBuildingRender, EffectObjRender,
                                   FollowRender>();
}

}  // namespace Orv
