#pragma once

#include <memory>

#include "engine/scene/component.hpp"
#include "proto/unit.hpp"

class BattleSimulator;

// A developer's driver of the battle simulator: hand-made armies and buildings fight round by round. The units are
// not in the world database, so a round's link check ends every battle whose units the database lacks.
class BattleTest final : public Engine::Component {
public:
    BattleTest();

    void OnStart() override;
    void OnFrame() override { ++updateFrame; }

    // Each side is a building of that table row, or an army of that in-game setting row. False, logged, for a side
    // that cannot be made.
    bool AddTestTroop(int attackerUID, int attackerData, bool attackerIsBuilding, int targetUID, int targetData,
                      bool targetIsBuilding);
    void RemoveTroop(int troopUID);
    void ClearData();
    void GoRound(int times);

    // None, logged, unless the row's text holds nine numbers: hero, then four soldier rows with their amounts.
    static Orv::UnitPtr CreateNewArmyUnit(int uid, int igSetting);
    // None, logged, for a missing building row.
    static Orv::UnitPtr CreateNewBuildingUnit(int uid, int tableID);
    static Orv::Arms CreateNewArms(int id, int amount);

    bool MonitorMode() const { return monitorMode_; }

    int updateFrame = 0;
    std::shared_ptr<BattleSimulator> Simulator;

private:
    bool monitorMode_ = false;
};
