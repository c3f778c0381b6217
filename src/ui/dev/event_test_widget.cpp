/*
 * Drives a developer panel for campaign stages, with rows of test commands on one side and a
 * recycled list of event channels on the other. A row's button runs EventTestUnit::Execute, which
 * reads its inputs as integers and hands them to the lambda that BuildCommands gave the row. For
 * the list, Refresh copies the event core's channels into mEventInfoList, RefreshDisplay filters
 * them into mEventDisplayList, and ProvideData fills a cell from there when the list asks for one.
 * The static mInstance is how a change in the event core reaches the panel. Whether the panel and
 * its list are open is read from their anchored positions.
 */
#include "ui/dev/event_test_widget.hpp"

#include <fmt/format.h>

#include "core/game_core.hpp"
#include "core/message_system.hpp"
#include "data/data_system.hpp"
#include "data/rows/stage_rows.hpp"
#include "engine/base/log.hpp"
#include "engine/base/text.hpp"
#include "engine/scene/references.hpp"
#include "engine/scene/template.hpp"
#include "engine/ui/box.hpp"
#include "engine/ui/controls/button.hpp"
#include "engine/ui/controls/recycled_list.hpp"
#include "engine/ui/controls/text_field.hpp"
#include "engine/ui/controls/toggle.hpp"
#include "engine/ui/graphics/label.hpp"
#include "interaction/states/world_state_controller.hpp"
#include "proto/positions.hpp"
#include "resources/spawn_system.hpp"
#include "simserver/attributes/game_attribute.hpp"
#include "simserver/database/simulate_db_manager.hpp"
#include "simserver/events/world_event.hpp"
#include "simserver/socket_simulate.hpp"
#include "ui/screens/ui_main.hpp"
#include "widgets/stage/victory_widget.hpp"
#include "world/hex/hex_utility.hpp"
#include "world/world_controller.hpp"

using namespace Engine;

