/*
 * Draws one tile on the hex named by the latest selection message. The message sets material,
 * position and visibility, and OnDraw uses them on each later call until another message replaces
 * them. Initial has to run first, since it loads the materials and the mesh.
 */
#include "interaction/tap_hex.hpp"

#include "core/message_system.hpp"
#include "core/messages_config.hpp"
#include "data/game_config.hpp"
#include "engine/render/command_buffer.hpp"
#include "resources/spawn_system.hpp"
#include "terrain/bake/draw_mesh.hpp"
#include "terrain/hex_materials.hpp"
#include "world/hex/hex_utility.hpp"

using namespace Orv;

void TapHex::Initial() {
    mDrawer = nullptr;
    // Called for its side effect: it loads the material table, which OnSelectHex uses without
    // loading it.
    Drawer();
    MessageSystem::AddListener(MessagesConfig::SelectHexID, {this, &TapHex::OnSelectHex}, false);
    InitProjectMesh();
    mShow = false;
}

void TapHex::Release() {
    MessageSystem::RemoveListener(MessagesConfig::SelectHexID, {this, &TapHex::OnSelectHex}, false);
    ReleaseProjectMesh();
}

void TapHex::InitProjectMesh() {
    // Letting go of the old mesh first keeps a repeated Initial from holding two.
    ReleaseProjectMesh();
    mHexMesh = DrawMesh::Mesh();
}

void TapHex::ReleaseProjectMesh() {
    DrawMesh::ReleaseDrawMesh(mHexMesh);
}

const std::shared_ptr<Engine::Material>& TapHex::Drawer() {
    if (mDrawer) return mDrawer;
    // The table is instantiated once and reused for as long as the reference to it holds.
    if (!hexMaterials) {
        const Engine::SceneObject* table = SpawnSystem::InstantiateTemplate("HexMaterials", GameConfig::WorldPath);
        hexMaterials = table ? table->GetComponent<HexMaterials>() : nullptr;
    }
    if (hexMaterials) mDrawer = hexMaterials->GetMaterial(HexMaterials::HexType::Select);
    return mDrawer;
}

void TapHex::SetHexAddress(Vector2i hex) {
    mProjectAddr = HexUtility::Hex2Position(hex);
    mShow = hex != Vector2i{-1, -1};
}

void TapHex::OnSelectHex(const IMessage& message) {
    const SelectHexProxy* selected = message.Payload<SelectHexProxy>();
    if (!selected) return;
    // A null result is allowed here: the next draw calls Drawer, which falls back to the Select
    // material.
    mDrawer = hexMaterials ? hexMaterials->GetMaterial(selected->hexType) : nullptr;
    SetHexAddress(selected->hexPos);
}

void TapHex::OnDraw(Engine::CommandBuffer* cmd) {
    // The call to Drawer also fills mDrawer, which is dereferenced below.
    if (!cmd || !mShow || !mHexMesh || !Drawer()) return;
    const Engine::Quat flat = Engine::FromEuler(90, 90, 90);
    cmd->DrawMesh(mHexMesh, Engine::Trs(mProjectAddr, flat, Engine::Vec3(HEX_DIAMETER_IN_WORLD)), *mDrawer);
}
