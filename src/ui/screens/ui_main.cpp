/*
 * Drives the main in-game screen: the bar of troop buttons, the figures for gold, growth, cities
 * and age, and the conversation panels. OnShow fills everything from the database, and message
 * listeners then keep it current. Troop buttons and conversation panels are fixed pools from the
 * template: an inactive object is free, and sibling order carries meaning in both. A troop button
 * is found by its heroID, so ButtonOf is the one place that hands buttons out.
 */
#include "ui/screens/ui_main.hpp"

#include "core/game_time_manager.hpp"
#include "core/message_system.hpp"
#include "core/messages_config.hpp"
#include "core/util/strings.hpp"
#include "data/data_system.hpp"
#include "data/rows/stage_rows.hpp"
#include "data/rows/unit_rows.hpp"
#include "engine/app/app.hpp"
#include "engine/base/log.hpp"
#include "engine/input/input.hpp"
#include "engine/scene/references.hpp"
#include "engine/ui/controls/button.hpp"
#include "engine/ui/graphics/label.hpp"
#include "interaction/states/drag_march_button.hpp"
#include "resources/audio/audio_system.hpp"
#include "simserver/attributes/game_attribute.hpp"
#include "simserver/database/simulate_db_manager.hpp"
#include "simserver/events/world_event.hpp"
#include "ui/effects/image_effects.hpp"
#include "ui/ui_system.hpp"
#include "ui/ui_utility.hpp"
#include "widgets/collection/collection_widgets.hpp"
#include "widgets/common/setting_widget.hpp"
#include "widgets/hud/menu_widget.hpp"
#include "widgets/hud/troops_icon.hpp"
#include "widgets/stage/tutorial_widget.hpp"
#include "world/objects/world_object_pool.hpp"

using namespace Engine;
using namespace Orv;
using Orv::Data::Database;

namespace {

constexpr int kTreeCaption = 700016;
constexpr int kCollectionCaption = 700015;
constexpr int kGrowthText = 700021;
constexpr int kCitiesText = 300015;
constexpr int kChatSound = 456;
constexpr float kChatSeconds = 5;
constexpr std::string_view kChatStep = "UpdateNpcChat";
constexpr int kDevelopersGold = 1'000'000;

bool IsShown(const UIMain::NPCChat& chat) {
    return chat.root->ActiveSelf();
}

void SetUpIcon(const DragMarchButton& button) {
    if (auto* icon = button.GetComponent<TroopsIcon>()) icon->Setup(button.heroID);
}

}  // namespace

void MainUIModeSwitcher::SwitchMode(MainUIMode mode) const {
    SetSwitchOnOff(m_WorldSceneRoots, mode == MainUIMode::World);
    SetSwitchOnOff(m_MysterySceneRoots, true);
}

void MainUIModeSwitcher::SetSwitchOnOff(const Roots& objects, bool on) {
    for (SceneObject* object : objects) {
        // Empty entries in the list are skipped.
        if (object) object->SetActive(on);
    }
}

void MainUIModeSwitcher::Describe(Fields& fields) {
    fields.Add("m_WorldSceneRoots", m_WorldSceneRoots);
    fields.Add("m_MysterySceneRoots", m_MysterySceneRoots);
}

void UIMain::ShowLog(std::string_view text) {
    Log::Info("[ UIMain:]{}", text);
}

void UIMain::OnCreate() {
    EmptyQueue();
    if (_instance && _instance.Get() != this) Hide();
    _instance = this;
}

void UIMain::InitUI(const std::any&) {
    registerMsg();
    HomeBtn->Clicked() += {this, [] { UiSystem::SwitchTo(UIConfig::UIID::UIMap); }};
    Setting->Clicked() += {this, [] { SettingWidget::Show(true); }};
    Tutorial->Clicked() += {this, [] { TutorialWidget::Create(); }};
    CollectionBtn->Clicked() += {this, [] { CollectionMainWidget::Create(); }};
    TreeBtn->Clicked() += {this, [] { UiSystem::SwitchTo(UIConfig::UIID::UICultureTree); }};
    modeSwitcher = GetComponent<MainUIModeSwitcher>();
    TreeBtnTxt_Style1_7->SetText(DataSystem::GetString(kTreeCaption));
    CollectionBtnTxt_Style1_6->SetText(DataSystem::GetString(kCollectionCaption));
    const auto force = DataSystem::GetData<Data::ForceJsonData>(Database().PlayerTeamID());
    // A team without a row in the force table gets an empty name.
    Txt_Civilization_Style16->SetText(force ? DataSystem::GetString(force->name_id()) : "");
}

