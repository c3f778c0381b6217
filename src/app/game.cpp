#include "app/game.hpp"

#include "core/components.hpp"
#include "engine/app/components.hpp"
#include "engine/scene/scenes.hpp"
#include "simserver/simulate_network_system.hpp"

namespace Orv {

void RegisterComponents() {
    Engine::RegisterComponents();
    RegisterCoreComponents();
    RegisterSimServerComponents();
}

bool StartGame() {
    RegisterComponents();
    return Engine::Scenes::LoadNow("Start");
}

}  // namespace Orv
