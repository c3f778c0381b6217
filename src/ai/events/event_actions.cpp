/*
 * Turns the rows of an action group into steps for an ActionSequence. CreateActionList collects
 * and sorts the rows, CreateAction maps each to a step, and the helpers build the steps that may
 * last longer than a frame. The row's values, hexes and the choice of conversation are settled
 * while the list is made; the effects on the game come when a step runs. A row that can't be
 * turned into a step is left out and the rest still plays. A closing step then updates the stage's
 * list of running groups.
 */
#include "ai/events/world_event_action.hpp"
#include "core/game_time_manager.hpp"
#include "core/message_system.hpp"
#include "data/data_system.hpp"
#include "data/rows/culture_rows.hpp"
#include "data/rows/stage_rows.hpp"
#include "engine/base/log.hpp"
#include "engine/base/random.hpp"
#include "engine/base/text.hpp"
#include "engine/render/camera.hpp"
#include "interaction/cameras/world_camera.hpp"
#include "interaction/input_system.hpp"
#include "interaction/states/world_state_controller.hpp"
#include "resources/audio/audio_system.hpp"
#include "sdk/orv_analysis.hpp"
#include "simserver/attributes/game_attribute.hpp"
#include "simserver/database/simulate_db_manager.hpp"
#include "simserver/events/world_event.hpp"
#include "ui/screens/ui_main.hpp"
#include "ui/ui_system.hpp"
#include "widgets/culture/culture_tree_widgets.hpp"
#include "widgets/stage/greatest_wonder_widget.hpp"
#include "world/hex/hex_utility.hpp"
#include "world/world_controller.hpp"

using namespace Engine;
using namespace Orv;
using Orv::Data::Database;

