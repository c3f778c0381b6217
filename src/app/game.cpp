#include "app/game.hpp"

#include "army/components.hpp"
#include "core/components.hpp"
#include "data/components.hpp"
#include "engine/app/app.hpp"
#include "engine/app/components.hpp"
#include "engine/scene/scenes.hpp"
#include "interaction/components.hpp"
#include "resources/components.hpp"
#include "sdk/sdk_interface.hpp"
#include "simserver/simulate_network_system.hpp"
#include "terrain/components.hpp"
#include "world/components.hpp"

namespace Orv {

void RegisterComponents() {
    Engine::RegisterComponents();
    RegisterCoreComponents();
    RegisterResourceComponents();
    RegisterDataComponents();
    RegisterSdkComponents();
    RegisterSimServerComponents();
    RegisterWorldComponents();
    RegisterArmyComponents();
    RegisterInteractionComponents();
    RegisterTerrainComponents();
}

bool StartGame() {
    RegisterComponents();
    if (!Engine::Scenes::LoadNow("Start")) return false;
    if (const std::string& scene = Engine::App::RequestedScene(); !scene.empty()) Engine::Scenes::Load(scene);
    return true;
}

}  // namespace Orv
