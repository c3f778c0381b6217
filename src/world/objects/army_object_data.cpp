/*
 * Turns a unit record into a marching army and keeps the two in step until the army is deleted.
 * Construct lets the base build the view through SetupFormationUnit, fills it with the hero and
 * the soldiers, then hands the server the navigation agent and listens for blows. From then on
 * UpdateUnit takes in new records and onHurt thins the ranks, and both bring the widgets up to
 * date. InitByUnitStat sets the camp look and sends the recorded orders again.
 */
#include "world/objects/army_object_data.hpp"

#include "army/formation/army_unit.hpp"
#include "army/formation/team_connection.hpp"
#include "core/messages_config.hpp"
#include "data/game_config.hpp"
#include "data/layer_config.hpp"
#include "engine/base/format.hpp"
#include "engine/base/log.hpp"
#include "engine/navigation/navigation_agent.hpp"
#include "engine/scene/template.hpp"
#include "net/notifications.hpp"
#include "resources/res_mgr.hpp"
#include "resources/spawn_system.hpp"
#include "simserver/attributes/game_attribute.hpp"
#include "simserver/battle_range.hpp"
#include "simserver/database/simulate_db_manager.hpp"
#include "simserver/request_command.hpp"
#include "simserver/unit_rows.hpp"
#include "widgets/hud/big_map_info_widget.hpp"
#include "world/objects/world_object_pool.hpp"

using namespace Orv;

namespace {

constexpr std::string_view kTeamRoot = "Prefab/Army/TeamRoot";

Engine::SceneObject* MakeTeamRoot(Engine::Vec3 position) {
    if (const auto root = ResMgr::LoadAsset<Engine::Template>(kTeamRoot)) {
        return Engine::Instantiate(*root, {.position = position});
    }
    Engine::Log::Error("{} is missing", kTeamRoot);
    return Engine::SceneObject::Create({});
}

}  // namespace

void ArmyObjectData::SetupFormationUnit(Engine::Vec3 position) {
    Engine::SceneObject* root = MakeTeamRoot(position);
    root->SetName(Engine::Format("ArmyUnit_owner{0}_unitUID{1}", Owner(), UID()));
    root->SetLayer(LayerConfig::Team());
    armyUnit_ = root->GetOrAddComponent<ArmyUnit>();
    BindView(*armyUnit_, position);
    if (Engine::NavigationAgent* agent = armyUnit_->navigationAgent()) agent->SetEnabled(true);
    root->GetOrAddComponent<TeamConnection>()->SetArmyUnit(armyUnit_);
}

void ArmyObjectData::Construct(EUpdateType updateType) {
    // Must come first: it calls SetupFormationUnit, which sets the armyUnit_ that CreateHero and
    // CreateSoldiers use unchecked.
    WorldObjectData::Construct(updateType);
    const UnitPtr record = unit();
    // The full strength for onHurt's ratio is what the unit has now. One built with 800 points and
    // struck down to 600 passes on 0.75.
    initHP_ = HP();
    CreateHero();
    attackable_ = true;
    for (const Orv::Arms& arms : record->arms()) {
        if (arms.amount() > 0) CreateSoldiers(arms);
    }
    UpdateUnit(record);

    record.SetAgent(armyUnit_->navigationAgent());
    // Kept, because Delete has to name the same address, key and handler to take the listener off
    // again.
    hurtAddress_ = Network::TroopAddress(UID());
    MessageSystem::AddListenerFor(hurtAddress_, BusKey(eNE_HurtS), {this, &ArmyObjectData::onHurt}, false);
    MessageSystem::SendMessage(MessagesConfig::AssignNavMeshAgentToUnitOnServer, record);
}

// Takes the first hero in the record. With none, or with an id the table lacks, the army goes
// without a hero actor.
void ArmyObjectData::CreateHero() {
    const auto hero = unit()->heros().empty() ? nullptr : DataSystem::GetData<Data::HeroJsonData>(unit()->heros(0));
    if (!hero) return;
    storeID_ = hero->StoreID();
    nameID_ = hero->NameID();
    hitParticleID_ = hero->ParticleID();
    armyUnit_->CreateActor(hero->ID(), 1, 0, true);
}

// The amount picks the formation row, and each number between the bars of its text becomes one
// CreateActor call: "3|5" gives two, with 3 and 5. Parts that are no number are skipped. A soldier
// missing from the table is treated as no siege vehicle.
void ArmyObjectData::CreateSoldiers(const Orv::Arms& arms) {
    const auto soldier = DataSystem::GetData<Data::SoldierJsonData>(arms.id());
    const bool siege = soldier && soldier->armyType() == Data::ArmyCategory::SiegeVehicle;
    if (const auto formation = Data::FormationJsonData::GetDataByAmount(arms.amount(), !siege)) {
        for (const std::string& slot : Engine::Split(siege ? formation->sigeg() : formation->soldier(), '|')) {
            if (const auto count = Engine::ParseInt(slot))
                armyUnit_->CreateActor(arms.id(), *count, arms.amount(), false);
        }
    }
    RefreshBuff();
}

float ArmyObjectData::speed() const {
    return armyUnit_ ? armyUnit_->speed() : 0;
}

void ArmyObjectData::SetSpeed(float speed) {
    if (armyUnit_) armyUnit_->SetSpeed(speed);
}

void ArmyObjectData::RefreshBuff() {
    SetSpeed(Data::Database().AttributeManager().GetUnitBuffSpeed(UID()));
}

