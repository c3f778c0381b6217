/*
 * Works out the colour and height of the ground at a point of a level and paints them into one
 * small tile per chunk. First each hex gets a variant and a rotation and is listed under its
 * chunks, since the blending finds a hex's pictures by its Blend. A sample then mixes the pictures
 * of nearby hexes, lowers the height where rivers run, and lays the shore's colour over the result
 * by that height. The height travels in the alpha channel.
 */
#include "bake/terrain/ground.hpp"

#include "bake/terrain/heights.hpp"
#include "bake/terrain/looks.hpp"
#include "bake/terrain/rivers.hpp"
#include "bake/textures/recipe.hpp"
#include "terrain/bake/chunk_maker.hpp"
#include "terrain/window/tile_file.hpp"
#include "world/hex/chunk_utility.hpp"
#include "world/hex/hex_utility.hpp"

namespace Bake {

using namespace Engine;

namespace {

// The low-detail tiles follow "Terrain/Shaders/Hex.glsl" and "BumpShader", with the same textures and these numbers.
const std::string kNoiseRecipe = "Sources/Textures/Terrain/Noise.yaml";
const std::string kShoreRecipe = "Sources/Textures/Terrain/Shore.yaml";
constexpr float kHexQuadSize = 14;
constexpr float kGrowth = 1.12f;
constexpr float kWarp = 2.5f;
const Vec3 kShadeColor(0.56f, 0.60f, 0.72f);

constexpr int kTileSize = 64;

// Bilinear and repeating, with v upwards.
Vec4 Sample(const Image& image, Vec2 uv) {
    // Texel centres lie at half steps: 4 texels at u = 0.5 give 4 * 0.5 - 0.5 = 1.5, halfway
    // between texels 1 and 2.
    const Vec2 place = Vec2(uv.x, 1 - uv.y) * Vec2(image.Size()) - 0.5f;
    const IVec2 first = glm::floor(place);
    const Vec2 within = place - Vec2(first);
    const auto at = [&](int x, int y) {
        // The remainder is taken twice because % keeps the sign: in a width of 4, texel -1 gives
        // -1 at first and then 3.
        const IVec2 texel = ((first + IVec2(x, y)) % image.Size() + image.Size()) % image.Size();
        return Color::FromBytes(image.At(texel.x, texel.y)).ToVec4();
    };
    return glm::mix(glm::mix(at(0, 0), at(1, 0), within.x), glm::mix(at(0, 1), at(1, 1), within.x), within.y);
}

Vec3 OnGround(Vec2 point) {
    return {point.x, 0, point.y};
}

// Depends on the coordinates alone, so a hex gets the same chance value in every bake.
uint32_t Scramble(Vector2i hex) {
    uint32_t bits = uint32_t(hex.x) * 0x9E3779B1u + uint32_t(hex.y) * 0x85EBCA77u;
    bits = (bits ^ bits >> 15) * 0x2C1B3C6Du;
    return bits ^ bits >> 13;
}

// The hex itself has to exist; neighbours missing at the level's edge do not count as another
// terrain.
bool BordersAnotherTerrain(const MP_WorldData& level, Vector2i hex) {
    return std::ranges::any_of(HexUtility::GetHexesInRing(hex, 1), [&](Vector2i next) {
        const MP_HexData* other = level.Find(next.x, next.y);
        return other && other->AttributeID() != level.Find(hex.x, hex.y)->AttributeID();
    });
}

// Every look lies in the first atlas, so each chunk has one group.
void Dress(MP_WorldData& level, const TerrainLooks& looks) {
    level.ChunkTable.clear();
    for (int y = 0; y < level.WorldHeight; ++y) {
        for (int x = y & 1; x < level.WorldWidth; x += 2) {
            MP_HexData* hex = level.Find(x, y);
            if (!hex) continue;
            const uint32_t chance = Scramble({x, y});
            // Hexes inside a terrain take variants from 0 and those on its border from kVariants
            // on, so a border hex with a remainder of 1 gets kVariants + 1.
            const int firstVariant = BordersAnotherTerrain(level, {x, y}) ? TerrainLooks::kVariants : 0;
            const int terrain = hex->AttributeID();
            hex->Blend = (terrain << MP_HexData::kVariantBits) + firstVariant + int(chance % TerrainLooks::kVariants);
            hex->Rotate = int16_t((chance >> 8) % 360);
            // Checked here so that the lookup in BlendHexes cannot miss.
            if (!looks.CellOfKey().contains(hex->Blend)) {
                throw DataError(fmt::format("{}Terrains.yaml: terrain {} has no look", TerrainLooks::kFolder, terrain));
            }
            for (const Vector2i chunk :
                 ChunkUtility::GetHexInChunks(x, y, 1, ChunkUtility::CHUNK_SIZE, ChunkMaker::kHexFootprint)) {
                auto& groups = level.ChunkTable[chunk].Renders;
                groups.resize(1);
                groups[0].Hexes.push_back({x, y});
                level.MaxChunkX = std::max(level.MaxChunkX, chunk.x);
            }
        }
    }
}

}  // namespace

class Ground::Surface {
public:
    Surface(const JobContext& job, MP_WorldData& undressed, const std::vector<RiverCourse>& courses)
        : rivers(Rivers::Lay(courses)),
          looks_(job),
          noise_(Recipe(job.ReadYaml(kNoiseRecipe)).Paint()),
          shore_(Recipe(job.ReadYaml(kShoreRecipe)).Paint()) {
        // Dress changes the caller's level. The copy is made afterwards so that it has the
        // variants and chunks too.
        Dress(undressed, looks_);
        level = undressed;
    }

