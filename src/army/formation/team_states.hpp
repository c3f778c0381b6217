#pragma once

#include "core/message.hpp"
#include "core/state_controller.hpp"

class ArmyObjectData;
class ArmyUnit;
class CountDownWidget;
class FormationGroup;

// Shows what an army is doing. The army switches it.
class TeamStateController final : public StateController {
public:
    void SwitchToDefaultState() override;
};

class TeamDefaultState : public BaseState {};
class TeamCampIdleState final : public TeamDefaultState {};

// Walks the army to a marked destination, and halts it when the state ends.
class TeamMarchState final : public BaseState {
public:
    struct Data {
        float remaindist() const;

        Engine::Vec3 pos;
        Engine::Ref<ArmyUnit> armyUnit;
    };

    void OnActivate() override;
    void OnDeactivate() override;

private:
    const Data* _data() const { return DataSource<Data>(); }
    void InvokeUpdate();

    Engine::Spawned<Engine::SceneObject> endMark;
};

// Turns the army towards its enemy once a second.
class TeamBattleState : public BaseState {
public:
    struct Data {
        int targetUID = 0;
        Engine::Ref<ArmyUnit> armyUnit;
    };

    void OnActivate() override;
    void OnDeactivate() override;

private:
    const Data* _data() const { return DataSource<Data>(); }
    virtual void UpdatePerSecond();
};

// A camp does not turn.
class TeamCampBattleState final : public TeamBattleState {
    void UpdatePerSecond() override {}
};

// Striking back has no look of its own.
class TeamCounterState final : public BaseState {
public:
    struct Data {
        int atkUID = 0;
    };

    void OnActivate() override;
    void OnDeactivate() override;

private:
    void InvokeUpdate() {}
};

// Takes the army's HUD away.
class TeamBrokenState final : public BaseState {
public:
    struct Data {
        Engine::Ref<ArmyObjectData> armyObjectData;
    };

    void OnActivate() override;
};

// Counts down while the army pitches or strikes its camp, and swaps the two looks unless it is interrupted.
class TeamTransformerState final : public BaseState {
public:
    struct Data {
        bool armyToCamp = false;
        Engine::Ref<ArmyUnit> armyUnit;
        // In seconds.
        float transformCountDown = 0;
    };

    void OnActivate() override;
    void OnDeactivate() override;

private:
    const Data* _data() const { return DataSource<Data>(); }
    void InvokeTransformDone();
    void CancelCamping(const Orv::IMessage& message);

    bool _transformDone = false;
    Engine::Spawned<Engine::SceneObject> _effectParticle;
    Engine::Spawned<CountDownWidget> _countDownWidget;
};

namespace BrokenArmyTimer {

// Lets the figures of a broken army's row fall, and then removes the row.
Engine::Routine DelayDestroyGroup(float delay, Engine::Ref<FormationGroup> group);

}  // namespace BrokenArmyTimer
