/*
 * Defines the ids by which spawning code chooses a pool or a widget, their conversion to text, and
 * the folder prefixes that go before template names. The enumerators count up from 0 and ToString
 * uses them as table indices, so the order here and in the name tables has to stay in step.
 */
#pragma once

#include <string_view>

namespace Orv::SpawnConfig {

// Each has a pool of the same name in the start-up scene.
enum class PoolType { Particle, UIWidget, Agent, Projectile, FieldObject, Treasure, Decal };

// The widgets of the spawn table; see widget_table.hpp.
enum class UIWidgetEnum {
    // A static_assert beside the name table takes AlertWidget as the last value. A widget appended
    // after it needs both a new name and that assertion moved on.
    None,
    ConnectMessage,
    YesMessage,
    PopMessage,
    BackGround,
    ToolTipWidget,
    Loading,
    BackGroundHinder,
    PromptMessageWidget,
    AnnouncementMessageWidget,
    WarningMessageWidget,
    LawWidget,
    SettingWidget,
    BadgeWidget,
    ActionBlockInput,
    WebWidget,
    MainCityInfoWidget,
    CityNameWidget,
    AttackInfoWidget,
    GatherInfoWidget,
    VisitInfoWidget,
    MenuWidget,
    HertWidget,
    HeroWidget,
    FightInfoWidget,
    TroopsWidget,
    GreatestWonderWidget,
    UnitViewWidget,
    IconWidget,
    BigMapTroopsWindows,
    BuildTimerBarWidget,
    VictoryWidget,
    StatusWidget,
    ComfirmWidgetStyle01,
    BuildingStatusWidget,
    ArmyWidget,
    CountDownWidget,
    CampToArmyWidget,
    EurekaWidget,
    BuildingCard,
    AttributeCard,
    BuildingInfoWidget,
    BuildingCardInfoWidget,
    StrongholdInfoWidget,
    MapTroopsWidget,
    TutorialWidget,
    CulturePointWidget,
    SkillPointWidet,
    SmallSkillPointWidet,
    LinkageLine,
    CultureTreeTechInfoWidget,
    CollectionMainWidget,
    CollectBadgeWidget,
    CollectBuildingWidget,
    CollectHeroWidget,
    CollectSoldierWidget,
    SpawnTroopsWidget,
    SoldierTypeItem,
    OccupyMsgWidget,
    EventTestWidget,
    EventReviewWidget,
    AlertWidget,
};

// The text is more than a label: the spawn code passes it to Pool::Find as the pool's name.
std::string_view ToString(PoolType type);
std::string_view ToString(UIWidgetEnum widget);

inline constexpr std::string_view UIWidgetPath = "Prefab/UIWidget/";
inline constexpr std::string_view ParticlePath = "Prefab/Particles/";
inline constexpr std::string_view EnvObjPath = "Prefab/EnvObj/";
inline constexpr std::string_view ArmyPath = "Prefab/Army/";
// Ends without a slash, so whoever joins a name to it has to supply one.
inline constexpr std::string_view HaloPath = "Prefab/Home/Halo";

}  // namespace Orv::SpawnConfig
