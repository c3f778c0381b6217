/*
 * Builds the models of a unit on the map, colours them for its owner and plays the effects that
 * belong to it. CreateBuilding clears the previous models first; afterwards main is the base
 * model, and models holds either main with its sub-building or the visible parts of main. Models
 * are painted as they are made and again when SetUnit sees a new owner, so the record may arrive
 * before or after them. Effects come from a pool and are handed back to it rather than destroyed.
 */
#include "army/formation_unit.hpp"

#include "army/buildings/building_parts.hpp"
#include "army/effects/battle_effects.hpp"
#include "army/effects/effect_player.hpp"
#include "army/pooled_effects.hpp"
#include "army/sprite/sprite_animator.hpp"
#include "data/data_system.hpp"
#include "data/game_config.hpp"
#include "data/rows/building_rows.hpp"
#include "data/rows/system_rows.hpp"
#include "engine/base/log.hpp"
#include "engine/io/palette.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/time/tween.hpp"
#include "resources/audio/audio_system.hpp"
#include "resources/res_mgr.hpp"
#include "simserver/database/simulate_db_manager.hpp"
#include "world/map/world_manager.hpp"
#include "world/objects/world_object_pool.hpp"

using namespace Engine;
using namespace Orv;

namespace {

constexpr std::string_view kReleaseParticals = "ReleaseParticals";
// Keeps a building's floor clear of the ground.
const Vec3 kFloorLift{0, 0.01f, 0};

// Whoever has no force of their own counts among the wild clans.
Color ColorOfOwner(int64_t owner) {
    const Data::PlayerPtr player = Data::Database().GetPlayer(owner);
    // An unknown player and a player whose colour has no row both end in the wild colour, or in
    // white if the palette lacks that entry.
    const auto row = player ? DataSystem::GetData<Data::ColorJsonData>(player->forceColorID) : nullptr;
    return row ? row->InColor() : Palette::Parse("force_wild").value_or(kWhite);
}

}  // namespace

bool PlaysBattleEffects(Unit::EState state, Unit::EBattle battle) {
    return (battle == Unit::eFighting || battle == Unit::eCounter) && (state == Unit::eIdle || state == Unit::eMarch);
}

void FormationUnit::SetUnit(UnitPtr unit) {
    // Read before the old record is replaced. Having no record counts as 0.
    const int before = uid();
    _unit = std::move(unit);
    // Skills reach the effects at their user's address, which follows the record.
    if (uid() != before) {
        for (BattleSkillEffect* effect : Object().GetComponentsInChildren<BattleSkillEffect>()) effect->FollowUser();
    }
    // Compared with a remembered copy, since a record changed in place would still equal itself.
    // The copy starts empty, so the first record always paints.
    if (!_unit || paintedOwner_ == _unit->owner()) return;
    paintedOwner_ = _unit->owner();
    Repaint();
}

EffectPlayer* FormationUnit::effectPlayer() {
    if (!_effectPlayer) _effectPlayer = Object().GetOrAddComponent<EffectPlayer>();
    return _effectPlayer;
}

SceneObject* FormationUnit::AttackTargetRoot() const {
    // Reads the record unchecked, so a unit must have been set before this is called.
    const WorldObjectPtr target = WorldObjects().GetObjectData(_unit->attacktargetuid());
    return target ? target->ModelRoot() : nullptr;
}

void FormationUnit::CreateBuilding(std::string_view name, bool isCraft) {
    // Comes first because it empties main and models, which the steps below fill anew. If the
    // template is missing, the unit is left with neither.
    Release();
    main = AddBuildingModel(name);
    if (!main) return;
    main->SetLocalPosition(kFloorLift);
    main->SetLocalRotation(Quat());

    if (const int subID = _worldObjectData ? _worldObjectData->SubID() : 0; subID > 0) {
        AddSubBuilding(subID);
    } else {
        // With no sub-building, the list holds each object in main that has a renderer, except
        // those with the road's name in theirs.
        for (const Renderer* renderer : main->GetComponentsInChildren<Renderer>()) {
            SceneObject& part = renderer->Object();
            if (part.Name().find(BuildingMain::road) == std::string::npos) models.emplace_back(&part);
        }
    }

    const auto row = _worldObjectData ? DataSystem::GetData<Data::BuildingJsonData>(_worldObjectData->ID()) : nullptr;
    if (row && row->fx() > 0) productFX = SpawnSystem::SpawnPoolParticle(row->fx(), main);
    if (isCraft) AnnounceWorks();
}