    // The colour, and the height as its alpha.
    Color At(Vec2 point) const {
        const Vec4 land = BlendHexes(point);
        float height = land.a;
        // The lowest height wins, so a river can cut into the land but not raise it.
        for (const auto& decal : rivers.data) height = std::min(height, Rivers::HeightAt(decal, point));
        // Sample repeats, so at a u of 1 it would mix the last column with the first.
        const Vec4 shore = Sample(shore_, {std::min(height, 0.99f), 0.5f});
        const Vec3 color = glm::mix(Vec3(land), Vec3(shore), shore.a);
        return {color.r, color.g, color.b, height};
    }

    Image PaintTile(Vector2i chunk) const {
        // Chunk y and tile rows both run towards negative z: chunk (2, 3) has its north-west
        // corner at (2, -3) chunk sizes, and each later row lies further along from there.
        const Vec2 northWest = Vec2(chunk.x, -chunk.y) * kWorldChunkSize;
        Image tile(kTileSize, kTileSize);
        for (int y = 0; y < kTileSize; ++y) {
            for (int x = 0; x < kTileSize; ++x) {
                const Vec2 offset = (Vec2(x, y) + 0.5f) * (kWorldChunkSize / kTileSize);
                tile.At(x, y) = At(northWest + Vec2(offset.x, -offset.y)).ToBytes();
            }
        }
        return tile;
    }

    MP_WorldData level;
    RiverDecalJsonData rivers;

private:
    Vec4 BlendHexes(Vec2 point) const {
        const Vec4 noise = Sample(noise_, point / kWorldChunkSize);
        const Vec2 warped = point + (Vec2(noise.r, noise.a) - 0.5f) * kWarp;
        Vec4 sum(0);
        float total = 0;
        for (const Vector2i hex : HexUtility::GetHexesInSpiral(HexUtility::Position2Hex(OnGround(warped)), 1)) {
            const MP_HexData* data = level.Find(hex.x, hex.y);
            const Vec3 position = HexUtility::Hex2Position(hex);
            const Vec2 center(position.x, position.z);
            if (!data || glm::distance(warped, center) >= kHexQuadSize / 2) continue;
            const HexCell& cell = looks_.Cells()[looks_.CellOfKey().at(data->Blend)];
            // The weight is read at the warped point but the pictures at the true one, so the
            // borders between hexes waver while the pictures stay undistorted.
            const float weight = Sample(cell.mixer, Turned(warped - center, -data->Rotate) / kHexQuadSize + 0.5f).r;
            const Vec2 uv = Turned(point - center, -data->Rotate) / (kHexQuadSize * kGrowth) + 0.5f;
            const Vec3 color = Vec3(Sample(cell.diffuse, uv)) * Light(Sample(cell.normal, uv), data->Rotate);
            sum += weight * Vec4(color, Sample(cell.height, uv).r);
            total += weight;
        }
        // Where no hex has any weight, as far outside the level, the point is black sea floor;
        // this also avoids dividing by 0.
        return total > 0 ? sum / total : Vec4(0, 0, 0, Heights::kSeaFloor);
    }

    // Level ground keeps its colour.
    Vec3 Light(Vec3 packedNormal, float rotation) const {
        const Vec3 normal = packedNormal * 2.0f - 1.0f;
        const Vec2 slope = Turned(normal, rotation);
        // A flat normal makes the dot product equal ToSun().y, so the quotient is 1. Slopes turned
        // to the sun can exceed 1, and mix then goes beyond white; those turned away stop at
        // kShadeColor.
        const float facing = glm::dot(Vec3(slope.x, normal.z, slope.y), looks_.ToSun()) / looks_.ToSun().y;
        return glm::mix(kShadeColor, Vec3(1), std::max(facing, 0.0f));
    }

    TerrainLooks looks_;
    Image noise_;
    Image shore_;
};

void AddGroundInputs(Job& job) {
    job.inputs.insert(job.inputs.end(), {std::string(TerrainLooks::kFolder), kNoiseRecipe, kShoreRecipe});
    const std::vector<std::string> code =
        WithPictureCode({"tools/bake/terrain/", "tools/bake/textures/", "src/terrain/window/tile_file.",
                         "src/terrain/bake/river_decals.", "src/terrain/bake/repositories.", "src/engine/render/mesh.",
                         "src/world/hex/"});
    job.code.insert(job.code.end(), code.begin(), code.end());
}

Ground::Ground(const JobContext& job, MP_WorldData& level, const std::vector<RiverCourse>& rivers)
    : surface_(std::make_unique<Surface>(job, level, rivers)) {}

// Defined here, where Surface is complete, because unique_ptr has to delete it.
Ground::~Ground() = default;

Color Ground::ColorAt(Vec2 point) const {
    return surface_->At(point).WithAlpha(1);
}

bool Ground::IsLevelLand(Vec2 point) const {
    // Rivers are already cut into this height, so a point in a river bed below kDryLand does not
    // count.
    const float height = surface_->At(point).a;
    return height >= Heights::kDryLand && height <= Heights::kMountainFoot;
}

void Ground::Write(JobContext& job, const std::string& levelName) const {
    TileFile::Tiles tiles;
    for (const auto& entry : surface_->level.ChunkTable) tiles[entry.first] = surface_->PaintTile(entry.first);
    job.Write(TileFile::PathOf(levelName) + ".bytes", TileFile::Encode(tiles));
    job.Write(RiverDecalJsonData::PathOf(levelName) + ".json", surface_->rivers.Encode());
    job.Write(RiverDecalJsonData::PathOf(levelName) + ".png", Rivers::PaintTrough().ToPng());
}

}  // namespace Bake
