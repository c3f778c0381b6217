#include "app/game.hpp"

#include "core/components.hpp"
#include "data/components.hpp"
#include "engine/app/components.hpp"
#include "engine/scene/scenes.hpp"
#include "interaction/components.hpp"
#include "resources/components.hpp"
#include "simserver/simulate_network_system.hpp"
#include "terrain/components.hpp"

namespace Orv {

void RegisterComponents() {
    Engine::RegisterComponents();
    RegisterCoreComponents();
    RegisterResourceComponents();
    RegisterDataComponents();
    RegisterSimServerComponents();
    RegisterInteractionComponents();
    RegisterTerrainComponents();
}

bool StartGame() {
    RegisterComponents();
    return Engine::Scenes::LoadNow("Start");
}

}  // namespace Orv
