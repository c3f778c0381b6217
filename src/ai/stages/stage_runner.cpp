/*
 * Plays a stage script: counters that fire actions, timers that add to counters, and spawners that
 * ask for units and follow them to the end of their last life. StartScript makes the file's
 * timers, prompts and sounds wait on counters, AddSpawner adds the units, and RunScript moves
 * timers and spawners on by one frame. Deaths come back through OnUnitUpdate and feed the same
 * counters, so one action can set off the next. An action may even start another stage, so what is
 * still needed has to be copied or held before calling out.
 */
#include "ai/stages/stage_runner.hpp"

#include "data/data_system.hpp"
#include "data/rows/building_rows.hpp"
#include "data/rows/unit_rows.hpp"
#include "engine/base/log.hpp"
#include "engine/time/time.hpp"
#include "net/notifications.hpp"
#include "resources/audio/audio_system.hpp"
#include "widgets/common/timed_messages.hpp"

using namespace Orv;

void StageRunner::OnCreate() {
    MessageSystem::AddListener(BusKey(eNE_UpdateUnitS), {this, &StageRunner::OnUnitUpdate}, false);
}

void StageRunner::OnDispose() {
    MessageSystem::RemoveListener(BusKey(eNE_UpdateUnitS), {this, &StageRunner::OnUnitUpdate}, false);
}

void StageRunner::ShowMessage(std::string_view text, float seconds) {
    // Without this the older text's timed hide would take the new text away too early: with texts
    // at 0 and 1.5 seconds, each for 2, the second would vanish at 2 instead of 3.5.
    CancelCalls();
    HideMessage();
    mMessageWidget = PromptMessageWidget::CreateType2(text);
    CallAfter("HideMessage", seconds, [this] { HideMessage(); });
}

void StageRunner::HideMessage() {
    if (mMessageWidget) mMessageWidget->Hide();
}

// Goes together as a whole: spawners point into mStageData, and the waiting actions are bound to
// spawners and timers.
void StageRunner::ClearScript() {
    mUnitSpawnList.clear();
    mTimeEventList.clear();
    mEventActions.clear();
    mEventRecord.clear();
    mStageData.reset();
}

// `data` must not be the runner's own mStageData, which is reset before the copy is taken.
void StageRunner::StartScript(const MysteryStageData& data) {
    ClearScript();
    mStageData = data;
    for (const MysteryTimer& timer : data.StageTimers) {
        TimeEvent& event = *mTimeEventList.emplace_back(std::make_unique<TimeEvent>());
        event.mEventTimer = timer;
        // A timer without a start counter runs from the first frame, and WaitForCounter ignores
        // its id. The action can hold the event's address because each event is allocated on its
        // own and stays put while the list grows.
        event.mStartCountdown = timer.StartByEvent.SerID <= 0;
        WaitForCounter(timer.StartByEvent.SerID, timer.StartByEvent.Value, {&event, &TimeEvent::Start});
    }
    for (const MysteryMsg& prompt : data.EventMessages) {
        const auto show = [this, prompt] { ShowMessage(DataSystem::GetString(prompt.StringID), kPromptSeconds); };
        WaitForCounter(prompt.StartByEvent.SerID, prompt.StartByEvent.Value, {this, show});
    }
    for (const MysteryAudio& sound : data.EventAudio) {
        const auto play = [sound] { AudioSystem::PlayAudio(sound.AudioID); };
        WaitForCounter(sound.StartByEvent.SerID, sound.StartByEvent.Value, {this, play});
    }
}

// `army` must lie in mStageData, as the spawner keeps its address. A player's entry keeps one life
// and no delay, whatever the file says, and needs no monster row.
void StageRunner::AddSpawner(const MysteryArmy& army) {
    const auto spawner = std::make_shared<UnitSpawner>();
    spawner->SpawnData = &army;
    spawner->TableID = army.MonsterID;
    spawner->Team = army.Army;
    spawner->mDeadTrigger = army.DeadTrigger;
    const bool isPlayers = army.Army == MysteryTeamType::Player;
    if (!isPlayers) {
        // Widened before the addition, so the largest int cannot overflow. RespawnTimes 2 gives 3
        // lives.
        spawner->MaxSpawn = int64_t{army.RespawnTimes} + 1;
        spawner->mSpawnDelay = army.SpawnDelay;
    }
    Enlist(spawner, army, isPlayers || DataSystem::GetData<Data::MonsterJsonData>(army.MonsterID));
}

