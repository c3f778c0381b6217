#pragma once

#include <utility>

#include "resources/spawn_system.hpp"

// Hands an effect back to the particle pool, unless it has gone back already, and forgets it.
inline void ReturnParticle(Orv::SpawnSystem::Instance& effect) {
    if (Engine::SceneObject* instance = std::exchange(effect, nullptr)) {
        Orv::SpawnSystem::DespawnPoolObject(instance, Orv::SpawnConfig::PoolType::Particle);
    }
}

// The effect of a particle row, with no parent and at that place; none when the row gives none.
inline Orv::SpawnSystem::Instance SpawnParticleAt(int id, Engine::Vec3 position) {
    const Orv::SpawnSystem::Instance effect = Orv::SpawnSystem::SpawnPoolParticle(id);
    if (effect) effect->SetPosition(position);
    return effect;
}
