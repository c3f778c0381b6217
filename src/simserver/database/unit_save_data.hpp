#pragma once

#include <vector>

#include "proto/unit.hpp"

namespace Orv {

// A unit as the save file holds it.
struct UnitSaveData {
    UnitSaveData() = default;
    explicit UnitSaveData(const Unit& unit) { UnitToSaveData(unit); }

    // A change between army and camp is not saved, as its timer is not: the unit comes back as what it was before.
    void UnitToSaveData(const Unit& unit);
    void SaveDataToUnit(Unit& unit) const;

    template <class Stream>
    void Transfer(Stream& stream) {
        stream.Fields(Type, State, Uid, Id, pos, Grid, PrePos, NextPos, End_pos, StartTime, EndTime, Owner, Hp,
                      CraftStoreTableId, GroupIndex, SnipeTargetUid, heros, Anger, Battle, arms, Teamid,
                      IsManualChangepath, ParentUid, IsCamp, members, AttackTargetUid, IsSpreadingTarget, Subid);
    }

    Unit::EType Type = Unit::eNone;
    Unit::EState State = Unit::eIdle;
    int Uid = 0;
    int Id = 0;
    Vector3s pos;
    int Grid = 0;
    Vector3s PrePos;
    Vector3s NextPos;
    Vector3s End_pos;
    int64_t StartTime = 0;
    int64_t EndTime = 0;
    int64_t Owner = 0;
    int Hp = 0;
    int CraftStoreTableId = 0;
    int GroupIndex = 0;
    int SnipeTargetUid = 0;
    std::vector<int> heros;
    int Anger = 0;
    Unit::EBattle Battle = Unit::ePeace;
    std::vector<Arms> arms;
    int Teamid = 0;
    bool IsManualChangepath = false;
    int ParentUid = 0;
    bool IsCamp = false;
    std::vector<int> members;
    int AttackTargetUid = 0;
    bool IsSpreadingTarget = false;
    int Subid = 0;
};

}  // namespace Orv
