/*
 * Adds the two stage controllers and UnsavedWorld to the engine's component registry in one call.
 */
#include "ai/stages/components.hpp"

#include "ai/stages/mystery_controller.hpp"
#include "ai/stages/unsaved_world.hpp"
#include "ai/stages/world_script_controller.hpp"
#include "engine/scene/component.hpp"

void Orv::RegisterStageComponents() {
    Engine::ComponentRegistry::Add<MysteryController, UnsavedWorld, WorldScriptController>();
}
