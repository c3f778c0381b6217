/*
 * Gives castles and buildings their models, status widgets and blocked hexes, and plays out their
 * fall. Each Construct builds the model from the table row, refreshes through UpdateUnit(nullptr)
 * and then blocks the hex, which Delete frees again. UpdateUnit watches for the broken state and
 * calls Collapse once: a building leaves a ruin effect and is removed at once, while a castle
 * sinks first and is removed by a timer. Walls find the pillars beside them through the registry,
 * by hex.
 */
#include "world/objects/building_object_data.hpp"
#include "widgets/hud/building_status_widget.hpp"

#include "ai/ai_base.hpp"
#include "army/buildings/building_unit.hpp"
#include "army/buildings/pillar_link.hpp"
#include "army/sprite/qv2d_controller.hpp"
#include "core/message_system.hpp"
#include "data/data_system.hpp"
#include "data/game_config.hpp"
#include "data/layer_config.hpp"
#include "data/rows/building_rows.hpp"
#include "engine/base/format.hpp"
#include "engine/base/log.hpp"
#include "engine/navigation/navigation_obstacle.hpp"
#include "engine/time/timers.hpp"
#include "engine/time/tween.hpp"
#include "interaction/cameras/camera_shake.hpp"
#include "resources/audio/audio_system.hpp"
#include "resources/spawn_system.hpp"
#include "terrain/layers/env_obj_in_chunk.hpp"
#include "world/hex/hex_utility.hpp"
#include "world/objects/world_object_pool.hpp"

using namespace Orv;

namespace {

constexpr float kObstacleRadius = 5;
constexpr float kRuinSeconds = 3;

// A castle waits, and then sinks this deep in this share of its destroy time.
constexpr float kSinkDelay = 0.5f;
constexpr float kSinkDepth = 5;
constexpr float kSinkShare = 0.9f;

}  // namespace

// ---- Both kinds

Data::RowPtr<Data::BuildingJsonData> StructureObjectData::Row() const {
    return DataSystem::GetData<Data::BuildingJsonData>(ID());
}

// Worked out from the unit's position at each call. Blocking and freeing the hex both use it, so
// they meet only if the unit has not moved between the two.
Vector2i StructureObjectData::HexAddress() const {
    return HexUtility::Position2Hex(unit().Position());
}

void StructureObjectData::CreateView(std::string_view prefix, Engine::Vec3 position) {
    Engine::SceneObject* root = Engine::SceneObject::Create(Engine::Format("{0}_{1}_{2}", prefix, Owner(), ID()));
    BindView(*root->AddComponent<BuildingUnit>(), position);
}

void StructureObjectData::CreateStatusWidget() {
    if (!buildingWidget_) buildingWidget_ = BuildingStatusWidget::Create(*this);
}

void StructureObjectData::BlockHex() {
    MessageSystem::SendMessage(EnvObjInChunk::AddBlockMsgID, HexAddress());
}

void StructureObjectData::UpdateUnit(UnitPtr unit) {
    // Noted before unit is moved from. A null unit asks for a refresh from the record already
    // held, and so does not build the craft model.
    const bool isNews = bool(unit);
    WorldObjectData::UpdateUnit(std::move(unit));
    if (!formationUnit()) return;
    if (buildingWidget_) buildingWidget_->Setup(*this);

    if (UnitState() == Unit::eBroken) {
        // A unit that is broken from the start comes here twice, from Construct and then from
        // Create, and the flag lets only the first collapse it.
        if (std::exchange(collapsed_, true)) return;
        DestroyWidget();
        Collapse();
    } else if (isNews && UnitState() == Unit::eCraft) {
        if (const auto row = Row()) formationUnit()->CreateBuilding(row->templateName(), true);
    }
}

void StructureObjectData::Crash() {
    // The whole model goes to the layer that SetLayer gives to units in sight, whatever it had
    // before.
    ModelRoot()->SetLayerRecursively(LayerConfig::Default());
    AudioSystem::PlayAudio(GameConfig::BuildingDestroyAudioID, ModelRoot());
    CameraShake::Instance().Level1();
}

void StructureObjectData::SetVisible(bool visible) {
    ShowModel(visible);
    if (buildingWidget_) buildingWidget_->Object().SetActive(visible);
}

void StructureObjectData::DestroyWidget() {
    WorldObjectData::DestroyWidget();
    HideAndForget(buildingWidget_);
}

void StructureObjectData::Delete() {
    MessageSystem::SendMessage(EnvObjInChunk::RemoveBlockMsgID, HexAddress());
    WorldObjectData::Delete();
}

// ---- Buildings

void BuildingObjectData::Construct(EUpdateType updateType) {
    WorldObjectData::Construct(updateType);
    if (const auto row = Row()) {
        Build(*row, updateType == NE_UpdateUnitS::eAdd);
    } else {
        Engine::Log::Warning("無法讀取MapBuildingJsonData: id = {}", ID());
    }
    // After Build, so that the status widget exists and gets set up. A building that is already
    // broken collapses in here, with its view in place.
    UpdateUnit(nullptr);
    BlockHex();
}

