#pragma once

#include <map>
#include <string>
#include <vector>

#include "bake/job.hpp"
#include "engine/render/image.hpp"

// "Sources/Terrain/Terrains.yaml" says how each terrain looks:
//
//     sun: [-0.55, 0.75, -0.37]         # towards it, as in the world's environment
//     mixer: weight                     # the recipe whose red is how much a hex counts at each point of its quad
//     terrains:
//       - {id: 2, look: grass, height: [0.53, 0.56]}
//       - {id: 12, look: seabed, height: [0.15, 0.2], edge: {look: seabed, height: [0.27, 0.34]}}
//
// A look is a texture recipe in "Sources/Terrain/Looks/" for the quad of one hex, about 15 units wide. It paints the
// unlit colour and the normals, and its field `height` is spread over the terrain's range. `edge` is for the hexes that
// border another terrain. See "Terrain/Shaders/Heights.glsl" for what the heights mean.
namespace Bake {

// The pictures of one hex.
struct HexCell {
    Engine::Image diffuse;
    Engine::Image normal;
    Engine::Image height;
    Engine::Image mixer;
};

class TerrainLooks {
public:
    static constexpr std::string_view kFolder = "Sources/Terrain/";
    // Of each look. The variants from here up are those for the edge.
    static constexpr int kVariants = 4;

    // Throws DataError.
    explicit TerrainLooks(const JobContext& job);

    Engine::Vec3 ToSun() const { return toSun_; }
    // All of one size.
    const std::vector<HexCell>& Cells() const { return cells_; }
    // From each blend key to the index of its cell.
    const std::map<int, size_t>& CellOfKey() const { return cellOfKey_; }

private:
    // Gives the index of its first variant.
    size_t AddLook(const JobContext& job, const DataNode& look);

    Engine::Vec3 toSun_;
    std::vector<Engine::Image> mixers_;
    std::vector<HexCell> cells_;
    std::map<int, size_t> cellOfKey_;
};

// Makes the four atlases with their repositories, the blend table and the flat map's meshes.
void PlanTerrain(const Content& content, std::vector<Job>& jobs);

}  // namespace Bake