void UIMain::OnShow(const std::any& showParam) {
    VUIBehaviour::OnShow(showParam);
    // A hero who joined while the screen was hidden would otherwise come first.
    EmptyQueue();
    const int64_t player = Database().PlayerOrvID();
    // Heroes go in before armies. An army whose ID matches a hero's then finds that hero's button
    // and takes it over, instead of using up a second one.
    if (const auto record = Database().GetPlayer(player)) {
        for (const int hero : record->Heros) AddTroopsToQueue(hero);
    }
    for (const WorldObjectPtr& army : WorldObjects().GetArmyDatas(player)) AddTroopsToQueue(army);
    registerMsg();
    if (modeSwitcher) {
        // A show parameter of another type, or none, gives a null pointer and so the World mode.
        const auto* mode = std::any_cast<MainUIModeSwitcher::MainUIMode>(&showParam);
        modeSwitcher->SwitchMode(mode ? *mode : MainUIModeSwitcher::MainUIMode::World);
    }
    // The listeners report later changes only, so the current values are written once here.
    ShowAge();
    ShowGold(Database().AttributeManager().PlayerGold());
    ShowGrowth();
    ShowCities(CountCities());
}

void UIMain::OnHide() {
    VUIBehaviour::OnHide();
    MenuWidget::Close(-1);
    EmptyQueue();
}

void UIMain::OnFrame() {
    // Releasing the Up key adds gold, in a development environment only.
    if (App::IsDevelopmentEnvironment() && Input::KeyReleased(Key::Up)) {
        Database().AttributeManager().AddGold(kDevelopersGold);
    }
}

// Adding and removing both walk this list, so a message entered here is covered by both. It is
// built anew on each call, with handlers bound to this screen.
std::vector<std::pair<std::string_view, MessageHandler>> UIMain::Listeners() {
    return {{MessagesConfig::AddWorldObjectData, {this, &UIMain::OnObjectAdded}},
            {MessagesConfig::UpdateGold, {this, &UIMain::OnGold}},
            {MessagesConfig::UpdateGoldGrow, {this, &UIMain::OnGrowth}},
            {GameTimeManager::GameTimeUpdateMsg, {this, &UIMain::OnAge}},
            {MessagesConfig::AddStronghold, {this, &UIMain::OnStrongholdAdded}},
            {WorldEvents::WorldEvent::MyStrongholdCountChange, {this, &UIMain::OnStrongholdCount}}};
}

void UIMain::registerMsg() {
    // InitUI and OnShow both register; removing first keeps one listener per message, so that an
    // event isn't handled twice.
    unregisterMsg();
    for (const auto& [type, handler] : Listeners()) MessageSystem::AddListener(type, handler, true);
}

void UIMain::unregisterMsg() {
    for (const auto& [type, handler] : Listeners()) MessageSystem::RemoveListener(type, handler, true);
}

void UIMain::OnGold(const IMessage& message) {
    // Without an int payload the gold text stays as it is, but the growth is still read afresh
    // from the attributes.
    if (const int* gold = message.Payload<int>()) ShowGold(*gold);
    ShowGrowth();
}

void UIMain::OnStrongholdCount(const IMessage& message) {
    using Channel = const WorldEvents::EventUnit*;
    // The payload is itself a pointer, so both the payload and what it points to are checked
    // before ValueNow is read.
    if (const Channel* channel = message.Payload<Channel>(); channel && *channel) ShowCities((*channel)->ValueNow);
}

void UIMain::ShowAge() const {
    Txt_Age_Style1_23->SetText(GameTimeManager::Instance().GetCurrentAgeString());
}

void UIMain::ShowGold(int gold) const {
    Coin_Num_Value_Style1_21->SetText(StringExtensionMethods::GeneralFormat(gold));
}

void UIMain::ShowGrowth() const {
    const GameServerAttribute::GameAttribute& attributes = Database().AttributeManager();
    CoinGrowingValue_Style2_20->SetText(Format(DataSystem::GetString(kGrowthText), attributes.GoldAddPerSec()));
}

// Counts the castle units that belong to the player, for the first display; later counts come with
// the message.
int UIMain::CountCities() const {
    return static_cast<int>(Database().GetUnits(Database().PlayerOrvID(), {Unit::eCastle}).size());
}

void UIMain::ShowCities(int count) const {
    Txt_CityInfo_Style16->SetText(Format(DataSystem::GetString(kCitiesText), count));
}

void UIMain::OnObjectAdded(const IMessage& message) {
    const WorldObjectPtr* added = message.Payload<WorldObjectPtr>();
    // Other players' armies and other kinds of unit pass through this message too and are dropped
    // here.
    if (added && *added && (*added)->UnitType() == Unit::eArmy && (*added)->unit().isPlayer()) AddTroopsToQueue(*added);
}

// Only deactivates the buttons. Their old heroID stays, which does no harm because ButtonOf
// compares ids on active buttons alone.
void UIMain::EmptyQueue() const {
    for (SceneObject* button : TroopsListRoot->Children()) button->SetActive(false);
}