void BuildingObjectData::Build(const Data::BuildingJsonData& row, bool isCraft) {
    // Comes first, because the wall and pillar steps look for their components inside the model.
    formationUnit()->CreateBuilding(row.templateName(), isCraft);
    if (row.resType() == BigMapResType::wall || row.resType() == BigMapResType::wallGate) JoinPillars();
    if (row.resType() == BigMapResType::pillar) BecomePillar();
    if (!row.walkable()) ModelRoot()->GetOrAddComponent<Engine::NavigationObstacle>()->SetRadius(kObstacleRadius);

    attackable_ = row.battleType() != BuildingAttackType::Unattackable;
    // The widget is for what can be struck, and also for the player's own unattackable buildings
    // when their row names attributes.
    if (attackable_ || (unit().isPlayer() && row.attributesID() != 0)) CreateStatusWidget();
}

void BuildingObjectData::JoinPillars() {
    if (auto* sprite = ModelRoot()->GetComponentInChildren<FakeShadowQv2DController>()) sprite->ChangeDirection(Dir());
    for (const Vector2i hex : AIBase::AIFunction::GetNearHex(HexAddress())) {
        // The hex may be empty or hold another kind of unit; the cast gives null for both.
        const auto neighbour = std::dynamic_pointer_cast<BuildingObjectData>(WorldObjects().GetObjectData(hex));
        if (neighbour && neighbour->Pillar()) neighbour->Pillar()->CheckNearbyAndCreateWall(*this);
    }
}

void BuildingObjectData::BecomePillar() {
    pillar_ = ModelRoot()->GetComponentInChildren<PillarLink>();
    ModelRoot()->SetRotation({});
    if (pillar_) pillar_->Init(HexAddress());
}

void BuildingObjectData::Collapse() {
    SpawnRuin();
    if (pillar_) pillar_->RemoveAllWall();
    Crash();
    // Comes last, since the ruin, the walls and the crash all need the building and its root.
    WorldObjects().DeleteObjectData(UID());
}

void BuildingObjectData::SpawnRuin() const {
    const auto row = Row();
    if (!row || row->destroyEffect().empty()) return;
    constexpr auto kPool = SpawnConfig::PoolType::Particle;
    const SpawnSystem::Instance ruin = SpawnSystem::SpawnPoolItem(
        SpawnConfig::ToString(kPool), std::string(SpawnConfig::ParticlePath) + row->destroyEffect());
    if (!ruin) return;
    ruin->SetPosition(ModelRoot()->Position());
    ruin->SetRotation(ModelRoot()->Rotation());
    // Tied to the ruin and not to the building, which leaves the registry long before the three
    // seconds are over.
    Engine::Timer::Start(ruin.Lease(), kRuinSeconds, [ruin] { SpawnSystem::DespawnPoolObject(ruin, kPool); });
}

void BuildingObjectData::SetVisible(bool visible) {
    const auto row = Row();
    // A wall ignores a request to hide. When the row is missing it cannot be told for a wall, and
    // is hidden like the rest.
    if (visible || !row || !row->IsWall()) StructureObjectData::SetVisible(visible);
}

void BuildingObjectData::Delete() {
    // The view lasts until the end of the frame, but whoever broke through may march on at once.
    if (auto* obstacle = ModelRoot() ? ModelRoot()->GetComponent<Engine::NavigationObstacle>() : nullptr) {
        obstacle->StopCarving();
    }
    StructureObjectData::Delete();
}

// ---- Castles

void CastleObjectData::Construct(EUpdateType updateType) {
    WorldObjectData::Construct(updateType);
    if (const auto row = Row()) {
        formationUnit()->CreateBuilding(row->templateName(), updateType == NE_UpdateUnitS::eAdd);
    } else {
        Engine::Log::Warning("無法讀取ModelResJsonData: id = {}", ID());
    }
    CreateStatusWidget();
    UpdateUnit(nullptr);
    attackable_ = true;
    BlockHex();
}

void CastleObjectData::Collapse() {
    const float seconds = GameConfig::BuildingDestroyTime();
    // With a destroy time of 10 seconds the sinking takes 9, and the timer set off at its start
    // removes the castle 1 second after it is down.
    Engine::Tweens::LocalPositionY(*ModelRoot(), -kSinkDepth, seconds * kSinkShare)
        .Eased(Engine::Ease::Linear)
        .Delayed(kSinkDelay)
        .EndsWith(this)
        .OnStart([this, seconds] {
            Crash();
            Engine::Timer::Start(this, seconds, [uid = UID()] { WorldObjects().DeleteObjectData(uid); });
        });
}