void StageRunner::AddSpawner(const WorldStageBuilding& building) {
    const auto spawner = std::make_shared<UnitSpawner>();
    spawner->TableID = building.BuildingID;
    spawner->Team = building.Team;
    spawner->mDeadTrigger = building.DestroyTrigger;
    spawner->mType = Unit::eBuilding;
    spawner->mRotation = building.Rotation;
    Enlist(spawner, building, DataSystem::GetData<Data::BuildingJsonData>(building.BuildingID) != nullptr);
}

void StageRunner::Enlist(std::shared_ptr<UnitSpawner> spawner, const IStageMoveableUnit& entry, bool hasRow) {
    const std::vector<int>& at = entry.SpawnPosition;
    // The team is a plain number in the file, so it can lie outside the enumeration.
    const bool knownTeam = spawner->Team >= MysteryTeamType::Player && spawner->Team <= MysteryTeamType::NPC;
    if (!hasRow || !knownTeam || at.size() < 3) {
        return Engine::Log::Error("The stage entry {} is dropped: {}", entry.SerID,
                                  !hasRow      ? "it has no table row"
                                  : !knownTeam ? "its team is unknown"
                                               : "its position is too short");
    }

    spawner->SerID = entry.SerID;
    spawner->mSpawnPos = MakeVector3s(at[0], at[1], at[2]);
    spawner->mSpawnByEvent = entry.SpawnByEvent;
    // A player's entry ignores its spawn event and starts its countdown at once, as does an entry
    // without a counter id.
    if (spawner->Team != MysteryTeamType::Player && spawner->mSpawnByEvent.SerID > 0) {
        WaitForCounter(spawner->mSpawnByEvent.SerID, spawner->mSpawnByEvent.Value,
                       {spawner.get(), &UnitSpawner::DelaySpawn});
    } else {
        spawner->DelaySpawn();
    }
    mUnitSpawnList.push_back(std::move(spawner));
}

// Starts the countdown both for the first life and for each later one. RunSpawners only looks at
// spawners in this state.
void StageRunner::UnitSpawner::DelaySpawn() {
    mSpawnCountdown = mSpawnDelay;
    mState = emSpawnState::DelaySpawn;
}

void StageRunner::RunScript() {
    // Timers go first, so a spawner that a timer sets off begins its countdown in the same frame,
    // and with no delay also asks for its unit in it.
    RunTimers();
    RunSpawners();
}

void StageRunner::RunTimers() {
    // A fired timer's trigger may change the list.
    for (auto i = std::ssize(mTimeEventList) - 1; i >= 0; i = std::min(i - 1, std::ssize(mTimeEventList) - 1)) {
        TimeEvent& event = *mTimeEventList[i];
        if (!event.mStartCountdown) continue;
        event.mTimePass += Engine::Time::Delta();
        // Copied, as the erase below destroys the event. The erase itself comes before
        // ChangeCounter, whose actions may clear the list and leave `i` pointing past its end.
        const MysteryTimer timer = event.mEventTimer;
        if (event.mTimePass < static_cast<float>(timer.Sec)) continue;
        mTimeEventList.erase(mTimeEventList.begin() + i);
        ChangeCounter(timer.EventID, timer.Patch);
    }
}

void StageRunner::RunSpawners() {
    for (size_t count = mUnitSpawnList.size(); count > 0; count = std::min(count - 1, mUnitSpawnList.size())) {
        const std::shared_ptr<UnitSpawner> spawner = mUnitSpawnList[count - 1];
        if (spawner->mState != UnitSpawner::emSpawnState::DelaySpawn) continue;
        spawner->mSpawnCountdown = std::max(0.0f, spawner->mSpawnCountdown - Engine::Time::Delta());
        if (spawner->mSpawnCountdown > 0) continue;
        // The callback refers to a local variable, so it must be called before Spawn returns. It
        // sets Alive, which stops further requests.
        Spawn(*spawner, [&](const UnitPtr& unit) {
            spawner->mState = UnitSpawner::emSpawnState::Alive;
            spawner->mSpawnUnitUID = unit->uid();
        });
        ++spawner->mSpawnCount;
    }
}

