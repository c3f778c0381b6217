/*
 * Draws every owner's territory edges from meshes that the world manager holds. Each draw first
 * has the manager build the borders, then looks up a pair of materials by the border's colour id,
 * which GetMaterial makes on first use and keeps until Release.
 */
#include "terrain/borders/frontier.hpp"

#include "data/data_system.hpp"
#include "data/rows/system_rows.hpp"
#include "engine/base/log.hpp"
#include "engine/render/command_buffer.hpp"
#include "terrain/borders/border_material.hpp"
#include "world/map/world_manager.hpp"

void Frontier::OnDraw(Engine::CommandBuffer* cmd) {
    if (!cmd) return;
    Orv::Data::WorldManager& world = Orv::DataSystem::WorldManager();
    world.BuildFrontier();
    for (const int64_t owner : world.GetFroniterDataKeys()) {
        const auto* border = world.GetFroniterData(owner);
        Materials materials;
        // An owner without a border or a colour is passed over, and the others are still drawn.
        if (!border || !GetMaterial(border->ForceColorID, materials)) continue;
        cmd->DrawMesh(border->MainMesh, Engine::Mat4(1), *materials[0]);
        cmd->DrawMesh(border->SubMesh, Engine::Mat4(1), *materials[1]);
    }
}

bool Frontier::GetMaterial(int forceID, Materials& materials) {
    if (!mColorTable) return false;
    // The empty pair goes into the table before the row is looked up. An id without a row
    // therefore stays there as nulls: the error is logged once, and later calls return false
    // without another lookup.
    const auto [cached, isNew] = mColorTable->try_emplace(forceID);
    if (isNew) {
        if (const auto row = Orv::DataSystem::GetData<Orv::Data::ColorJsonData>(forceID)) {
            cached->second = {BorderMaterial::Copy(BorderMaterial::kInside, row->InColor(), row->OutColor()),
                              BorderMaterial::Copy(BorderMaterial::kOutside, row->InColor(), row->OutColor())};
        } else {
            Engine::Log::Error("[Frontier] There is no colour {}", forceID);
        }
    }
    materials = cached->second;
    // Both materials are set together, so testing the first is enough.
    return materials[0] != nullptr;
}

// Made at the first call and kept apart from the colour table, so Release does not drop it.
const std::shared_ptr<Engine::Material>& Frontier::InsideDrawer() {
    if (!mInsideDrawer) mInsideDrawer = AgentConfig::CopyMaterial(BorderMaterial::kInside);
    return mInsideDrawer;
}

const std::shared_ptr<Engine::Material>& Frontier::OutsideDrawer() {
    if (!mOutsideDrawer) mOutsideDrawer = AgentConfig::CopyMaterial(BorderMaterial::kOutside);
    return mOutsideDrawer;
}
