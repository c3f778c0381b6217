/*
 * Plans one job for each level description, which turns that description into the game's files.
 * BakeLevel reads the legend, then the landscape, and derives the rest from them: hex map and
 * ground, models, city areas, navigation mesh, plants and the optional map picture. The ground
 * must exist before the plants and the picture, because both ask it about points of the land. The
 * functions above BakeLevel only convert data and write nothing themselves.
 */
#include "bake/level/level.hpp"

#include <fmt/format.h>

#include "bake/level/map_picture.hpp"
#include "bake/level/planting.hpp"
#include "bake/model/models.hpp"
#include "engine/io/records.hpp"
#include "engine/navigation/navigation_data.hpp"
#include "terrain/level/level_records.hpp"
#include "world/hex/chunk_utility.hpp"

using Engine::Vec2;
using Engine::Vec3;

namespace Bake {

namespace Level {
namespace {

constexpr std::string_view kFolder = "Sources/Levels";

// How plants stand and throw their shadows: cards face the world camera, and shadows point away from the sun.
constexpr float kCardTilt = 45;
constexpr float kShadowYaw = 56;
constexpr float kShadowLength = 0.85f;
// Smaller cards have no shadow.
constexpr float kSmallestCaster = 1.5f;

// The outer index is the hex's x. A hex's place within its column comes from the order of Cells(),
// not from its y, so a change of that order would change the file. The low kVariantBits of each
// terrain value are left at 0.
MP_WorldData HexMapOf(const Landscape& land) {
    MP_WorldData level{.WorldWidth = land.Width(), .WorldHeight = land.Height()};
    level.HexMap.resize(land.Width());
    for (const Cell& cell : land.Cells()) {
        level.HexMap[cell.hex.x].push_back({cell.city, cell.biome->terrain << MP_HexData::kVariantBits});
    }
    return level;
}

std::vector<RiverCourse> RiverCoursesOf(const Landscape& land) {
    std::vector<RiverCourse> courses;
    for (const River& river : land.Rivers()) {
        courses.emplace_back();
        for (const Vec3 point : river.Line()) courses.back().emplace_back(point.x, point.z);
    }
    return courses;
}

// Groups the models by the chunk that holds the cell's centre. Ids are narrowed to 16 bits, so one
// above 32767 would not keep its value.
MP_ModelData ModelsOf(const Landscape& land) {
    MP_ModelData models;
    for (const Cell& cell : land.Cells()) {
        if (!cell.model) continue;
        models.ChunkTable[ChunkUtility::PosionInChunk(cell.center, kWorldChunkSize)].push_back(
            {.Hex = cell.hex,
             .Model = static_cast<int16_t>(cell.model->model.id),
             .ModelType = MP_EnvObj::kMapModel,
             .ModelDir = static_cast<uint8_t>(cell.model->direction)});
    }
    return models;
}

std::string ToJson(Vector2i address) {
    return fmt::format(R"({{"x":{},"y":{}}})", address.x, address.y);
}

std::string JsonTable(const std::vector<std::string>& rows) {
    return fmt::format("{{\"data\":[\n{}\n]}}\n", fmt::join(rows, ",\n"));
}

std::string CityAreasOf(const Landscape& land) {
    std::vector<std::string> rows;
    for (const City& city : land.Cities()) {
        std::vector<std::string> hexes;
        for (const Cell& cell : land.Cells()) {
            if (cell.city == city.id) hexes.push_back(ToJson(cell.hex));
        }
        // A city without land still gets a row, with an empty `poses`.
        rows.push_back(fmt::format(R"({{"id":{},"poses":[{}]}})", city.id, fmt::join(hexes, ",")));
    }
    return JsonTable(rows);
}

std::string VegetationOf(const std::vector<Plant>& plants, Vec2 sheetSize) {
    std::vector<std::string> rows;
    for (const Plant& plant : plants) {
        const Engine::Rect& cell = plant.picture->rect;
        // UVs count from the bottom of the sheet and its rects from the top, hence the flip. On a
        // sheet 1000 high, a cell with y 100 and height 200 ends at 300, so its corner is (1000 -
        // 300) / 1000 = 0.7 and its size 0.2.
        const Vec2 corner = Vec2(cell.x, sheetSize.y - cell.Max().y) / sheetSize, size = cell.Size() / sheetSize;
        // The object stays open here so that the shadow fields can follow; the brace added below
        // closes it.
        std::string row = fmt::format(
            R"({{"Hex":{},"Chunk":{},"Position":{{"x":{:.2f},"y":0,"z":{:.2f}}},"Scale":{:.2f},"ColorValue":{:.2f},)"
            R"("UV":{{"x":{},"y":{},"z":{},"w":{}}},"VegetationRotateX":{},"DynamicMesh":true,"Show":true)",
            ToJson(plant.hex), ToJson(ChunkUtility::PosionInChunk(plant.position, kWorldChunkSize)), plant.position.x,
            plant.position.z, plant.size, plant.brightness, corner.x, corner.y, size.x, size.y, kCardTilt);
        if (plant.size >= kSmallestCaster) {
            row += fmt::format(R"(,"Shadow":true,"ShadowLength":{},"ShadowRotate":{})", kShadowLength, kShadowYaw);
        }
        rows.push_back(row + "}");
    }
    return JsonTable(rows);
}

// Strips as wide as a voxel of the navigation mesh, each as long as the ground can be walked on.
std::vector<Vec3> WalkableTriangles(const Landscape& land) {
    const float step = Engine::NavigationSettings().cellSize;
    const Vec3 farCorner = land.Cells().back().center + Vec3(kWorldHexSize, 0, -kWorldHexSize);
    std::vector<Vec3> corners;
    for (float z = 0; z > farCorner.z; z -= step) {
        for (float x = 0; x < farCorner.x; x += step) {
            // Tests the middle of each voxel and widens the strip while that is walkable. With a
            // step of 0.5 and ground from 2 to 3.5, the strip ends at x = 3.5 and the for loop
            // goes on at 4, skipping the voxel just found unwalkable. The inner loop has no limit
            // of its own: it relies on IsWalkable being false beyond the map.
            const float west = x;
            while (land.IsWalkable({x + step / 2, 0, z - step / 2})) x += step;
            if (x == west) continue;
            // Both triangles run clockwise as seen from above with north up; keep their corners in
            // a matching order.
            corners.insert(corners.end(), {{west, 0, z}, {x, 0, z}, {x, 0, z - step}});
            corners.insert(corners.end(), {{west, 0, z}, {x, 0, z - step}, {west, 0, z - step}});
        }
    }
    return corners;
}

void BakeLevel(const Content& content, const std::string& file, JobContext& job) {
    const std::string name = PathWithin(kFolder, file);
    const auto path = [&](std::string_view folder) { return fmt::format("Terrain/{}/{}", folder, name); };
    const DataNode source = job.ReadYaml(file);
    const Legend legend(job);
    const Landscape land(source, legend);

    MP_WorldData level = HexMapOf(land);
    const Ground ground(job, level, RiverCoursesOf(land));
    ground.Write(job, name);
    job.Write(path("Level") + ".bytes", Engine::PackRecord(LevelFile::Encode(&level)));

    const MP_ModelData models = ModelsOf(land);
    job.Write(path("Model") + ".bytes", Engine::PackRecord(LevelFile::Encode(&models)));
    job.Write(path("CityArea") + ".json", CityAreasOf(land));
    job.Write(path("NavMesh") + "_Walkable.navmesh", Engine::NavigationData::Build(WalkableTriangles(land))->Encode());

    const Model::Sheet sheet = Model::DrawPlants(Model::LoadLibrary(content));
    // The plants keep pointers into `sheet.sprites`, so the sheet must outlive them and its
    // sprites must not be moved or resized.
    const std::vector<Plant> plants = GrowPlants(land, ground, legend, sheet.sprites);
    job.Write(path("Vegetation") + ".json", VegetationOf(plants, sheet.image.Size()));
    job.Write(path("Vegetation") + ".png", sheet.image.ToPng());
    job.Write(path("Vegetation") + ".sampling", Engine::TextureOptions{.mipmaps = true}.Encode());

    if (const DataNode* frame = source.Find("picture")) {
        const MapPicture picture(*frame, land);
        picture.WriteLand(job, path("Map"), ground, plants, sheet.image);
        picture.WriteAreas(job, path("Map") + "_areas");
        job.Write(path("Map") + "_cities.json", JsonTable(picture.CityRows()));
    }
}

}  // namespace
}  // namespace Level

void PlanLevels(const Content& content, std::vector<Job>& jobs) {
    for (const std::string& file : content.List(Level::kFolder, ".yaml")) {
        // `file` is captured by value because the loop variable is gone when the job runs,
        // `content` by reference, so it must outlive the jobs.
        Job job{.name = file,
                .inputs = Level::Legend::Inputs(),
                .code = {"tools/bake/level/", "tools/bake/model/", "tools/bake/atlases/atlas_builder.",
                         "src/terrain/level/level_records.", "src/engine/navigation/navigation_data."},
                .run = [&content, file](JobContext& context) { Level::BakeLevel(content, file, context); }};
        job.inputs.insert(job.inputs.end(), {file, "Sources/Models/"});
        AddGroundInputs(job);
        jobs.push_back(std::move(job));
    }
}

}  // namespace Bake
