/*
 * Runs the game's simulated server inside the test on a few JSON rows, and plays the client by
 * keeping a navigation agent for each troop it hears of. The constructor loads the tables; Start
 * then registers the listeners and opens the world. After that an add message leads to a new
 * agent, a march message sends it off and a delete message destroys it, by way of agents_, which
 * is keyed by the unit's uid.
 */
#include "support/small_world.hpp"

#include "core/messages_config.hpp"
#include "data/rows/attribute_rows.hpp"
#include "data/rows/culture_rows.hpp"
#include "data/rows/skill_rows.hpp"
#include "data/rows/stage_rows.hpp"
#include "data/rows/system_rows.hpp"
#include "engine/io/resources.hpp"
#include "engine/navigation/navigation_agent.hpp"
#include "engine/scene/scene_object.hpp"
#include "net/notifications.hpp"
#include "simserver/simulate_network_system.hpp"
#include "simserver/unit_rows.hpp"
#include "world/player_manager.hpp"

namespace Testing {

using namespace Orv;
using namespace Orv::Data;

namespace {

// Wraps bare rows as the object the loader reads: the row {"id": 1} becomes {"data": [{"id": 1}]}.
// The doubled braces come out of fmt as single ones, and the rows go in as an argument, so their
// own braces are not taken for format fields.
template <class Row>
void Table(std::string_view rows) {
    Engine::TextAsset text;
    text.bytes = fmt::format(R"({{"data": [{}]}})", rows);
    DataSystem::JsonManager().PremierLoadData<Row>(text);
}

void LoadRules() {
    Table<ParamaterJsonData>(R"(
        {"id": 26, "data": "0"}, {"id": 27, "data": "100"}, {"id": 28, "data": "200"}, {"id": 29, "data": "300"},
        {"id": 30, "data": "400"}, {"id": 31, "data": "500"}, {"id": 32, "data": "600"}, {"id": 33, "data": "580"},
        {"id": 34, "data": "120"}, {"id": 39, "data": "4"}, {"id": 40, "data": "6"}, {"id": 41, "data": "14"},
        {"id": 42, "data": "4"}, {"id": 43, "data": "12"}, {"id": 44, "data": "2.5"}, {"id": 48, "data": "1"},
        {"id": 50, "data": "500"}, {"id": 51, "data": "20"})");
    Table<InGameSettingJsonData>(R"(
        {"id": 5, "data": "2000"}, {"id": 7, "data": "1000"}, {"id": 100, "data": "4|2"}, {"id": 501, "data": "2"},
        {"id": 11, "data": "5|1|10|2|20|3|30|1|40"}, {"id": 12, "data": "5|1|10"})");
    // The ids are those of kFirstStage, kSecondStage and kScriptedStage. Stage 92 names 91 as its
    // pre_stage, and the rows of LoadScript belong to 93.
    Table<StageJsonData>(R"(
        {"stage_id": 91, "force_id": 1, "hero_id": 1}, {"stage_id": 92, "force_id": 2, "hero_id": 2, "pre_stage": 91},
        {"stage_id": 93, "force_id": 1, "hero_id": 2, "lose_condition1": 5, "lose_value1": 0})");
    Table<ForceJsonData>(R"(
        {"force_id": 1, "name_id": 11, "color_id": 1}, {"force_id": 2, "name_id": 12, "color_id": 2},
        {"force_id": 3, "name_id": 13, "color_id": 999})");
}

void LoadTroops() {
    // The ids must agree with kInfantry, kArcher and kRider. The three soldiers share camp 1, so a
    // change to that one camp row reaches each of them.
    Table<SoldierJsonData>(R"(
        {"id": 1, "army_type": 1, "atk": 100, "def": 200, "max_hp": 40, "base_moves": 500, "gold_cost": 2, "camp_id": 1},
        {"id": 2, "army_type": 2, "atk": 100, "def": 200, "max_hp": 40, "base_moves": 400, "range_type": 1, "camp_id": 1},
        {"id": 3, "army_type": 3, "atk": 100, "def": 200, "max_hp": 40, "base_moves": 1000, "camp_id": 1,
         "culture_tree_id": 1})");
    Table<CampJsonData>(R"({"id": 1, "camp_damage_x": 1500, "camp_suffer_damage_x": 500})");
    Table<HeroJsonData>(R"(
        {"id": 1, "skill_1": 0, "skill_1_cost": 0, "civ_type": 2}, {"id": 2, "skill_1": 0, "skill_1_cost": 0},
        {"id": 4, "skill_1": 1, "skill_1_cost": 200})");
    Table<MonsterJsonData>(
        R"({"id": 1, "hero_id_1": 2, "soldier_id_1": 1, "amount_1": 30, "soldier_id_3": 2, "amount_3": 12})");
    // Only hero 4, the kPoisoner, leads here: its skill_1 is this row, which takes its targets
    // from target row 1 and its effects from the second effect set, not the first.
    Table<SkillJsonData>(R"({"id": 1, "target_1": 1, "effect_set_1": 2})");
    Table<TargetJsonData>(R"({"id": 1, "target_type": 1, "para_1": 10, "target_limited": 2})");
    Table<EffectSetJsonData>(R"(
        {"id": 1, "effect_continued": 2, "effect_1": 109, "effect_1_para": -500},
        {"id": 2, "effect_continued": 2, "effect_1": 3, "effect_1_para": -1600, "effect_2": 5, "effect_2_para": -800})");
}

void LoadEconomy() {
    // attributes_ID points into the attribute table below: the keep uses row 1, the market row 2
    // and the houses row 3. The mint goes through culture tree 1 instead, which leads to attribute
    // row 4, as does the rider's soldier row. Renumbering an attribute row means following both
    // paths.
    Table<BuildingJsonData>(R"(
        {"id": 1, "type": 1, "grid": 1, "building_hp": 10000, "resistance_rate": 250, "battle_type": 1, "worker": 10,
         "attributes_ID": 1, "city_ID": 7},
        {"id": 2, "type": 1, "building_hp": 20000, "range_type": 1, "battle_type": 2},
        {"id": 11, "type": 13, "building_hp": 100, "battle_type": 1, "gold": 300, "worker": -3, "attributes_ID": 2},
        {"id": 21, "type": 50, "gold": 200, "worker": 2, "attributes_ID": 3},
        {"id": 22, "type": 53, "gold": 900, "worker": -8, "culture_tree_id": 1},
        {"id": 31, "type": 100, "building_hp": 100, "battle_type": 2, "range_type": 1},
        {"id": 41, "type": 101, "building_hp": 100})");
    Table<AttributeJsonData>(R"(
        {"id": 1, "effect_1": 902, "effect_1_para": 4},
        {"id": 2, "effect_1": 901, "effect_1_para": 300, "effect_2": 902, "effect_2_para": 1},
        {"id": 3, "effect_1": 904, "effect_1_para": 4},
        {"id": 4, "effect_1": 101, "effect_1_para": 100, "effect_2": 201, "effect_2_para": 200, "effect_3": 202, "effect_3_para": 5},
        {"id": 5, "effect_1": 107, "effect_1_para": 100, "effect_2": 408, "effect_2_para": 2, "effect_3": 802, "effect_3_para": 7},
        {"id": 6, "effect_1": 905, "effect_1_para": 500, "effect_2": 101, "effect_2_para": 50, "effect_3": 801, "effect_3_para": 500})");
    Table<CultureTreeJsonData>(R"({"id": 1, "attributes_id": 4}, {"id": 2, "attributes_id": 5})");
    Table<BadgeJsonData>(R"({"id": 1, "attributes_ID": 6})");
}

// Two castles for each of two forces, and a channel that counts the player's deeds, each in a digit of its own.
void LoadScript() {
    Table<TriggerJsonData>(R"(
        {"id": 1, "stage_id": 93, "trigger_type": 1, "trigger_target_id": 1, "postion": "20,2", "force_id": 2},
        {"id": 2, "stage_id": 93, "trigger_type": 1, "trigger_target_id": 1, "postion": "20,8", "force_id": 2},
        {"id": 3, "stage_id": 93, "trigger_type": 1, "trigger_target_id": 1, "postion": "10,2", "force_id": 1},
        {"id": 4, "stage_id": 93, "trigger_type": 1, "trigger_target_id": 1, "postion": "10,8", "force_id": 1})");
    Table<EventConditionJsonData>(R"(
        {"id": 1, "stage_id": 93, "condition_type": 1, "condition_traget": 1, "condition_value": 99999})");
    // The four target values are powers of ten on the same channel, so two of the first deed and
    // one of the third read as 102. That holds while no deed happens ten times; nine of each make
    // 9999, still below the 99999 of the event condition.
    Table<PlayerBehaviourJsonData>(R"(
        {"id": 1, "stage_id": 93, "player_action": "1", "target_id": 11, "target_value_id": 1, "target_value": 1},
        {"id": 2, "stage_id": 93, "player_action": "2", "target_id": 3, "target_value_id": 1, "target_value": 10},
        {"id": 3, "stage_id": 93, "player_action": "3", "target_id": 4, "target_value_id": 1, "target_value": 100},
        {"id": 4, "stage_id": 93, "player_action": "4", "target_id": 2, "target_value_id": 1, "target_value": 1000})");
}

}  // namespace

SmallWorld::SmallWorld() {
    // The general load comes first, so that nothing it brings in can land on top of the small
    // tables that follow.
    DataSystem::LoadData();
    LoadRules();
    LoadTroops();
    LoadEconomy();
    LoadScript();
}

void SmallWorld::Start() {
    Database().SetPlayerOrvID(kPlayer);
    // A database with a save keeps the stage it was saved in; otherwise the game begins in stage
    // 91.
    if (!Database().HaveSaved()) Database().SetStage(kFirstStage);

    Server().Init();
    // Both listeners are in place before the request goes out, so that a unit or march announced
    // from then on is not missed.
    MessageSystem::AddListener(BusKey(eNE_UpdateUnitS), {this, &SmallWorld::OnUpdateUnit});
    MessageSystem::AddListener(BusKey(eNE_MarchNotificationS), {this, &SmallWorld::OnMarch});

    NE_GetInGameDataC request;
    request.set_orvid(kPlayer);
    // Units that exist when the world opens come in the reply, not as add messages, so their views
    // are made from this list. Player data is refreshed before the first view is made.
    SimulateNetworkSystem::Send(request, [this](const InGameData* world) {
        DataSystem::PlayerManager().NetRefreshPlayerGameData({world->message});
        for (const UnitPtr& unit : world->units) MakeView(*unit);
    });
}

// Stores the army, then announces it. The hero serves both as the unit's id and as its only entry
// in heros.
UnitPtr SmallWorld::AddArmy(int64_t owner, Engine::Vec3 position, int soldier, int amount, int hero) {
    Unit plan;
    plan.set_type(Unit::eArmy);
    plan.set_id(hero);
    plan.add_heros(hero);
    plan.set_owner(owner);
    *plan.mutable_pos() = ToVector3s(position);
    *plan.add_arms() = MakeArms(soldier, amount);
    // The plan is moved from here, so the rest works with the stored unit that comes back. Without
    // the add update the army would be in the database but OnUpdateUnit would never give it an
    // agent.
    const UnitPtr army = Database().AddUnit(std::move(plan));
    Server().SendUnitUpdateS(NE_UpdateUnitS::eAdd, army);
    return army;
}

UnitPtr SmallWorld::AddCastle(int64_t owner, int x, int y) {
    // The uid is known only once the server has made the castle, so the registration waits for
    // this callback. For the keep it passes on 10 workers and attribute row 1.
    return Server().CreateWorldStageCastle(kKeep, Database().HexToVector3s(x, y), owner, 0, [](const UnitPtr& castle) {
        const auto row = BuildingRowOf(*castle);
        Attributes().AddStronghold(castle->uid(), row->worker());
        Attributes().AddBuildingBuff(castle->uid(), castle->owner(), row->attributesID());
    });
}

UnitPtr SmallWorld::AddBuilding(const UnitPtr& castle, int buildingId, int x, int y, int subId) {
    // Holds the castle by reference, so it has to be called before AddBuilding returns. The owner
    // is taken from the castle as well, which keeps the two on one side.
    const auto attach = [&](const UnitPtr& building) {
        Attributes().AddBuildingToStronghold(building->uid(), castle->uid());
    };
    const Vector3s place = Database().HexToVector3s(x, y);
    return Server().CreateWorldStageBuilding(buildingId, place, castle->owner(), 0, attach, subId);
}

void SmallWorld::OnUpdateUnit(const IMessage& message) {
    const NE_UpdateUnitS update = Network::Read<NE_UpdateUnitS>(message).value();
    if (update.update_type() == NE_UpdateUnitS::eAdd) MakeView(update.unit());
    if (update.update_type() != NE_UpdateUnitS::eDelete) return;
    // A unit that MakeView turned away has no entry and gives an empty node. An entry may also
    // hold an empty reference, so both are tested before the object is destroyed.
    const auto view = agents_.extract(update.unit().uid());
    if (view && view.mapped()) view.mapped()->Object().Destroy();
}

void SmallWorld::OnMarch(const IMessage& message) {
    const NE_MarchNotificationS notice = Network::Read<NE_MarchNotificationS>(message).value();
    for (const MarchUpdateData& march : notice.marchdatas()) {
        // Looking up an unknown uid leaves an empty entry behind, which the delete branch of
        // OnUpdateUnit allows for.
        const auto agent = agents_[march.uid()];
        if (!agent) continue;
        // An agent halted earlier has to be released, or the new destination would not set it
        // moving.
        agent->SetStopped(false);
        agent->SetDestination(ToVector3(march.pos()));
    }
}

// Gives a troop an agent at its position, with the speed its buffs allow; other kinds of unit get
// none. The speed is read once, here, so a later buff does not change it.
void SmallWorld::MakeView(const Unit& unit) {
    if (!IsTroop(unit.type())) return;
    auto* agent = Engine::SceneObject::Create("Army")->AddComponent<Engine::NavigationAgent>();
    agent->Warp(ToVector3(unit.pos()));
    agent->SetSpeed(Attributes().GetUnitBuffSpeed(unit.uid()));
    // Stored before the message goes out, so that a march announced in answer to it already finds
    // the agent.
    agents_[unit.uid()] = agent;

    // The server learns of the agent through a unit pointer made for this message, which carries
    // the agent along with the unit.
    const UnitPtr viewed = UnitPtr::Make(unit);
    viewed.SetAgent(agent);
    MessageSystem::SendMessage(MessagesConfig::AssignNavMeshAgentToUnitOnServer, viewed);
}

}  // namespace Testing
