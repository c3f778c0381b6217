/*
 * Adds the component classes of the included widget headers to the engine's registry, all from one
 * function.
 */
#include "widgets/hud/components.hpp"

#include "widgets/hud/banner_variants.hpp"
#include "widgets/hud/big_map_info_widget.hpp"
#include "widgets/hud/big_map_troops_windows.hpp"
#include "widgets/hud/building_status_widget.hpp"
#include "widgets/hud/camp_widgets.hpp"
#include "widgets/hud/hero_item.hpp"
#include "widgets/hud/hero_widget.hpp"
#include "widgets/hud/hert_widget.hpp"
#include "widgets/hud/icon_widget.hpp"
#include "widgets/hud/placement_widgets.hpp"
#include "widgets/hud/troops_icon.hpp"
#include "widgets/hud/unit_plates.hpp"
#include "widgets/hud/unit_view_widget.hpp"

namespace Orv {

// A new widget is registered by including its header above and naming its class in one of these
// lists.
void RegisterHudComponents() {
    using Engine::ComponentRegistry::Add;
    Add<IconWidget, HeroWidget, HertWidget, BuildingStatusWidget, CountDownWidget, CampToArmyWidget>();
    Add<CityNameWidget, UnitWidget, UnitViewWidget, FightInfoWidget, FightInfoWidget2, ArmyWidget, HeroItem>();
    Add<AttackInfoWidget, GatherInfoWidget, VisitInfoWidget, BigMapTroopsWindows, MarchSelectionHeroIcon>();
    // CampInfoWidget has no code of its own but is registered like the others, being a component
    // too.
    Add<ComfirmWidgetStyle01, StatusWidget, BuildTimerBarWidget, CampInfoWidget, MainCityInfoWidget, MapTroopsWidget>();
}

}  // namespace Orv
