/*
 * Raises a tile on each buildable hex of an area, marks the hex in focus and stands a preview
 * building there. Show and Hide each run one tween sequence, held in mySequence, whose completion
 * callback ends that phase. SetFoucs adds a highlight tile behind the area's tiles in hexObject
 * and creates or moves the preview. The plants under the preview are hidden and shown by messages
 * that carry its hex, so the preview must still exist when they are sent.
 */
#include "terrain/layers/construction_area.hpp"

#include <algorithm>
#include <ranges>

#include "core/message_system.hpp"
#include "data/data_system.hpp"
#include "data/rows/building_rows.hpp"
#include "resources/spawn_system.hpp"
#include "terrain/agent_config.hpp"
#include "terrain/layers/vegetation_in_chunk.hpp"
#include "terrain/world_agent.hpp"
#include "world/map/world_manager.hpp"
#include "world/objects/world_object_pool.hpp"

using Engine::Ease;
using Engine::SceneObject;
using Engine::Vec3;
using Orv::SpawnSystem;
namespace Tweens = Engine::Tweens;

namespace {

constexpr float kHiddenScale = 0.01f;
constexpr float kTileSeconds = 0.15f;
constexpr float kTileStagger = 0.03f;
constexpr float kDropHeight = 3;
constexpr float kGrowSeconds = 0.1f;
constexpr float kDropSeconds = 0.15f;

Engine::Tween PopUp(SceneObject& tile) {
    return Tweens::Scale(tile, Vec3(1), kTileSeconds).Eased(Ease::OutBounce).Unscaled();
}

Engine::Tween PopDown(SceneObject& tile) {
    return Tweens::Scale(tile, Vec3(kHiddenScale), kTileSeconds).Eased(Ease::InBounce).Unscaled();
}

// A tile that has gone back to the pool keeps its turn.
Engine::TweenSequence OneAfterAnother(Engine::Owner owner, const auto& tiles, Engine::Tween (*pop)(SceneObject&)) {
    const Engine::TweenSequence sequence(owner);
    sequence.Unscaled();
    float turn = 0;
    for (SceneObject* tile : tiles) {
        // Pops overlap: with five tiles the last starts at 0.12 s and ends at 0.27 s.
        if (tile) sequence.At(kTileStagger * turn, pop(*tile));
        ++turn;
    }
    return sequence;
}

void Despawn(SceneObject* tile) {
    if (!tile) return;
    // Its next user must not inherit a pop that is under way.
    Tweens::KillOwnedBy(tile);
    SpawnSystem::DespawnPoolObject(tile, ConstructionAreaRender::poolName);
}

}  // namespace

// Units of other kinds do not block a hex; just castles, buildings and environment objects do,
// besides the map's own obstacles.
bool ConstructionAreaRender::checkCraft(Vector2i hex) {
    if (Orv::DataSystem::WorldManager().IsHexObstacle(hex.x, hex.y)) return false;
    const auto occupant = WorldObjects().GetObjectData(hex);
    if (!occupant) return true;
    const Orv::Unit::EType kind = occupant->UnitType();
    return kind != Orv::Unit::eCastle && kind != Orv::Unit::eBuilding && kind != Orv::Unit::eEnvObj;
}

bool ConstructionAreaRender::CheckHex(Vector2i hex) const {
    return std::ranges::count(hexList, hex) > 0 && checkCraft(hex);
}

ConstructionAreaRender::Tile ConstructionAreaRender::SpawnTile(std::string_view path, Vector2i hex) {
    const Tile tile = SpawnSystem::SpawnPoolItem(poolName, path);
    if (!tile) return nullptr;
    tile->SetPosition(WorldAgent::HexPosition(hex));
    tile->SetLocalScale(Vec3(kHiddenScale));
    return tile;
}

void ConstructionAreaRender::Show(const std::vector<Vector2i>& list) {
    // A second Show during an animation would mix two sets of tiles in hexObject.
    if (mySequence.IsAlive()) return;
    hexList = list;
    // The centre is skipped for tiles but stays in hexList, so CheckHex and SetFoucs still accept
    // it.
    for (const Vector2i hex : hexList | std::views::drop(1)) {
        if (const Tile tile = checkCraft(hex) ? SpawnTile(hexPath, hex) : nullptr) hexObject.push_back(tile);
    }
    animationShow();
}

void ConstructionAreaRender::animationShow() {
    mySequence = OneAfterAnother(this, hexObject, PopUp);
    mySequence.OnComplete([this] { showOnCompleted(); });
}

