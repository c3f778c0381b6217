/*
 * Applies the server's unit notifications to the registry and to the views on the map.
 * onUpdateUnit is the main entry: it updates, adds or deletes an object and keeps the fight links
 * of the battle code in step. The other handlers find a unit by uid and pass on a position, a
 * leader, a camp countdown or a changed buff. Units that the registry doesn't know, or that lack
 * the needed view, are skipped, so a late notification does no harm.
 */
#include "army/formation/army_unit.hpp"
#include "army/formation/team_connection.hpp"
#include "core/messages_config.hpp"
#include "data/data_system.hpp"
#include "data/game_config.hpp"
#include "data/rows/unit_rows.hpp"
#include "engine/base/log.hpp"
#include "net/notifications.hpp"
#include "resources/audio/audio_system.hpp"
#include "resources/spawn_system.hpp"
#include "simserver/database/simulate_db_manager.hpp"
#include "widgets/common/alert_widget.hpp"
#include "world/objects/world_object_pool.hpp"
#include "world/player_manager.hpp"
#include "world/world_controller.hpp"

using namespace Orv;

namespace {

// That component of the unit's view, or none.
template <class T>
T* PartOf(int uid) {
    const WorldObjectPtr object = WorldObjects().GetObjectData(uid);
    return object && object->ModelRoot() ? object->ModelRoot()->GetComponent<T>() : nullptr;
}

bool IsLocalArmy(const Unit& unit) {
    return unit.type() == Unit::eArmy && unit.owner() == Data::Database().PlayerOrvID();
}

// Covers total speed and the speed of each troop kind. An effect missing from this list leaves the
// displayed speed unrefreshed, so a new speed effect has to be added here.
bool ChangesSpeed(int buffType) {
    using enum Data::EffectType;
    switch (static_cast<Data::EffectType>(buffType)) {
        case Total_Speed_Percentage:
        case Total_Speed_Plus:
        case Total_Speed_Final:
        case Infantry_Speed_Percentage:
        case Infantry_Speed_Plus:
        case Archer_Speed_Percentage:
        case Archer_Speed_Plus:
        case Rider_Speed_Percentage:
        case Rider_Speed_Plus:
            return true;
        default:
            return false;
    }
}

bool ChangesIncome(int buffType) {
    const auto effect = static_cast<Data::EffectType>(buffType);
    return effect == Data::EffectType::Gold_SecondGet_Percentage || effect == Data::EffectType::Gold_SecondGet_Plus;
}

}  // namespace

void WorldController::onUpdateUnit(const IMessage& message) {
    auto update = Network::Read<NE_UpdateUnitS>(message);
    if (!update) return;
    // Moves the unit out of the message to spare a copy. After this, the message is read for its
    // update type alone.
    const UnitPtr unit = UnitPtr::Make(std::move(*update->mutable_unit()));

    switch (update->update_type()) {
        case NE_UpdateUnitS::eUpdate:
            // The links are updated first, so that the object's own update already finds the
            // current fight.
            UpdateAssociation(unit);
            WorldObjects().UpdateObjactData(unit);
            AlertWidget::Create(unit);
            break;
        case NE_UpdateUnitS::eAdd:
            AddUnit(unit);
            break;
        case NE_UpdateUnitS::eDelete:
            if (IsLocalArmy(*unit)) Engine::Log::Info("移除玩家部隊 uid:{} , heroID:{}", unit->uid(), unit->id());
            WorldObjects().DeleteObjectData(unit->uid());
            // Works by uid on the nodes alone, so it doesn't need the object that was just
            // deleted.
            RemoveAssociation(unit->uid());
            break;
        default:
            break;
    }
}

