#include "core/components.hpp"

#include "core/game_core.hpp"
#include "core/message_system.hpp"

namespace Orv {

void RegisterCoreComponents() {
    Engine::ComponentRegistry::Add<GameCore, MessageSystem>();
}

}  // namespace Orv
