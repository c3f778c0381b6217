#pragma once

#include <string>

#include "engine/scene/pool.hpp"

// Returns its instance to the pool some time after each spawn.
class AutoDespawn final : public Engine::Component, public Engine::SpawnListener {
public:
    void Describe(Engine::Fields& fields) override;
    void OnSpawned(Engine::Pool& pool) override;

    float delayDespawnTime = 1;

private:
    Engine::Routine DespawnLater();

    std::string poolName;
    Engine::RoutineHandle waiting_;
};

// Destroys its object some time after it has started.
class AutoDestroy final : public Engine::Component {
public:
    void Describe(Engine::Fields& fields) override;
    void OnStart() override { StartRoutine(DestroyLater()); }

    float delayTime = 1;

private:
    Engine::Routine DestroyLater();
};
