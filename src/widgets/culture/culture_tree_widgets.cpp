/*
 * Drives the panel that offers a technology for gold and the splash that announces one already
 * taught. The panel draws the node's status and the player's gold in Setup, repeats that at each
 * gold message while active, and on a study click learns, pays and broadcasts the technology's id.
 * The splash pauses the match while shown and closes by a tap or a real-time timer, whichever
 * comes first. Both instances are pooled, so each setup has to overwrite what the last use left.
 */
#include "widgets/culture/culture_tree_widgets.hpp"

#include "core/game_time_manager.hpp"
#include "core/message_system.hpp"
#include "core/messages_config.hpp"
#include "core/util/strings.hpp"
#include "data/data_system.hpp"
#include "engine/base/log.hpp"
#include "engine/ui/controls/button.hpp"
#include "engine/ui/graphics/image.hpp"
#include "engine/ui/graphics/label.hpp"
#include "resources/audio/audio_system.hpp"
#include "resources/spawn_system.hpp"
#include "sdk/orv_analysis.hpp"
#include "simserver/attributes/game_attribute.hpp"
#include "simserver/database/simulate_db_manager.hpp"
#include "ui/color_config.hpp"
#include "ui/effects/image_effects.hpp"
#include "ui/ui_system.hpp"
#include "ui/ui_utility.hpp"
#include "widgets/culture/culture_units.hpp"

using namespace Engine;
using namespace Orv;
using Orv::Data::Database;
using Status = CultureUnitStatus;

namespace {

constexpr std::string_view kLearnedColor = "#D4AF79", kLockedPriceColor = "#737372";
constexpr Color kTooDear{1, 0, 0, 1};

}  // namespace

// ---- The technology panel.

Spawned<CultureTreeTechInfoWidget> CultureTreeTechInfoWidget::Create(SkillPointBaseUnit* node) {
    const auto widget =
        SpawnSystem::SpawnPoolUIWidget<CultureTreeTechInfoWidget>(SpawnConfig::UIWidgetEnum::CultureTreeTechInfoWidget);
    if (!widget) return nullptr;
    widget->Setup(node);
    widget->Show();
    return widget;
}

// The listeners are added once per instance and fit any node, because OnClickStudy looks at
// curJsonData only when it is clicked.
void CultureTreeTechInfoWidget::OnCreate() {
    studyBtn.Init(DataSystem::GetString(kStudyCaption), [this] { OnClickStudy(); }, GetLife());
    exitBtn->Clicked() += {this, [this] { Hide(); }};
    bgBtn->Clicked() += {this, [this] { Hide(); }};
}

// Listens only while active, so a panel lying in the pool does not redraw itself for the node of
// an earlier use. OnDeactivate removes the same target and method.
void CultureTreeTechInfoWidget::OnActivate() {
    MessageSystem::AddListener(MessagesConfig::UpdateGold, {this, &CultureTreeTechInfoWidget::OnGold}, true);
}

void CultureTreeTechInfoWidget::OnDeactivate() {
    MessageSystem::RemoveListener(MessagesConfig::UpdateGold, {this, &CultureTreeTechInfoWidget::OnGold}, true);
}

// OnGold runs this again with the same node, so it must be repeatable. For that reason each status
// branch sets all five parts: study button, price icon, price text, text colour and grey. The
// learned branch hides the icon, for example, and the other two have to bring it back.
void CultureTreeTechInfoWidget::Setup(SkillPointBaseUnit* node) {
    curSkillPoint = node;
    curJsonData = node ? DataSystem::GetData<CultureTreeJsonData>(node->ID()) : nullptr;
    if (!curJsonData) {
        // A null node is logged as 0. curJsonData is null from here on, which makes a study click
        // merely close the panel.
        Log::Warning("[CultureTreeTechInfoWidget] there is no technology {}", node ? node->ID() : 0);
        return;
    }
    techName->SetText(DataSystem::GetString(curJsonData->StringID()));
    buffInfo->SetText(DataSystem::GetString(curJsonData->StringID(), UIConfig::StringType::Text1));
    iconBg->SetColor(curJsonData->GetCultureColor());
    UIUtility::LoadSprite(icon, curJsonData->Icon());

    const int price = curJsonData->GoldCost();
    switch (node->unitStatus()) {
        case Status::Learned:
            studyBtn.Active(false);
            priceInfoIcon->Object().SetActive(false);
            priceInfoText->SetText(DataSystem::GetString(kLearnedCaption));
            priceInfoText->SetColor(ColorConfig::hexToColor(kLearnedColor));
            gray->EnableGray(false);
            break;
        case Status::Unlock: {
            // With a price of 300 and 100 gold the price is red and the button off. When a gold
            // message follows a rise to 500, Setup runs again, turns the price white and the
            // button on.
            const bool affordable = Database().AttributeManager().IsGoldEnough(price);
            priceInfoIcon->Object().SetActive(true);
            priceInfoText->SetText(StringExtensionMethods::GeneralFormat(price));
            priceInfoText->SetColor(affordable ? kWhite : kTooDear);
            gray->EnableGray(false);
            studyBtn.Active(affordable);
            break;
        }
        // Any status besides Learned and Unlock ends up here: greyed, with the price still
        // readable.
        default:
            studyBtn.Active(false);
            priceInfoIcon->Object().SetActive(true);
            priceInfoText->SetText(StringExtensionMethods::GeneralFormat(price));
            priceInfoText->SetColor(ColorConfig::hexToColor(kLockedPriceColor));
            gray->EnableGray(true);
            break;
    }
}