void StageRunner::OnUnitUpdate(const IMessage& message) {
    const std::optional<NE_UpdateUnitS> update = Network::Read<NE_UpdateUnitS>(message);
    if (!update || (update->unit().hp() > 0 && update->unit().state() != Unit::eBroken)) return;
    const auto found = std::ranges::find(mUnitSpawnList, update->unit().uid(), &UnitSpawner::mSpawnUnitUID);
    // A spawner keeps the uid of its last unit after the death, so the state has to be checked
    // too. It also keeps a repeated update of a dead unit from counting twice.
    if (found == mUnitSpawnList.end() || (*found)->mState != UnitSpawner::emSpawnState::Alive) return;
    // Held, for a contribution's trigger may start another stage and so replace the spawners.
    const std::shared_ptr<UnitSpawner> spawner = *found;
    UnitDead(*spawner);
}

// The state is settled first because JudgeDeath may ask whether the entry has a life left. With
// MaxSpawn 3, the first two deaths start a new countdown and the third gives AllSpawnDone.
void StageRunner::UnitDead(UnitSpawner& spawner) {
    if (spawner.mSpawnCount < spawner.MaxSpawn) {
        spawner.DelaySpawn();
    } else {
        spawner.mState = UnitSpawner::emSpawnState::AllSpawnDone;
    }
    BookDeath(spawner.Team);
    for (const MysteryEvent& contribution : spawner.mDeadTrigger) ChangeCounter(contribution.SerID, contribution.Value);
    JudgeDeath(spawner.Team);
}

void StageRunner::ChangeCounter(int eventID, int valueChange) {
    if (eventID <= 0 || valueChange == 0) return;
    int& counter = mEventRecord[eventID];
    // Added as double, since the sum of two ints may not fit in an int.
    counter = Engine::TruncateToInt(static_cast<double>(counter) + valueChange);
    // The action is taken out of the map before it runs, so it fires once and may itself add or
    // clear actions. Only an exact hit counts: an action waiting for 3 is skipped when the counter
    // goes from 2 to 4, but fires if it later drops to 3.
    if (const auto due = mEventActions[eventID].mTriggerActions.extract(counter)) due.mapped()();
}

// The counter's present value is not looked at: an action added when the counter already stands at
// its value waits until it gets there again. The same action is not added twice for one value.
void StageRunner::WaitForCounter(int eventID, int triggerValue, const Engine::Delegate<>& action) {
    if (eventID <= 0 || triggerValue == 0) return;
    Engine::Event<>& waiting = mEventActions[eventID].mTriggerActions[triggerValue];
    if (!waiting.Contains(action)) waiting += action;
}

// A counter that was never changed has no record and fails the test even for a value of 0.
bool StageRunner::CounterReached(int eventID, int checkValue) const {
    return mEventRecord.contains(eventID) && mEventRecord.at(eventID) >= checkValue;
}

const StageRunner::UnitSpawner* StageRunner::SpawnerOfEntry(int serID) const {
    const auto found = std::ranges::find(mUnitSpawnList, serID, [](const auto& spawner) { return spawner->SerID; });
    return found == mUnitSpawnList.end() ? nullptr : found->get();
}

// Empty before the first spawn, between two lives and after the last one.
std::optional<int> StageRunner::LivingUnitOfEntry(int serID) const {
    const UnitSpawner* spawner = SpawnerOfEntry(serID);
    if (!spawner || spawner->mState != UnitSpawner::emSpawnState::Alive) return std::nullopt;
    return spawner->mSpawnUnitUID;
}

// A building's spawner has no army entry and is passed over.
const MysteryArmy* StageRunner::ArmyEntryOfUnit(int uid) const {
    for (const std::shared_ptr<UnitSpawner>& spawner : mUnitSpawnList) {
        if (spawner->SpawnData && spawner->mState == UnitSpawner::emSpawnState::Alive && spawner->mSpawnUnitUID == uid)
            return spawner->SpawnData;
    }
    return nullptr;
}