void ConstructionAreaRender::Hide() {
    if (mySequence.IsAlive()) {
        // A running animation is cut off, and its cleanup is called directly instead of waiting
        // for the sequence to complete.
        mySequence.Kill();
        hideOnCompleted();
    } else {
        animationHide();
    }
    // Comes before the release, because the message takes its hex from the preview's position.
    if (isMainBuilding) ShowPlantsUnderPreview(true);
    releasePreviewBuilding();
}

void ConstructionAreaRender::animationHide() {
    // Backwards, so a focus tile goes first and the area's first tile last.
    mySequence = OneAfterAnother(this, hexObject | std::views::reverse, PopDown);
    mySequence.OnComplete([this] { hideOnCompleted(); });
}

void ConstructionAreaRender::hideOnCompleted() {
    // The list is emptied before the tiles are despawned, so hexObject holds no tile that is
    // already on its way back to the pool.
    for (const Tile& tile : std::exchange(hexObject, {})) Despawn(tile);
    mySequence = {};
    isFoucs = false;
}

void ConstructionAreaRender::SetFoucs(Vector2i hex, int id, SceneObject* model) {
    if (std::ranges::count(hexList, hex) == 0) return;
    // The old focus tile is found as the last entry, so it has to go before the new one is
    // appended.
    CancelFoucs();
    isFoucs = true;
    // Appended even if the spawn failed. Without that empty entry, the next CancelFoucs would take
    // the last area tile for the focus tile.
    hexObject.push_back(SpawnTile(highLightHexPath, hex));
    if (hexObject.back()) PopUp(*hexObject.back());
    createPreviewBuilding(id, WorldAgent::HexPosition(hex), model);
}

void ConstructionAreaRender::CancelFoucs() {
    // Without a focus the last entry is an area tile, or the list is empty and has no back. The
    // entry itself stays in the list.
    if (isFoucs) Despawn(hexObject.back());
}

void ConstructionAreaRender::createPreviewBuilding(int id, Vec3 position, SceneObject* model) {
    // The same building just moves to the new hex without a new drop. Its plants are switched back
    // on at the old hex before the move and off at the new one after it.
    if (id == buildID && catchPreviewBuilding) {
        ShowPlantsUnderPreview(true);
        catchPreviewBuilding->SetPosition(position);
        ShowPlantsUnderPreview(false);
        return;
    }
    const auto row = Orv::DataSystem::GetData<Orv::Data::BuildingJsonData>(id);
    // An unknown id leaves the former preview and the hidden model as they are.
    if (!row) return;
    if (isMainBuilding) ShowPlantsUnderPreview(true);
    if (catchPreviewBuilding) catchPreviewBuilding->Destroy();
    catchPreviewBuilding = SpawnSystem::InstantiateTemplate(row->templateName(), AgentConfig::BUILDING_PATH_PREFIX);
    if (!catchPreviewBuilding) return;

    SceneObject& preview = *catchPreviewBuilding;
    // The preview starts 3 above the ground at a hundredth of its size, is full size after 0.1 s
    // and lands at height 0 after 0.15 s.
    preview.SetPosition(position + Engine::kUp * kDropHeight);
    preview.SetLocalScale(Vec3(kHiddenScale));
    Tweens::Scale(preview, Vec3(1), kGrowSeconds).Eased(Ease::OutQuart).Unscaled();
    Tweens::PositionY(preview, 0, kDropSeconds).Eased(Ease::OutElastic).Unscaled();

    isMainBuilding = row->IsMainBuilding();
    buildID = id;
    // The former model is shown before the new one is hidden. If both are the same object, it ends
    // up hidden, as it should be under the preview.
    if (catchModel) catchModel->SetActive(true);
    catchModel = model;
    if (model) model->SetActive(false);
    ShowPlantsUnderPreview(false);
}

void ConstructionAreaRender::releasePreviewBuilding() {
    // With no id remembered, the next focus builds a new preview even for the same building.
    buildID = -1;
    if (SceneObject* model = std::exchange(catchModel, nullptr)) model->SetActive(true);
    if (SceneObject* preview = std::exchange(catchPreviewBuilding, nullptr)) preview->Destroy();
}

void ConstructionAreaRender::ShowPlantsUnderPreview(bool shown) const {
    if (!catchPreviewBuilding) return;
    Orv::MessageSystem::SendMessage(
        shown ? VegetationInChunk::MESSAGE_SHOW_VEGETATION_ON_HEX : VegetationInChunk::MESSAGE_HIDE_VEGETATION_ON_HEX,
        WorldAgent::Address2Hex(catchPreviewBuilding->Position()));
}
