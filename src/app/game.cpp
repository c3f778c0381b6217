#include "app/game.hpp"

#include "engine/app/components.hpp"

namespace Orv {

void RegisterComponents() {
    Engine::RegisterComponents();
}

}  // namespace Orv
