/*
 * Builds the event side of a stage from the data tables. InitNewStage registers the goals, then
 * the player behaviours, castles, buildings, area triggers and event conditions of the stage.
 * Goals and conditions both end as checkers on numbered channels, where they wait for the value to
 * change. Buildings depend on the castles placed before them, since each is attached to the
 * nearest one of its force.
 */
#include "data/data_system.hpp"
#include "data/rows/building_rows.hpp"
#include "data/rows/stage_rows.hpp"
#include "engine/base/log.hpp"
#include "engine/base/text.hpp"
#include "simserver/attributes/game_attribute.hpp"
#include "simserver/database/simulate_db_manager.hpp"
#include "simserver/events/world_event.hpp"
#include "simserver/socket_simulate.hpp"
#include "world/hex/hex_utility.hpp"

namespace WorldEvents {

using namespace Orv;
using namespace Orv::Data;
namespace Log = Engine::Log;

namespace {

template <class Row>
Rows<Row> RowsOfStage(int stage) {
    return DataSystem::GetData<Row>([stage](const Row& row) { return row.stage_id() == stage; });
}

// Maps the texts "1" to "4" to the enum values 0 to 3, so "3" gives 2. Empty, longer or other text
// gives Unknow.
WorldEvent::Timing TimingOf(const PlayerBehaviourJsonData& row) {
    const std::string action = row.player_action();
    const bool known = action.size() == 1 && action[0] >= '1' && action[0] <= '4';
    return known ? static_cast<WorldEvent::Timing>(action[0] - '1') : WorldEvent::Timing::Unknow;
}

// The row's id becomes the checker's id, the key by which EventUnit::PauseChecker finds it. A row
// whose type matches no case adds nothing.
void AddCondition(WorldEvent& stage, const EventConditionJsonData& row) {
    using Kind = EventConditionJsonData::emConditionType;
    const auto watch = [&](emOperator comparison) {
        stage.AddEventChecker(row.ID(), row.condition_traget(), comparison, row.condition_value(), row.action_id());
    };
    switch (row.ConditionType()) {
        case Kind::Greater:
            return watch(emOperator::Greater);
        case Kind::Lesser:
            return watch(emOperator::Lesser);
        case Kind::Equal:
            return watch(emOperator::Equal);
        case Kind::NotEqual:
            return watch(emOperator::NotEqual);
        // A timer ignores the row's target channel and waits on the clock channel instead.
        case Kind::Timer:
            return stage.AddTimeChecker(row.ID(), row.condition_value(), row.action_id());
    }
}

}  // namespace

// Numbers after the second are ignored: 4, 7, 9 gives the hex (4, 7). With fewer than two the row
// is logged and the caller gets nullopt, so it can skip that row and go on with the rest.
std::optional<Vector2i> WorldEvent::ParseHex(std::string_view text, std::string_view table, int rowId) {
    const std::optional<std::vector<int>> numbers = SimulateDBManager::posParser(text);
    if (numbers && numbers->size() >= 2) return Vector2i{(*numbers)[0], (*numbers)[1]};
    Log::Error("[WorldEvent] row {} of {} has no usable position: \"{}\"", rowId, table, text);
    return std::nullopt;
}

void WorldEvent::InitNewStage(int stage) {
    stage_ = stage;
    const auto goals = DataSystem::GetData<StageJsonData>(stage);
    // Without a stage row no goal, trigger or condition is added, though stage_ already holds the
    // id.
    if (!goals) return Log::Error("[WorldEvent] there is no stage {}", stage);
    AddWinConditin(WinActionGroup_Main, goals->win_condition(), goals->win_traget(), goals->win_value());
    AddWinConditin(WinActionGroup_Sub1, goals->subwin_condition1(), goals->subwin_traget1(), goals->subwin_value1());
    AddWinConditin(WinActionGroup_Sub2, goals->subwin_condition2(), goals->subwin_traget2(), goals->subwin_value2());
    AddLoseCondition(LoseActionGroup1, goals->lose_condition1(), goals->lose_traget1(), goals->lose_value1());
    AddLoseCondition(LoseActionGroup2, goals->lose_condition2(), goals->lose_traget2(), goals->lose_value2());

    // A row with an unknown action is kept too, with the timing Unknow.
    for (const auto& row : RowsOfStage<PlayerBehaviourJsonData>(stage)) {
        mConditionChecker.push_back(
            {TimingOf(*row), row->target_id(), row->target_value_id(), row->target_value(), row->ID()});
    }

    // Castles come first, so that every building finds one.
    for (const auto& row : RowsOfStage<TriggerJsonData>(stage)) {
        // Rows of other kinds are passed over in this loop.
        if (UnitSpawner::KindOf(*row) == Unit::eCastle) AddSpawnTrigger(*row);
    }
    for (const auto& row : RowsOfStage<BuildingSpawnJsonData>(stage)) SpawnStageBuilding(*row);

    for (const auto& row : RowsOfStage<AreaTriggerJsonData>(stage)) {
        // The position is parsed here only to leave out rows without a usable one; the record
        // itself does not keep it.
        if (!ParseHex(row->postion(), "area_trigger_data", row->ID())) continue;
        mAreaTriggers.emplace(row->ID(), AreaTriggerRecord{row->ID(), false, row->trigger_maxcount(),
                                                           row->target_value_id(), row->target_value()});
    }
    // Adding a checker does not test it, so a condition that already holds for the starting value
    // waits for the channel's next change.
    for (const auto& row : RowsOfStage<EventConditionJsonData>(stage)) AddCondition(*this, *row);
}

// A building needs a readable position, an owner for its force and a castle of that force. If one
// of them is missing, the building is left out and the setup continues with the next row.
void WorldEvent::SpawnStageBuilding(const BuildingSpawnJsonData& row) {
    const std::optional<Vector2i> hex = ParseHex(row.postion(), "building_spawn_data", row.ID());
    if (!hex) return;
    const PlayerPtr owner = Database().GetForceOwner(row.force_id());
    if (!owner) return Log::Warning("Building_Spawn表ID {0} 所屬Owner", row.ID());
    const Engine::Vec3 position = HexUtility::Hex2Position(*hex);
    const UnitPtr castle = Database().GetNearestTeamStronghold(row.force_id(), position);
    if (!castle) return Log::Warning("Building_Spawn表ID {0} 找不到最近勢力的Stronghold", row.ID());

    // The building's uid is known only once the server has made it, so the link to the castle is
    // passed along as a callback. It holds the local castle pointer by reference and must not be
    // called after this function returns.
    const auto attach = [&](const UnitPtr& building) {
        Database().AttributeManager().AddBuildingToStronghold(building->uid(), castle->uid());
    };
    Network::SocketSimulate::Instance().CreateWorldStageBuilding(row.building_id(), ToVector3s(position), owner->orvid,
                                                                 row.rotation(), attach, row.sub_building_id());
}

// Winning by castle count means having more than the value: with 2, the goal is met at 3 castles.
void WorldEvent::AddWinConditin(int group, int kind, int target, int value) {
    AddGoal(group, kind, target, value, emOperator::Greater);
}

// Losing by castle count includes the value itself: with 0, the goal is met when the last castle
// is gone. The channel's starting 0 does not set it off, since checkers are tested only on a
// change.
void WorldEvent::AddLoseCondition(int group, int kind, int target, int value) {
    AddGoal(group, kind, target, value, emOperator::LesserEqual);
}

// The group number serves both as the checker's id and as the action group it starts. Only the
// castle count uses the comparison passed in; the other kinds bring their own, the same for
// winning and losing. An unlisted kind adds no checker.
void WorldEvent::AddGoal(int group, int kind, int target, int value, emOperator castleComparison) {
    using Kind = StageJsonData::ConditionType;
    switch (static_cast<Kind>(kind)) {
        case Kind::EventValueGreater:
            return AddEventChecker(group, target, emOperator::Greater, value, group);
        case Kind::EventValueLesser:
            return AddEventChecker(group, target, emOperator::Lesser, value, group);
        case Kind::EventValueEqual:
            return AddEventChecker(group, target, emOperator::Equal, value, group);
        case Kind::TimePass:
            // The comparison is strict, so a value of 60 is met when the clock channel reads 61,
            // not 60.
            return AddEventChecker(group, TimerEventID, emOperator::Greater, value, group);
        case Kind::PlayerStrongholdCount:
            return AddEventChecker(group, MyStrongholdCountChangeEventID, castleComparison, value, group);
    }
}

// The channel is created on first use. If the clock channel began at 0, its step to second 0 would
// be no change, and a timer set for second 0 would not be tested then.
void WorldEvent::AddEventChecker(int checkerId, int channel, emOperator comparison, int checkValue, int actionGroup) {
    // The clock's first step brings it to second 0.
    const int initialValue = channel == TimerEventID ? -1 : 0;
    mEventChannels[channel].AddChecker(checkerId, comparison, checkValue, actionGroup, initialValue);
}

// Equality is enough because the checker is removed when it fires; a timer of 30 starts its group
// when the clock channel is set to 30.
void WorldEvent::AddTimeChecker(int checkerId, int second, int actionGroup) {
    AddEventChecker(checkerId, TimerEventID, emOperator::Equal, second, actionGroup);
}

}  // namespace WorldEvents
