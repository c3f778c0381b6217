/*
 * Turns pool and widget enumerators into their text names by indexing two tables with the
 * enumerator's numeric value. Both ToString overloads go through one bounds-checked helper, so
 * each table has to list its names in the order of its enum. The returned views point at string
 * literals and stay valid for the whole run.
 */
#include "resources/spawn_config.hpp"

#include <span>

namespace Orv::SpawnConfig {
namespace {

// The position is the key: PoolType::Agent has the value 2 and so yields the third entry, "Agent".
// An enumerator appended without a name here comes out as "?".
constexpr std::string_view kPoolNames[] = {"Particle",    "UIWidget", "Agent", "Projectile",
                                           "FieldObject", "Treasure", "Decal"};

// clang-format off
constexpr std::string_view kWidgetNames[] = {
    "None", "ConnectMessage", "YesMessage", "PopMessage", "BackGround", "ToolTipWidget", "Loading", "BackGroundHinder",
    "PromptMessageWidget", "AnnouncementMessageWidget", "WarningMessageWidget", "LawWidget", "SettingWidget",
    "BadgeWidget", "ActionBlockInput", "WebWidget", "MainCityInfoWidget", "CityNameWidget", "AttackInfoWidget",
    "GatherInfoWidget", "VisitInfoWidget", "MenuWidget", "HertWidget", "HeroWidget", "FightInfoWidget", "TroopsWidget",
    "GreatestWonderWidget", "UnitViewWidget", "IconWidget", "BigMapTroopsWindows", "BuildTimerBarWidget",
    "VictoryWidget", "StatusWidget", "ComfirmWidgetStyle01", "BuildingStatusWidget", "ArmyWidget", "CountDownWidget",
    "CampToArmyWidget", "EurekaWidget", "BuildingCard", "AttributeCard", "BuildingInfoWidget", "BuildingCardInfoWidget",
    "StrongholdInfoWidget", "MapTroopsWidget", "TutorialWidget", "CulturePointWidget", "SkillPointWidet",
    "SmallSkillPointWidet", "LinkageLine", "CultureTreeTechInfoWidget", "CollectionMainWidget", "CollectBadgeWidget",
    "CollectBuildingWidget", "CollectHeroWidget", "CollectSoldierWidget", "SpawnTroopsWidget", "SoldierTypeItem",
    "OccupyMsgWidget", "EventTestWidget", "EventReviewWidget", "AlertWidget"};
// clang-format on
static_assert(std::size(kWidgetNames) == static_cast<size_t>(UIWidgetEnum::AlertWidget) + 1);

template <class Enum>
std::string_view NameOf(Enum value, std::span<const std::string_view> names) {
    // A negative value turns into a huge size_t, so the single comparison below rejects both ends
    // of the range.
    const auto index = static_cast<size_t>(value);
    return index < names.size() ? names[index] : "?";
}

}  // namespace

std::string_view ToString(PoolType type) {
    return NameOf(type, kPoolNames);
}

std::string_view ToString(UIWidgetEnum widget) {
    return NameOf(widget, kWidgetNames);
}

}  // namespace Orv::SpawnConfig
