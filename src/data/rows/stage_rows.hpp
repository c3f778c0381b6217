#pragma once

#include "data/json_row.hpp"

namespace Orv::Data {

// Stages are scripted with event channels: integers under ids of the author's choice, which rows change and watch.
// Channel -999 is the stage's time in seconds and -900 the number of the player's castles. A position is a hex, "x,y".

// "stage_data".
class StageJsonData final : public JsonRow {
public:
    enum class ConditionType {
        EventValueGreater = 1,
        EventValueLesser = 2,
        EventValueEqual = 3,
        TimePass = 4,
        PlayerStrongholdCount = 5
    };

    int GetId() const override { return Int("stage_id"); }
    // The stage to clear first; 0 for none.
    int pre_stage() const { return Int("pre_stage"); }
    int stage_string() const { return Int("stage_string"); }
    int force_id() const { return Int("force_id"); }
    int culture_tree() const { return Int("culture_tree", 1); }
    int hero_id() const { return Int("hero_id"); }

    // A condition is a kind, a channel and a threshold; a reward is a badge.
    int win_string() const { return Int("win_string"); }
    int win_condition() const { return Int("win_condition"); }
    int win_traget() const { return Int("win_traget"); }
    int win_value() const { return Int("win_value"); }
    int win_reward() const { return Int("win_reward"); }
    int subwin_condition1() const { return Int("subwin_condition1"); }
    int subwin_traget1() const { return Int("subwin_traget1"); }
    int subwin_value1() const { return Int("subwin_value1"); }
    int subwin_reward1() const { return Int("subwin_reward1"); }
    int subwin_condition2() const { return Int("subwin_condition2"); }
    int subwin_traget2() const { return Int("subwin_traget2"); }
    int subwin_value2() const { return Int("subwin_value2"); }
    int subwin_reward2() const { return Int("subwin_reward2"); }
    int lose_string() const { return Int("lose_string"); }
    int lose_condition1() const { return Int("lose_condition1"); }
    int lose_traget1() const { return Int("sublose_traget1"); }
    int lose_value1() const { return Int("lose_value1"); }
    int lose_condition2() const { return Int("lose_condition2"); }
    int lose_traget2() const { return Int("sublose_traget2"); }
    int lose_value2() const { return Int("lose_value2"); }

