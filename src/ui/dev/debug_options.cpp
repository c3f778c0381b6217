/*
 * Passes the debug panel's edits on to the live game objects. The camera speeds are not stored
 * here: each read or write looks the world camera up again, so no pointer outlives a scene change.
 * The only state is the pair of unit ids, held in one shared instance.
 */
#include "ui/dev/debug_options.hpp"

#include "core/game_core.hpp"
#include "data/data_system.hpp"
#include "engine/scene/scenes.hpp"
#include "interaction/cameras/world_camera.hpp"
#include "proto/ClientModelIDs.pb.h"
#include "resources/spawn_system.hpp"
#include "ui/dev/event_test_widget.hpp"
#include "world/map/world_manager.hpp"

namespace Orv {
namespace {

// The world manager is reached through the data system, so it is that system's presence which is
// tested.
bool HasWorldManager() {
    return GameCore::GetSystem<DataSystem>() != nullptr;
}

// The member pointer selects the speed, so one lookup serves all four getters. A result of 0 can
// mean a missing camera as well as a speed of 0.
float Read(float WorldCamera::* setting) {
    const WorldCamera* camera = Engine::Scenes::FindComponent<WorldCamera>();
    return camera ? camera->*setting : 0;
}

void Write(float WorldCamera::* setting, float value) {
    if (WorldCamera* camera = Engine::Scenes::FindComponent<WorldCamera>()) camera->*setting = value;
}

}  // namespace

DebugOptions& DebugOptions::Current() {
    // Built on the first call and kept until the program ends, so the unit ids survive closing the
    // panel.
    static DebugOptions current;
    return current;
}

float DebugOptions::NearDragSpeed() const {
    return Read(&WorldCamera::NearDragSpeed);
}
void DebugOptions::SetNearDragSpeed(float value) {
    Write(&WorldCamera::NearDragSpeed, value);
}
float DebugOptions::FarDragSpeed() const {
    return Read(&WorldCamera::FarDragSpeed);
}
void DebugOptions::SetFarDragSpeed(float value) {
    Write(&WorldCamera::FarDragSpeed, value);
}
float DebugOptions::NearSwipeSpeed() const {
    return Read(&WorldCamera::NearSwipeSpeed);
}
void DebugOptions::SetNearSwipeSpeed(float value) {
    Write(&WorldCamera::NearSwipeSpeed, value);
}
float DebugOptions::FarSwipeSpeed() const {
    return Read(&WorldCamera::FarSwipeSpeed);
}
void DebugOptions::SetFarSwipeSpeed(float value) {
    Write(&WorldCamera::FarSwipeSpeed, value);
}

bool DebugOptions::OpenTerrain() const {
    return HasWorldManager() && DataSystem::FogCheat();
}

void DebugOptions::SetOpenTerrain(bool on) {
    if (HasWorldManager()) Data::WorldManager::SetCheat(on);
}

void DebugOptions::OpenEventTestUI() {
    if (auto panel = SpawnSystem::SpawnPoolUIWidget<EventTestWidget>(SpawnConfig::UIWidgetEnum::EventTestWidget)) {
        panel->Init();
    }
}

void DebugOptions::RunTest() {
    if (!HasWorldManager()) return;
    Data::WorldManager& world = DataSystem::WorldManager();
    // AddLink runs first, as the argument, and its result tells RemoveLink which link to take
    // away. Both ids are 0 until the panel sets them.
    world.RemoveLink(world.AddLink(unit1, unit2));
}

void DebugOptions::LanguageByEnglish() {
    DataSystem::SetLanguage(eLGG_English);
}

void DebugOptions::LanguageByTC() {
    DataSystem::SetLanguage(eLGG_TChinese);
}

}  // namespace Orv
