/*
 * Copies a unit field by field into its save record and back again. Both directions and Transfer
 * cover the same fields, so a new one has to be added in all three places or it is lost between
 * saving and loading. The only value changed on the way is the state eTransformer, which is stored
 * as eIdle.
 */
#include "simserver/database/unit_save_data.hpp"

namespace Orv {

// Every field of the record is overwritten, so one record can be filled again from another unit
// without keeping anything of the first.
void UnitSaveData::UnitToSaveData(const Unit& unit) {
    Type = unit.type();
    State = unit.state() == Unit::eTransformer ? Unit::eIdle : unit.state();
    Uid = unit.uid();
    Id = unit.id();
    pos = unit.pos();
    Grid = unit.grid();
    PrePos = unit.pre_pos();
    NextPos = unit.next_pos();
    End_pos = unit.end_pos();
    StartTime = unit.starttime();
    EndTime = unit.endtime();
    Owner = unit.owner();
    Hp = unit.hp();
    CraftStoreTableId = unit.craft_store_table_id();
    GroupIndex = unit.group_index();
    SnipeTargetUid = unit.snipe_target_uid();
    heros.assign(unit.heros().begin(), unit.heros().end());
    Anger = unit.anger();
    Battle = unit.battle();
    arms.assign(unit.arms().begin(), unit.arms().end());
    Teamid = unit.teamid();
    IsManualChangepath = unit.ismanualchangepath();
    ParentUid = unit.parentuid();
    IsCamp = unit.iscamp();
    members.assign(unit.members().begin(), unit.members().end());
    AttackTargetUid = unit.attacktargetuid();
    IsSpreadingTarget = unit.isspreadingtarget();
    Subid = unit.subid();
}

// Anything in the unit that the record does not cover stays as it was before the call.
void UnitSaveData::SaveDataToUnit(Unit& unit) const {
    unit.set_type(Type);
    unit.set_state(State);
    unit.set_uid(Uid);
    unit.set_id(Id);
    *unit.mutable_pos() = pos;
    unit.set_grid(Grid);
    *unit.mutable_pre_pos() = PrePos;
    *unit.mutable_next_pos() = NextPos;
    *unit.mutable_end_pos() = End_pos;
    unit.set_starttime(StartTime);
    unit.set_endtime(EndTime);
    unit.set_owner(Owner);
    unit.set_hp(Hp);
    unit.set_craft_store_table_id(CraftStoreTableId);
    unit.set_group_index(GroupIndex);
    unit.set_snipe_target_uid(SnipeTargetUid);
    // Assign replaces the list, so loading into a unit that already has heroes does not append to
    // them.
    unit.mutable_heros()->Assign(heros.begin(), heros.end());
    unit.set_anger(Anger);
    unit.set_battle(Battle);
    unit.mutable_arms()->Assign(arms.begin(), arms.end());
    unit.set_teamid(Teamid);
    unit.set_ismanualchangepath(IsManualChangepath);
    unit.set_parentuid(ParentUid);
    unit.set_iscamp(IsCamp);
    unit.mutable_members()->Assign(members.begin(), members.end());
    unit.set_attacktargetuid(AttackTargetUid);
    unit.set_isspreadingtarget(IsSpreadingTarget);
    unit.set_subid(Subid);
}

}  // namespace Orv
