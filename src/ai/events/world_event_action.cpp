/*
 * Connects a stage's WorldEvent to the scene. Init subscribes to its triggered groups and to kill
 * and unit-update messages; each message is passed back into WorldEvent, and a triggered group
 * becomes queued actions or a win/lose check. OnFrame advances the stage's timer and feeds the
 * army list to the area detectors. The shared mEvents pointer is the on/off switch: once Release
 * empties it, the handlers and OnFrame do nothing.
 */
#include "ai/events/world_event_action.hpp"

#include "core/message_system.hpp"
#include "engine/base/log.hpp"
#include "engine/render/camera.hpp"
#include "engine/time/time.hpp"
#include "net/notifications.hpp"
#include "simserver/database/simulate_db_manager.hpp"
#include "simserver/events/world_event.hpp"
#include "widgets/stage/mission_widget.hpp"
#include "widgets/stage/victory_widget.hpp"

using namespace Engine;
using namespace Orv;

namespace WorldEvents {

WorldEventAction& WorldEventAction::Instance() {
    if (!mInstance) {
        mInstance = SceneObject::Create("WorldEventActions")->AddComponent<WorldEventAction>();
        mInstance->Object().SetAsFirstSibling();
    }
    return *mInstance;
}

void WorldEventAction::Unbind() {
    // Goes to mInstance directly, because Instance() would create an object just to release it.
    if (mInstance) mInstance->Release();
}

void WorldEventAction::Release() {
    // These removals must name the same keys and handlers as the additions in Init.
    WorldEvent::GroupTriggered() -= {this, &WorldEventAction::OnGroupTriggered};
    MessageSystem::RemoveListener(BusKey(eNE_KillS), {this, &WorldEventAction::OnUnitBeKilled});
    MessageSystem::RemoveListener(BusKey(eNE_UpdateUnitS), {this, &WorldEventAction::OnUnitUpdate});
    if (mActSeq) mActSeq->Reset();
    mEvents.reset();
}

void WorldEventAction::Init(std::shared_ptr<WorldEvent> events) {
    mEvents = std::move(events);
    if (!mEvents) return;
    mArmyDetector = AreaArmyDetector::CreateArmyDetector(*mEvents, Object());
    // A stage that is already decided gets no listeners and replays no groups.
    if (CheckIntoWinLose()) return;

    WorldEvent::GroupTriggered() += {this, &WorldEventAction::OnGroupTriggered};
    // Runs over a copy, so a change to RunningActionGroup while groups are queued cannot
    // invalidate the loop.
    for (const int group : std::vector(mEvents->RunningActionGroup)) AddActionSequence(group, true);
    MessageSystem::AddListener(BusKey(eNE_KillS), {this, &WorldEventAction::OnUnitBeKilled}, false);
    MessageSystem::AddListener(BusKey(eNE_UpdateUnitS), {this, &WorldEventAction::OnUnitUpdate}, false);
    mEvents->CheckStrongholdBelongToPlayer();
}

void WorldEventAction::AddActionSequence(int group, bool replay) {
    if (!mEvents) return Log::Warning("事件核心為Null，無法繼續！");
    // A group that stands for an outcome plays no actions; it only leads to the result check.
    if (mEvents->SetWinLoseState(group)) {
        CheckIntoWinLose();
        return;
    }
    if (!mActSeq) mActSeq = ActionSequence::Create(Object());
    Log::Warning("加入ActionSequence：{0}", group);
    // A replayed group is already in RunningActionGroup, so pushing it again would list it twice.
    if (!replay) {
        const Camera* camera = Camera::Main();
        // Only an empty queue records the position. If group 5 arrives while group 4 still plays,
        // the camera's place before group 4 is kept.
        if (camera && mActSeq->EmptyAction()) mCameraResetPos = camera->Object().Position();
        mEvents->RunningActionGroup.push_back(group);
    }
    mActSeq->AddActions(CreateActionList(group));
}

bool WorldEventAction::CheckIntoWinLose() const {
    if (!mEvents) return false;
    const std::array<bool, 3> win = mEvents->WinState();
    const std::array<bool, 2> lose = mEvents->LoseState();
    Log::Warning("勝利狀況：{0} {1} {2}  失敗狀況：{3} {4}", ToText(win[0]), ToText(win[1]), ToText(win[2]),
                 ToText(lose[0]), ToText(lose[1]));
    MissionWidget::Refresh();
    // Only win[0] wins, while either lose flag loses. With win {false, true, true} and no loss the
    // stage goes on; with win[0] and a loss together, win[0] makes it a victory.
    if (!win[0] && !lose[0] && !lose[1]) return false;
    VictoryWidget::Create(mEvents->Stage(), win, win[0], false);
    return true;
}

void WorldEventAction::EnableAreaTrigger(int areaId) {
    if (mEvents) mEvents->EnableAreaTrigger(areaId);
    for (AreaArmyDetector* detector : mArmyDetector) {
        if (detector->AreaID == areaId) return detector->EnableDetecting();
    }
}

void WorldEventAction::OnUnitBeKilled(const IMessage& message) {
    const auto kill = Network::Read<NE_KillS>(message);
    if (kill && mEvents) mEvents->UnitKilled(kill->killer_uid(), kill->victim_uid());
}

void WorldEventAction::OnUnitUpdate(const IMessage& message) {
    // Set for any update, not only deletions, so OnFrame refreshes its army list.
    mNeedResendArmy = true;
    const auto update = Network::Read<NE_UpdateUnitS>(message);
    if (update && mEvents && update->update_type() == NE_UpdateUnitS::eDelete)
        mEvents->UnitDelete(update->unit().uid());
}

void WorldEventAction::OnFrame() {
    // The local copy keeps the stage alive to the end of the frame, even if something called below
    // resets mEvents.
    const std::shared_ptr<WorldEvent> events = mEvents;
    if (!events) return;
    events->UpdateTimer(Time::Delta());
    // Clearing the flag as it is read means ten updates between two frames cost one database
    // query.
    if (std::exchange(mNeedResendArmy, false)) mArmyUnits = Data::Database().GetUnitsByType({Unit::eArmy});
    for (AreaArmyDetector* detector : mArmyDetector) detector->UpdateDetecting(*events, mArmyUnits);
}

}  // namespace WorldEvents
