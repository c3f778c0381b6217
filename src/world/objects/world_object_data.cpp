/*
 * Creates the object that stands for a unit on the map and holds what the kinds share: the owner's
 * names, the view, the icon, selection, visibility and the end. Create picks the class, runs
 * Construct and then a first UpdateUnit, and returns null when there is nothing to register.
 * Selection goes through the registry's one target and spreads between a leader and its members,
 * with enableSelect_ keeping the two from calling each other for ever. Delete undoes view,
 * selection, widgets and drag button.
 */
#include "world/objects/world_object_data.hpp"
#include "widgets/hud/big_map_info_widget.hpp"
#include "widgets/hud/icon_widget.hpp"
#include "widgets/hud/world_hud_widget.hpp"

#include "ai/stages/world_stage_manager.hpp"
#include "army/formation/army_unit.hpp"
#include "core/util/scene_objects.hpp"
#include "data/data_system.hpp"
#include "data/game_config.hpp"
#include "data/layer_config.hpp"
#include "data/rows/unit_rows.hpp"
#include "engine/base/format.hpp"
#include "engine/navigation/navigation_agent.hpp"
#include "interaction/states/drag_march_button.hpp"
#include "resources/spawn_system.hpp"
#include "simserver/database/simulate_db_manager.hpp"
#include "world/map/world_manager.hpp"
#include "world/objects/army_object_data.hpp"
#include "world/objects/building_object_data.hpp"
#include "world/objects/env_object_data.hpp"
#include "world/objects/world_object_pool.hpp"
#include "world/player_manager.hpp"

using namespace Orv;

namespace {

WorldObjectPtr MakeKind(const UnitPtr& unit) {
    switch (unit->type()) {
        case Unit::eArmy:
            return std::make_shared<ArmyObjectData>(unit);
        case Unit::eCastle:
            return std::make_shared<CastleObjectData>(unit);
        case Unit::eEnvObj:
            return std::make_shared<EnvObjectData>(unit);
        case Unit::eBarbarian:
            return std::make_shared<BarbarianObjectData>(unit);
        case Unit::eNPCArmy:
            return std::make_shared<ArmyNPCObjectData>(unit);
        case Unit::eBuilding:
            return std::make_shared<BuildingObjectData>(unit);
        // Create passes this null on, so a unit type without a case gets no object.
        default:
            return nullptr;
    }
}

// Its table id is then a monster row, and not a hero.
bool IsMonster(const Unit& unit) {
    if (unit.type() == Unit::eArmy) return WorldStageManager::IsWorldPlayer(unit.owner());
    return IsTroop(unit.type());
}

void ShowWidget(const Engine::Component* widget, bool shown) {
    if (widget) widget->Object().SetActive(shown);
}

}  // namespace

WorldObjectPtr WorldObjectData::Create(const UnitPtr& unit, EUpdateType updateType, Engine::SceneObject* parent) {
    WorldObjectPtr object = unit ? MakeKind(unit) : nullptr;
    if (!object) return nullptr;
    // A step of its own, because a virtual call from the constructor would not reach the derived
    // class.
    object->Construct(updateType);
    if (parent) object->ModelRoot()->SetParent(parent);
    object->UpdateUnit(unit);

    // It has collapsed before the registry could know it, and so nobody else would end it.
    if (unit->type() == Unit::eBuilding && unit->state() == Unit::eBroken) {
        object->Delete();
        return nullptr;
    }
    return object;
}

void WorldObjectData::Construct(EUpdateType) {
    ReadOwner();
    SetupFormationUnit(unit_.Position());
    iconWidget_ = IconWidget::Create(*this);
    // The icon is for the flat map and stays hidden until SwitchWorldLOD.
    ShowWidget(iconWidget_, false);
}

void WorldObjectData::ReadOwner() {
    // A player the database lacks leaves the earlier names and colour in place.
    if (const Data::PlayerPtr owner = Data::Database().GetPlayer(Owner())) {
        ownerNameID_ = owner->NameStringID;
        guildNameID_ = owner->GuildStringID;
        forceColorID_ = owner->forceColorID;
    }
    if (!IsMonster(*unit_)) return;
    // Comes after the owner's names, as the monster's name replaces the player's.
    if (const auto monster = DataSystem::GetData<Data::MonsterJsonData>(ID())) ownerNameID_ = monster->NameID();
}

