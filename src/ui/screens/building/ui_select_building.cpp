/*
 * Lists the buildings that can go up at the object passed to OnShow, and keeps the gold, age and
 * stronghold figures around the list current through messages. The show sets curWorldObjectData
 * and curBuildingType, SetBuildingDatas turns them into buildingIDs, and RefreshView makes the
 * list fill its cards from those rows through ProvideData. A change of object, type or toggle
 * therefore needs SetBuildingDatas first and RefreshView after it. The pause taken in OnShow is
 * given back in OnHide, which also decides whether the craft state has to close.
 */
#include "ui/screens/building/ui_select_building.hpp"

#include <algorithm>

#include "core/game_time_manager.hpp"
#include "core/message_system.hpp"
#include "core/messages_config.hpp"
#include "core/util/strings.hpp"
#include "data/rows/stage_rows.hpp"
#include "engine/base/format.hpp"
#include "engine/base/log.hpp"
#include "engine/scene/references.hpp"
#include "engine/ui/controls/button.hpp"
#include "engine/ui/controls/recycled_list.hpp"
#include "engine/ui/controls/toggle.hpp"
#include "engine/ui/graphics/label.hpp"
#include "interaction/states/world_craft_state.hpp"
#include "interaction/states/world_view_state.hpp"
#include "proto/positions.hpp"
#include "resources/audio/audio_system.hpp"
#include "resources/spawn_system.hpp"
#include "simserver/attributes/game_attribute.hpp"
#include "simserver/database/simulate_db_manager.hpp"
#include "simserver/events/world_event.hpp"
#include "simserver/in_game_settings.hpp"
#include "ui/ui_system.hpp"
#include "widgets/building/building_card.hpp"
#include "world/world_controller.hpp"

using namespace Engine;
using namespace Orv;
using Orv::BigMapResType;
using Orv::Data::BuildingJsonData;
using StringExtensionMethods::GeneralFormat;

namespace {

constexpr int kLockedToggleText = 300014;
constexpr int kGoldGrowText = 700021;
constexpr int kPopulationText = 300012;
constexpr int kBuildingCountText = 300013;
constexpr int kStrongholdCountText = 300015;
constexpr int kMainBuildingLimitSetting = 6;
constexpr int kToggleSound = 411;
constexpr float kSubBuildingHeight = 45;
// Subtracted from the building's position: a building at z 50 gives a look point at z 30, with x
// and y unchanged.
constexpr Vec3 kSubBuildingLookOffset{0, 0, 20};

GameServerAttribute::GameAttribute& Attributes() {
    return Data::Database().AttributeManager();
}

// Unlocked ones first, each group by id.
void UnlockedFirst(UISelectBuilding::Rows& rows) {
    std::ranges::stable_sort(rows, [](const auto& a, const auto& b) {
        // When just one of the two is unlocked, that alone decides; ids are compared only within a
        // group. Locked 7, open 9 and open 3 come out as 3, 9, 7.
        const bool aOpen = a->IsUnlock(), bOpen = b->IsUnlock();
        return aOpen != bOpen ? aOpen : a->GetId() < b->GetId();
    });
}

// Keeps the rows that pass the test, and without showLocked drops the locked ones too. Only the
// mixed list is sorted; a list of unlocked rows alone stays in the order of the table.
UISelectBuilding::Rows Filtered(const auto& keep, bool showLocked) {
    UISelectBuilding::Rows rows;
    for (const auto& row : DataSystem::GetDatas<BuildingJsonData>()) {
        if (keep(*row) && (showLocked || row->IsUnlock())) rows.push_back(row);
    }
    if (showLocked) UnlockedFirst(rows);
    return rows;
}

}  // namespace

UISelectBuilding::Rows UISelectBuilding::MainBuildingRows(bool showLocked) {
    return Filtered([](const BuildingJsonData& row) { return row.IsMainBuilding(); }, showLocked);
}

