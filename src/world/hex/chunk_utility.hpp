#pragma once

#include <vector>

#include "engine/base/math.hpp"
#include "world/hex/hex_types.hpp"

// The world is streamed in squares of this many units.
inline constexpr float kWorldChunkSize = 50.0f;

// Chunk addresses grow to the east (+x) and to the south (-z). A quadrant key is a chunk address with the quadrant in
// z.
class ChunkUtility {
public:
    // In the space of the chunk baker, where a hex has size 1.
    static constexpr float CHUNK_SIZE = 10.0f;
    static constexpr float HALF_CHUNK_SIZE = 5.0f;
    static constexpr float NORMALIZE_CHUNK_SIZE = 0.1f;
    static constexpr float NORMALIZE_HALF_CHUNK_SIZE = 0.2f;

    static constexpr int kEasternHalf = 1;
    static constexpr int kSouthernHalf = 2;

    // The centre of a chunk, or of a quadrant.
    static Engine::Vec3 GetChunkPosition(int chunkX, int chunkY, float chunkSize);
    static Engine::Vec3 GetChunkPosition(Vector2i chunk, float chunkSize);
    static Engine::Vec3 GetChunkPosition(Vector3i quadrant, float chunkSize);

    static Vector2i PosionInChunk(Engine::Vec3 position, float chunkSize);
    static Vector3i PosionInChunk3(Engine::Vec3 position, float chunkSize);

    // The chunks that a hex drawn `scaleHexRatio` times its size can touch, that of its centre first.
    static std::vector<Vector2i> GetHexInChunks(int hexX, int hexY, float hexSize, float chunkSize,
                                                float scaleHexRatio);
};
