/*
 * Adds DataSystem to the engine's component registry.
 */
#include "data/components.hpp"

#include "data/data_system.hpp"

namespace Orv {

void RegisterDataComponents() {
    Engine::ComponentRegistry::Add<DataSystem>();
}

}  // namespace Orv