UISelectBuilding::Rows UISelectBuilding::SubBuildingRows(bool showLocked, BigMapResType subType, int subId) {
    // The attached building is filtered out here and put in front below, so it appears once. With
    // 12 attached and 10, 12 and 14 matching, the result is 12, 10, 14.
    Rows rows = Filtered([&](const BuildingJsonData& row) { return row.resType() == subType && row.GetId() != subId; },
                         showLocked);
    // An id of 0 means nothing is attached. The attached row skips the filter, so it is listed
    // even when it is locked and locked ones are hidden.
    if (subId != 0) {
        if (const auto attached = DataSystem::GetData<BuildingJsonData>(subId)) rows.insert(rows.begin(), attached);
    }
    return rows;
}

void UISelectBuilding::InitUI(const std::any&) {
    registerMsg();
    Txt_Locked_Style18->SetText(DataSystem::GetString(kLockedToggleText));
    const auto force = DataSystem::GetData<Data::ForceJsonData>(Data::Database().PlayerTeamID());
    // A team without a force row leaves the label empty.
    Txt_Civilization_Style16->SetText(force ? DataSystem::GetString(force->name_id()) : std::string());
    ExitButton->Clicked() += {this, [] { MessageSystem::SendMessage(WorldCraftState::CloseCraftMsgID); }};
    // Switched on before OnLockedToggle is attached, so setting up the screen neither plays the
    // toggle's sound nor fills the list.
    CheckLockedToggle->SetOnSilently(true);
    CheckLockedToggle->Changed() += {this, &UISelectBuilding::OnLockedToggle};
    // Cards are borrowed from the widget pool and handed back to it, so both functions must name
    // the same pool.
    BuildingCardGroup->SetCellSource(
        {.take = [this]() -> SceneObject* {
             return SpawnSystem::SpawnPoolUIWidget(SpawnConfig::UIWidgetEnum::BuildingCard, &Object()).Get();
         },
         .giveBack =
             [](SceneObject& cell) { SpawnSystem::DespawnPoolObject(&cell, SpawnConfig::PoolType::UIWidget); }});
}

void UISelectBuilding::DestroyUI() {
    VUIBehaviour::DestroyUI();
    // The list may already be gone when the screen is torn down. Otherwise its cells are cleared
    // first, and then the data source, which is bound to this screen, is replaced by an empty one.
    if (BuildingCardGroup) {
        BuildingCardGroup->ClearCells();
        BuildingCardGroup->SetDataSource({});
    }
}

void UISelectBuilding::registerMsg() {
    Listen(true);
}

void UISelectBuilding::unregisterMsg() {
    Listen(false);
}

// Adds or removes the whole set of listeners from one table, so a message added here is also
// dropped on the way out. The handler and the last argument are the same in both calls.
void UISelectBuilding::Listen(bool on) {
    const auto hear = [&](std::string_view type, void (UISelectBuilding::*handler)(const IMessage&)) {
        on ? MessageSystem::AddListener(type, {this, handler}, true)
           : MessageSystem::RemoveListener(type, {this, handler}, true);
    };
    hear(MessagesConfig::UpdateGold, &UISelectBuilding::onUpdateGold);
    hear(MessagesConfig::UpdateGoldGrow, &UISelectBuilding::onUpdateGoldGrow);
    hear(GameTimeManager::GameTimeUpdateMsg, &UISelectBuilding::onGameTimeUpdate);
    hear(MessagesConfig::AddStronghold, &UISelectBuilding::onAddStronghold);
    hear(WorldEvents::WorldEvent::MyStrongholdCountChange, &UISelectBuilding::onMyStrongholdCountChange);
}

