/*
 * Runs the terrain of one level. Initialize builds the set of parts and publishes it once it is
 * complete; OnDispose, or another Initialize, tears it down. Each late frame moves the chunk
 * window after the camera and then paints, bakes and draws through RenderTerrain, while the fixed
 * step picks up a changed setting or else advances the batch renders. The parts share one window
 * and its atlases, so the order of calls within a frame matters.
 */
#include "terrain/world_agent.hpp"

#include "core/message_system.hpp"
#include "core/messages_config.hpp"
#include "data/data_system.hpp"
#include "engine/base/log.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/time/time.hpp"
#include "terrain/bake/world_maker.hpp"
#include "terrain/terrain_parts.hpp"
#include "terrain/world_agent_setting.hpp"
#include "world/hex/chunk_utility.hpp"
#include "world/hex/hex_utility.hpp"
#include "world/map/world_manager.hpp"

using Engine::Camera;
using Engine::Vec3;
using Orv::DataSystem;
using Orv::MessageSystem;

namespace {

Engine::Ref<WorldAgent> liveAgent;

}  // namespace

WorldAgent::WorldAgent() = default;
WorldAgent::~WorldAgent() = default;

WorldAgent* WorldAgent::instance() {
    return liveAgent;
}

Vec3 WorldAgent::HexPosition(Vector2i hex) {
    return HexUtility::Hex2Position(hex, WORLD_HEX_SIZE);
}

Vector2i WorldAgent::Address2Hex(Vec3 position) {
    return HexUtility::Position2Hex(position, WORLD_HEX_SIZE);
}

// Both addresses are converted first, as HexDistance is given the converted form and not the one
// that callers use.
int WorldAgent::DistanceBetweenHex(Vector2i hex1, Vector2i hex2) {
    return HexUtility::HexDistance(HexUtility::InvTransHexAddress(hex1), HexUtility::InvTransHexAddress(hex2));
}

void WorldAgent::Describe(Engine::Fields& fields) {
    fields.Add("AgentSetting", AgentSetting);
    fields.Add("mShadow", shadowMaterial_);
    fields.Add("mArtDebugTex", artDebugTex_);
    fields.Add("mBoundaryMesh", boundaryMesh_);
    fields.Add("mMaxChunkY", maxChunkY_);
}

void WorldAgent::OnStart() {
    // A second agent removes itself while the first is alive, so instance() keeps returning the
    // first.
    if (liveAgent && liveAgent.Get() != this) return DestroyComponent();
    liveAgent = this;
}

void WorldAgent::Initialize(const std::string& levelName) {
    ReleaseParts();
    levelName_ = levelName;
    // Must precede InitParts, which reads the setting for the baker and for the texture sizes.
    InitSetting();
    auto parts = std::make_unique<TerrainParts>();
    InitParts(*parts);
    RegisterEvent();
    DataSystem::WorldManager().LoadNavMesh(levelName_);
    // Until here parts_ is empty, so the message handlers registered above do nothing and an
    // exception in InitParts discards the half-built set. The message below goes out afterwards,
    // so its listeners find the parts in place.
    parts_ = std::move(parts);
    MessageSystem::SendMessage(this, Orv::MessagesConfig::WorldAgentInitialized);
}

void WorldAgent::InitParts(TerrainParts& parts) {
    // The baker comes first, since InitDiscover below takes its mask from the window's maker.
    parts.window.InitChunkMaker(CreateChunkMaker());
    parts.paintMap.InitWorldRT(GetWorldTextureSize());
    parts.tiles.InitSkyCmd();
    parts.shadowMaker = std::make_unique<ShadowMaker>(TargetResolution());
    parts.shadowMaker->SetDrawShadow(shadowMaterial_);
    parts.shadowMaker->Prepare();
    parts.discover.InitDiscover(parts.window.Maker()->GetFowMask());
    InitBatchRenders();
    parts.overlays.InitProjectorList(CreateMapOverlays(artDebugTex_));
    parts.overlays.InitProjectionRT(TargetResolution());
    parts.window.InitChunker(CreateChunkLayers(), levelName_);
    parts.lowDetail.InitLOD(levelName_);
    parts.fade.Init2D();
    parts.boundary.mBoundaryMesh = boundaryMesh_;
    parts.boundary.mMaxChunkY = maxChunkY_;
}

std::unique_ptr<WorldMaker> WorldAgent::CreateChunkMaker() {
    auto maker = std::make_unique<WorldMaker>();
    maker->Initialize(levelName_);
    maker->LoadSetting(setting_);
    return maker;
}

