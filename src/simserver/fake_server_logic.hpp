#pragma once

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/scene/component.hpp"

// Rules that the server's clock drives.
class BaseLogic {
public:
    virtual ~BaseLogic() = default;

    // Every fixed step.
    virtual void Update() = 0;
    // Every two seconds.
    virtual void UpdatePeriod() {}
};

// One-shot timers in scaled time, at most one for each unit.
class TimerLogic final : public Engine::Component {
public:
    // Replaces the unit's running timer.
    void Add(int uid, float duration, std::function<void()> finish);
    void Remove(int uid);

private:
    struct Info {
        std::function<void()> finish;
        Engine::RoutineHandle routine;
    };

    Engine::Routine Run(int uid, float duration);

    std::unordered_map<int, Info> _contents;
};

// Heals the local player's castles once a second.
class CastleRecovery final : public Engine::Component {
public:
    void OnActivate() override;
    void OnDeactivate() override { CancelCalls(); }

private:
    void UpdateRepeating();

    // The share of its full hit points that a castle regains each time.
    float mRecoverValue = 0;
};

// The simulated server's clock: marches in every fixed step, and a battle round every second. A world scene holds one,
// and it adds the two components above to its object.
class FakeServerLogic final : public Engine::Component {
public:
    // The one that started first; none outside a world scene.
    static FakeServerLogic* instance();

    // Replaces the unit's running timer.
    void AddEventByUID(int uid, std::function<void()> finish, float duration);
    void RemoveEventByUID(int uid);

    void OnActivate() override;
    void OnStart() override;
    void OnFixedStep() override;
    void OnDispose() override;

private:
    void UpdateMarch();
    void UpdateBattle();

    std::vector<std::unique_ptr<BaseLogic>> logics;
    Engine::Ref<TimerLogic> _timerLogic;
};
