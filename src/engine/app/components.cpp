#include "engine/app/components.hpp"

#include "engine/scene/component.hpp"

namespace Engine {

void RegisterComponents() {
    // One line for each folder.
}

}  // namespace Engine
