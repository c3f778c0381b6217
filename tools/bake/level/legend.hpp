#pragma once

#include <map>
#include <string>
#include <vector>

#include "bake/job.hpp"
#include "engine/base/math.hpp"

// "Sources/Legend.yaml" says what the letters of every level's map stand for:
//
//     letters:
//       T:
//         terrain: 5                  # a row of terrain_data, which says whether it can be walked on
//         water: lake                 # or sea, which belongs to no city
//         models: [rock_a, rock_b]    # one of these rows of mapmodel_data stands on each such hex
//         plants:
//           - {of: [oak, elm], count: 5, size: [0.8, 1.1], clumps: 0.5}
//     riverbank: [{of: [reeds], count: 2}]    # for each hex that a river touches
//
// `count` is the average on a hex, and `size` a factor on the plant's natural size. With `clumps` towards 1 the plants
// gather in patches and leave the land between them bare.
namespace Bake::Level {

struct PlantRule {
    // The names of plant models, with their lines.
    std::vector<DataNode> kinds;
    float count = 0;
    Engine::Vec2 size{1};
    float clumps = 0;
};

enum class Water { None, Lake, Sea };

constexpr auto EnumNames(Water) {
    return std::array{"none", "lake", "sea"};
}

struct MapModel {
    int id = 0;
    std::string name;
};

struct Biome {
    int terrain = 0;
    bool walkable = false;
    Water water = Water::None;
    std::vector<MapModel> models;
    std::vector<PlantRule> plants;
};

// Mistakes throw DataError.
class Legend {
public:
    static std::vector<std::string> Inputs();

    explicit Legend(const JobContext& job);

    // None for a letter that stands for nothing.
    const Biome* Find(char letter) const;
    MapModel ModelNamed(const DataNode& name) const;
    const std::vector<PlantRule>& Riverbank() const { return riverbank_; }

private:
    Biome ReadBiome(const DataNode& entry) const;

    DataNode terrainRows_;
    DataNode modelRows_;
    std::map<char, Biome> biomes_;
    std::vector<PlantRule> riverbank_;
};

}  // namespace Bake::Level