void UISelectBuilding::OnShow(const std::any& showParam) {
    VUIBehaviour::OnShow(showParam);
    // Back to showing locked buildings on each show. This comes before the lists are built,
    // because SetBuildingDatas is given the toggle's value below.
    CheckLockedToggle->SetOnSilently(true);
    refreshAge();
    refreshGold(Attributes().PlayerGold());
    refreshGoldGrowing();
    refreshStronghold();

    const WorldObjectPtr* shown = std::any_cast<WorldObjectPtr>(&showParam);
    // No parameter, or one of another type, clears the object. The figures above are still
    // refreshed and the game is still paused, but the list, population and building count are not
    // touched.
    curWorldObjectData = shown ? *shown : nullptr;
    if (curWorldObjectData) {
        const WorldObjectData& object = *curWorldObjectData;
        if (object.UnitType() == Unit::eCastle) {
            // The type has to be set before SetBuildingDatas, which chooses between main and
            // sub-buildings by it.
            curBuildingType = SelectBuildingType::MainBuilding;
            SetBuildingDatas(CheckLockedToggle->IsOn());
            RefreshView();
            refreshPopulation(object.UID());
            refreshBuildingCount(true, object.UID());
        } else if (object.UnitType() == Unit::eBuilding) {
            curBuildingType = SelectBuildingType::SubBuilding;
            SetBuildingDatas(CheckLockedToggle->IsOn());
            RefreshView();
            // A building has no population line of its own, so the one of the stronghold it
            // belongs to is shown.
            refreshPopulation(Attributes().GetBelongStronghold(object.UID()));
            // The count of main buildings is hidden for a sub-building, and the 0 is not read.
            refreshBuildingCount(false, 0);
            const Vec3 look = ToVector3(object.Hex()) - kSubBuildingLookOffset;
            MessageSystem::SendMessage(this, WorldController::FocusToWorldPosMsg,
                                       WorldController::FocusCastleProxyData{kSubBuildingHeight, look});
            MessageSystem::SendMessage(
                WorldViewState::craftBuildingMsgID,
                WorldCraftState::Data{.buildID = -1, .state = WorldCraftState::State::SelectSubBuilding});
        }
    }
    GameTimeManager::Instance().AutoPause();
}

void UISelectBuilding::OnHide() {
    VUIBehaviour::OnHide();
    // Going on to UICraftBuilding means a main building is being placed, so the craft state must
    // stay open. Leaving the main building list for another screen closes it, and leaving the
    // sub-building list closes it wherever the player goes.
    const bool toCraftScreen = UiSystem::GetCurrentUIID() == UIConfig::UIID::UICraftBuilding;
    if ((curBuildingType == SelectBuildingType::MainBuilding && !toCraftScreen) ||
        curBuildingType == SelectBuildingType::SubBuilding) {
        MessageSystem::SendMessage(WorldCraftState::CloseCraftMsgID);
    }
    GameTimeManager::Instance().AutoUnpause();
}

void UISelectBuilding::SetBuildingDatas(bool showLocked) {
    // Emptied first, so a missing object or a missing building row ends in an empty list and not
    // in the rows of the last place.
    buildingIDs.clear();
    if (!curWorldObjectData) return;
    if (curBuildingType == SelectBuildingType::MainBuilding) {
        buildingIDs = MainBuildingRows(showLocked);
        return;
    }
    const auto row = DataSystem::GetData<BuildingJsonData>(curWorldObjectData->ID());
    if (!row) {
        Log::Warning("[UISelectBuilding] no building row {}", curWorldObjectData->ID());
        return;
    }
    // The sub type of the standing building is matched against the resource type of the
    // candidates, and SubID tells which one is attached already.
    buildingIDs = SubBuildingRows(showLocked, row->subType(), curWorldObjectData->SubID());
}

void UISelectBuilding::RefreshView() {
    // The source and the count must be in place before the refill asks for cards.
    BuildingCardGroup->SetDataSource({this, &UISelectBuilding::ProvideData});
    BuildingCardGroup->SetTotalCount(static_cast<int>(buildingIDs.size()));
    BuildingCardGroup->RefillFromEnd(0);
}

void UISelectBuilding::ProvideData(SceneObject& cell, int index) {
    // With four rows, indices 0 to 3 fill a card; -1 or 4 leaves the cell as it is.
    if (index < 0 || index >= static_cast<int>(buildingIDs.size())) return;
    if (BuildingCard* card = cell.GetComponent<BuildingCard>()) {
        card->Setup({.buildingID = buildingIDs[index]->GetId(), .curBuildingObj = curWorldObjectData});
    }
}

