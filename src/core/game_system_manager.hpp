#pragma once

#include <typeinfo>
#include <vector>

#include "core/game_system.hpp"
#include "engine/scene/scene_object.hpp"

namespace Orv {

// The game systems of one object, by their exact class and in the order in which they started.
class GameSystemManager {
public:
    explicit GameSystemManager(Engine::SceneObject& container);

    void StartInitializeSystem();
    void UpdateSystems();
    void DestoryGameSystem();

    // Logs an error and gives none when no system of exactly this class is registered.
    template <class T>
    T* GetSystem() const {
        return static_cast<T*>(Require(typeid(T)));
    }

    template <class T>
    void AddSystem() {
        Add(typeid(T), Engine::ComponentType::Of<T>());
    }

    template <class T>
    void RemoveSystem() {
        Remove(typeid(T));
    }

    template <class T>
    void EnableSystem() {
        if (IGameSystem* system = Require(typeid(T))) system->SetEnabled(true);
    }

    template <class T>
    void DisableSystem() {
        if (IGameSystem* system = Require(typeid(T))) system->SetEnabled(false);
    }

private:
    using SystemList = std::vector<Engine::Ref<IGameSystem>>;

    IGameSystem* Find(const std::type_info& type) const;
    IGameSystem* Require(const std::type_info& type) const;
    bool RefuseIfRegistered(const std::type_info& type) const;
    void Add(const std::type_info& type, const Engine::ComponentType& componentType);
    void Remove(const std::type_info& type);

    bool hasInitialized = false;
    Engine::Ref<Engine::SceneObject> container;
    SystemList gameSystemMap;
};

}  // namespace Orv