namespace WorldEvents {

namespace {

constexpr float kCameraHeight = 45;
// Upper bound for the share of the remaining way that one frame covers before the time is up.
constexpr float kCameraCatchUp = 0.65f;
constexpr float kCameraArrived = 0.1f;
// Rows of this type open the story state and hold up the sequence; others become a chat entry.
constexpr int kStoryConversation = 1;

ActionUnit AddHeroAction(int hero) {
    return {"AddHeroAction", [hero](float) {
                WorldController* world = WorldController::instance();
                // Without a world it answers false and is called again next frame, so the hero is
                // added as soon as there is one.
                if (!world) return false;
                OrvAnalysis::Log(OrvAnalysis::Event::Hero, {OrvAnalysis::HeroInfo(hero), OrvAnalysis::GameTime()});
                world->AddHeroForEvent(hero);
                return true;
            }};
}

// The UI and the camera's own control are switched together, so each call with true needs one with
// false to give both back.
void HoldCamera(bool held) {
    UiSystem::Freeze(held);
    MessageSystem::SendMessage(WorldCamera::SwitchControlMSG, !held);
}

// It ends at one height, looking at the same ground as from `position`.
ActionUnit CameraMoveAction(std::string name, Ref<SceneObject> camera, Vec3 position, float seconds) {
    // Height and depth change by the same amount, which slides the camera along a 45-degree line:
    // from y 30 and z 100 it ends at y 45 and z 85.
    const Vec3 end(position.x, kCameraHeight, position.z - (kCameraHeight - position.y));
    return {std::move(name), [=](float timePass) {
                if (!camera) return true;
                if (timePass <= 0) HoldCamera(true);
                // The share applies to what is left of the way, as each frame starts from the
                // camera's current position. Halfway through the time it is 0.325; once the time
                // is up it is 1 and the camera lands on `end`. A time of 0 takes that branch at
                // once, so nothing is divided by 0.
                const float share = timePass >= seconds ? 1 : timePass / seconds * kCameraCatchUp;
                camera->SetPosition(glm::mix(camera->Position(), end, share));
                // Being within 0.1 of the end is enough, so a short way can finish before its
                // time.
                if (glm::distance(camera->Position(), end) >= kCameraArrived) return false;
                HoldCamera(false);
                return true;
            }};
}

ActionUnit ConversationAction(int id) {
    // `done` is shared with the callback in the message, which may run long after this call has
    // returned. `sent` is the step's own state and keeps the message from going out again each
    // frame.
    return {"ConversationAction", [id, done = std::make_shared<bool>(), sent = false](float) mutable {
                if (sent) return *done;
                const auto row = DataSystem::GetData<Data::ConversationJsonData>(id);
                // A missing row ends the step, so the sequence isn't held up.
                if (!row) return true;
                if (row->Type() != kStoryConversation) {
                    if (UIMain::instance()) UIMain::instance()->AddNPCChatInfo(id);
                    // The step waits for UIMain to exist, but not for the chat to be read.
                    return UIMain::instance() != nullptr;
                }
                sent = true;
                MessageSystem::SendMessage(WorldStateController::WorldStateControllerStateChange,
                                           WorldStateController::ProxyData{WorldStateController::StateID::StoryTalking,
                                                                           WorldStoryState::Data{id},
                                                                           {kApplication, [done] { *done = true; }}});
                return *done;
            }};
}

// One of the row's list, or -1 for an empty one.
std::optional<int> PickConversation(const Data::EventActionJsonData& row) {
    const std::string list = row.actionName();
    // An empty list still makes a step, unlike a broken one, which gives nullopt and drops the
    // row.
    if (Trim(list).empty()) return -1;
    std::vector<int> ids;
    // One bad piece spoils the whole list: "12, x" is logged and gives nothing, while "12, 15"
    // gives 12 or 15.
    for (const auto& piece : Split(list, ',')) {
        const std::optional<int64_t> id = ParseInt64(Trim(piece));
        if (!id) {
            Log::Error("event_action {}: \"{}\" is no list of conversations", row.ID(), list);
            return std::nullopt;
        }
        ids.push_back(static_cast<int>(*id));
    }
    return ids[static_cast<size_t>(Random::Range(0, static_cast<int>(ids.size())))];
}

ActionUnit PlayAudioAction(int audio, bool waitForComplete) {
    // `playing` is empty until the first call, so the sound starts once, however many frames the
    // step then waits.
    return {"PlayAudioAction", [=, playing = std::optional<PlayingId>()](float) mutable {
                if (!playing) playing = AudioSystem::PlayAudio(audio);
                return !waitForComplete || !Audio::IsPlaying(*playing);
            }};
}

}  // namespace

std::optional<ActionUnit> WorldEventAction::CreateAction(const Data::EventActionJsonData& row) {
    const auto Once = &ActionUnit::Once;
    const int target = row.target_id();
    const int value = row.value();
    const auto seconds = static_cast<float>(row.time());
    // A local copy for the lambdas to capture, so that a step keeps the events alive and doesn't
    // need this object for them.
    const std::shared_ptr<WorldEvent> events = mEvents;
    // May be null: CameraMove then gives no step, and a CameraReset step ends at its first call.
    SceneObject* camera = Camera::Main() ? &Camera::Main()->Object() : nullptr;

    switch (static_cast<emActionType>(row.action_type())) {
        case emActionType::AddHero:
            return AddHeroAction(target);
        case emActionType::CameraMove: {
            const auto hex = WorldEvent::ParseHex(row.postion(), "event_action", row.ID());
            if (!hex || !camera) return std::nullopt;
            // Worked out from the camera as it is when the list is made, not when the step runs.
            const Vec3 position = WorldCamera::CameraPos(HexUtility::Hex2Position(*hex), camera);
            return CameraMoveAction("CameraMoveAction", camera, position, seconds);
        }
        case emActionType::CameraReset:
            // There is nothing to go back to until a reset position has been stored.
            if (!mCameraResetPos) return std::nullopt;
            return CameraMoveAction("CameraRevertAction", camera, *mCameraResetPos, seconds);
        case emActionType::Conversation:
            if (const std::optional<int> id = PickConversation(row)) return ConversationAction(*id);
            return std::nullopt;
        case emActionType::ChangeValue:
            return Once("ChangeValueAction", [=] { events->EventValueChange(target, value); });
        case emActionType::ChangeMoney:
            return Once("ChangeMoneyAction", [=] { Database().AttributeManager().AddGold(value); });
        case emActionType::ChangeAI:
            return Once("ChangeAIAction", [=] { events->ChangeArmyAI(target, value); });
        case emActionType::DisableEvent:
            return Once("DisableEventAction", [=] { events->PauseEventCheck(target); });
        case emActionType::DeletObject:
            return Once("DeletObjectAction", [=] { events->DeleteSpawnTrigger(target); });
        case emActionType::EnableTrigger:
            return Once("EnableTriggerAction", [=] {
                if (const auto trigger = DataSystem::GetData<Data::TriggerJsonData>(target))
                    events->AddSpawnTrigger(*trigger);
            });
        case emActionType::EnableAreaTrigger:
            // Captures `this`, unlike the steps that hold `events`, so this WorldEventAction must
            // still exist when the step runs.
            return Once("EnableAreaTriggerAction", [this, target] { EnableAreaTrigger(target); });
        case emActionType::GiveBuff:
            return Once("GiveBuffAction",
                        [=] { Database().AttributeManager().AddLevelBuff(Database().PlayerOrvID(), target); });
        case emActionType::PlayUIEffect:
            return Once("PlayUIEffectAction", [] {});
        case emActionType::PlayAudio:
            return PlayAudioAction(target, row.wait_complete() == 1);
        case emActionType::PauseStatus:
            return Once("PauseStatusAction", [=] {
                using TimeScale = GameTimeManager::TimeScale;
                // A value of 1 pauses and any other resumes. The sequence counts unscaled time, so
                // the steps after a pause still play.
                GameTimeManager::Instance().SetTimeScale(value == 1 ? TimeScale::Pause : TimeScale::Play);
            });
        case emActionType::Wait:
            return WaitAction(seconds);
        case emActionType::Log:
            // Takes its own copy of the text, so the step doesn't depend on `row` later.
            return Once("LogAction", [text = row.actionName()] { Log::Info("{}", text); });
        case emActionType::FoundPerformance: {
            const auto hex = WorldEvent::ParseHex(row.postion(), "event_action", row.ID());
            if (!hex) return std::nullopt;
            const Vec3 position = HexUtility::Hex2Position(*hex);
            return Once("FoundPerformanceAction", [=] { GreatestWonderWidget::Create(position, target); });
        }
        case emActionType::UnlockCultureTree:
            return Once("UnlockCultureTreeAction", [=] {
                // The technology is learned whatever the value; a value of 1 also shows the
                // widget, which needs the technology's row.
                Database().AttributeManager().LearnedTech(target);
                if (value != 1) return;
                const auto technology = DataSystem::GetData<CultureTreeJsonData>(target);
                if (!technology) return Log::Warning("[UnlockCultureTreeAction] there is no technology {}", target);
                EurekaWidget::Create(technology->StringID(), technology->Icon());
            });
        case emActionType::BlockUIInput:
            // A value of 1 creates the block and any other closes it; which of the two is settled
            // when the list is made.
            return Once("BlockUIInputAction", value == 1 ? &ActionBlockInput::Create : &ActionBlockInput::Close);
        default:
            return std::nullopt;
    }
}

std::vector<ActionUnit> WorldEventAction::CreateActionList(int group) {
    // The steps use mEvents without a check of their own, so without it there is no list, not even
    // the closing step.
    if (!mEvents) return {};
    std::vector<Data::RowPtr<Data::EventActionJsonData>> rows;
    for (const auto& row : DataSystem::GetDatas<Data::EventActionJsonData>()) {
        if (row->gorup_id() == group) rows.push_back(row);
    }
    // The steps play in the order of their row IDs, whatever the order in the table.
    std::ranges::stable_sort(rows, {}, [](const auto& row) { return row->ID(); });

    std::vector<ActionUnit> actions;
    for (const auto& row : rows) {
        if (std::optional<ActionUnit> action = CreateAction(*row)) actions.push_back(std::move(*action));
    }
    // Added even if no row gave a step, so an empty group also reaches its end.
    actions.push_back(ActionUnit::Once("AllSequenceDoneAction", [events = mEvents, group] {
        Log::Info("Action Group {0} 已經全部跑完！", group);
        std::vector<int>& running = events->RunningActionGroup;
        if (running.empty()) return;
        Log::Info("RunningActionGroup移除序列ID：{0}", running.front());
        // Takes off the front entry rather than looking for `group`, so the ids must stand in the
        // order in which their groups finish. With 7 and 9 in the list, the first group to end
        // removes 7.
        running.erase(running.begin());
    }));
    return actions;
}

}  // namespace WorldEvents
