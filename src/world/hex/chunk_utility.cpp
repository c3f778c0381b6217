/*
 * Converts between world positions and square map chunks. Chunk y grows as world z falls, so z is
 * negated in both directions.
 */
#include "world/hex/chunk_utility.hpp"

#include <algorithm>

#include "world/hex/hex_utility.hpp"

using Engine::Vec3;

Vec3 ChunkUtility::GetChunkPosition(int chunkX, int chunkY, float chunkSize) {
    // Gives the chunk's centre: chunk (1, 2) of size 10 lies at (15, 0, -25).
    return {float(chunkX) * chunkSize + chunkSize * 0.5f, 0, -(float(chunkY) * chunkSize + chunkSize * 0.5f)};
}

Vec3 ChunkUtility::GetChunkPosition(Vector2i chunk, float chunkSize) {
    return GetChunkPosition(chunk.x, chunk.y, chunkSize);
}

Vec3 ChunkUtility::GetChunkPosition(Vector3i quadrant, float chunkSize) {
    // A quadrant's centre is a quarter chunk from the chunk's own: the south-eastern one of chunk
    // (0, 0) at size 10 is (7.5, 0, -7.5).
    const Vec3 side(quadrant.z & kEasternHalf ? 0.25f : -0.25f, 0, quadrant.z & kSouthernHalf ? -0.25f : 0.25f);
    return GetChunkPosition(quadrant.x, quadrant.y, chunkSize) + side * chunkSize;
}

Vector2i ChunkUtility::PosionInChunk(Vec3 position, float chunkSize) {
    // Flooring puts x = -1 at size 10 in chunk -1, where truncation would give 0.
    return {Engine::FloorToInt(position.x / chunkSize), Engine::FloorToInt(-position.z / chunkSize)};
}

Vector3i ChunkUtility::PosionInChunk3(Vec3 position, float chunkSize) {
    const Vector2i chunk = PosionInChunk(position, chunkSize);
    const Vec3 center = GetChunkPosition(chunk, chunkSize);
    // A position exactly on a centre line counts as northern or eastern.
    return {chunk.x, chunk.y, (position.z < center.z ? kSouthernHalf : 0) + (position.x < center.x ? 0 : kEasternHalf)};
}

std::vector<Vector2i> ChunkUtility::GetHexInChunks(int hexX, int hexY, float hexSize, float chunkSize,
                                                   float scaleHexRatio) {
    const Vec3 center = HexUtility::Hex2Position(hexX, hexY, hexSize);
    const float r = hexSize * scaleHexRatio;
    std::vector<Vector2i> chunks;
    // Samples the centre and four corners around it, so the centre's chunk comes first.
    for (const Vec3 offset : {Vec3(0), Vec3(r, 0, r), Vec3(r, 0, -r), Vec3(-r, 0, r), Vec3(-r, 0, -r)}) {
        const Vector2i chunk = PosionInChunk(center + offset, chunkSize);
        if (std::ranges::find(chunks, chunk) == chunks.end()) chunks.push_back(chunk);
    }
    return chunks;
}