namespace Orv {
namespace {

constexpr size_t kFlags = 5;
constexpr int kStoryConversation = 1;

// Null while there is no data system, so callers test the result before they use it.
std::shared_ptr<WorldEvents::WorldEvent> EventCore() {
    return GameCore::GetSystem<DataSystem>() ? Data::Database().WorldEvents() : nullptr;
}

// The army goes to the first listed player whose team differs from the local player's. With teams
// 1, 1, 2 and 3 and a local player in team 1, the third player gets it. Without a local player or
// an opposing one nothing is created.
void CallNpcArmy(int monster, Vector2i hex) {
    const Data::SimulateDBManager& database = Data::Database();
    const Data::PlayerPtr local = database.GetPlayer(database.PlayerOrvID());
    if (!local) return;
    for (const Data::PlayerPtr& player : database.GetAllPlayers()) {
        if (player->TeamID == local->TeamID) continue;
        const Vector3s position = ToVector3s(HexUtility::Hex2Position(hex));
        Network::SocketSimulate::Instance().CreateWorldStageArmy(player->orvid, monster, position);
        return;
    }
}

// Story conversations start through a state change of the world state controller; the other types
// go to the main screen as chat and are dropped while that screen does not exist. An id without a
// row is ignored.
void OpenConversation(int id) {
    const auto row = DataSystem::GetData<Data::ConversationJsonData>(id);
    if (!row) return;
    if (row->Type() != kStoryConversation) {
        if (UIMain::instance()) UIMain::instance()->AddNPCChatInfo(id);
        return;
    }
    MessageSystem::SendMessage(
        WorldStateController::WorldStateControllerStateChange,
        WorldStateController::ProxyData{WorldStateController::StateID::StoryTalking, WorldStoryState::Data{id}, {}});
}

// The first star is given whatever the number: 0 or 1 gives {true, false, false}, 2 gives {true,
// true, false}, and 3 or more gives all of them. The log line uses the same limits, so an input of
// 5 is logged as 3.
void ForceClear(int stage, int stars) {
    if (!DataSystem::GetData<Data::StageJsonData>(stage)) return;
    VictoryWidget::Create(stage, {true, stars > 1, stars > 2}, true, false);
    Log::Info("關卡{0}強制過關，狀況：{1}星", stage, stars > 2 ? 3 : stars > 1 ? 2 : 1);
}

}  // namespace

void EventTestUnit::Describe(Fields& fields) {
    fields.Require("m_Title", m_Title);
    fields.Require("m_InputField_1", m_InputField_1);
    fields.Require("m_InputField_2", m_InputField_2);
    fields.Require("m_InputField_3", m_InputField_3);
    fields.Require("m_ExecuteBtn", m_ExecuteBtn);
}

void EventTestUnit::Setup(std::string title, bool inGameCheat) {
    m_Title->SetText(std::move(title));
    // Clearing the handlers keeps a second Setup of the same row from making one click run Execute
    // twice.
    m_ExecuteBtn->Clicked().Clear();
    mIsInGameCheat = inGameCheat;
    command_ = nullptr;
    arguments_ = 0;
}

void EventTestUnit::Setup(std::string title, int arguments, Command command, bool inGameCheat) {
    // This has to come first: it clears the button's handlers and resets the argument count and
    // the command, and would undo the lines below if it came after them.
    Setup(std::move(title), inGameCheat);
    // The row has three input fields, so 5 becomes 3 and -1 becomes 0. Execute uses the count as a
    // bound for its own array of three.
    arguments_ = std::clamp(arguments, 0, 3);
    command_ = std::move(command);
    Ui::TextField* inputs[] = {m_InputField_1, m_InputField_2, m_InputField_3};
    for (int index = 0; index < 3; ++index) {
        // With two arguments the first two inputs show and the third is hidden. Setting all three
        // each time also brings back inputs that an earlier Setup had hidden.
        inputs[index]->Object().SetActive(index < arguments_);
        inputs[index]->SetContent(Ui::TextField::Content::Integer);
    }
    m_ExecuteBtn->Clicked() += {this, &EventTestUnit::Execute};
}

void EventTestUnit::Execute() {
    if (!command_) return;
    // Commands that carry the flag may use WorldController::instance() without a test of their
    // own, as the one that adds a hero does.
    if (mIsInGameCheat && !WorldController::instance()) return Log::Error("請於遊戲進行中使用！");
    const Ui::TextField* inputs[] = {m_InputField_1, m_InputField_2, m_InputField_3};
    std::vector<int> values;
    for (int index = 0; index < arguments_; ++index) {
        const std::optional<int> value = ParseInt(inputs[index]->Text());
        // A single unreadable input cancels the whole command. The commands index the vector
        // without checking its size, so it must hold exactly arguments_ values.
        if (!value) return;
        values.push_back(*value);
    }
    command_(values);
}

void EventTestReviewer::Describe(Fields& fields) {
    fields.Require("m_ID", m_ID);
    fields.Require("m_Value", m_Value);
}

// The two reserved ids, the stage timer and the player's stronghold count, are shown by name, and
// other channels by their number.
void EventTestReviewer::SetInfo(const EventInfo& info) {
    const std::string id = info.EventID == WorldEvents::WorldEvent::TimerEventID ? "關卡時間"
                           : info.EventID == WorldEvents::WorldEvent::MyStrongholdCountChangeEventID
                               ? "玩家據點數"
                               : std::to_string(info.EventID);
    m_ID->SetText(fmt::format("事件 [{0}]", id));
    m_Value->SetText(fmt::format("目前值：{0}", info.EventValue));
}

void EventTestWidget::Describe(Fields& fields) {
    fields.Require("m_TestCmdTemplate", m_TestCmdTemplate);
    fields.Require("m_TestCmdRoot", m_TestCmdRoot);
    fields.Require("m_EventReviewContainer", m_EventReviewContainer);
    fields.Require("m_EventRectRoot", m_EventRectRoot);
    fields.Require("m_SizeBtn", m_SizeBtn);
    fields.Require("m_EventListBtn", m_EventListBtn);
    fields.Require("m_FocusEvent", m_FocusEvent);
    fields.Require("m_FocusBtn", m_FocusBtn);
    fields.Require("m_ShowValueZero", m_ShowValueZero);
    fields.Require("m_ClearFocusEvent", m_ClearFocusEvent);
    fields.Require("m_ExitBtn", m_ExitBtn);
    fields.Require("m_WinLoseCondition", m_WinLoseCondition);
}

void EventTestWidget::OnCreate() {
    mInstance = this;
    mRect = Object().GetComponent<Ui::Box>();
    // A wrong number of indicators is only reported. Refresh limits its loop to those that exist,
    // so the panel still works.
    if (m_WinLoseCondition.size() != kFlags) {
        Log::Error("EventTestWidget needs {} result indicators, not {}", kFlags, m_WinLoseCondition.size());
    }
    BuildCommands();
    m_SizeBtn->Clicked() += {this, &EventTestWidget::OnSizeChange};
    m_EventListBtn->Clicked() += {this, &EventTestWidget::OnEventListShow};
    m_FocusBtn->Clicked() += {this, &EventTestWidget::RefreshDisplay};
    m_ShowValueZero->Changed() += {this, [this](bool) { RefreshDisplay(); }};
    m_ClearFocusEvent->Clicked() += {this, &EventTestWidget::OnEventDisplayReset};
    m_ExitBtn->Clicked() += {this, &EventTestWidget::OnExit};
    WorldEvents::WorldEvent::ChannelSet() += {this, &EventTestWidget::Refresh};
    // Cells are borrowed from the UI widget pool and must go back to the same pool, so the two
    // functions belong together.
    m_EventReviewContainer->SetCellSource(
        {[] { return SpawnSystem::SpawnPoolUIWidget(SpawnConfig::UIWidgetEnum::EventReviewWidget).Get(); },
         [](SceneObject& cell) { SpawnSystem::DespawnPoolObject(&cell, SpawnConfig::PoolType::UIWidget); }});
}

void EventTestWidget::OnDispose() {
    // A panel created later may have taken over mInstance, and disposing of the older one must not
    // clear it.
    if (mInstance == this) mInstance = nullptr;
}

// The new row's position, scale and anchored position are reset, so what the template had there
// does not carry over. If the template lacks an EventTestUnit, the row stays in the panel without
// a command.
void EventTestWidget::AddCommand(std::string title, int arguments, EventTestUnit::Command command, bool inGame) {
    SceneObject* row = Instantiate(*m_TestCmdTemplate, {.parent = m_TestCmdRoot, .active = true});
    row->SetLocalPosition(Vec3(0));
    row->SetLocalScale(Vec3(1));
    if (auto* box = row->GetComponent<Ui::Box>()) box->SetAnchoredPosition(Vec2(0));
    auto* unit = row->GetComponent<EventTestUnit>();
    if (!unit) return Log::Error("The event test command template has no EventTestUnit");
    unit->Setup(std::move(title), arguments, std::move(command), inGame);
}

// The number after each title must cover the highest index its lambda reads: the NPC army takes 3,
// v[0] for the monster and v[1] and v[2] for the hex. The last argument tells whether a running
// world is required; only the forced stage clear goes without one.
void EventTestWidget::BuildCommands() {
    using Values = std::vector<int>;
    AddCommand("增減金幣", 1, [](const Values& v) { Data::Database().AttributeManager().AddGold(v[0]); }, true);
    AddCommand("增加英雄", 1, [](const Values& v) { WorldController::instance()->AddHeroForEvent(v[0]); }, true);
    AddCommand("呼叫NPC部隊", 3, [](const Values& v) { CallNpcArmy(v[0], {v[1], v[2]}); }, true);
    AddCommand("解鎖文明樹", 1, [](const Values& v) { Data::Database().AttributeManager().LearnedTech(v[0]); }, true);
    AddCommand("獲得徽章", 1, [](const Values& v) { Data::Database().AttributeManager().GetBadge(v[0]); }, true);
    AddCommand(
        "事件條件", 2,
        [](const Values& v) {
            if (const auto events = EventCore()) events->EventValueChange(v[0], v[1]);
        },
        true);
    AddCommand("執行對話", 1, [](const Values& v) { OpenConversation(v[0]); }, true);
    AddCommand(
        "重設時間", 1,
        [](const Values& v) {
            if (const auto events = EventCore()) events->EventValueSet(WorldEvents::WorldEvent::TimerEventID, v[0]);
        },
        true);
    AddCommand("直接通關", 2, [](const Values& v) { ForceClear(v[0], v[1]); }, false);
}

void EventTestWidget::Init() {
    SizeBig();
    ListShow();
}

void EventTestWidget::SizeBig() {
    mRect->SetAnchoredPosition(Vec2(0));
}

void EventTestWidget::SizeSmall() {
    // A panel 400 wide moves to x = 50 - 400 = -350, which leaves 50 units of it in view.
    mRect->SetAnchoredPosition({kStrip - mRect->Size().x, 0});
}

void EventTestWidget::OnSizeChange() {
    // The position itself is the state, so SizeBig must set exactly zero for this comparison to
    // hold.
    if (mRect->AnchoredPosition() == Vec2(0)) {
        SizeSmall();
    } else {
        SizeBig();
    }
}

// ListShow puts the list at an x equal to its own width and ListHide puts it at 0, so a positive x
// means shown.
bool EventTestWidget::ListShown() const {
    return m_EventRectRoot->AnchoredPosition().x > 0;
}

void EventTestWidget::ListShow() {
    // The list must be moved before the refresh, because Refresh fills the cells only when
    // ListShown is already true.
    m_EventRectRoot->SetAnchoredPosition({m_EventRectRoot->Size().x, m_EventRectRoot->AnchoredPosition().y});
    if (EventCore()) RefreshEventInfo();
}

void EventTestWidget::ListHide() {
    // While the list is hidden, Refresh keeps mEventInfoList and the result flags current but
    // leaves the cells alone.
    m_EventReviewContainer->ClearCells();
    m_EventRectRoot->SetAnchoredPosition({0, m_EventRectRoot->AnchoredPosition().y});
}

void EventTestWidget::OnEventListShow() {
    if (m_EventRectRoot->AnchoredPosition().x <= 0) {
        ListShow();
    } else {
        ListHide();
    }
}

void EventTestWidget::RefreshEventInfo() {
    if (mInstance) mInstance->Refresh();
}

void EventTestWidget::Refresh() {
    const auto events = EventCore();
    mEventInfoList.clear();
    if (events) {
        for (const auto& [id, channel] : events->GetEventChannel()) mEventInfoList.push_back({id, channel.ValueNow});
    }
    // All flags start as false, so without an event core every indicator is switched off.
    std::array<bool, kFlags> flags{};
    if (events) {
        // Three win flags come first and then two lose flags; the objects in m_WinLoseCondition
        // have to follow this order.
        flags = {events->WinState()[0], events->WinState()[1], events->WinState()[2], events->LoseState()[0],
                 events->LoseState()[1]};
    }
    for (size_t index = 0; index < std::min(kFlags, m_WinLoseCondition.size()); ++index) {
        if (m_WinLoseCondition[index]) m_WinLoseCondition[index]->SetActive(flags[index]);
    }
    if (ListShown()) RefreshDisplay();
}

void EventTestWidget::RefreshDisplay() {
    mEventDisplayList.clear();
    // A readable focus number shows that channel alone, even at value 0, and an unknown id gives
    // an empty list. Otherwise the toggle decides: for channels 1 = 0, 2 = 5 and 7 = 0, only 2 is
    // shown when it is off, while a focus of 7 shows 7 either way.
    if (const std::optional<int> focus = ParseInt(m_FocusEvent->Text())) {
        const auto found = std::ranges::find(mEventInfoList, *focus, &EventInfo::EventID);
        if (found != mEventInfoList.end()) mEventDisplayList.push_back(*found);
    } else {
        for (const EventInfo& info : mEventInfoList) {
            if (m_ShowValueZero->IsOn() || info.EventValue != 0) mEventDisplayList.push_back(info);
        }
    }
    m_EventReviewContainer->SetDataSource({this, &EventTestWidget::ProvideData});
    const int count = static_cast<int>(mEventDisplayList.size());
    // When just the values changed, the existing cells are updated in place; a different count
    // needs the list to be filled again from its first entry.
    if (m_EventReviewContainer->TotalCount() == count) {
        m_EventReviewContainer->RefreshCells();
    } else {
        m_EventReviewContainer->SetTotalCount(count);
        m_EventReviewContainer->Refill(0);
    }
}

void EventTestWidget::OnEventDisplayReset() {
    // The toggle is set silently so that its Changed handler does not refresh the list with the
    // old focus text still in place; the one refresh follows below.
    m_ShowValueZero->SetOnSilently(true);
    m_FocusEvent->SetText("");
    RefreshDisplay();
}

void EventTestWidget::OnExit() {
    // The cells are pooled objects of their own, so they are given back before the panel itself
    // goes to the pool.
    m_EventReviewContainer->ClearCells();
    SpawnSystem::DespawnPoolObject(&Object(), SpawnConfig::PoolType::UIWidget);
}

void EventTestWidget::ProvideData(SceneObject& cell, int index) {
    auto* reviewer = cell.GetComponent<EventTestReviewer>();
    // An index outside the filtered list leaves the cell as it is.
    if (reviewer && index >= 0 && index < static_cast<int>(mEventDisplayList.size())) {
        reviewer->SetInfo(mEventDisplayList[static_cast<size_t>(index)]);
    }
}

}  // namespace Orv