    ConditionType WinCondition_Main() const { return static_cast<ConditionType>(win_condition()); }
    ConditionType WinCondition_Sub1() const { return static_cast<ConditionType>(subwin_condition1()); }
    ConditionType WinCondition_Sub2() const { return static_cast<ConditionType>(subwin_condition2()); }
    ConditionType LoseCondition1() const { return static_cast<ConditionType>(lose_condition1()); }
    ConditionType LoseCondition2() const { return static_cast<ConditionType>(lose_condition2()); }
};

// "force_data": a side.
class ForceJsonData final : public JsonRow {
public:
    int GetId() const override { return Int("force_id"); }
    // Also what sets its player's id apart from the local player's.
    int name_id() const { return Int("name_id"); }
    int color_id() const { return Int("color_id"); }
    std::string icon() const { return Text("icon"); }
    // Its place in the map's list; 0 leaves it out.
    int order() const { return Int("order"); }
};

// "trigger_data": a spawner.
class TriggerJsonData final : public JsonRow {
public:
    int stage_id() const { return Int("stage_id"); }
    // 1 spawns a row of the building table, anything else one of the monster table.
    int trigger_type() const { return Int("trigger_type"); }
    int trigger_target_id() const { return Int("trigger_target_id"); }
    // Above 0: only the player's kills change the channel.
    int saboteur() const { return Int("saboteur"); }
    // The channel that the unit's death changes, and by how much.
    int target_value_id() const { return Int("target_value_id"); }
    int target_value() const { return Int("target_value"); }
    std::string postion() const { return Text("postion"); }
    int rotation() const { return Int("rotate"); }
    int force_id() const { return Int("force_id"); }
    int rebirth() const { return Int("rebirth"); }
    int rebirth_time() const { return Int("rebirth_time"); }
    int rebirth_maxcount() const { return Int("rebirth_maxcount"); }
    // Above 0: a death at another side's hands counts against rebirth_maxcount too.
    int npc_consume() const { return Int("npc_consume"); }
    // 2 attacks the nearest stronghold, 3 those of target_force; anything else stays.
    int ai_type() const { return Int("ai_type"); }
    int target_force() const { return Int("target_force"); }
};

// "area_trigger_data": a circle that changes a channel when an army enters it.
class AreaTriggerJsonData final : public JsonRow {
public:
    int stage_id() const { return Int("stage_id"); }
    std::string postion() const { return Text("postion"); }
    // In world units.
    int radius() const { return Int("radius"); }
    int target_value_id() const { return Int("target_value_id"); }
    int target_value() const { return Int("target_value"); }
    int trigger_maxcount() const { return Int("trigger_maxcount"); }
    // Which armies count; 0 is any.
    int force_id() const { return Int("force_id"); }
    int hero_id() const { return Int("hero_id"); }
    int soldier_type() const { return Int("soldier_type"); }
};

// "player_behavior_data": changes a channel when the player does something.
class PlayerBehaviourJsonData final : public JsonRow {
public:
    int stage_id() const { return Int("stage_id"); }
    // "1" builds a building, "2" raises an army category, "3" raises a troop type, "4" destroys a force.
    std::string player_action() const { return Text("player_action"); }
    int target_id() const { return Int("target_id"); }
    int target_value_id() const { return Int("target_value_id"); }
    int target_value() const { return Int("target_value"); }
};

// "event_condition": starts a group of actions when a channel meets a value.
class EventConditionJsonData final : public JsonRow {
public:
    enum class emConditionType { Greater = 1, Lesser = 2, Equal = 3, NotEqual = 4, Timer = 5 };

    int stage_id() const { return Int("stage_id"); }
    int condition_type() const { return Int("condition_type"); }
    int condition_traget() const { return Int("condition_traget"); }
    int condition_value() const { return Int("condition_value"); }
    int action_id() const { return Int("action_id"); }
    emConditionType ConditionType() const { return static_cast<emConditionType>(condition_type()); }
};

// "event_action": one step of a group, which runs in order of id. Groups are shared by all stages.
class EventActionJsonData final : public JsonRow {
public:
    int stage_id() const { return Int("stage_id"); }
    int gorup_id() const { return Int("gorup_id"); }
    int action_type() const { return Int("action_type"); }
    int target_id() const { return Int("target_id"); }
    int value() const { return Int("value"); }
    std::string actionName() const { return Text("name"); }
    std::string postion() const { return Text("postion"); }
    int time() const { return Int("time"); }
    int wait_complete() const { return Int("wait_complete"); }
};

// "conversation_data": a page of dialogue, with up to three answers.
class ConversationJsonData final : public JsonRow {
public:
    // 1 is told on the story screen, anything else in a bubble.
    int Type() const { return Int("type"); }
    int hero_id() const { return Int("hero_id"); }
    int name_id() const { return Int("name_id"); }
    int dialog() const { return Int("dialog"); }
    int option_bool() const { return Int("option_bool"); }
    int option_dialog1() const { return Int("option_dialog1"); }
    int option_dialog2() const { return Int("option_dialog2"); }
    int option_dialog3() const { return Int("option_dialog3"); }
    int option_target1() const { return Int("option_target1"); }
    int option_target2() const { return Int("option_target2"); }
    int option_target3() const { return Int("option_target3"); }
    int option_value1() const { return Int("option_value1"); }
    int option_value2() const { return Int("option_value2"); }
    int option_value3() const { return Int("option_value3"); }
    int option_next1() const { return Int("option_next1"); }
    int option_next2() const { return Int("option_next2"); }
    int option_next3() const { return Int("option_next3"); }
    // The page that follows when there are no answers.
    int next_id() const { return Int("next_id"); }
};

}  // namespace Orv::Data
