#pragma once

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/base/ref.hpp"
#include "proto/GameModel.pb.h"
#include "proto/unit.hpp"

class BigMapInfoWidget;
class DragMarchButton;
class FormationUnit;
class IconWidget;
class WorldHudWidget;
class WorldObjectData;
namespace Engine {
class SceneObject;
}

using WorldObjectPtr = std::shared_ptr<WorldObjectData>;
using WorldObjectList = std::vector<WorldObjectPtr>;

// The client's model of one unit on the map: the record that the server last sent, the unit's view, the widgets over it
// and its selection. The registry owns it. Whatever belongs to the scene keeps a Ref, which lapses when the object is
// deleted; a plain pointer stays good until the next fixed step.
class WorldObjectData : public Engine::Tracked, public std::enable_shared_from_this<WorldObjectData> {
public:
    using EUpdateType = Orv::NE_UpdateUnitS::EUpdateType;

    // Builds the object of the unit's kind, with its view under `parent`; the caller adds it to the registry. None for
    // an unknown kind, and for a building that is already broken.
    static WorldObjectPtr Create(const Orv::UnitPtr& unit, EUpdateType updateType,
                                 Engine::SceneObject* parent = nullptr);

    WorldObjectData(const WorldObjectData&) = delete;
    WorldObjectData& operator=(const WorldObjectData&) = delete;
    virtual ~WorldObjectData() = default;

    // ---- The record. It is the server's own until the first update replaces it.

    const Orv::UnitPtr& unit() const { return unit_; }
    int UID() const { return unit_->uid(); }
    // The hero, monster, building or map-model row.
    int ID() const { return unit_->id(); }
    Orv::Unit::EType UnitType() const { return unit_->type(); }
    int64_t Owner() const { return unit_->owner(); }
    int TeamID() const { return unit_->teamid(); }
    int SubID() const { return unit_->subid(); }
    int Dir() const { return unit_->grid(); }
    // World positions in thousandths, not hex addresses.
    const Orv::Vector3s& Hex() const { return unit_->pos(); }
    const Orv::Vector3s& PreHex() const { return unit_->pre_pos(); }
    const Orv::Vector3s& NextHex() const { return unit_->next_pos(); }
    Orv::Unit::EState UnitState() const { return unit_->state(); }
    Orv::Unit::EBattle BattleState() const { return unit_->battle(); }
    int64_t StartTime() const { return unit_->starttime(); }
    int64_t EndTime() const { return unit_->endtime(); }
    int HP() const { return unit_->hp(); }
    int Anger() const { return unit_->anger(); }
    std::vector<int> Heros() const { return {unit_->heros().begin(), unit_->heros().end()}; }
    std::vector<Orv::Arms> Arms() const { return {unit_->arms().begin(), unit_->arms().end()}; }
    Engine::Ref<Engine::NavigationAgent> Agent() const { return unit_.agent(); }
    bool IsLeader() const { return !unit_->members().empty(); }
    bool HasGroup() const { return unit_->group_index() >= 0; }
    int GroupID() const { return unit_->group_index(); }

    // ---- From the tables and the owner's record; 0 where they have nothing.

    // These three are the hero's, so only armies have them.
    int StoreID() const { return storeID_; }
    int NameID() const { return nameID_; }
    int HitParticleID() const { return hitParticleID_; }

    int OwnerNameID() const { return ownerNameID_; }
    int GuildNameID() const { return guildNameID_; }
    int ForceColorID() const { return forceColorID_; }
    bool attackable() const { return attackable_; }

    // ---- The view. All of these are none, or empty, once it has gone.

    FormationUnit* formationUnit() const { return formationUnit_; }
    Engine::SceneObject* ModelRoot() const;
    Engine::SceneObject* RootTransform() const { return ModelRoot(); }
    std::vector<Engine::Ref<Engine::SceneObject>> Models() const;
    // An army's position, then the corners ahead of it; none for any other kind.
    std::optional<std::vector<Engine::Vec3>> Path() const;

    // The button of the troop queue that stands for this army.
    DragMarchButton* dragMarchBtn() const { return dragMarchBtn_; }
    void SetDragMarchBtn(Engine::Ref<DragMarchButton> button) { dragMarchBtn_ = button; }

    // By kind, and by uid.
    int CompareTo(const WorldObjectData& other) const { return int{UnitType()} - int{other.UnitType()}; }
    bool Equals(const WorldObjectData& other) const { return UID() == other.UID(); }

    // ---- Selection

    // Makes this the registry's target, in place of the earlier one.
    void SetIsSelectTarget(bool showMenu = false);
    // Whether it wears its ring. A team lights up as a whole, with a link from each member to the leader.
    bool enableSelect() const { return enableSelect_; }
    virtual void SetEnableSelect(bool selected);
    virtual void ShowSelectTargetWidget() {}
    virtual void ClearSelect() { SetEnableSelect(false); }
    // Whether that unit's rings are an enemy's.
    static bool ShowEnemySelect(const Orv::UnitPtr& unit);

    // ---- Visibility

    virtual void SetVisible(bool visible);
    void SetWorldObjVisible(bool isSight) { SetVisible(isSight); }
    // The flat map shows an icon in place of the model.
    void SwitchWorldLOD(bool show2D);
    bool show2D() const { return show2D_; }
    void SetLayer(bool isSight);

    // ---- Life

    // Without a record it refreshes from the one that it has.
    virtual void UpdateUnit(Orv::UnitPtr unit);
    virtual void RefreshBuff() {}
    // Once after a world has loaded: takes up what the unit was doing when it was saved.
    virtual void InitByUnitStat() {}

    virtual WorldHudWidget* GetCurrentUnitWidget() const { return nullptr; }
    virtual void DestroyWidget();
    // Lets go of the troop queue's button.
    virtual void Release();
    // For the registry: everyone else calls WorldObjectPool::DeleteObjectData.
    virtual void Delete();

protected:
    explicit WorldObjectData(Orv::UnitPtr unit) : unit_(std::move(unit)) {}

    // The second half of construction, in which virtual calls reach the kind. A kind runs its base's first.
    virtual void Construct(EUpdateType updateType);
    // Makes the view, ahead of the kind's own construction.
    virtual void SetupFormationUnit(Engine::Vec3 position);
    // For a member whose leader is no longer selected.
    virtual void DeselectWithLeader() { SetEnableSelect(false); }
    // The leader of the team that it has joined, or none.
    WorldObjectPtr Leader() const;
    void BindView(FormationUnit& view, Engine::Vec3 position);
    void ShowModel(bool shown);

    Engine::Spawned<BigMapInfoWidget> infoWidget_;
    int storeID_ = 0;
    int nameID_ = 0;
    int hitParticleID_ = 0;
    bool attackable_ = false;

private:
    friend class WorldObjectPool;

    void ReadOwner();
    void OnSelected();
    void OnDeselected();
    void SelectMembers();
    int RingID() const;

    Orv::UnitPtr unit_;
    Engine::Ref<FormationUnit> formationUnit_;
    Engine::Ref<DragMarchButton> dragMarchBtn_;
    Engine::Spawned<IconWidget> iconWidget_;
    Engine::Spawned<Engine::SceneObject> selectRing_;
    // The links of a selected leader, by key, each with its member.
    std::vector<std::pair<int, Engine::Ref<WorldObjectData>>> linkKeys_;
    int ownerNameID_ = 0;
    int guildNameID_ = 0;
    int forceColorID_ = 0;
    bool enableSelect_ = false;
    bool show2D_ = false;
};
