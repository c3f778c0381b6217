#include "app/game.hpp"

#include "core/components.hpp"
#include "engine/app/components.hpp"

namespace Orv {

void RegisterComponents() {
    Engine::RegisterComponents();
    RegisterCoreComponents();
}

}  // namespace Orv
