#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/scene/scene_object.hpp"
#include "proto/unit.hpp"

class EffectPlayer;
class WorldObjectData;

// What a unit looks like on the map: its models and the effects that play on it. The world object drives it.
class FormationUnit : public Engine::Component {
public:
    // The particle row of a finished building.
    static constexpr int spawnBuildingFxID = 9;

    // None before the first update.
    const Orv::UnitPtr& unit() const { return _unit; }
    virtual void SetUnit(Orv::UnitPtr unit);
    int uid() const { return _unit ? _unit->uid() : 0; }

    // None once that object has been deleted.
    WorldObjectData* worldObjectData() const { return _worldObjectData; }
    void SetWorldObjectData(Engine::Ref<WorldObjectData> data) { _worldObjectData = data; }

    // How far the unit reaches from its origin.
    virtual float radius() const { return 0; }
    const std::vector<Engine::Ref<Engine::SceneObject>>& Models() const { return models; }
    // Added on first use.
    EffectPlayer* effectPlayer();

    // ---- Models

    // Replaces the models by the template of that name and the world object's sub-building. `isCraft` adds the effect
    // and the sound of a finished construction.
    virtual void CreateBuilding(std::string_view name, bool isCraft);
    void CreateEnvobj(std::string_view name);
    // The effect and the sound of a demolition.
    void RemoveBuilding();
    // Only where the player can see.
    void spawnCraftFx(int fxid) const;
    // Destroys the models. It runs again when the component is destroyed.
    virtual void Release();

    virtual void UseSkill(WorldObjectData* /*target*/, int /*skillID*/) {}
    virtual void InvokeDelete(float /*duration*/) {}
    virtual void ForceDead() {}

    // ---- Effects. All of them return to their pool together, `releaseTime` seconds after the latest was added.

    void AddPartical(int id, Engine::Quat rotation, float releaseTime);
    void AssignParticalRotation(Engine::Quat rotation);
    void ReleaseParticals();

    void OnDispose() override;

protected:
    // An instance of a building template under the unit, in its owner's colour; none when the template is missing.
    Engine::SceneObject* AddBuildingModel(std::string_view name);
    // Gives the cloth of a model, or of a figure, the colour of the unit's owner.
    void PaintForOwner(Engine::SceneObject& model) const;
    // Called when the unit has changed hands.
    virtual void Repaint();
    // The view of the unit that the record attacks, if that is on the map.
    Engine::SceneObject* AttackTargetRoot() const;

    std::vector<Engine::Ref<Engine::SceneObject>> models;
    Engine::Ref<Engine::SceneObject> main;

private:
    void AddSubBuilding(int subID);
    void AnnounceWorks() const;

    Engine::Ref<WorldObjectData> _worldObjectData;
    std::vector<Engine::Spawned<Engine::SceneObject>> _particals;
    Engine::Spawned<Engine::SceneObject> productFX;
    Engine::Ref<EffectPlayer> _effectPlayer;
    Orv::UnitPtr _unit;
    // The owner at the last update; the server may change the record in place.
    std::optional<int64_t> paintedOwner_;
};

// Whether the unit's shots and skills are shown: it strikes or strikes back, while it stands or marches.
bool PlaysBattleEffects(Orv::Unit::EState state, Orv::Unit::EBattle battle);
