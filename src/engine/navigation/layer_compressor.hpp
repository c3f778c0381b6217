/*
 * Packs tile cache layers with LZ4, both when navigation data is built and when the cache unpacks
 * a layer, so the two directions must keep to one format.
 */
#pragma once

#include <DetourTileCacheBuilder.h>
#include <lz4.h>

namespace Engine {

// How the tile cache packs its layers.
struct LayerCompressor final : dtTileCacheCompressor {
    // The worst case, slightly above `size`, for data that does not shrink.
    int maxCompressedSize(int size) override { return LZ4_compressBound(size); }

    dtStatus compress(const unsigned char* from, int size, unsigned char* to, int room, int* written) override {
        *written = LZ4_compress_default(reinterpret_cast<const char*>(from), reinterpret_cast<char*>(to), size, room);
        // LZ4 returns 0 when the result does not fit.
        return *written > 0 ? DT_SUCCESS : DT_FAILURE;
    }

    dtStatus decompress(const unsigned char* from, int size, unsigned char* to, int room, int* written) override {
        *written = LZ4_decompress_safe(reinterpret_cast<const char*>(from), reinterpret_cast<char*>(to), size, room);
        // Malformed input gives a negative count.
        return *written > 0 ? DT_SUCCESS : DT_FAILURE;
    }
};

}  // namespace Engine
