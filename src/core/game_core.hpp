#pragma once

#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "core/game_system_manager.hpp"
#include "engine/scene/scenes.hpp"

namespace Orv {

// The application root: it starts the game systems on its object, updates them once per fixed step and shuts them down.
class GameCore final : public Engine::Component {
public:
    // Makes a bare root when none has started yet. None once the root has shut down.
    static GameCore* instance();

    // None, silently, before the root starts and after it has shut down; see GameSystemManager::GetSystem.
    template <class T>
    static T* GetSystem() {
        return systemManager ? systemManager->GetSystem<T>() : nullptr;
    }

    // True for the scenes that get no start-up objects: additive ones, and those with an ignored name.
    bool IsIgnoreScene(std::string_view scene, Engine::LoadMode mode) const;

    static void TimingException(const std::exception& exception);

    void Describe(Engine::Fields& fields) override;
    void OnCreate() override;
    void OnDispose() override;
    void OnApplicationPause(bool paused) override;

private:
    void CreateInitializeObjects(const std::string& scene, Engine::LoadMode mode);
    void UpdateSystems();

    // The started root's manager.
    static GameSystemManager* systemManager;

    std::vector<std::shared_ptr<Engine::Template>> initializeObjects;
    std::vector<std::string> ignoreCreateInitializeSceneNames;
    std::unique_ptr<GameSystemManager> manager_;
};

}  // namespace Orv
