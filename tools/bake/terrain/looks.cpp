/*
 * Bakes the terrain list and its recipes into four atlases, a blend table and two flat meshes.
 * PlanTerrain queues one job, which builds a TerrainLooks and writes everything from it.
 * TerrainLooks paints four variants of each look into one growing list of cells, and maps blend
 * keys to positions in that list. These positions tie the outputs together: the atlases lay the
 * cells out in list order, and the table stores the same numbers.
 */
#include "bake/terrain/looks.hpp"

#include "bake/terrain/ground.hpp"
#include "bake/textures/recipe.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/texture.hpp"
#include "terrain/bake/repositories.hpp"
#include "terrain/level/level_records.hpp"

namespace Bake {

using namespace Engine;

namespace {

constexpr int kAtlasColumns = 8;

std::string ListFile() {
    return std::string(TerrainLooks::kFolder) + "Terrains.yaml";
}

DataNode ReadRecipe(const JobContext& job, const DataNode& name) {
    const std::string file = std::string(TerrainLooks::kFolder) + "Looks/" + name.AsText() + ".yaml";
    if (!job.Has(file)) name.Fail("there is no " + file);
    return job.ReadYaml(file);
}

// Spreads field values from 0 to 1 over `range`: with [0.53, 0.56], a value of 0.5 becomes a
// height of 0.545.
Image PaintHeight(const Field& field, IVec2 size, Vec2 range) {
    Image picture(size.x, size.y);
    for (int y = 0; y < size.y; ++y) {
        for (int x = 0; x < size.x; ++x) {
            const float height = Lerp(range.x, range.y, field.At({x, y}));
            picture.At(x, y) = Color{height, height, height}.ToBytes();
        }
    }
    return picture;
}

// Needs at least one cell, and takes the first one's size for all of them. Rows are rounded up, so
// 20 cells take (20 + 7) / 8 = 3 rows.
void WriteAtlas(JobContext& job, const std::string& path, const std::vector<HexCell>& cells, Image HexCell::* layer) {
    const IVec2 cellSize = cells.front().diffuse.Size();
    const IVec2 size = cellSize * IVec2(kAtlasColumns, (int(cells.size()) + kAtlasColumns - 1) / kAtlasColumns);
    Image atlas(size.x, size.y);
    std::string repository = "Packs:\n  - Altas: " + path + "\n    Rects:\n";
    for (int index = 0; index < int(cells.size()); ++index) {
        const IVec2 corner = IVec2(index % kAtlasColumns, index / kAtlasColumns) * cellSize;
        atlas.Paste(cells[index].*layer, corner);
        // Pixel rows count down from the top, but the rectangle's y counts up from the bottom, as
        // a share of the atlas. With 3 rows, cell 9 is in column 1 of row 1 and gets x = 1/8 and y
        // = (3 - 1 - 1) / 3 = 1/3.
        const Vec4 rect = Vec4(corner.x, size.y - corner.y - cellSize.y, cellSize) / Vec4(size, size);
        repository += fmt::format("      - [{}, {}, {}, {}]\n", rect.x, rect.y, rect.z, rect.w);
    }
    job.Write(path + ".png", atlas.ToPng());
    job.Write(path + ".yaml", repository);
}

void WriteBlendTable(JobContext& job, const TerrainLooks& looks) {
    TerrainBlendRepository table;
    for (const auto& [key, index] : looks.CellOfKey()) {
        // One index serves all four rectangles, because each atlas holds the cells in the same
        // order.
        const int cell = int(index);
        table.Datas.push_back(
            {.Key = key, .Rect_Diffuse = cell, .Rect_Height = cell, .Rect_Mixer = cell, .Rect_Normal = cell});
    }
    job.Write("Terrain/TerrainBlendTable.yaml", Fields::Of(table).Write().ToJson());
}

std::string GroundSquare(float half) {
    return MeshData{.positions = {{-half, 0, -half}, {-half, 0, half}, {half, 0, -half}, {half, 0, half}},
                    .subMeshes = {{0, 1, 2, 3, 2, 1}}}
        .Encode();
}

void BakeTerrain(JobContext& job) {
    const TerrainLooks looks(job);
    WriteAtlas(job, "Terrain/diffuse", looks.Cells(), &HexCell::diffuse);
    WriteAtlas(job, "Terrain/normal", looks.Cells(), &HexCell::normal);
    WriteAtlas(job, "Terrain/height", looks.Cells(), &HexCell::height);
    // The bake reads heights from the red channel alone, which takes a quarter of the memory.
    job.Write("Terrain/height.sampling", Engine::TextureOptions{.format = Engine::PixelFormat::Red}.Encode());
    WriteAtlas(job, "Terrain/mixer", looks.Cells(), &HexCell::mixer);
    WriteBlendTable(job, looks);
    job.Write("Terrain/Map/Map2D.mesh", GroundSquare(100));
    job.Write("Terrain/Map/InfinitePlane.mesh", GroundSquare(5000));
}

}  // namespace

TerrainLooks::TerrainLooks(const JobContext& job) {
    const DataNode source = job.ReadYaml(ListFile());
    source.AllowOnly({"sun", "mixer", "terrains"});
    toSun_ = Normalized(ReadAs<Vec3>(source["sun"]));
    // The mixers must come first: AddLook compares sizes with them and copies one into each cell.
    for (int variant = 0; variant < kVariants; ++variant) {
        mixers_.push_back(Recipe(ReadRecipe(job, source["mixer"]), variant).Paint());
    }
    for (const DataNode& terrain : source["terrains"].Items()) {
        terrain.AllowOnly({"id", "look", "height", "edge"});
        // An id owns eight keys. Id 2 starts at 16: keys 16 to 19 are its inner variants, 20 to 23
        // those for the edge. Without an `edge`, both halves lead to the same four cells.
        const int firstKey = terrain["id"].AsInt() << MP_HexData::kVariantBits;
        if (cellOfKey_.contains(firstKey)) terrain.Fail("this terrain is listed twice");
        const size_t inner = AddLook(job, terrain);
        const size_t edge = terrain.Find("edge") ? AddLook(job, terrain["edge"]) : inner;
        for (int variant = 0; variant < kVariants; ++variant) {
            cellOfKey_[firstKey + variant] = inner + variant;
            cellOfKey_[firstKey + kVariants + variant] = edge + variant;
        }
    }
    if (cells_.empty()) source.Fail("there are no terrains");
}

size_t TerrainLooks::AddLook(const JobContext& job, const DataNode& look) {
    const size_t first = cells_.size();
    const DataNode source = ReadRecipe(job, look["look"]);
    for (int variant = 0; variant < kVariants; ++variant) {
        // Seeded with the cell's index, so two terrains that share a look still differ. A terrain
        // put into the middle of the list therefore changes the noise of those after it.
        const Recipe recipe(source, int(cells_.size()));
        const Field* height = recipe.FindField("height");
        std::optional<Image> normals = recipe.PaintNormals();
        if (!height || !normals) source.Fail("a look needs normals and a field named height");
        // WriteAtlas places the cells of all four layers by a single size.
        if (recipe.Size() != mixers_[variant].Size()) source.Fail("a look must have the size of the mixer");
        cells_.push_back({.diffuse = recipe.Paint(),
                          .normal = std::move(*normals),
                          .height = PaintHeight(*height, recipe.Size(), ReadAs<Vec2>(look["height"])),
                          .mixer = mixers_[variant]});
    }
    return first;
}

void PlanTerrain(const Content& content, std::vector<Job>& jobs) {
    // Without the list there is nothing to bake, so no job is queued.
    if (!content.Has(ListFile())) return;
    Job job{.name = ListFile(), .run = BakeTerrain};
    AddGroundInputs(job);
    jobs.push_back(std::move(job));
}

}  // namespace Bake
