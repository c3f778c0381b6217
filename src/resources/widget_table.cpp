#include "resources/widget_table.hpp"

#include <map>

namespace Orv::SpawnConfig {
namespace {

using Id = UIWidgetEnum;
using Level = UIConfig::UILevel;

constexpr bool kSingle = true;
constexpr bool kMany = false;

// ArmyWidget has no row: it is a component of the HeroWidget template.
const std::map<UIWidgetEnum, UIWidgetDataInfo> widgetData = {
    {Id::ConnectMessage, {"ConnectMessage", "Common/", Level::Forward, kSingle}},
    {Id::YesMessage, {"YesMessage", "Common/", Level::PopUI, kSingle}},
    {Id::PopMessage, {"PopMessage", "Common/", Level::PopUI, kSingle}},
    {Id::BackGround, {"BackGround", "Common/", Level::BackGround, kSingle}},
    {Id::ToolTipWidget, {"ToolTipWidget", "Common/", Level::Forward, kSingle}},
    {Id::Loading, {"LoadingWidget", "Common/", Level::Forward, kSingle}},
    {Id::BackGroundHinder, {"BackGroundHinder", "Common/", Level::Forward, kSingle}},
    {Id::PromptMessageWidget, {"PromptMessageWidget", "Common/", Level::Forward, kSingle}},
    {Id::AnnouncementMessageWidget, {"Announcement MessageWidget", "Common/", Level::Forward, kSingle}},
    {Id::WarningMessageWidget, {"WarningMessageWidget", "Common/", Level::Forward, kSingle}},
    {Id::LawWidget, {"LawWidget", "", Level::Const, kSingle}},
    {Id::SettingWidget, {"SettingWidget", "", Level::Const, kSingle}},
    {Id::BadgeWidget, {"BadgeWidget", "", Level::Const, kSingle}},
    {Id::ActionBlockInput, {"ActionBlockInput", "Common/", Level::Forward, kSingle}},
    {Id::WebWidget, {"WebWidget", "", Level::Forward, kSingle}},
    {Id::MainCityInfoWidget, {"MainCityInfoWidget", "World/", Level::BackGround, kMany}},
    {Id::CityNameWidget, {"CityNameWidget", "World/", Level::BackGround, kMany}},
    {Id::AttackInfoWidget, {"AttackInfoWidget", "World/", Level::PopUI, kSingle}},
    {Id::GatherInfoWidget, {"GatherInfoWidget", "World/", Level::PopUI, kSingle}},
    {Id::VisitInfoWidget, {"VisitInfoWidget", "World/", Level::PopUI, kSingle}},
    {Id::MenuWidget, {"MenuWidget", "World/", Level::Const, kSingle}},
    {Id::HertWidget, {"HertWidget", "World/", Level::Common, kMany}},
    {Id::HeroWidget, {"HeroWidget", "World/", Level::BackGround, kMany}},
    {Id::FightInfoWidget, {"FightInfoWidget", "World/", Level::BackGround, kMany}},
    {Id::TroopsWidget, {"TroopsWidget", "World/", Level::BackGround, kMany}},
    {Id::GreatestWonderWidget, {"GreatestWonderWidget", "World/", Level::Common, kSingle}},
    {Id::UnitViewWidget, {"UnitViewWidget", "World/", Level::SnapParent, kMany}},
    {Id::IconWidget, {"IconWidget", "World/", Level::BackGround, kMany}},
    {Id::BigMapTroopsWindows, {"UI_BigMapTroopsWindows", "World/", Level::Common, kMany}},
    {Id::BuildTimerBarWidget, {"BuildTimerBarWidget", "World/", Level::BackGround, kMany}},
    {Id::VictoryWidget, {"VictoryWidget", "World/", Level::Common, kSingle}},
    {Id::StatusWidget, {"StatusWidget", "World/", Level::Common, kSingle}},
    {Id::ComfirmWidgetStyle01, {"ComfirmWidgetStyle01", "Common/", Level::Common, kSingle}},
    {Id::BuildingStatusWidget, {"BuildingStatusWidget", "World/", Level::BackGround, kMany}},
    {Id::CountDownWidget, {"CountDownWidget", "World/", Level::BackGround, kMany}},
    {Id::CampToArmyWidget, {"CampToArmyWidget", "World/", Level::BackGround, kMany}},
    {Id::EurekaWidget, {"EurekaWidget", "World/", Level::Common, kMany}},
    {Id::BuildingCard, {"BuildingCard", "World/", Level::Common, kMany}},
    {Id::AttributeCard, {"AttributeCard", "World/", Level::Common, kMany}},
    {Id::BuildingInfoWidget, {"BuildingInfoWidget", "World/", Level::PopUI, kSingle}},
    {Id::BuildingCardInfoWidget, {"BuildingCardInfoWidget", "World/", Level::PopUI, kSingle}},
    {Id::StrongholdInfoWidget, {"StrongholdInfoWidget", "World/", Level::PopUI, kSingle}},
    {Id::MapTroopsWidget, {"MapTroopsWidget", "", Level::SnapParent, kMany}},
    {Id::TutorialWidget, {"TutorialWidget", "World/", Level::Common, kSingle}},
    {Id::CulturePointWidget, {"CulturePointWidget", "CultureTree/", Level::SnapParent, kMany}},
    {Id::SkillPointWidet, {"SkillPointWidet", "CultureTree/", Level::SnapParent, kMany}},
    {Id::SmallSkillPointWidet, {"SmallSkillPointWidet", "CultureTree/", Level::SnapParent, kMany}},
    {Id::LinkageLine, {"LinkageLine", "CultureTree/", Level::SnapParent, kMany}},
    {Id::CultureTreeTechInfoWidget, {"CultureTreeTechInfoWidget", "CultureTree/", Level::PopUI, kSingle}},
    {Id::CollectionMainWidget, {"CollectionMainWidget", "World/", Level::Const, kSingle}},
    {Id::CollectBadgeWidget, {"CollectBadgeWidget", "World/", Level::SnapParent, kMany}},
    {Id::CollectBuildingWidget, {"CollectBuildingWidget", "World/", Level::SnapParent, kMany}},
    {Id::CollectHeroWidget, {"CollectHeroWidget", "World/", Level::SnapParent, kMany}},
    {Id::CollectSoldierWidget, {"CollectSoldierWidget", "World/", Level::SnapParent, kMany}},
    {Id::SpawnTroopsWidget, {"SpawnTroopsWidget", "", Level::Forward, kSingle}},
    {Id::SoldierTypeItem, {"SoldierTypeItem", "", Level::Forward, kSingle}},
    {Id::OccupyMsgWidget, {"OccupyMsgWidget", "World/", Level::Forward, kSingle}},
    {Id::EventTestWidget, {"EventTestWidget", "EventTest/", Level::Forward, kSingle}},
    {Id::EventReviewWidget, {"EventReviewWidget", "EventTest/", Level::Forward, kMany}},
    {Id::AlertWidget, {"AlertWidget", "", Level::Forward, kSingle}},
};

}  // namespace

std::string UIWidgetDataInfo::Path() const {
    return std::string(UIWidgetPath).append(prefixPath).append(templateName);
}

const UIWidgetDataInfo* GetUIWidgetData(UIWidgetEnum widget) {
    const auto row = widgetData.find(widget);
    return row == widgetData.end() ? nullptr : &row->second;
}

}  // namespace Orv::SpawnConfig
