/*
 * Draws the march lines, the straight preview line and their shadows from meshes that the world
 * manager builds, and a quad for the clip projection. WorldLine fetches its meshes once in Initial
 * and keeps them, while LineShadow asks the manager at each draw and shifts what it gets along the
 * sun's rays. LineMaterial supplies materials on demand.
 */
#include "terrain/borders/line_overlays.hpp"

#include "data/data_system.hpp"
#include "engine/render/command_buffer.hpp"
#include "engine/render/environment.hpp"
#include "engine/scene/scene_object.hpp"
#include "terrain/agent_config.hpp"
#include "world/map/world_manager.hpp"

using Engine::Mat4;
using Orv::DataSystem;

// The copy is made at the first use and then kept, so the reference stays good while this object
// holds it.
const Engine::Material& LineMaterial::operator()() {
    if (!copy_) copy_ = AgentConfig::CopyMaterial(name_);
    return *copy_;
}

// OnDraw does not fetch these again, so a change shows only if the manager makes it in these same
// meshes.
void WorldLine::Initial() {
    Orv::Data::WorldManager& world = DataSystem::WorldManager();
    MarchLine = world.BuildMarchLine();
    MarchPoint = world.BuildMarchPoint();
    EnemyMarchLine = world.BuildEnemyMarchLine();
    const auto straight = world.GetStraightData();
    StraightLine = straight.line;
    StraightPoint = straight.point;
}

void WorldLine::OnDraw(Engine::CommandBuffer* cmd) {
    if (!cmd) return;
    // Brings the preview up to date before it is drawn below; the meshes used are still those from
    // Initial.
    DataSystem::WorldManager().BuildStraightData();
    cmd->DrawMesh(MarchLine, Mat4(1), PathDrawer());
    cmd->DrawMesh(MarchPoint, Mat4(1), PtDrawer());
    cmd->DrawMesh(EnemyMarchLine, Mat4(1), PathDrawer());
    cmd->DrawMesh(StraightLine, Mat4(1), PreviewLineDrawer());
    cmd->DrawMesh(StraightPoint, Mat4(1), PreviewPtDrawer());
}

void LineShadow::FindSun() {
    constexpr float kShift = 0.25f;
    const Engine::Light* sun = Engine::Light::First();
    const Engine::Vec3 rays = sun ? sun->Object().Forward() : Engine::Vec3(0);
    // The height of the rays is dropped before normalizing, so the shift is level and equally long
    // for a high or a low sun. Rays of (0.6, -0.8, 0) give a shift of (0.25, 0, 0).
    ShadowBias = Engine::Trs(Engine::Normalized(Engine::Vec3(rays.x, 0, rays.z)) * kShift, {}, Engine::Vec3(1));
}

void LineShadow::OnDraw(Engine::CommandBuffer* cmd) {
    if (!cmd) return;
    Orv::Data::WorldManager& world = DataSystem::WorldManager();
    cmd->DrawMesh(world.BuildMarchLine(), ShadowBias, LineDrawer());
    cmd->DrawMesh(world.BuildEnemyMarchLine(), ShadowBias, LineDrawer());
    // The preview is only read here, not built; WorldLine's OnDraw does the building.
    const auto straight = world.GetStraightData();
    cmd->DrawMesh(straight.line, ShadowBias, LineDrawer());
    cmd->DrawMesh(straight.point, ShadowBias, PtDrawer());
}

// Without a command buffer the material is not asked for either.
void ClipProjection::OnDraw(Engine::CommandBuffer* cmd) {
    // The shader stretches the quad over whatever the target is.
    if (cmd) cmd->DrawMesh(Engine::Mesh::Quad(), Mat4(1), ClipDrawer());
}