void CultureTreeTechInfoWidget::OnClickStudy() {
    if (!curJsonData) return Hide();
    auto& attributes = Database().AttributeManager();
    // Id and price are copied before paying, since a gold message sent meanwhile would run Setup
    // and reassign curJsonData.
    const int id = curJsonData->ID();
    const int price = curJsonData->GoldCost();
    // Checked again at the click, because the button's state dates from the last Setup.
    if (!attributes.IsGoldEnough(price)) {
        OrvAnalysis::Log(
            OrvAnalysis::Event::NoMoney,
            {OrvAnalysis::NoMoneySource(OrvAnalysis::emNoMoneySource::LearnTech), OrvAnalysis::GameTime()});
    } else if (attributes.LearnedTech(id)) {
        OrvAnalysis::Log(OrvAnalysis::Event::CivTree, {OrvAnalysis::CultureTreeInfo(id), OrvAnalysis::GameTime()});
        // Gold is taken only after LearnedTech has returned true, so a refused technology costs
        // nothing and is not announced.
        attributes.CostGold(price);
        MessageSystem::SendMessage(MessagesConfig::StudyCultureSkill, id);
    }
    Hide();
}

void CultureTreeTechInfoWidget::Describe(Fields& fields) {
    fields.Require("techName", techName);
    fields.Require("buffInfo", buffInfo);
    fields.Require("iconBg", iconBg);
    fields.Require("icon", icon);
    fields.Add("studyBtn", studyBtn);
    fields.Require("exitBtn", exitBtn);
    fields.Require("bgBtn", bgBtn);
    fields.Require("gray", gray);
    fields.Require("priceInfoIcon", priceInfoIcon);
    fields.Require("priceInfoText", priceInfoText);
}

// ---- The eureka splash.

Spawned<EurekaWidget> EurekaWidget::Create(int stringID, const std::string& icon) {
    UiSystem::SwitchTo(UIConfig::UIID::None);
    const auto widget = SpawnSystem::SpawnPoolUIWidget<EurekaWidget>(SpawnConfig::UIWidgetEnum::EurekaWidget);
    if (!widget) return nullptr;
    widget->setup(stringID, icon);
    widget->Show();
    return widget;
}

void EurekaWidget::OnCreate() {
    backMask->Clicked() += {this, [this] { Hide(); }};
}

void EurekaWidget::setup(int stringID, const std::string& icon) {
    eurekaName->SetText(DataSystem::GetString(stringID));
    eurekaDescription->SetText(DataSystem::GetString(stringID, UIConfig::StringType::Text1));
    UIUtility::LoadSprite(iconImage, icon);
    // Without this, an instance set up again would be closed by its earlier timer: shown at 0
    // seconds and reused at 2, it would vanish at 3 and not at 5.
    closing_.Cancel();
    // On the clock that runs while the match is paused.
    closing_ = Timer::Start(this, kShowSeconds, [this] { Hide(); }, {.realTime = true});
}

// The pause taken here is given back in onHide, whichever way the splash closes. The timer is
// already running by now, as Create calls setup first.
void EurekaWidget::Show() {
    WidgetAnimationController::Show();
    AudioSystem::PlayAudio(kNoticeSound);
    GameTimeManager::Instance().AutoPause();
    UiSystem::SwitchTo(UIConfig::UIID::UIMain);
}

void EurekaWidget::onHide() {
    WidgetAnimationController::onHide();
    // A splash closed by a tap must not close again, later, over whatever was opened since.
    closing_.Cancel();
    GameTimeManager::Instance().AutoUnpause();
    UiSystem::SwitchTo(UIConfig::UIID::UIMain);
}

void EurekaWidget::Describe(Fields& fields) {
    fields.Require("eurekaName", eurekaName);
    fields.Require("eurekaDescription", eurekaDescription);
    fields.Require("backMask", backMask);
    fields.Require("iconImage", iconImage);
}
