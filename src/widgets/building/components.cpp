#include "widgets/building/components.hpp"

#include "widgets/building/building_card.hpp"

namespace Orv {

void RegisterBuildingWidgetComponents() {
    Engine::ComponentRegistry::Add<BuildingCard, BuildingCardInfoWidget, BuildingInfoWidget, StrongholdInfoWidget>();
}

}  // namespace Orv
