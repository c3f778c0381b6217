/*
 * Connects the scene's line renderers with the meshes of the world manager. OnStart hands the
 * meshes over once, and OnFrame then asks the manager to rebuild the drag and link data.
 */
#include "terrain/borders/world_line_render.hpp"

#include "data/data_system.hpp"
#include "engine/io/fields.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/scene/references.hpp"
#include "world/map/world_manager.hpp"

void WorldLineRender::Describe(Engine::Fields& fields) {
    fields.Add("MarchLinrMF", MarchLinrMF);
    fields.Add("MarchPointMF", MarchPointMF);
    fields.Add("EnemyMarchLinrMF", EnemyMarchLinrMF);
    fields.Add("StraightLineMF", StraightLineMF);
    fields.Add("StraightPointMF", StraightPointMF);
    fields.Add("LinkMF", LinkMF);
}

// SetMesh is called here and not in OnFrame, so this class does not pass on a mesh object that the
// manager might swap later. The march lines are also built just here, not every frame.
void WorldLineRender::OnStart() {
    Orv::Data::WorldManager& world = Orv::DataSystem::WorldManager();
    if (MarchLinrMF) MarchLinrMF->SetMesh(world.BuildMarchLine());
    if (EnemyMarchLinrMF) EnemyMarchLinrMF->SetMesh(world.BuildEnemyMarchLine());
    if (StraightLineMF) StraightLineMF->SetMesh(world.GetStraightData().line);
    if (LinkMF) LinkMF->SetMesh(world.GetLinkData());
}

void WorldLineRender::OnFrame() {
    Orv::DataSystem::WorldManager().BuildStraightData();
    Orv::DataSystem::WorldManager().BuildLinkData();
}
