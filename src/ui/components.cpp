/*
 * Registers the UI's component types with the engine's registry, from the screens and tweens to
 * the development tools. The types are template arguments, so a new component needs both its
 * header among the includes and an entry in one of the lists.
 */
#include "ui/components.hpp"

#include "ui/background_widget.hpp"
#include "ui/dev/dev_panels.hpp"
#include "ui/dev/event_test_widget.hpp"
#include "ui/dev/memory_diagnostics.hpp"
#include "ui/dev/ui_battle_simulator.hpp"
#include "ui/effects/image_effects.hpp"
#include "ui/effects/text_curve.hpp"
#include "ui/framework/auto_components.hpp"
#include "ui/framework/ui_controller.hpp"
#include "ui/framework/v_ui_manager.hpp"
#include "ui/framework/widget_animation_controller.hpp"
#include "ui/model_view/model_view_components.hpp"
#include "ui/paged_scroll.hpp"
#include "ui/screens/building/ui_craft_building.hpp"
#include "ui/screens/building/ui_select_building.hpp"
#include "ui/screens/collection/ui_collect_page.hpp"
#include "ui/screens/culture/ui_culture_tree.hpp"
#include "ui/screens/map/ui_map.hpp"
#include "ui/screens/ui_login.hpp"
#include "ui/screens/ui_login_demo.hpp"
#include "ui/screens/ui_main.hpp"
#include "ui/screens/ui_story.hpp"
#include "ui/startup/bundle_download_ui.hpp"
#include "ui/startup/game_start.hpp"
#include "ui/startup/game_start_select_ui.hpp"
#include "ui/technology_status.hpp"
#include "ui/text_style_setting.hpp"
#include "ui/tool_tip_widget.hpp"
#include "ui/tween/press_feedback.hpp"
#include "ui/tween/tween_drivers.hpp"
#include "ui/ui_system.hpp"

namespace Orv {

// The registry learns of these types only when this runs, so the call belongs before anything that
// looks them up there. The using directives end with the function and do not leak names into the
// rest of the namespace.
void RegisterUiComponents() {
    using Engine::ComponentRegistry::Add;
    using namespace UITween;
    using namespace Velora::UI;
    Add<UiSystem, UIAnimatorController, UIController, WidgetAnimationController, Velora::VUIManager>();
    Add<AutoUISetting, AutoSwitchUI, AutoTextString, AutoTextProString, SafeAreaPanel, SwapTextMaterial>();
    Add<CutImage, BlockNonAlphaHitImage, UIGray, ImageRandomPicker, TextCurve>();
    Add<TweenAlpha, TweenColor, TweenAnchoredPosition, TweenPosition, TweenRotation, TweenScale>();
    Add<UIEnterExitTweens, UIPlayTween, PointerTrigger, TweenButton, PressScaler, TweenToggle>();
    Add<GameStart, GameStartSelectUI, BundleDownloadUI, LoginController, UILoginDemo, UILogin>();
    // NavigationControl is written with its path because neither directive covers its namespace.
    Add<UIModelViewAutoRotate, OrvExtensions::Object3D::NavigationControl, SelectHeroActor>();
    Add<ToolTipWidget, BackGroundWidget, ScrollCellItem, PagedScrollController, TechnologyStatus>();
    Add<UICollectBadge, UICollectBuilding, UICollectHero, UICollectSoldier>();
    Add<UIStory, UIMain, MainUIModeSwitcher, UIMap, UICultureTree, UISelectBuilding, UICraftBuilding>();
    // The development tools are registered in every environment; DevPanels makes its own check
    // each frame before it reacts to a key.
    Add<DevPanels, DetectMemoryLeaks, GarbageCollect, EventTestWidget, EventTestUnit, EventTestReviewer>();
    Add<UIBattleSimulator, SoldierInfo>();
}

}  // namespace Orv