void WorldAgent::OnDispose() {
    // Tests for this agent, so that a duplicate going away does not clear the reference to the
    // live one.
    if (initialized() && liveAgent.Get() == this) liveAgent = nullptr;
    ReleaseParts();
}

// Does nothing without parts, so Initialize can call it the first time and OnDispose can call it
// at any stage.
void WorldAgent::ReleaseParts() {
    if (!initialized()) return;
    // Stops the messages first, so that no handler reaches parts that are being released.
    UnRegisterEvent();
    // The layers and overlays may still ask the renderer things while they are released.
    parts_->lowDetail.ReleaseLOD();
    parts_->window.ReleaseChunker();
    parts_->overlays.ReleaseProjection();
    ReleaseBatchRenders();
    parts_.reset();
}

void WorldAgent::RegisterEvent() {
    MessageSystem::AddListener(Orv::MessagesConfig::SwitchWorldLOD, {this, &WorldAgent::onChangeWorldLod}, false);
    MessageSystem::AddListener(DataSystem::MESSAGE_TOGGLE_CHUNK, {this, &WorldAgent::onChangeChunkIdle}, false);
}

void WorldAgent::UnRegisterEvent() {
    MessageSystem::RemoveListener(Orv::MessagesConfig::SwitchWorldLOD, {this, &WorldAgent::onChangeWorldLod});
    MessageSystem::RemoveListener(DataSystem::MESSAGE_TOGGLE_CHUNK, {this, &WorldAgent::onChangeChunkIdle});
}

void WorldAgent::onChangeWorldLod(const Orv::IMessage& message) {
    const bool* flat = message.Payload<bool>();
    if (flat && parts_) parts_->fade.SetIs2D(*flat);
}

void WorldAgent::onChangeChunkIdle(const Orv::IMessage& message) {
    const bool* baking = message.Payload<bool>();
    // Only a payload of false, the end of baking, goes on; a missing payload or true is ignored.
    // The window then returns to its low-detail paint and the baker starts over.
    if (!baking || *baking || !parts_) return;
    parts_->window.ResetAllCatalogue();
    parts_->window.Maker()->ResetState();
}

void WorldAgent::OnLateFrame() {
    if (!initialized()) return;
    // Without a camera the window is taken to stay where it is.
    Vec3 lookAt = parts_->window.centerPos();
    if (const Camera* camera = Camera::Main()) {
        lookAt = HexUtility::LookAtPlane(*camera);
        if (parts_->window.IsNeedShiftMap(lookAt)) ForceMoveto();
    }
    parts_->fade.UpdateTransparency(Engine::Time::Delta());
    if (parts_->fade.IsRenderTerrain() && parts_->window.IsPlaced()) RenderTerrain(lookAt);
    // Comes last, because the textures that PaintEntered borrows in this frame must not be lent
    // again before the frame has used them.
    parts_->lowDetail.RecycleAllLoD();
}

void WorldAgent::RenderTerrain(Vec3 lookAt) {
    TerrainParts& parts = *parts_;
    const Vector2i pivot = parts.window.Pivot();
    parts.visibility.UpdataFrustum();
    parts.visibility.UpdateChunkVisible(pivot);
    // Needs the visibility just updated for this pivot, and must run before UpdateDrawPlane, so
    // that the ground does not show a cell's former chunk.
    parts.window.PaintEntered(parts.visibility, lookAt);
    parts.shadowMaker->RenderAndPublish();
    parts.overlays.DrawProjection();
    parts.discover.ProcessDiscover(pivot);
    // Tiles that no overlay or shadow reaches are drawn by cheaper passes of the ground's shader, but only under a
    // still view: while it moves, the split costs the frames that take in new chunks more than it saves.
    const bool still = drawnLookAt_ == lookAt;
    // A view counts as still from the second frame with exactly the same point: if x goes 10, 12,
    // 12, only the third frame is still.
    drawnLookAt_ = lookAt;
    parts.tiles.UpdateDrawPlane(parts.visibility.VisibleQuadrants(), [&parts, still](const Engine::Bounds& tile) {
        if (!still) return TilePass::Marks();
        return TilePass::Marks{.overlays = parts.overlays.MayShow(tile), .shadows = parts.shadowMaker->MayShade(tile)};
    });
    parts.window.ProcessChunker();
    parts.window.ProcessWorldMaker();
    // Comes after ProcessWorldMaker, so that heights painted in this frame are included. The
    // relief mask is renewed only when the heights have changed.
    if (parts.paintMap.UpdateWaterMask()) parts.tiles.UpdateReliefMask(parts.paintMap.HeightRT());
}

