#include "world/components.hpp"

#include "world/hex_info.hpp"
#include "world/world_controller.hpp"

void Orv::RegisterWorldComponents() {
    Engine::ComponentRegistry::Add<WorldController, HexInfoManager, HexInfoPoint>();
}