void WorldObjectData::SetupFormationUnit(Engine::Vec3 position) {
    Engine::SceneObject* root = Engine::SceneObject::Create(Engine::Format("FormationUnit_{0}_{1}", Owner(), ID()));
    BindView(*root->AddComponent<FormationUnit>(), position);
}

void WorldObjectData::BindView(FormationUnit& view, Engine::Vec3 position) {
    formationUnit_ = &view;
    view.Object().SetPosition(position);
    view.SetWorldObjectData(this);
}

Engine::SceneObject* WorldObjectData::ModelRoot() const {
    return formationUnit_ ? &formationUnit_->Object() : nullptr;
}

std::vector<Engine::Ref<Engine::SceneObject>> WorldObjectData::Models() const {
    if (!formationUnit_) return {};
    return formationUnit_->Models();
}

std::optional<std::vector<Engine::Vec3>> WorldObjectData::Path() const {
    auto* army = dynamic_cast<ArmyUnit*>(formationUnit());
    // Units without an agent give nullopt, which a caller can tell from an agent whose path has no
    // corners.
    if (!army || !army->navigationAgent()) return std::nullopt;
    return army->navigationAgent()->Corners();
}

void WorldObjectData::UpdateUnit(UnitPtr unit) {
    // Null keeps the present record and just refreshes the widget and the view from it.
    if (unit) {
        unit_ = std::move(unit);
        // A castle and its buildings change hands by an update.
        ReadOwner();
    }
    if (WorldHudWidget* widget = GetCurrentUnitWidget()) widget->Setup(*this);
    if (formationUnit_) formationUnit_->SetUnit(unit_);
}

// ---- Selection

void WorldObjectData::SetIsSelectTarget(bool) {
    WorldObjectPool& registry = WorldObjects();
    // Lighting up a team makes its leader the target, after which the earlier one would be forgotten with its rings on.
    const WorldObjectData* leader = IsLeader() ? this : Leader().get();
    const WorldObjectPtr earlier = registry.TargetSelect();
    // The earlier target is left alone when it is this unit's leader or belongs to the same team.
    if (leader && earlier && earlier.get() != leader && earlier->Leader().get() != leader) earlier->ClearSelect();

    SetEnableSelect(true);
    // Read again, since selecting a member makes its leader the target.
    const WorldObjectPtr remembered = registry.TargetSelect();
    registry.SetTargetSelect(shared_from_this());
    if (remembered && remembered.get() != this) remembered->ClearSelect();
    // Comes last, because clearing a leader also deselects its members, perhaps this one, and an
    // army selects itself again in here.
    ShowSelectTargetWidget();
}

WorldObjectPtr WorldObjectData::Leader() const {
    return unit_->parentuid() != 0 ? WorldObjects().GetObjectData(unit_->parentuid()) : nullptr;
}

void WorldObjectData::SetEnableSelect(bool selected) {
    // The flag changes before anything is called. A chosen member selects its leader, the leader
    // selects its members, and the call that comes back to the first finds the flag already set
    // and stops.
    if (std::exchange(enableSelect_, selected) == selected) return;
    selected ? OnSelected() : OnDeselected();
}

void WorldObjectData::OnSelected() {
    if (selectRing_ || !ModelRoot()) return;
    if (IsLeader()) {
        selectRing_ = SpawnSystem::SpawnPoolParticle(RingID(), ModelRoot());
        SelectMembers();
        return;
    }
    if (const WorldObjectPtr leader = Leader()) {
        WorldObjects().SetTargetSelect(leader);
        leader->SetEnableSelect(true);
    }
    // A listener to the change of target may have taken the selection away again.
    if (enableSelect_ && !selectRing_) selectRing_ = SpawnSystem::SpawnPoolParticle(RingID(), ModelRoot());
}

