/*
 * Runs a timed wait on an object, then either hands it back to its pool or destroys it.
 */
#include "resources/auto_despawn.hpp"

#include "engine/io/fields.hpp"
#include "resources/spawn_system.hpp"

using namespace Engine;

void AutoDespawn::Describe(Fields& fields) {
    fields.Add("delayDespawnTime", delayDespawnTime);
}

void AutoDespawn::OnSpawned(Pool& pool) {
    // Kept because the pool is needed by name only after the wait, when this call has long
    // returned.
    poolName = pool.Name();
    // The previous spawn's wait would cut this one short.
    waiting_.Stop();
    waiting_ = StartRoutine(DespawnLater());
}

Routine AutoDespawn::DespawnLater() {
    co_await Seconds(delayDespawnTime);
    Orv::SpawnSystem::DespawnPoolObject(&Object(), poolName);
}

void AutoDestroy::Describe(Fields& fields) {
    fields.Add("delayTime", delayTime);
}

Routine AutoDestroy::DestroyLater() {
    co_await Seconds(delayTime);
    Object().Destroy();
}
