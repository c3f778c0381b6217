/*
 * Looks up hexes and their blend rows, places them in a chunk's drawing space, and applies edits
 * to the running level. The lookups go through worldData_ and answer -1 or null where there is no
 * world, hex or row, so the passes can skip such hexes. An edit writes the hex first and then
 * rebuilds the draw groups of the chunks it touches, because the grouping reads the new blend back
 * through the same lookups.
 */
#include "terrain/bake/chunk_maker.hpp"
#include "world/hex/chunk_utility.hpp"
#include "world/hex/hex_utility.hpp"

using namespace Engine;

namespace {

// In the target's space, where the chunk is 2 wide.
constexpr float kHexQuadSize = 0.56f;
// Smaller than kHexQuadSize because the outline has a quad scale of its own.
constexpr float kOutlineQuadSize = 0.4f;
// With three variant bits this is 7, the part of a Blend that holds the variant.
constexpr int kVariantMask = (1 << MP_HexData::kVariantBits) - 1;

}  // namespace

const MP_HexData* ChunkMaker::FindHex(int x, int y) const {
    return worldData_ ? worldData_->Find(x, y) : nullptr;
}

int ChunkMaker::GetHexBlend(int x, int y) const {
    const MP_HexData* hex = FindHex(x, y);
    return hex ? hex->Blend : -1;
}

int ChunkMaker::GetHexRotate(int x, int y) const {
    const MP_HexData* hex = FindHex(x, y);
    return hex ? hex->Rotate : -1;
}

int ChunkMaker::GetHexArea(int x, int y) const {
    const MP_HexData* hex = FindHex(x, y);
    return hex ? hex->Area : -1;
}

int ChunkMaker::GetHexAttribute(int x, int y) const {
    const MP_HexData* hex = FindHex(x, y);
    return hex ? hex->AttributeID() : -1;
}

// The key -1 stands for a missing hex and gives null even if the table should hold a row with that
// key.
const ChunkMaker::BlendData* ChunkMaker::GetHexBlendData(int x, int y) const {
    const int key = GetHexBlend(x, y);
    const auto found = blendTable_.find(key);
    return key == -1 || found == blendTable_.end() ? nullptr : &found->second;
}

const MP_ChunkRender* ChunkMaker::GetRenderInChunk(int chunkX, int chunkY) const {
    if (!worldData_) return nullptr;
    const auto found = worldData_->ChunkTable.find({chunkX, chunkY});
    return found == worldData_->ChunkTable.end() ? nullptr : &found->second;
}

// Takes the chunk's position off, scales the rest to the target's space and lays the ground's x
// and z onto x and y. Without a world the result is the identity.
Mat4 ChunkMaker::PlaceInChunk(Vec3 position, Vector2i chunk, Quat rotation, Vec3 scale) const {
    if (!worldData_) return Mat4(1);
    const Vec3 offset = (position - ChunkUtility::GetChunkPosition(chunk, ChunkUtility::CHUNK_SIZE)) *
                        ChunkUtility::NORMALIZE_HALF_CHUNK_SIZE;
    return Trs({offset.x, offset.z, 0}, rotation, scale);
}

Mat4 ChunkMaker::GetHexMatrix(int x, int y) const {
    return GetHexMatrixInChunk(x, y, chunk_.x, chunk_.y);
}

Mat4 ChunkMaker::GetHexMatrixInChunk(int x, int y, int chunkX, int chunkY) const {
    return PlaceInChunk(HexUtility::Hex2Position(x, y, 1), {chunkX, chunkY}, FromEuler(0, 0, float(GetHexRotate(x, y))),
                        Vec3(kHexQuadSize));
}

// Unlike GetHexMatrixInChunk, this ignores the hex's own rotation: the outline is turned by the
// same 90 degrees everywhere.
Mat4 ChunkMaker::GetStandardHexMatrix(int x, int y) const {
    return PlaceInChunk(HexUtility::Hex2Position(x, y, 1), chunk_, FromEuler(0, 0, 90), Vec3(kOutlineQuadSize));
}

// Rivers come in world units, so the position is divided down to hexes of size 1, which
// PlaceInChunk expects. A side as long as kWorldChunkSize becomes 2, the full width of the target.
Mat4 ChunkMaker::getRiverMatrix(Vec3 position, Quat rotation, Vec3 scale) const {
    return PlaceInChunk(position / kWorldHexSize, chunk_, rotation, scale / (kWorldChunkSize / 2));
}

bool ChunkMaker::ModifyHex(const ModifyData& data, std::vector<Vector2i>& modifiedChunks) {
    modifiedChunks.clear();
    const auto [x, y] = data.Hex;
    if (!worldData_ || x < 0 || x >= worldData_->WorldWidth || y < 0 || y >= worldData_->WorldHeight) return false;
    MP_HexData* hex = worldData_->Find(x, y);
    if (!hex) return false;
    // Packs terrain id and variant into the table's key: Type 5 with Blend 2 gives 5 * 8 + 2 = 42.
    // The mask keeps a large Blend from spilling into the id.
    hex->Blend = data.Type << MP_HexData::kVariantBits | (data.Blend & kVariantMask);
    hex->Rotate = data.Rotate;
    for (const Vector2i chunk : ChunkUtility::GetHexInChunks(x, y, 1, ChunkUtility::CHUNK_SIZE, kHexFootprint)) {
        auto entry = worldData_->ChunkTable.find(chunk);
        if (entry == worldData_->ChunkTable.end()) continue;
        // Regroup builds a new value from the old one before the assignment replaces it.
        entry.value() = Regroup(entry->second);
        modifiedChunks.push_back(chunk);
    }
    return true;
}

// The same hexes in the same order, as runs that share their atlases. Those without a look are dropped.
MP_ChunkRender ChunkMaker::Regroup(const MP_ChunkRender& render) const {
    MP_ChunkRender regrouped;
    std::optional<int> openHash;
    for (const MP_RenderInstancing& group : render.Renders) {
        for (const Vector2i hex : group.Hexes) {
            const BlendData* row = GetHexBlendData(hex.x, hex.y);
            if (!row) continue;
            const int hash = row->GetAltasHashCode();
            // The empty optional differs from every hash, so the first hex opens a group. Hashes
            // A, A, B, A give three groups, since joining the last A to the first would change the
            // drawing order.
            if (std::exchange(openHash, hash) != hash) regrouped.Renders.emplace_back();
            regrouped.Renders.back().Hexes.push_back(hex);
        }
    }
    return regrouped;
}

bool ChunkMaker::ModifyHexList(std::span<const ModifyData> list, std::vector<Vector2i>& modifiedChunks) {
    modifiedChunks.clear();
    std::vector<Vector2i> chunks;
    for (const ModifyData& data : list) {
        if (!ModifyHex(data, chunks)) continue;
        for (const Vector2i chunk : chunks) {
            if (std::ranges::count(modifiedChunks, chunk) == 0) modifiedChunks.push_back(chunk);
        }
    }
    // Tells whether there was anything to apply; which chunks changed stands in modifiedChunks,
    // each once.
    return !list.empty();
}