void FormationUnit::AddSubBuilding(int subID) {
    // Main goes first and the sub-building second, because Release looks for the latter at index
    // 1. Without a row or a template, main stands alone.
    models = {main};
    const auto row = DataSystem::GetData<Data::BuildingJsonData>(subID);
    if (!row) return Log::Warning("no building row {} for the sub-building of {}", subID, Object().Name());
    SceneObject* sub = AddBuildingModel(row->templateName());
    if (!sub) return;
    models.emplace_back(sub);
    if (auto* building = main->GetComponent<BuildingMain>()) building->SetBuildingSub(sub->GetComponent<BuildingSub>());
}

void FormationUnit::CreateEnvobj(std::string_view name) {
    if (SceneObject* model = AddBuildingModel(name)) models = {model};
}

SceneObject* FormationUnit::AddBuildingModel(std::string_view name) {
    const auto original = ResMgr::LoadAsset<Template>(std::string(GameConfig::BuildingPath).append(name));
    if (!original) return nullptr;
    SceneObject* model = Instantiate(*original, {.parent = &Object()});
    PaintForOwner(*model);
    return model;
}

void FormationUnit::PaintForOwner(SceneObject& model) const {
    if (!_unit) return;
    const Color color = ColorOfOwner(_unit->owner());
    // Inactive parts are painted too, so that they have the right colour if they are shown later.
    for (MeshRenderer* mesh : model.GetComponentsInChildren<MeshRenderer>(Search::IncludeInactive)) {
        mesh->Properties().SetColor("_TeamColor", color);
    }
    for (const auto* animator : model.GetComponentsInChildren<Qv::TwoD::SpriteAnimator>(Search::IncludeInactive)) {
        if (SpriteRenderer* cloth = animator->colorRenderer()) cloth->SetColor(color);
    }
}

void FormationUnit::Repaint() {
    if (main) PaintForOwner(*main);
    for (SceneObject* model : models) {
        // Parts inside main were painted along with it. A sub-building stands beside main under
        // the unit, so it needs its own turn.
        if (model && !(main && model->IsWithin(*main))) PaintForOwner(*model);
    }
}

void FormationUnit::RemoveBuilding() {
    ReturnParticle(productFX);
    AnnounceWorks();
}

void FormationUnit::AnnounceWorks() const {
    spawnCraftFx(spawnBuildingFxID);
    AudioSystem::PlayAudio(GameConfig::BuildingDoneAudioID, main);
}

void FormationUnit::spawnCraftFx(int fxid) const {
    const Vec3 position = Object().Position();
    if (DataSystem::WorldManager().GetHexState(position) & Data::WorldManager::Sight) SpawnParticleAt(fxid, position);
}

void FormationUnit::Release() {
    // It belongs to its pool, and must not go down with the model that carries it.
    ReturnParticle(productFX);
    if (main) main->Destroy();
    // A sub-building is no child of main and would outlive it, so it is destroyed separately.
    if (models.size() > 1 && models[1]) models[1]->Destroy();
    models.clear();
    main = nullptr;
}

// Each call restarts the one shared countdown. With a release time of 2 at second 0 and again at
// second 1.5, both effects go back at second 3.5.
void FormationUnit::AddPartical(int id, Quat rotation, float releaseTime) {
    if (Object().IsDestroyed()) return;
    const SpawnSystem::Instance effect = SpawnParticleAt(id, Object().Position());
    if (!effect) return;
    Tweens::PlayOwnedBy(effect.Get());
    effect->SetRotation(rotation);
    // Most effects return by themselves, and a long battle keeps putting off the release.
    std::erase_if(_particals, [](const SpawnSystem::Instance& earlier) { return !earlier; });
    _particals.push_back(effect);
    CancelCall(kReleaseParticals);
    CallAfter(kReleaseParticals, releaseTime, [this] { ReleaseParticals(); });
}

void FormationUnit::AssignParticalRotation(Quat rotation) {
    for (SceneObject* effect : _particals) {
        if (effect) effect->SetRotation(rotation);
    }
}

void FormationUnit::ReleaseParticals() {
    // The list is emptied before the first effect goes back, so a repeated call finds nothing to
    // return.
    for (SpawnSystem::Instance& effect : std::exchange(_particals, {})) ReturnParticle(effect);
}

void FormationUnit::OnDispose() {
    Release();
    ReleaseParticals();
}
