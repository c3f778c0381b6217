#pragma once

#include <string_view>
#include <vector>

#include "engine/audio/audio.hpp"
#include "engine/scene/scene_object.hpp"
#include "proto/unit.hpp"

// Dresses a castle that is being built: its scaffolding, and the works at the scaffolding's anchors.
class CraftBuilding {
public:
    enum class STATE { idle = 0, building = 1, done = 2 };

    // Keeps the record only when it is a castle's.
    explicit CraftBuilding(const Orv::UnitPtr& unit);

    const Orv::UnitPtr& unit() const { return _unit; }
    STATE state() const { return _state; }
    void SetState(STATE state) { _state = state; }
    Engine::SceneObject* model() const { return _model; }
    // The model before it is destroyed, with the works and their sound.
    void SetModel(Engine::SceneObject* model);

    // Starts over with this record if it produces a castle, and else without one.
    void Setup(const Orv::UnitPtr& unit);
    void Reset();
    static bool IsStoreIDTypeCurrect(const Orv::UnitPtr& unit);

    void SetupUpgradingObjects(std::string_view fileName, Engine::SceneObject* model, int layer);
    // Among the direct children, in any letter case.
    static std::vector<Engine::SceneObject*> GetChildByNamePrefix(std::string_view prefix,
                                                                  const Engine::SceneObject* model);

    // The sound of the works; 0 for none.
    Engine::PlayingId playId = 0;

private:
    void DestroyUpgradingObjects();

    STATE _state = STATE::idle;
    Engine::Ref<Engine::SceneObject> _model;
    Orv::UnitPtr _unit;
    std::vector<Engine::Ref<Engine::SceneObject>> _upgradingbjects;
};