void WorldObjectData::SelectMembers() {
    // Copied, because selecting members runs through other objects, and the record may change
    // under the loop.
    const std::vector<int> members(unit_->members().begin(), unit_->members().end());
    for (const int uid : members) {
        const int key = DataSystem::WorldManager().AddLink(uid, UID());
        if (const WorldObjectPtr member = WorldObjects().GetObjectData(uid)) {
            // Stored before the member is selected, so that a deselection set off by it finds the
            // link.
            linkKeys_.emplace_back(key, member.get());
            member->SetEnableSelect(true);
        }
    }
}

void WorldObjectData::OnDeselected() {
    // The list is emptied first, so a nested call finds nothing left to remove. A member may have
    // gone since it was linked, hence the test.
    for (const auto& [key, member] : std::exchange(linkKeys_, {})) {
        DataSystem::WorldManager().RemoveLink(key);
        if (member) member->DeselectWithLeader();
    }
    SpawnSystem::DespawnPoolObject(std::exchange(selectRing_, nullptr), SpawnConfig::PoolType::Particle);
}

// 0 for no ring.
int WorldObjectData::RingID() const {
    using namespace GameConfig;
    const bool own = unit_.isPlayer();
    const bool enemy = ShowEnemySelect(unit_);
    if (IsLeader()) return own ? FX_armyselect_cap01 : enemy ? FX_armyselect_cap03 : FX_armyselect_cap02;

    switch (UnitType()) {
        case Unit::eArmy:
            return own ? FX_armyselect01 : enemy ? FX_armyselect03 : FX_armyselect02;
        case Unit::eNPCArmy:
            return own ? 0 : enemy ? FX_armyselect03 : FX_armyselect02;
        case Unit::eCastle:
        case Unit::eBuilding:
            // own is tested first, as ShowEnemySelect says true for every building, the player's
            // too.
            return !own && enemy ? FX_armyselect03 : FX_armyselect01;
        case Unit::eBarbarian:
            return own ? 0 : FX_armyselect03;
        default:
            return 0;
    }
}

bool WorldObjectData::ShowEnemySelect(const UnitPtr& unit) {
    switch (unit->type()) {
        case Unit::eArmy:
        case Unit::eNPCArmy:
            // Armies go by team but castles by owner: a teammate's army is no enemy here, while
            // his castle is.
            return unit->teamid() != Data::Database().PlayerTeamID();
        case Unit::eCastle:
            return !unit.isPlayer();
        case Unit::eBarbarian:
        case Unit::eBuilding:
            return true;
        default:
            return false;
    }
}

// ---- Visibility

void WorldObjectData::SetVisible(bool visible) {
    // On the flat map the model stays hidden, and the icon alone follows the request.
    if (show2D_) return ShowWidget(iconWidget_, visible);
    ShowModel(visible);
    ShowWidget(GetCurrentUnitWidget(), visible);
}

void WorldObjectData::SwitchWorldLOD(bool show2D) {
    show2D_ = show2D;
    ShowModel(!show2D);
    ShowWidget(iconWidget_, show2D);
}

void WorldObjectData::ShowModel(bool shown) {
    if (Engine::SceneObject* root = ModelRoot()) root->SetActive(shown);
}

void WorldObjectData::SetLayer(bool isSight) {
    const int layer = isSight ? LayerConfig::Default() : LayerConfig::Discover();
    Engine::SceneObject* root = ModelRoot();
    // The root's layer speaks for the whole tree, so an unchanged one saves the walk through the
    // children.
    if (root && root->Layer() != layer) SceneObjectExtension::SetLayerRecursively(*root, layer, LayerConfig::Street());
}

// ---- The end

void WorldObjectData::DestroyWidget() {
    HideAndForget(infoWidget_);
    HideAndForget(iconWidget_);
}

void WorldObjectData::Release() {
    // The button may serve another object by now, and that one must keep it.
    if (dragMarchBtn_ && dragMarchBtn_->WorldObjectData() == this) dragMarchBtn_->SetWorldObjectData(nullptr);
    dragMarchBtn_ = nullptr;
}

void WorldObjectData::Delete() {
    if (formationUnit_) {
        formationUnit_->Release();
        formationUnit_->Object().Destroy();
    }
    // The root is already destroyed by this point. The overrides run here too, so whatever they
    // would show has to ask first whether the root is still alive.
    SetEnableSelect(false);
    DestroyWidget();
    Release();
}