void WorldController::AddUnit(const UnitPtr& unit) {
    if (IsLocalArmy(*unit)) Engine::Log::Info("新增玩家部隊 uid:{} , heroID:{}", unit->uid(), unit->id());
    // A troop that arrives during play goes under the team root, whereas RootFor places those of
    // the in-game data under the soldier root.
    Engine::SceneObject* root = IsTroop(unit->type()) ? rootTeamObjects_ : rootBuildingObjects_;
    const WorldObjectPtr object = WorldObjectData::Create(unit, NE_UpdateUnitS::eAdd, root);
    if (!object) return;
    WorldObjects().AddObjectData(object);
    // A unit that arrives dead is registered but makes no entrance.
    if (object->GetLife().Alive()) AddUnitEffect(*object);
}

void WorldController::AddUnitEffect(WorldObjectData& data) {
    // Armies that aren't the player's are announced by a sound at their model; barbarians get the
    // birth effect named in their monster row, if they have one.
    if (data.UnitType() == Unit::eArmy && !data.unit().isPlayer()) {
        AudioSystem::PlayAudio(GameConfig::OtherArmyBornAudioID, data.ModelRoot());
    } else if (data.UnitType() == Unit::eBarbarian) {
        const auto monster = DataSystem::GetData<Data::MonsterJsonData>(data.ID());
        if (monster) SpawnSystem::SpawnPoolParticle(monster->BornEffectID(), data.ModelRoot());
    }
}

void WorldController::onMarchNotification(const IMessage& message) {
    const auto notification = Network::Read<NE_MarchNotificationS>(message);
    if (!notification) return;
    for (const MarchUpdateData& march : notification->marchdatas()) {
        if (auto* army = PartOf<ArmyUnit>(march.uid())) army->SetMovingPos(ToVector3(march.pos()));
    }
}

void WorldController::onNotifyConfluence(const IMessage& message) {
    const auto notification = Network::Read<NE_NotifyConfluenceS>(message);
    if (!notification) return;
    for (const ConfuencesInfo& team : notification->infos()) {
        // A parent uid of 0 means no leader. A leader without a view also gives null, and the
        // members then stop tracing instead of following something that isn't there.
        ArmyUnit* leader = team.parentuid() != 0 ? PartOf<ArmyUnit>(team.parentuid()) : nullptr;
        for (const int uid : team.uids()) {
            auto* connection = PartOf<TeamConnection>(uid);
            if (!connection) continue;
            connection->SetLeaderUnit(leader);
            connection->SetIsTracingLeader(leader != nullptr);
        }
    }
}

void WorldController::onNotifyStatTransformer(const IMessage& message) {
    // The countdown comes in hundredths of a second: 250 becomes 2.5 seconds.
    constexpr float kSecondsPerTick = 0.01f;
    const auto notification = Network::Read<NE_NotifyTransformerStatS>(message);
    if (!notification) return;
    for (const CampInfo& camp : notification->infos()) {
        auto* army = PartOf<ArmyUnit>(camp.uid());
        if (army) army->SetStateTransformer(camp.armytocamp(), static_cast<float>(camp.countdown()) * kSecondsPerTick);
    }
}

void WorldController::onPlayerBuffer(const IMessage& message) {
    const auto buff = Network::Read<NE_BuffPlayerS>(message);
    if (!buff) return;
    // A speed buff on the player touches each of the player's armies, while an income buff just
    // tells the interface to refresh the gold growth. Other effects need nothing here.
    if (ChangesSpeed(buff->buff_type())) {
        for (const WorldObjectPtr& army : WorldObjects().GetArmyDatas(DataSystem::PlayerManager().OrvID())) {
            army->RefreshBuff();
        }
    } else if (ChangesIncome(buff->buff_type())) {
        MessageSystem::SendMessage(MessagesConfig::UpdateGoldGrow);
    }
}

void WorldController::onUnitBuffer(const IMessage& message) {
    const auto buff = Network::Read<NE_BuffUnitS>(message);
    // Unlike a player's buff, this one refreshes a single unit, and just when its speed is
    // concerned.
    if (!buff || !ChangesSpeed(buff->buff_type())) return;
    if (const WorldObjectPtr object = WorldObjects().GetObjectData(buff->troop_uid())) object->RefreshBuff();
}