void ArmyObjectData::UpdateUnit(UnitPtr unit) {
    // Worked out before the base call, which replaces the record that BattleState() tells of and
    // takes unit by move.
    const bool startsFighting = unit && unit->battle() == Unit::eFighting && BattleState() != Unit::eFighting;
    if (startsFighting && WorldObjects().IsSelectedUnit(unit->uid())) {
        WorldObjects().TargetSelect()->SetEnableSelect(false);
        WorldObjects().SetTargetSelect(nullptr);
    }
    WorldObjectData::UpdateUnit(std::move(unit));
    // The team's answer to the update may have ended this very army.
    if (!GetLife().Alive()) return;
    RefreshUnitWidget();
    UpdateWidgetInfo();
    RefreshAttackRingRange();
}

void ArmyObjectData::onHurt(const IMessage& message) {
    const auto hurt = Network::View<NE_HurtS>(message);
    if (!hurt || hurt->troop_uid() != UID() || !armyUnit_) return;
    armyUnit_->SetTargetUID(hurt->target_uid());
    armyUnit_->SetDisplayRatio(initHP_ != 0 ? static_cast<float>(HP()) / static_cast<float>(initHP_) : 0);
    // Done before the widgets refresh, so that they find no negative points in the record.
    if (HP() < 0) unit()->set_hp(0);
    RefreshUnitWidget();
    if (const WorldObjectPtr target = WorldObjects().GetObjectData(hurt->target_uid())) ShiftFightWidget(*target);
}

void ArmyObjectData::InitByUnitStat() {
    if (!armyUnit_) return;
    const bool camped = unit()->iscamp();
    armyUnit_->SetIsShowUp(!camped);
    if (Engine::SceneObject* camp = armyUnit_->campModel()) {
        camp->SetActive(camped);
        if (camped) camp->SetRotation({});
    }
    ResumeOrders();

    // The leader may be missing from the registry or be something other than an army; the cast
    // leaves null for both. armyUnit_ is tested again because requests went out in between.
    const auto leader = std::dynamic_pointer_cast<ArmyObjectData>(Leader());
    if (leader && armyUnit_) armyUnit_->GetComponent<TeamConnection>()->SetLeaderUnit(leader->armyUnit());
}

// A marching army is sent on its march again, and then to its attack if it was fighting. One that
// fights where it stands gets the attack together with its end position. One at peace and not
// marching gets nothing.
void ArmyObjectData::ResumeOrders() {
    // A copy, as the first request changes the server's own record.
    const Unit saved = *unit();
    const bool inBattle = saved.battle() != Unit::ePeace;
    if (saved.state() == Unit::eMarch) {
        RequestCommand::SendMarch(saved.uid(), saved.end_pos(), true, {}, saved.snipe_target_uid());
        if (inBattle) RequestCommand::AttackTarget(saved.uid(), saved.attacktargetuid());
    } else if (inBattle) {
        RequestCommand::AttackTargetAfterMarch(saved.uid(), saved.attacktargetuid(), saved.end_pos(), true);
    }
}

void ArmyObjectData::Delete() {
    WorldObjectData::Delete();
    // DestroyWidget has already dropped the two banners, but not the camp button, which goes here.
    HideAllUI();
    HideAttackRing();
    MessageSystem::RemoveListenerFor(hurtAddress_, BusKey(eNE_HurtS), {this, &ArmyObjectData::onHurt}, false);
}

// ---- Selection

void ArmyObjectData::SetEnableSelect(bool selected) {
    WorldObjectData::SetEnableSelect(selected);
    if (enableSelect() || !armyUnit_ || !armyUnit_->isCamp() || IsTransforming()) {
        HideCampToArmyWidget();
    } else {
        ShowCampToArmyWidget();
    }
}

// The refresh puts up the camp button of a camped army, and the selection after it takes the
// button down. The other way round, the button would stay while the army is selected.
void ArmyObjectData::ShowSelectTargetWidget() {
    RefreshUnitWidget();
    SetEnableSelect(true);
    ShowAttackRing();
}

void ArmyObjectData::ClearSelect() {
    WorldObjectData::ClearSelect();
    RefreshUnitWidget();
    SetEnableSelect(false);
    HideAttackRing();
    CloseMenu();
}

void ArmyObjectData::DeselectWithLeader() {
    SetEnableSelect(false);
    HideAttackRing();
}

void ArmyObjectData::ShowAttackRing() {
    if (!skillRing_ && ModelRoot()) {
        const int ring = Owner() == Data::Database().PlayerOrvID() ? GameConfig::FX_skill_range_player
                         : ShowEnemySelect(unit())                 ? GameConfig::FX_skill_range_enemy
                                                                   : GameConfig::FX_skill_range_friend;
        skillRing_ = SpawnSystem::SpawnPoolParticle(ring, ModelRoot());
    }
    // Set on every call, as the range can change while the ring stays. The range is a radius and
    // the scale a diameter: 6 gives 12.
    if (skillRing_) skillRing_->SetLocalScale(Engine::Vec3(2 * BattleRange::AttackRange(unit())));
}

void ArmyObjectData::HideAttackRing() {
    SpawnSystem::DespawnPoolObject(std::exchange(skillRing_, nullptr), SpawnConfig::PoolType::Particle);
}

void ArmyObjectData::RefreshAttackRingRange() {
    // Nothing would ever take a barbarian's ring away.
    if (enableSelect() && UnitType() != Unit::eBarbarian) ShowAttackRing();
}

void BarbarianObjectData::ShowSelectTargetWidget() {
    RefreshUnitWidget();
    HideAndForget(infoWidget_);
    infoWidget_ = BigMapInfoWidget::Create(*this);
    if (!infoWidget_) return;
    infoWidget_->Setup(*this);
    infoWidget_->Show();
}

void BarbarianObjectData::ClearSelect() {
    HideAndForget(infoWidget_);
    // In a fight this sets the flag instead of clearing it, so the select ring stays or is put up.
    SetEnableSelect(BattleState() == Unit::eFighting);
    RefreshUnitWidget();
}
