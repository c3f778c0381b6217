#include "engine/app/components.hpp"

#include "engine/render/graphics.hpp"
#include "engine/scene/pool.hpp"
#include "engine/audio/audio.hpp"
#include "engine/navigation/navigation.hpp"
#include "engine/scene/component.hpp"

namespace Engine {

void RegisterComponents() {
    // One line for each folder.
    ComponentRegistry::Add<Pool>();
    RegisterRenderComponents();
    RegisterAudioComponents();
    RegisterNavigationComponents();
}

}  // namespace Engine
