/*
 * Runs the life cycle of one spawn trigger: create a unit, wait for its end, then respawn it after
 * a delay or stop for good. SpawnUnit asks the server for the unit, and the callback
 * GetNewUnitSpawn marks the spawner alive. UnitKilled and UnitDelete act only in that state and
 * lead to EndLife, which picks between the delay and the final state. UpdateSpawnCheck counts the
 * delay down and spawns again.
 */
#include "simserver/events/unit_spawner.hpp"

#include "data/data_system.hpp"
#include "data/rows/building_rows.hpp"
#include "data/rows/stage_rows.hpp"
#include "data/rows/unit_rows.hpp"
#include "engine/base/math.hpp"
#include "simserver/attributes/game_attribute.hpp"
#include "simserver/database/simulate_db_manager.hpp"
#include "simserver/events/world_event.hpp"
#include "simserver/socket_simulate.hpp"

namespace WorldEvents {

using namespace Orv;
using namespace Orv::Data;

// A building trigger whose building row is missing counts as an army, like the other trigger
// types. Castles are told from plain buildings by the unit type in their row.
Unit::EType UnitSpawner::KindOf(const TriggerJsonData& row) {
    constexpr int kBuildingTrigger = 1;
    if (row.trigger_type() != kBuildingTrigger) return Unit::eArmy;
    const auto building = DataSystem::GetData<BuildingJsonData>(row.trigger_target_id());
    if (!building) return Unit::eArmy;
    return building->unitType() == Unit::eCastle ? Unit::eCastle : Unit::eBuilding;
}

void UnitSpawner::Init(const TriggerJsonData& row, const Vector3s& position) {
    mType = KindOf(row);
    TriggerID = row.ID();
    TableID = row.trigger_target_id();
    Force = row.force_id();
    AI_Type = row.ai_type();
    AI_TargetForce = row.target_force();
    // Without rebirth the limit is 1, whatever rebirth_maxcount says.
    MaxSpawn = row.rebirth() > 0 ? row.rebirth_maxcount() : 1;
    mSpawnDelay = static_cast<float>(row.rebirth_time());
    mDeadEventID = row.target_value_id();
    mDeadEventValueChange = row.target_value();
    mSpawnRot = row.rotation();
    mSpawnPos = position;
    mIsNpcKillConsumeSpawn = row.npc_consume() > 0;
    mIsOnlyPlayerKillTrigger = row.saboteur() > 0;
    // Comes last, because spawning reads the fields set above.
    SpawnUnit();
}

void UnitSpawner::SpawnUnit() {
    const PlayerPtr owner = Database().GetForceOwner(Force);
    // Leaving early changes neither state nor count. A spawner whose delay has run out therefore
    // tries again at the next update, and the same goes for a building without a castle.
    if (!owner) return;

    Network::SocketSimulate& server = Network::SocketSimulate::Instance();
    const auto spawned = [this](const UnitPtr& unit) { GetNewUnitSpawn(unit); };
    if (mType == Unit::eBuilding) {
        const UnitPtr castle = Database().GetNearestTeamStronghold(Force, ToVector3(mSpawnPos));
        if (!castle) return;
        // Stored before the create call, because the callback reads it to attach the building.
        mBelongStronghold = castle->uid();
        server.CreateWorldStageBuilding(TableID, mSpawnPos, owner->orvid, mSpawnRot, spawned);
    } else if (mType == Unit::eCastle) {
        server.CreateWorldStageCastle(TableID, mSpawnPos, owner->orvid, 0, spawned);
    } else {
        server.CreateWorldStageArmy(owner->orvid, TableID, mSpawnPos, spawned);
    }
    // Also when the create call made nothing. It stops at the largest int, whatever a save held.
    if (mIsLastKillByPlayer || mIsNpcKillConsumeSpawn) mSpawnCount = Engine::TruncateToInt(mSpawnCount + 1.0);
}

void UnitSpawner::GetNewUnitSpawn(const UnitPtr& unit) {
    mState = emSpawnState::Alive;
    mSpawnUnitUID = unit->uid();

    GameServerAttribute::GameAttribute& attributes = Database().AttributeManager();
    if (mType == Unit::eBuilding) attributes.AddBuildingToStronghold(unit->uid(), mBelongStronghold);
    // The row is fetched for castles alone; for other kinds the pointer is null and the block is
    // skipped.
    if (const auto castle = mType == Unit::eCastle ? DataSystem::GetData<BuildingJsonData>(TableID) : nullptr) {
        attributes.AddStronghold(unit->uid(), castle->worker());
        attributes.AddBuildingBuff(unit->uid(), unit->owner(), castle->attributesID());
    }
}

void UnitSpawner::UpdateSpawnCheck(float deltaTime) {
    if (mState != emSpawnState::DelaySpawn) return;
    // Clamping makes the test for exactly 0 reliable: 0.3 left and a step of 0.5 gives 0, not
    // -0.2.
    mSpawnCountdown = std::max(0.0f, mSpawnCountdown - deltaTime);
    if (mSpawnCountdown == 0) SpawnUnit();
}

void UnitSpawner::DelaySpawn() {
    mState = emSpawnState::DelaySpawn;
    mSpawnCountdown = mSpawnDelay;
}

void UnitSpawner::EndLife() {
    // With MaxSpawn 3, a count of 2 leads to another delay and a count of 3 ends the spawner.
    if (mSpawnCount < MaxSpawn) {
        DelaySpawn();
    } else {
        mState = emSpawnState::AllSpawnDone;
    }
}

void UnitSpawner::UnitKilled(WorldEvent& stage, int64_t killerOwner) {
    // A second report for the same death stops here, since EndLife has already left the Alive
    // state.
    if (mState != emSpawnState::Alive) return;
    mIsLastKillByPlayer = killerOwner == Database().PlayerOrvID();
    // When only the player's kills matter, a kill by another side leaves the channel alone but
    // still ends this life below.
    if (mIsLastKillByPlayer || !mIsOnlyPlayerKillTrigger) stage.EventValueChange(mDeadEventID, mDeadEventValueChange);
    EndLife();

    // Gold is paid for armies the player killed, and only if the table id has a monster row.
    if (!mIsLastKillByPlayer || mType != Unit::eArmy) return;
    if (const auto monster = DataSystem::GetData<MonsterJsonData>(TableID)) {
        Database().AttributeManager().AddGold(monster->DropGold());
    }
}

// A unit removed without a kill moves no event channel and pays no gold. After UnitKilled the
// state is no longer Alive, so deleting the dead unit does not end its life twice.
void UnitSpawner::UnitDelete() {
    if (mState == emSpawnState::Alive) EndLife();
}

// Acts only on a living unit that can still be found: it is set to broken with no hit points, then
// published with both changes in place.
void UnitSpawner::DestroySpawner() {
    const UnitPtr unit = mState == emSpawnState::Alive ? Database().GetUnit(mSpawnUnitUID) : nullptr;
    if (!unit) return;
    unit->set_hp(0);
    unit->set_state(Unit::eBroken);
    Network::SocketSimulate::Publish(unit);
}

}  // namespace WorldEvents
