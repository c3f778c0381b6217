/*
 * Turns a level's binary records into objects and back, and answers lookups on the loaded data.
 * Load fetches an asset's bytes for Decode, which builds the top record through the codecs below;
 * Encode uses the same codecs the other way. The lookups return null, false or an empty string
 * where nothing matches.
 */
#include "terrain/level/level_records.hpp"

#include "data/data_system.hpp"
#include "data/rows/building_rows.hpp"
#include "data/rows/map_rows.hpp"
#include "engine/base/log.hpp"
#include "engine/io/records.hpp"
#include "resources/res_mgr.hpp"

using Orv::DataSystem;

namespace Engine {

// Reads and writes a record as the array of these members. Only a whole file may be nil.
template <class Record, auto... Members>
struct LevelFormatter {
    static void Write(RecordWriter& writer, const Record& record) { writer.Fields(record.*Members...); }

    static void Read(RecordReader& reader, Record& record) {
        // Decode takes the nil of a whole file before this runs, so a nil met here stands in place
        // of a nested record.
        if (reader.TakeNil()) reader.Fail("typecode is null, struct not supported");
        reader.Fields(record.*Members...);
    }
};

// clang-format off
template <> struct RecordCodec<Vector2i> : LevelFormatter<Vector2i, &Vector2i::x, &Vector2i::y> {};
// The order of members is the format: this record is the array [Area, Blend, Rotate], without
// names, so swapping two would misread files already written.
template <> struct RecordCodec<MP_HexData>
    : LevelFormatter<MP_HexData, &MP_HexData::Area, &MP_HexData::Blend, &MP_HexData::Rotate> {};
template <> struct RecordCodec<MP_RenderInstancing>
    : LevelFormatter<MP_RenderInstancing, &MP_RenderInstancing::Hexes> {};
template <> struct RecordCodec<MP_ChunkRender> : LevelFormatter<MP_ChunkRender, &MP_ChunkRender::Renders> {};
template <> struct RecordCodec<MP_WorldData>
    : LevelFormatter<MP_WorldData, &MP_WorldData::ChunkTable, &MP_WorldData::HexMap, &MP_WorldData::WorldWidth,
                     &MP_WorldData::WorldHeight, &MP_WorldData::MaxChunkX> {};
template <> struct RecordCodec<MP_EnvObj>
    : LevelFormatter<MP_EnvObj, &MP_EnvObj::Hex, &MP_EnvObj::Model, &MP_EnvObj::ModelType, &MP_EnvObj::ModelDir,
                     &MP_EnvObj::ModelVariation> {};
template <> struct RecordCodec<MP_ModelData> : LevelFormatter<MP_ModelData, &MP_ModelData::ChunkTable> {};
template <> struct RecordCodec<MP_DecalData>
    : LevelFormatter<MP_DecalData, &MP_DecalData::ID, &MP_DecalData::TypeID, &MP_DecalData::Position,
                     &MP_DecalData::Rotation, &MP_DecalData::Scale> {};
template <> struct RecordCodec<MP_DecalDataList> : LevelFormatter<MP_DecalDataList, &MP_DecalDataList::ChunkTable> {};
template <> struct RecordCodec<MP_HeightMap>
    : LevelFormatter<MP_HeightMap, &MP_HeightMap::Width, &MP_HeightMap::Height, &MP_HeightMap::ChunkTable> {};
// clang-format on

}  // namespace Engine

const MP_HexData* MP_WorldData::Find(int x, int y) const {
    // Two values of y share an entry: x 4 with y 6 or 7 gives HexMap[4][3]. A negative y needs its
    // own test, as -1 >> 1 stays -1 and would pass the upper bound.
    if (x < 0 || y < 0 || x >= std::ssize(HexMap) || (y >> 1) >= std::ssize(HexMap[x])) return nullptr;
    return &HexMap[x][y >> 1];
}

MP_HexData* MP_WorldData::Find(int x, int y) {
    // Picks the const overload; without as_const this one would call itself without end.
    return const_cast<MP_HexData*>(std::as_const(*this).Find(x, y));
}

std::string MP_EnvObj::GetTemplateName() const {
    const auto nameOf = [](const auto& row) { return row ? row->templateName() : std::string(); };
    if (ModelType == kMapModel) return nameOf(DataSystem::GetData<Orv::Data::MapModelJsonData>(Model));
    if (ModelType == kBuilding) return nameOf(DataSystem::GetData<Orv::Data::BuildingJsonData>(Model));
    return {};
}

bool MP_EnvObj::CheckEnvObj() const {
    // A map model gives false even when its row exists.
    return ModelType == kBuilding && DataSystem::GetData<Orv::Data::BuildingJsonData>(Model);
}

namespace LevelFile {

template <class T>
std::shared_ptr<T> Decode(std::string_view bytes, std::string source) {
    Engine::RecordReader reader(bytes, std::move(source));
    return reader.TakeNil() ? nullptr : std::make_shared<T>(reader.Read<T>());
}

template <class T>
std::string Encode(const T* record) {
    Engine::RecordWriter writer;
    // A null record becomes a nil, which Decode turns back into a null pointer.
    record ? writer.Write(*record) : writer.Nil();
    return writer.Bytes();
}

template <class T>
std::shared_ptr<T> Load(std::string_view path) {
    const auto file = ResMgr::LoadAsset<Engine::TextAsset>(path);
    try {
        // Null comes from a missing asset, a file that is nil, or a DataError, which is logged
        // below.
        return file ? Decode<T>(file->bytes, std::string(path)) : nullptr;
    } catch (const Engine::DataError& error) {
        Engine::Log::Error("{}", error.what());
        return nullptr;
    }
}

// The templates are defined in this source, so a new top record needs a line below before other
// sources can link to its functions.
#define ORV_TOP_RECORD(T)                                                 \
    template std::shared_ptr<T> Decode<T>(std::string_view, std::string); \
    template std::string Encode<T>(const T*);                             \
    template std::shared_ptr<T> Load<T>(std::string_view);
ORV_TOP_RECORD(MP_WorldData)
ORV_TOP_RECORD(MP_ModelData)
ORV_TOP_RECORD(MP_DecalDataList)
ORV_TOP_RECORD(MP_HeightMap)
#undef ORV_TOP_RECORD

}  // namespace LevelFile