// Returns the active button with this id, or else takes a free one and sets it up. Asking twice
// for one hero therefore gives the same button. Null means that no button has the id and none is
// free.
DragMarchButton* UIMain::ButtonOf(int heroID) const {
    DragMarchButton* free = nullptr;
    int shown = 0;
    // Inactive buttons must be included, since those are the free ones. The loop can't stop at the
    // first of them, because the id may still turn up further on.
    for (auto* button : TroopsListRoot->GetComponentsInChildren<DragMarchButton>(Search::IncludeInactive)) {
        if (!button->Object().ActiveSelf()) {
            free = button;
        } else if (button->heroID == heroID) {
            return button;
        } else {
            ++shown;
        }
    }
    if (!free) return nullptr;
    free->Object().SetActive(true);
    // Puts the new button behind the active ones: with two active, shown is 2 and the button goes
    // to index 2.
    free->Object().SetSiblingIndex(shown);
    // A reused button may still point to the army it stood for before. The army overload sets the
    // new one afterwards.
    free->SetWorldObjectData(nullptr);
    free->heroID = heroID;
    SetUpIcon(*free);
    return free;
}

void UIMain::AddTroopsToQueue(int heroID) {
    // The button itself isn't needed here; with a full bar the hero is simply not shown.
    ButtonOf(heroID);
}

void UIMain::AddTroopsToQueue(const WorldObjectPtr& army) {
    DragMarchButton* button = ButtonOf(army->ID());
    if (!button) return;
    // Links both ways: the button gets a plain pointer to the army, and the army learns its
    // button.
    button->SetWorldObjectData(army.get());
    army->SetDragMarchBtn(button);
    // ButtonOf sets up the icon only for a newly taken button, and before the army is attached, so
    // it is done again here.
    SetUpIcon(*button);
}

// The lowest sibling index counts as the oldest, because a panel moves to the end whenever it is
// filled or hidden. The list must not be empty, as the result of min_element is dereferenced; both
// callers check that.
const UIMain::NPCChat& UIMain::OldestChat() const {
    return *std::ranges::min_element(_npcChatlist, {}, [](const NPCChat& chat) { return chat.root->SiblingIndex(); });
}

void UIMain::AddNPCChatInfo(int id) {
    const auto row = DataSystem::GetData<Data::ConversationJsonData>(id);
    if (!row || _npcChatlist.empty()) return Log::Warning("[UIMain] cannot show the conversation {}", id);
    const auto free = std::ranges::find_if_not(_npcChatlist, IsShown);
    // Takes the first hidden panel. If all are in use, the oldest is overwritten, so a new
    // conversation is shown at once.
    const NPCChat& chat = free == _npcChatlist.end() ? OldestChat() : *free;
    AudioSystem::PlayAudio(kChatSound);
    chat.root->SetActive(true);
    // Marks the panel as the newest, which OldestChat relies on.
    chat.root->SetAsLastSibling();
    chat.title->SetText(DataSystem::GetString(row->name_id()));
    chat.info->SetText(DataSystem::GetString(row->dialog()));
    // A conversation without a hero row keeps the icon the panel had.
    if (const auto hero = DataSystem::GetData<Data::HeroJsonData>(row->hero_id())) {
        UIUtility::LoadHeroSprite(chat.icon, hero->Icon(), SpriteType::CharIcon_Circle);
    }
    // One repeating call serves all panels; a second conversation joins the running one and
    // doesn't restart its time.
    if (!IsCallPending(kChatStep)) CallEvery(kChatStep, kChatSeconds, kChatSeconds, [this] { UpdateNpcChat(); });
}

// Takes one panel per call, the one with the lowest sibling index, and moves it to the end so that
// the next call takes another. Once none is shown the repeating call is cancelled, and the next
// conversation starts it again.
void UIMain::UpdateNpcChat() {
    if (_npcChatlist.empty()) return;
    SceneObject& oldest = *OldestChat().root;
    oldest.SetActive(false);
    oldest.SetAsLastSibling();
    if (std::ranges::none_of(_npcChatlist, IsShown)) CancelCall(kChatStep);
}

void UIMain::NPCChat::Describe(Fields& fields) {
    fields.Require("root", root);
    fields.Require("icon", icon);
    fields.Require("title", title);
    fields.Require("info", info);
}

void UIMain::Describe(Fields& fields) {
    fields.Add("_npcChatlist", _npcChatlist);
    fields.Require("TroopsListRoot", TroopsListRoot);
    fields.Require("HomeBtn", HomeBtn);
    fields.Require("TreeBtn", TreeBtn);
    fields.Require("CollectionBtn", CollectionBtn);
    fields.Require("Setting", Setting);
    fields.Require("Tutorial", Tutorial);
    fields.Require("TreeBtnTxt_Style1_7", TreeBtnTxt_Style1_7);
    fields.Require("CollectionBtnTxt_Style1_6", CollectionBtnTxt_Style1_6);
    fields.Add("GoalBtnTxt_Style1_6", GoalBtnTxt_Style1_6);
    fields.Add("MapBtnTxt_Style1_7", MapBtnTxt_Style1_7);
    fields.Require("Coin_Num_Value_Style1_21", Coin_Num_Value_Style1_21);
    fields.Require("CoinGrowingValue_Style2_20", CoinGrowingValue_Style2_20);
    fields.Require("Txt_Civilization_Style16", Txt_Civilization_Style16);
    fields.Require("Txt_CityInfo_Style16", Txt_CityInfo_Style16);
    fields.Require("Txt_Age_Style1_23", Txt_Age_Style1_23);
}