void UISelectBuilding::OnLockedToggle(bool on) {
    AudioSystem::PlayAudio(kToggleSound);
    // The new value is passed on, so the rows are chosen again before the list is refilled from
    // them.
    SetBuildingDatas(on);
    RefreshView();
}

void UISelectBuilding::refreshAge() {
    // Text 61, with the current age.
    Txt_Age_Style1_23->SetText(GameTimeManager::Instance().GetCurrentAgeString());
}

void UISelectBuilding::refreshGold(int gold) {
    Coin_Num_Value_Style1_21->SetText(GeneralFormat(gold));
}

void UISelectBuilding::refreshGoldGrowing() {
    CoinGrowingValue_Style2_20->SetText(Format(DataSystem::GetString(kGoldGrowText), Attributes().GoldAddPerSec()));
}

// Counts afresh from the database, keeping only castles the player owns. The overload below takes
// a count that is already known, such as the one a message carries.
void UISelectBuilding::refreshStronghold() {
    const int64_t player = Data::Database().PlayerOrvID();
    const auto castles = Data::Database().GetUnitsByType({Unit::eCastle});
    refreshStronghold(static_cast<int>(
        std::ranges::count_if(castles, [player](const UnitPtr& castle) { return castle->owner() == player; })));
}

void UISelectBuilding::refreshStronghold(int count) {
    Txt_CityInfo_Style16->SetText(Format(DataSystem::GetString(kStrongholdCountText), count));
}

void UISelectBuilding::refreshPopulation(int strongholdUid) {
    // A negative uid stands for no stronghold and skips the query. Either way an empty result
    // hides the label, and its text is written only when there are numbers to show.
    const auto info = strongholdUid >= 0 ? Attributes().GetStrongholdPopulationInfo(strongholdUid) : std::nullopt;
    Population_Style1->Object().SetActive(info.has_value());
    if (info) Population_Style1->SetText(Format(DataSystem::GetString(kPopulationText), (*info)[0], (*info)[1]));
}

void UISelectBuilding::refreshBuildingCount(bool enable, int strongholdUid) {
    BuildingCount_Style1->Object().SetActive(enable);
    if (!enable) return;
    BuildingCount_Style1->SetText(Format(DataSystem::GetString(kBuildingCountText),
                                         Attributes().GetStrongholdMainBuildingCount(strongholdUid),
                                         InGameSettings::Number(kMainBuildingLimitSetting)));
}

void UISelectBuilding::onUpdateGold(const IMessage& message) {
    // A payload that is not an int leaves the gold figure alone; the growth is read again from the
    // attributes in both cases.
    if (const int* gold = message.Payload<int>()) refreshGold(*gold);
    refreshGoldGrowing();
}

void UISelectBuilding::onMyStrongholdCountChange(const IMessage& message) {
    // The payload is itself a pointer, so two things are checked: that the message carries this
    // type, and that the pointer it carries is not null.
    if (const auto* channel = message.Payload<const WorldEvents::EventUnit*>(); channel && *channel) {
        refreshStronghold((*channel)->ValueNow);
    }
}

void UISelectBuilding::Describe(Fields& fields) {
    fields.Require("ExitButton", ExitButton);
    fields.Require("BuildingCardGroup", BuildingCardGroup);
    fields.Require("Population_Style1", Population_Style1);
    fields.Require("BuildingCount_Style1", BuildingCount_Style1);
    fields.Require("Txt_Locked_Style18", Txt_Locked_Style18);
    fields.Require("CoinGrowingValue_Style2_20", CoinGrowingValue_Style2_20);
    fields.Require("Coin_Num_Value_Style1_21", Coin_Num_Value_Style1_21);
    fields.Require("Txt_Civilization_Style16", Txt_Civilization_Style16);
    fields.Require("Txt_CityInfo_Style16", Txt_CityInfo_Style16);
    fields.Require("Txt_Age_Style1_23", Txt_Age_Style1_23);
    fields.Require("CheckLockedToggle", CheckLockedToggle);
}
