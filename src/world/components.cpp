/*
 * Registers the component types of the world scenes with the engine's component registry in one
 * call.
 */
#include "world/components.hpp"

#include "world/battle_test/battle_simulator_controller.hpp"
#include "world/battle_test/battle_test.hpp"
#include "world/hex_info.hpp"
#include "world/world_controller.hpp"

void Orv::RegisterWorldComponents() {
    Engine::ComponentRegistry::Add<WorldController, BattleSimulatorController, BattleTest, HexInfoManager,
                                   HexInfoPoint>();
}
