#pragma once

#include "engine/io/record_file.hpp"
#include "simserver/attributes/game_attribute.hpp"
#include "simserver/battle/battle_simulator.hpp"
#include "simserver/database/record_codecs.hpp"
#include "simserver/database/simulate_db_manager.hpp"
#include "simserver/database/unit_save_data.hpp"
#include "simserver/events/world_event.hpp"

namespace Orv::Data {

// The one record of "Data/DB_<player id>.txt". Scenery and marches are left out: the level brings back the one, and
// the armies' views order the other again. Raise the version whenever a field below or within changes its meaning.
struct SaveData {
    static constexpr Engine::RecordFile::Format kFileFormat{"SaveData", 1};

    // Throws Engine::DataError when what was read is no world that the database could hold.
    void Check() const;

    template <class Stream>
    void Transfer(Stream& stream) {
        stream.Fields(uidCounter, PlayerTeamID, Stage, players, unitSaveDatas, maps, BattleManager, AttributeManager,
                      WorldEvents, strongholdInfos);
    }

    int uidCounter = 0;
    int PlayerTeamID = 0;
    int Stage = 0;
    std::vector<PlayerPtr> players;
    std::vector<UnitSaveData> unitSaveDatas;
    std::vector<Map> maps;
    std::shared_ptr<BattleSimulator> BattleManager;
    std::shared_ptr<GameServerAttribute::GameAttribute> AttributeManager;
    // None before the first stage.
    std::shared_ptr<::WorldEvents::WorldEvent> WorldEvents;
    std::map<int, SimulateDBManager::StrongholdInfo> strongholdInfos;
};

// For a pointer that is always set and has one place in the save: only its object is written, so it cannot read as
// none.
template <class T>
struct PointeeCodec {
    static void Write(Engine::RecordWriter& writer, const std::shared_ptr<T>& object) { writer.Write(*object); }

    static void Read(Engine::RecordReader& reader, std::shared_ptr<T>& object) {
        object = std::make_shared<T>();
        reader.Read(*object);
    }
};

}  // namespace Orv::Data

namespace Engine {

template <>
struct RecordCodec<Orv::Data::PlayerPtr> : Orv::Data::PointeeCodec<Orv::Data::Player> {};

template <>
struct RecordCodec<GameServerAttribute::StrongholdPtr> : Orv::Data::PointeeCodec<GameServerAttribute::Stronghold> {};

template <>
struct RecordCodec<std::shared_ptr<GameServerAttribute::BuffCollect>>
    : Orv::Data::PointeeCodec<GameServerAttribute::BuffCollect> {};

// [kind, the fields of that kind]
template <>
struct RecordCodec<std::shared_ptr<GameServerAttribute::Buff>> {
    static void Write(RecordWriter& writer, const std::shared_ptr<GameServerAttribute::Buff>& buff);
    static void Read(RecordReader& reader, std::shared_ptr<GameServerAttribute::Buff>& buff);
};

}  // namespace Engine
