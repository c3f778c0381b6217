/*
 * Registers the widget components with the engine's component registry, partly from the type lists
 * here and partly through the register functions of the HUD, collection, culture and building
 * groups. A type in one of the lists is named directly, so its header has to be included above.
 */
#include "widgets/components.hpp"

#include "widgets/attribute/attribute_widget.hpp"
#include "widgets/building/components.hpp"
#include "widgets/collection/collection_widgets.hpp"
#include "widgets/common/alert_widget.hpp"
#include "widgets/common/android_back_button.hpp"
#include "widgets/common/connect_message.hpp"
#include "widgets/common/loading_widget.hpp"
#include "widgets/common/pop_message.hpp"
#include "widgets/common/setting_widget.hpp"
#include "widgets/common/timed_messages.hpp"
#include "widgets/common/yes_message.hpp"
#include "widgets/culture/components.hpp"
#include "widgets/hud/components.hpp"
#include "widgets/hud/menu_widget.hpp"
#include "widgets/hud/spawn_troops_widget.hpp"
#include "widgets/hud/troops_icon.hpp"
#include "widgets/stage/greatest_wonder_widget.hpp"
#include "widgets/stage/mission_widget.hpp"
#include "widgets/stage/skeletal_animation_play.hpp"
#include "widgets/stage/tutorial_widget.hpp"
#include "widgets/stage/victory_widget.hpp"

namespace Orv {

void RegisterWidgetComponents() {
    using Engine::ComponentRegistry::Add;
    Add<MenuWidget, SpawnTroopsWidget, SoldierTypeItem, TroopsIcon>();
    RegisterHudComponents();
    RegisterCollectionWidgetComponents();
    RegisterCultureComponents();
    RegisterBuildingWidgetComponents();
    // TransformMessage is a plain component and not a widget, but it shares a header with
    // PopMessage and is registered beside it.
    Add<YesMessage, PromptMessageWidget, WarningMessageWidget, AlertWidget, PopMessage, TransformMessage>();
    // LawWidget needs its own entry although it shares a header with SettingWidget.
    Add<ConnectMessage, LoadingWidget, SettingWidget, LawWidget, VictoryWidget, AndroidBackButton>();
    Add<MissionWidget, MissionCard, TutorialWidget, GreatestWonderWidget, SkeletalAnimationPlay>();
    Add<AttributeWidget, AttributeCard, OccupyMsgWidget>();
}

}  // namespace Orv
