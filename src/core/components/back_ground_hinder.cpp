/*
 * Keeps a pooled widget on show for a given span of unscaled time. Create spawns it and arms it
 * through Setting, OnFrame counts the time down, and close hands it back to the pool.
 */
#include "core/components/back_ground_hinder.hpp"

#include "engine/io/fields.hpp"
#include "engine/time/time.hpp"
#include "resources/spawn_system.hpp"

using namespace Orv;

Engine::Spawned<BackGroundHinder> BackGroundHinder::Create(float life) {
    const auto hinder = SpawnSystem::SpawnPoolUIWidget<BackGroundHinder>(SpawnConfig::UIWidgetEnum::BackGroundHinder);
    if (hinder) hinder->Setting(life);
    return hinder;
}

void BackGroundHinder::Setting(float life) {
    lifeTime = life;
    // Needed for a reused widget, which close left switched off.
    isShow = true;
}

void BackGroundHinder::close() {
    isShow = false;
    SpawnSystem::DespawnPoolObject(&Object(), SpawnConfig::PoolType::UIWidget);
}

void BackGroundHinder::Describe(Engine::Fields& fields) {
    fields.Add("lifeTime", lifeTime);
    fields.Add("isShow", isShow);
}

void BackGroundHinder::OnFrame() {
    if (!isShow) return;
    lifeTime -= Engine::Time::UnscaledDelta();
    // With a life of 0.05 and frames of 0.02 seconds, 0.03 and 0.01 remain, and the third frame
    // closes it.
    if (lifeTime < 0) close();
}
