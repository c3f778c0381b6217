#include "engine/app/components.hpp"

#include "engine/render/graphics.hpp"
#include "engine/scene/pool.hpp"

namespace Engine {

void RegisterComponents() {
    // One line for each folder.
    ComponentRegistry::Add<Pool>();
    RegisterRenderComponents();
}

}  // namespace Engine
