#pragma once

#include "world/world_controller.hpp"

// The battle test scene: the world map with an empty player of its own, whose squads are made on the battle simulator
// screen and march and fight as any army does. Nothing that happens here is saved.
class BattleSimulatorController final : public WorldController {
public:
    void OnCreate() override;
    void OnActivate() override;
    void OnStart() override;
    void OnDispose() override;

protected:
    void onGetInGameData(const Orv::InGameData& reply) override;
    void PlayBGM() override;
    // Only a barbarian's effect of birth.
    void AddUnitEffect(WorldObjectData& data) override;
    // The count shows from three attackers on, in the player's style for the player's own troops.
    void onSurround(const Orv::IMessage& message) override;

private:
    Engine::Ref<Engine::SceneObject> simulator_;
};
