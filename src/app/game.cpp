/*
 * Registers the engine's component types and then the game's, part by part, and loads the scene
 * "Start". The order matters in StartGame: a scene is built from registered components, so loading
 * one before registration would meet types it does not know.
 */
#include "app/game.hpp"

#include "ai/stages/components.hpp"
#include "army/components.hpp"
#include "core/components.hpp"
#include "data/components.hpp"
#include "engine/app/components.hpp"
#include "engine/scene/scenes.hpp"
#include "interaction/components.hpp"
#include "net/network_system.hpp"
#include "resources/components.hpp"
#include "sdk/sdk_interface.hpp"
#include "simserver/simulate_network_system.hpp"
#include "terrain/components.hpp"
#include "ui/components.hpp"
#include "widgets/components.hpp"
#include "world/components.hpp"

namespace Orv {

void RegisterComponents() {
    Engine::RegisterComponents();
    RegisterCoreComponents();
    RegisterResourceComponents();
    RegisterDataComponents();
    RegisterSdkComponents();
    RegisterNetComponents();
    RegisterSimServerComponents();
    RegisterWorldComponents();
    RegisterStageComponents();
    RegisterArmyComponents();
    RegisterInteractionComponents();
    RegisterTerrainComponents();
    RegisterUiComponents();
    RegisterWidgetComponents();
}

bool StartGame() {
    RegisterComponents();
    // The result goes back to main, which ends the process with a failure status on false.
    return Engine::Scenes::LoadNow("Start");
}

}  // namespace Orv
