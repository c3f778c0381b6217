#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "core/game_system.hpp"
#include "engine/base/delegate.hpp"
#include "engine/scene/pool.hpp"
#include "resources/spawn_config.hpp"

namespace Orv {

// Makes objects from templates: widgets by id, effects by particle row, anything else by path. A pooled instance is
// handed back with DespawnPoolObject, never destroyed. A component hears of each spawn through Engine::SpawnListener.
class SpawnSystem final : public IGameSystem {
public:
    using Instance = Engine::Spawned<Engine::SceneObject>;
    using SpawnCallback = Engine::Delegate<Instance>;

    // T is the component wanted from the widget, or SceneObject. Without a parent the widget goes to its row's layer.
    template <class T = Engine::SceneObject>
    static Engine::Spawned<T> SpawnPoolUIWidget(SpawnConfig::UIWidgetEnum widget,
                                                Engine::SceneObject* parent = nullptr) {
        const Instance instance = SpawnWidget(widget, parent);
        return instance.With(PartOf<T>(instance));
    }

    template <class T>
    static void SpawnPoolUIWidgetAsync(SpawnConfig::UIWidgetEnum widget, Engine::Delegate<Engine::Spawned<T>> done,
                                       Engine::SceneObject* parent = nullptr) {
        const auto handOver = [done](Instance instance) { done(instance.With(PartOf<T>(instance))); };
        Engine::StartRoutine(Engine::kApplication,
                             spawnPoolUIWidgetAsync(widget, SpawnCallback(Engine::kApplication, handOver), parent));
    }

    // An existing instance of the widget: one that waits in the pool, inactive, rather than one that is out.
    template <class T = Engine::SceneObject>
    static T* GetUIWidget(SpawnConfig::UIWidgetEnum widget) {
        return PartOf<T>(FindWidget(widget));
    }

    // The effect of a particle row, at the row's attachment node below `parent` and with its sound. Id 0 is no effect.
    static Instance SpawnPoolParticle(int id, Engine::SceneObject* parent = nullptr, bool useSecondPath = false);
    // Without attachment node or sound. There is no callback for id 0 or a missing row.
    static void SpawnPoolParticleAsync(int id, Engine::SceneObject* parent, SpawnCallback done);

    static void PreloadAgentAsync(std::string name, std::string prefix, Engine::SceneObject* parent,
                                  SpawnCallback done);

    // The instance keeps its world placement; without a parent it goes to the top level of the scene.
    static Instance SpawnPoolItem(std::string_view poolName, std::string_view path,
                                  Engine::SceneObject* parent = nullptr);

    // Nothing happens unless that pool has the instance out.
    static void DespawnPoolObject(Engine::SceneObject* instance, SpawnConfig::PoolType type);
    static void DespawnPoolObject(Engine::SceneObject* instance, std::string_view poolName);

    // Unpooled copies, which belong to the caller.
    static Engine::SceneObject* InstantiateTemplate(std::string_view name, std::string_view prefix,
                                                    Engine::SceneObject* parent = nullptr);
    static void InstantiateTemplates(std::span<const std::shared_ptr<Engine::Template>> templates);
    // Hands over the template itself, loaded from prefix + "/" + name. There is no callback when it is missing.
    static void InstantiateTemplateAsync(std::string_view name, std::string_view prefix,
                                         Engine::Delegate<std::shared_ptr<Engine::Template>> done);

    void StartGameSystem() override;
    void DestoryGameSystem() override;
    void Update() override {}

private:
    template <class T>
    static T* PartOf(Engine::SceneObject* instance) {
        if constexpr (std::is_same_v<T, Engine::SceneObject>) {
            return instance;
        } else {
            return instance ? instance->GetComponent<T>() : nullptr;
        }
    }

    static Instance SpawnWidget(SpawnConfig::UIWidgetEnum widget, Engine::SceneObject* parent);
    static Engine::SceneObject* FindWidget(SpawnConfig::UIWidgetEnum widget);
    static Engine::Routine spawnPoolUIWidgetAsync(SpawnConfig::UIWidgetEnum widget, SpawnCallback done,
                                                  Engine::Ref<Engine::SceneObject> parent);
};

}  // namespace Orv
