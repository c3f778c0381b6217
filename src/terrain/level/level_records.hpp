#pragma once

#include <tsl/ordered_map.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/math.hpp"
#include "world/hex/hex_types.hpp"

// The records of a level's binary files. Each is a MessagePack array of its fields in the order given here.

// By chunk address, in the order of the file.
template <class T>
using ChunkMap = tsl::ordered_map<Vector2i, T>;

struct MP_HexData {
    // The low bits of Blend choose among the looks of one terrain.
    static constexpr int kVariantBits = 3;

    // The id of its terrain row.
    int AttributeID() const { return Blend >> kVariantBits; }
    bool operator==(const MP_HexData&) const = default;

    int Area = 0;
    // The key of its row in the blend table.
    int Blend = 0;
    // Of its drawn quad, in degrees.
    int16_t Rotate = 0;
};

// Hexes that share one set of atlas textures. A hex is listed by every chunk that its quad reaches into.
struct MP_RenderInstancing {
    std::vector<Vector2i> Hexes;
};

// What one chunk bakes, in paint order.
struct MP_ChunkRender {
    std::vector<MP_RenderInstancing> Renders;
};

// "Terrain/Level/<level>".
struct MP_WorldData {
    // None outside the map. A file's columns need not agree with each other, nor with the width and height.
    const MP_HexData* Find(int x, int y) const;
    MP_HexData* Find(int x, int y);

    ChunkMap<MP_ChunkRender> ChunkTable;
    // Indexed [x][y >> 1].
    std::vector<std::vector<MP_HexData>> HexMap;
    int WorldWidth = 0;
    int WorldHeight = 0;
    int MaxChunkX = 0;
};

struct MP_EnvObj {
    // Which table Model is a row of.
    static constexpr uint8_t kMapModel = 1;
    static constexpr uint8_t kBuilding = 2;

    float Rotate() const { return static_cast<float>(ModelDir) * 60.0f; }
    // Empty when it names no row.
    std::string GetTemplateName() const;
    // Whether it is a known building.
    bool CheckEnvObj() const;

    Vector2i Hex;
    int16_t Model = 0;
    uint8_t ModelType = 0;
    uint8_t ModelDir = 0;
    uint8_t ModelVariation = 0;
};

// "Terrain/Model/<level>".
struct MP_ModelData {
    ChunkMap<std::vector<MP_EnvObj>> ChunkTable;
};

struct MP_DecalData {
    std::string GetTemplateName() const { return "DecalBase"; }

    int16_t ID = 0;
    int16_t TypeID = 0;
    Engine::Vec3 Position;
    Engine::Quat Rotation{0, 0, 0, 0};
    Engine::Vec3 Scale;
};

struct MP_DecalDataList {
    ChunkMap<std::vector<MP_DecalData>> ChunkTable;
};

struct MP_HeightMap {
    int Width = 0;
    int Height = 0;
    ChunkMap<std::vector<uint8_t>> ChunkTable;
};

// Whole files, whose top record T is MP_WorldData, MP_ModelData, MP_DecalDataList or MP_HeightMap.
namespace LevelFile {

// Plain or in the LZ4 envelope; none for nil. Throws Engine::DataError, which names `source`.
template <class T>
std::shared_ptr<T> Decode(std::string_view bytes, std::string source);

// Plain, and nil for none. Engine::PackRecord puts it in the envelope.
template <class T>
std::string Encode(const T* record);

// A record of its own from the resource at `path`; none when there is no such resource or, with an error line, when
// it is damaged.
template <class T>
std::shared_ptr<T> Load(std::string_view path);

}  // namespace LevelFile
