#pragma once

#include "proto/unit.hpp"

// The distances of combat, in world units: one set of rules for the server, the AI and the range rings.
// Each is read from the parameter table once. A unit whose row is missing counts as melee.
class BattleRange {
public:
    static float ATTACK_DISTANCE_MELEE();
    static float ATTACK_DISTANCE_RANGE();
    static float LEAVE_BATTLE_DISTANCE();
    static float CHASING_DISTANCE_MELEE();
    static float CHASING_DISTANCE_RANGE();

    static float AttackRange(const Orv::UnitPtr& unit);
    // Beyond this its battle link breaks.
    static float LeaveBattleDistance(const Orv::UnitPtr& unit);
    // How far short of its prey a chaser stops. Camping makes a melee army strike from afar, but not chase so.
    static float ChasingStartDistance(const Orv::UnitPtr& unit);
    // How far short of the target a march ends; 0 without one. Friends and unattackable buildings are walked up to,
    // unless `allTeamEnemy` is set.
    static float MoveAttachDistance(const Orv::UnitPtr& unit, const Orv::UnitPtr& target, bool allTeamEnemy);

    // Loads the tables unless they are loaded.
    static void CheckLoadJson();
};
