/*
 * Turns the building confirmation screen's buttons into messages for the craft state and fills its
 * panel from the building's data row. Each show copies the Data it is given; a show in
 * SelectMainBuilding moves on at once to the hex step, filling the panel on the way. The yes and
 * no buttons both end in answer, which sends data and curState as they stand at the press. OnShow
 * pauses the game and OnHide lifts the pause, so the two must stay paired.
 */
#include "ui/screens/building/ui_craft_building.hpp"

#include "core/game_time_manager.hpp"
#include "core/message_system.hpp"
#include "core/util/strings.hpp"
#include "engine/base/log.hpp"
#include "engine/scene/references.hpp"
#include "engine/ui/controls/button.hpp"
#include "engine/ui/graphics/image.hpp"
#include "engine/ui/graphics/label.hpp"
#include "ui/ui_utility.hpp"

using namespace Engine;
using namespace Orv;
using Craft = WorldCraftState;

namespace {

constexpr int kHintText = 300005;

}  // namespace

void UICraftBuilding::InitUI(const std::any&) {
    HintText->SetText(DataSystem::GetString(kHintText));
    BackButton->Clicked() +=
        {this, [this] {
             MessageSystem::SendMessage(this, Craft::ChangeUIMsg,
                                        Craft::Data{.state = Craft::State::ChangeToUICreateMainBuilding});
         }};
    selectBuildingClosebtn->Clicked() += {this, [this] { MessageSystem::SendMessage(this, Craft::CloseCraftMsgID); }};
    buildingInfo.Init([this] { onConstructAreaYesCallback(); }, [this] { onConstructAreaNoCallback(); }, GetLife());
}

void UICraftBuilding::OnShow(const std::any& showParam) {
    // A screen parked off the canvas comes back only through the base.
    VUIBehaviour::OnShow(showParam);
    // The pointer form of any_cast gives null for an empty parameter or another type instead of
    // throwing. In that case data and curState keep the values of the show before.
    if (const Craft::Data* shown = std::any_cast<Craft::Data>(&showParam)) {
        data = *shown;
        curState = data.state;
        // A show in another state only stores the data; the panel and the three steps stay as they
        // are.
        if (curState == Craft::State::SelectMainBuilding) goToSelectHexStep();
    } else {
        Log::Warning("[UICraftBuilding] shown without the placement's data");
    }
    GameTimeManager::Instance().AutoPause();
}

void UICraftBuilding::OnHide() {
    VUIBehaviour::OnHide();
    GameTimeManager::Instance().AutoUnpause();
}

void UICraftBuilding::goToSelectHexStep() {
    buildingInfo.RefreshView(data.buildID);
    MessageSystem::SendMessage(Craft::SelectHexMsgID);
    // Set before swapState, which reads curState to choose the step to show.
    curState = Craft::State::SelectHex;
    swapState();
}

// Exactly one step is left active: SelectHex gives {false, true, false}, so selectHexStep shows
// and the other two are hidden.
void UICraftBuilding::swapState() {
    const auto show = [](bool building, bool hex, bool support) { return std::array{building, hex, support}; };
    std::array<bool, 3> shown{};
    switch (curState) {
        case Craft::State::SelectMainBuilding:
            shown = show(true, false, false);
            break;
        case Craft::State::SelectHex:
            shown = show(false, true, false);
            break;
        case Craft::State::SelectSubBuilding:
            shown = show(false, false, true);
            break;
        default:
            // A state without a step of its own returns before the SetActive calls, so the step on
            // show stays.
            return;
    }
    selectBuildingStep->SetActive(shown[0]);
    selectHexStep->SetActive(shown[1]);
    selectSupportBuildingStep->SetActive(shown[2]);
}

void UICraftBuilding::answer(bool yes) const {
    MessageSystem::SendMessage(
        this, Craft::CraftComfirmMsgID,
        Craft::ComfirmProxyData{.belongBuildUID = data.belongBuildUID, .yes = yes, .state = curState});
}

void UICraftBuilding::Describe(Fields& fields) {
    fields.Add("buildingInfo", buildingInfo);
    fields.Require("selectBuildingStep", selectBuildingStep);
    fields.Require("selectHexStep", selectHexStep);
    fields.Require("selectSupportBuildingStep", selectSupportBuildingStep);
    fields.Require("selectBuildingClosebtn", selectBuildingClosebtn);
    fields.Require("BackButton", BackButton);
    fields.Require("HintText", HintText);
}

void UICraftBuilding::BuildingInfo::Init(std::function<void()> ok, std::function<void()> cancel, Life owner) const {
    for (auto& [button, action] : {std::pair{okBtn.Get(), std::move(ok)}, {cancelBtn.Get(), std::move(cancel)}}) {
        if (!action) continue;
        // Clearing first makes a second Init replace the action instead of running both on one
        // click. It also drops handlers that others put on the button.
        button->Clicked().Clear();
        button->Clicked() += {owner, action};
    }
}

void UICraftBuilding::BuildingInfo::RefreshView(int buildingID) const {
    const auto row = DataSystem::GetData<Data::BuildingJsonData>(buildingID);
    if (!row) {
        Log::Warning("[UICraftBuilding] no building row {}", buildingID);
        // The panel keeps the texts and icon of the building shown before.
        return;
    }
    title->SetText(DataSystem::GetString(row->nameId()));
    // The name and the description share one string id; Text1 selects the description.
    description->SetText(DataSystem::GetString(row->nameId(), UIConfig::StringType::Text1));
    UIUtility::LoadSprite(icon.Get(), row->info2DIcon());
    cost1Info.Active(row->gold() > 0);
    if (row->gold() > 0) cost1Info.Set(true, StringExtensionMethods::GeneralFormat(row->gold()));
    BuildingCard::RefreshAttribute(*row, oneAttribute, twoAttribute);
}

void UICraftBuilding::BuildingInfo::Describe(Fields& fields) {
    fields.Require("icon", icon);
    fields.Require("title", title);
    fields.Require("description", description);
    fields.Add("cost1Info", cost1Info);
    fields.Add("oneAttribute", oneAttribute);
    fields.Add("twoAttribute", twoAttribute);
    fields.Require("okBtn", okBtn);
    fields.Require("cancelBtn", cancelBtn);
}
