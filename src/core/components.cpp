#include "core/components.hpp"

#include "core/components/back_ground_hinder.hpp"
#include "core/components/material_components.hpp"
#include "core/components/render_environment_setting.hpp"
#include "core/components/time_scale.hpp"
#include "core/game_core.hpp"
#include "core/message_system.hpp"

namespace Orv {

void RegisterCoreComponents() {
    Engine::ComponentRegistry::Add<GameCore, MessageSystem, TimeScale>();
    Engine::ComponentRegistry::Add<AutoShareMaterial, DifferentTexShader, RenderEnvironmentSetting>();
    Engine::ComponentRegistry::Add<BackGroundHinder>();
}

}  // namespace Orv
