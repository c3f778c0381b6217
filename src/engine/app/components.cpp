/*
 * Gathers the engine's component types for the registry: it adds three directly and leaves the
 * others to one function for each area, so that an area can gain a type without a change here.
 */
#include "engine/app/components.hpp"

#include "engine/animation/components.hpp"
#include "engine/audio/audio.hpp"
#include "engine/effects/particle_system.hpp"
#include "engine/navigation/navigation.hpp"
#include "engine/net/reachability.hpp"
#include "engine/physics/box_shape.hpp"
#include "engine/render/graphics.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/pool.hpp"
#include "engine/ui/components.hpp"

namespace Engine {

void RegisterComponents() {
    // One line for each folder.
    ComponentRegistry::Add<Pool, BoxShape, ReachabilityVerifier>();
    RegisterRenderComponents();
    RegisterEffectComponents();
    RegisterAnimationComponents();
    RegisterUiComponents();
    RegisterAudioComponents();
    RegisterNavigationComponents();
}

}  // namespace Engine
