#include "app/game.hpp"

#include "core/components.hpp"
#include "engine/app/components.hpp"
#include "engine/scene/scenes.hpp"

namespace Orv {

void RegisterComponents() {
    Engine::RegisterComponents();
    RegisterCoreComponents();
}

bool StartGame() {
    RegisterComponents();
    return Engine::Scenes::LoadNow("Start");
}

}  // namespace Orv
