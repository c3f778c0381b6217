#include "world/components.hpp"

#include "world/world_controller.hpp"

void Orv::RegisterWorldComponents() {
    Engine::ComponentRegistry::Add<WorldController>();
}
