#pragma once

#include <cstdint>

#include "proto/unit.hpp"

namespace Orv::Data {
class TriggerJsonData;
}

namespace WorldEvents {

class WorldEvent;

// Keeps one castle, building or army of a stage on the map, for as many lives as its trigger row allows.
class UnitSpawner {
public:
    enum class emSpawnState { WaitForTrigger = 0, Alive = 1, DelaySpawn = 2, AllSpawnDone = 3 };

    // What a trigger row spawns: an army, a castle or another building.
    static Orv::Unit::EType KindOf(const Orv::Data::TriggerJsonData& row);

    // Spawns at once. Listeners look the spawner up meanwhile, so it must be in the stage's list already.
    void Init(const Orv::Data::TriggerJsonData& row, const Orv::Vector3s& position);

    void UpdateSpawnCheck(float deltaTime);
    void UnitKilled(WorldEvent& stage, int64_t killerOwner);
    void UnitDelete();
    // Breaks its unit, if that lives.
    void DestroySpawner();

    emSpawnState State() const { return mState; }
    Orv::Unit::EType UnitType() const { return mType; }
    int SpawnUnitUID() const { return mSpawnUnitUID; }
    const Orv::Vector3s& SpawnPos() const { return mSpawnPos; }

    template <class Stream>
    void Transfer(Stream& stream) {
        stream.Fields(TriggerID, TableID, Force, mState, mSpawnPos, mDeadEventID, mDeadEventValueChange, mSpawnRot,
                      mType, AI_Type, AI_TargetForce, MaxSpawn, mSpawnCount, mSpawnCountdown, mSpawnDelay,
                      mSpawnUnitUID, mIsNpcKillConsumeSpawn, mIsLastKillByPlayer, mIsOnlyPlayerKillTrigger,
                      mBelongStronghold);
    }

    int TriggerID = 0;
    // The building or monster row.
    int TableID = 0;
    int Force = 0;
    int AI_Type = 0;
    int AI_TargetForce = 0;
    int MaxSpawn = 0;

private:
    void SpawnUnit();
    void GetNewUnitSpawn(const Orv::UnitPtr& unit);
    void DelaySpawn();
    void EndLife();

    emSpawnState mState = emSpawnState::WaitForTrigger;
    Orv::Vector3s mSpawnPos;
    int mDeadEventID = 0;
    int mDeadEventValueChange = 0;
    int mSpawnRot = 0;
    Orv::Unit::EType mType = Orv::Unit::eArmy;
    // A spawn counts when it is the first, follows a kill by the local player, or every death is set to count.
    int mSpawnCount = 0;
    float mSpawnCountdown = 0;
    float mSpawnDelay = 0;
    int mSpawnUnitUID = -1;
    bool mIsNpcKillConsumeSpawn = false;
    bool mIsLastKillByPlayer = true;
    bool mIsOnlyPlayerKillTrigger = false;
    int mBelongStronghold = -1;
};

}  // namespace WorldEvents