void WorldAgent::ForceMoveto() {
    const Camera* camera = Camera::Main();
    if (initialized() && camera) MoveToHex(Address2Hex(HexUtility::LookAtPlane(*camera)));
}

void WorldAgent::MoveToHex(Vector2i hex) {
    // When the window is already there, its centre is unchanged and the projection and ocean need
    // no update.
    if (!parts_->window.MoveToHex(hex)) return;
    parts_->projection.UpdateVerticalProject(parts_->window.centerPos());
    parts_->oceanNormals.UpdateOceanPosition(parts_->window.centerPos());
}

void WorldAgent::ModidyHexDataList(std::span<const ModifyData> list) {
    if (!initialized()) return Engine::Log::Error("Modify Hex Data error: chunk table not exist");
    parts_->window.ModidyHexDataList(list);
}

// Answers from the visibility that RenderTerrain updates, so it is as recent as the last frame
// that drew the terrain. It is false before initialisation and while the map is rendered in 2D.
bool WorldAgent::IsVisible(Vec3 position) const {
    return initialized() && !parts_->fade.IsRender2D() &&
           parts_->visibility.IsChunkVisible(ChunkUtility::PosionInChunk3(position, WORLD_CHUNK_SIZE));
}

bool WorldAgent::Is2D() const {
    return initialized() && parts_->fade.Is2D();
}

void WorldAgent::OnFixedStep() {
    // A step that applies a changed setting skips the batch renders.
    if (initialized() && !CheckUpdateApplySetting()) DrawBatchRender(Engine::Time::kFixedStep);
}

bool WorldAgent::CheckUpdateApplySetting() {
    if (AgentSetting == setting_) return false;
    InitSetting();
    ResetAllRenderTexture();
    // Must follow the new textures: InitWorldRT discards the atlases with all that was painted, so
    // chunks still marked complete would not be painted again.
    parts_->window.ResetAllCatalogue();
    return true;
}

void WorldAgent::ResetAllRenderTexture() {
    parts_->paintMap.InitWorldRT(GetWorldTextureSize());
    parts_->oceanNormals.InitPaintOceanDrawer(GetOceanTextureSize());
    parts_->overlays.InitProjectionRT(TargetResolution());
    parts_->discover.InitDiscoverRT();
    parts_->window.Maker()->LoadSetting(setting_);
}

void WorldAgent::InitBatchRenders() {
    ReleaseBatchRenders();
    batchIndex_ = 0;
    batchTime_ = 0;
}

// Runs one entry per fixed step and hands it the time since the round began. With three entries
// and steps of 0.02 they get 0.02, 0.04 and 0.06, and then the index and time return to 0. An
// empty entry is passed over but still uses up its step.
void WorldAgent::DrawBatchRender(float step) {
    if (mBatchRenders.empty()) return;
    batchTime_ += step;
    if (batchIndex_ < mBatchRenders.size() && mBatchRenders[batchIndex_]) mBatchRenders[batchIndex_](batchTime_);
    if (++batchIndex_ < mBatchRenders.size()) return;
    batchIndex_ = 0;
    batchTime_ = 0;
}

// The getters from here down fall back to fixed values when there is no setting. The atlas holds 4
// x 4 chunks, so 2048 gives each chunk 512 pixels a side; a size that 4 does not divide gives
// cells of unequal size.
int WorldAgent::GetWorldTextureSize() const {
    return setting_ ? setting_->WorldTexSize : 2048;
}

int WorldAgent::GetOceanTextureSize() const {
    return setting_ ? setting_->OceanTexSize : 512;
}

int WorldAgent::GetAreaTextureSize() const {
    return setting_ ? setting_->AreaTexSize : 2048;
}

int WorldAgent::GetSketchTextureSize() const {
    return setting_ ? setting_->SkectchTexSize : 2048;
}

int WorldAgent::GetProjectionTextureSize() const {
    return setting_ ? setting_->ProjectionTexSize : 2048;
}

int WorldAgent::GetHeightMapTextureSize() const {
    return setting_ ? setting_->ChunkHeightSize : 128;
}

bool WorldAgent::IsLoadHeightMap() const {
    return setting_ && setting_->UseHeightMap;
}

bool WorldAgent::IsUseStrethScreen() const {
    return setting_ && setting_->UseStrethScreen;
}

float WorldAgent::TargetResolution() const {
    return setting_ ? setting_->TargetResolution : 1;
}
