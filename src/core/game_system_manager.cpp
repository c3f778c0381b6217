/*
 * Keeps the started game systems of one scene object and drives their life cycle.
 * StartInitializeSystem collects the components already on the object, Add and Remove change the
 * set later, and updates and shutdown walk the list in order of registration. The list holds weak
 * references, so a system whose component has gone is skipped.
 */
#include "core/game_system_manager.hpp"

#include "engine/base/log.hpp"

namespace Orv {

using namespace Engine;

GameSystemManager::GameSystemManager(SceneObject& container) : container(&container) {
    container.KeepAcrossScenes();
}

void GameSystemManager::StartInitializeSystem() {
    // A repeated call does nothing until DestoryGameSystem has reset the flag.
    if (std::exchange(hasInitialized, true)) return;
    const std::vector<IGameSystem*> systems = container->GetComponents<IGameSystem>();
    for (IGameSystem* system : systems) system->PreStartSystem();
    for (IGameSystem* system : systems) {
        // Of two components of the same class only the first is started; the second is logged and
        // left out, although its PreStartSystem has run.
        if (RefuseIfRegistered(typeid(*system))) continue;
        gameSystemMap.emplace_back(system);
        system->StartGameSystem();
    }
}

void GameSystemManager::UpdateSystems() {
    // A system may add or remove another, so walk a copy and skip those that have left.
    for (const Ref<IGameSystem>& system : SystemList(gameSystemMap)) {
        // The copy still holds a system removed earlier in this step, hence the look into the live
        // list. One added meanwhile gets its first update in the next step.
        if (system && std::ranges::count(gameSystemMap, system.Get(), &Ref<IGameSystem>::Get) > 0) system->Update();
    }
}

void GameSystemManager::DestoryGameSystem() {
    if (!std::exchange(hasInitialized, false)) return;
    for (const Ref<IGameSystem>& system : SystemList(gameSystemMap)) {
        if (system) system->DestoryGameSystem();
    }
    gameSystemMap.clear();
}

IGameSystem* GameSystemManager::Find(const std::type_info& type) const {
    for (IGameSystem* system : gameSystemMap) {
        if (system && typeid(*system) == type) return system;
    }
    return nullptr;
}

IGameSystem* GameSystemManager::Require(const std::type_info& type) const {
    IGameSystem* system = Find(type);
    if (!system) Log::Error("[GameSystemManager] There was no {}", ShortTypeName(type));
    return system;
}

bool GameSystemManager::RefuseIfRegistered(const std::type_info& type) const {
    if (!Find(type)) return false;
    Log::Error("[GameSystemManager] There was a {}", ShortTypeName(type));
    return true;
}

void GameSystemManager::Add(const std::type_info& type, const ComponentType& componentType) {
    if (RefuseIfRegistered(type) || !container) return;
    auto* system = static_cast<IGameSystem*>(container->AddComponent(componentType));
    system->StartGameSystem();
    gameSystemMap.emplace_back(system);
}

void GameSystemManager::Remove(const std::type_info& type) {
    IGameSystem* system = Require(type);
    if (!system) return;
    // Unlisted first, so that lookups and a running update walk no longer reach it while it shuts
    // down.
    std::erase_if(gameSystemMap, [system](const Ref<IGameSystem>& registered) { return registered == system; });
    system->DestoryGameSystem();
    system->DestroyComponent();
}

}  // namespace Orv
