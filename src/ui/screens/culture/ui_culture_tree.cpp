/*
 * Builds the widgets of one culture map inside a scrollable content object and keeps their state
 * in step with study and gold messages. OnShow picks the current map and ShowTreeMap makes the
 * points and then the lines between them, after which RefreshUnitStatus works out the states and
 * RefreshView passes them on to the widgets. OnShow also changes shared settings (the world state,
 * gesture handling, the interface freeze, the game's pause) that OnHide must put back once for
 * each showing. The map is remembered by id alone, and the id is forgotten on hiding, so the next
 * showing builds the widgets anew.
 */
#include "ui/screens/culture/ui_culture_tree.hpp"

#include <utility>

#include "core/game_time_manager.hpp"
#include "core/message_system.hpp"
#include "core/messages_config.hpp"
#include "core/util/scene_objects.hpp"
#include "core/util/strings.hpp"
#include "data/data_system.hpp"
#include "engine/base/log.hpp"
#include "engine/input/gestures.hpp"
#include "engine/time/time.hpp"
#include "engine/ui/animator.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/controls/button.hpp"
#include "engine/ui/controls/scroll_view.hpp"
#include "engine/ui/graphics/image.hpp"
#include "engine/ui/graphics/label.hpp"
#include "interaction/states/world_state_controller.hpp"
#include "resources/audio/audio_system.hpp"
#include "simserver/attributes/game_attribute.hpp"
#include "simserver/database/simulate_db_manager.hpp"
#include "ui/ui_system.hpp"
#include "widgets/culture/culture_tree_widgets.hpp"
#include "widgets/culture/culture_units.hpp"
#include "world/culture/culture_tree_manager.hpp"

using namespace Engine;
using namespace Orv;
using Status = CultureUnitStatus;
using StateID = WorldStateController::StateID;

namespace {

CultureTreeManager& Layouts() {
    return DataSystem::CultureTreeManager();
}

}  // namespace

void UICultureTree::OnCreate() {
    if (_instance && _instance.Get() != this) Hide();
    _instance = this;
}

void UICultureTree::InitUI(const std::any&) {
    // The listeners live from here on and not from OnShow, so study and gold messages are handled
    // while the screen is hidden as well.
    registerMsg();
    animator = GetComponent<Ui::Animator>();
    canvasGroup = GetComponent<Ui::Group>();
    canvasGroupRefImg = TreeMapContent->GetComponent<Ui::Image>();
    BackButton->Clicked() += {this, [] {
                                  AudioSystem::PlayAudio(kBackSound);
                                  UiSystem::SwitchTo(UIConfig::UIID::UIMain);
                              }};
}

void UICultureTree::OnShow(const std::any& showParam) {
    VUIBehaviour::OnShow(showParam);
    shown_ = true;
    PostWorldState(true);
    GestureRecognizer& gestures = Gestures();
    // Saved before it is overwritten, because OnHide restores this value and not a fixed one.
    orgUIComptability = gestures.yieldToUi;
    gestures.yieldToUi = false;
    UiSystem::Freeze(true);
    gestures.pinch += {this, &UICultureTree::OnPinch};
    gestures.pinchEnd += {this, &UICultureTree::OnPinchEnd};
    Coin_Num_Value_Style1_21->SetText(
        StringExtensionMethods::GeneralFormat(Data::Database().AttributeManager().PlayerGold()));
    // OnHide emptied curCultureTreeMap, so this rebuilds the map even when the id is the same as
    // at the last showing.
    SwitchTreeMap(CultureTreeManager::CurCultureTreeMapID());
    ResetZoom();
    GameTimeManager::Instance().AutoPause();
}

void UICultureTree::OnHide() {
    // Hidden twice, by a switch while it was already parked.
    if (!std::exchange(shown_, false)) return;
    // Everything from here on undoes one OnShow. The flag test above keeps the unfreeze and the
    // unpause from running a second time for the same showing.
    VUIBehaviour::OnHide();
    // The field is emptied before Hide runs, so the screen no longer refers to the panel while
    // that closes.
    if (cultureTreeTechInfoWidget) std::exchange(cultureTreeTechInfoWidget, nullptr)->Hide();
    GestureRecognizer& gestures = Gestures();
    gestures.pinch -= {this, &UICultureTree::OnPinch};
    gestures.pinchEnd -= {this, &UICultureTree::OnPinchEnd};
    gestures.yieldToUi = orgUIComptability;
    UiSystem::Freeze(false);
    // Hiding in the middle of a pinch takes away the OnPinchEnd that would have unlocked the
    // scrolling, so it is unlocked here.
    SetScrolling(true);
    // Makes CurrentMap return null and forces the next SwitchTreeMap to build. The widgets
    // themselves stay until ShowTreeMap destroys them.
    curCultureTreeMap.reset();
    PostWorldState(false);
    GameTimeManager::Instance().AutoUnpause();
}

void UICultureTree::DestroyUI() {
    VUIBehaviour::DestroyUI();
    curCultureTreeMap.reset();
    culturePoints.clear();
    skillPoints.clear();
    linklines.clear();
}

void UICultureTree::PostWorldState(bool covering) {
    WorldStateController::ProxyData change;
    change.state = covering ? StateID::WorldUIState : StateID::WorldView;
    MessageSystem::SendMessage(this, WorldStateController::WorldStateControllerStateChange, change);
}

// One table serves both registering and unregistering, so a message added here is also removed
// again.
std::vector<std::pair<std::string_view, MessageHandler>> UICultureTree::Listeners() {
    return {{MessagesConfig::StudyCultureSkill, {this, &UICultureTree::OnStudy}},
            {MessagesConfig::UpdateGold, {this, &UICultureTree::OnGold}}};
}

void UICultureTree::registerMsg() {
    // Removing first keeps a repeated call from leaving a handler registered twice, which would
    // run it twice for one message.
    unregisterMsg();
    for (const auto& [type, handler] : Listeners()) MessageSystem::AddListener(type, handler, true);
}

void UICultureTree::unregisterMsg() {
    for (const auto& [type, handler] : Listeners()) MessageSystem::RemoveListener(type, handler, true);
}

// Null also when the remembered id has no map in the tables, which ShowTreeMap allows.
const CultureTreeMap* UICultureTree::CurrentMap() const {
    return curCultureTreeMap ? Layouts().GetCultureTreeMap(*curCultureTreeMap) : nullptr;
}

void UICultureTree::SwitchTreeMap(int mapID, bool /*zoomIn*/) {
    if (!curCultureTreeMap || *curCultureTreeMap != mapID) ShowTreeMap(mapID);
}

void UICultureTree::ShowTreeMap(int mapID) {
    OrvSceneObjectUtility::DestroyObjectList(culturePoints);
    OrvSceneObjectUtility::DestroyObjectList(skillPoints);
    OrvSceneObjectUtility::DestroyObjectList(linklines);
    const CultureTreeMap* map = Layouts().GetCultureTreeMap(mapID);
    if (!map) {
        Log::Warning("[UICultureTree] there is no culture tree {}", mapID);
        // The id is kept even though nothing was built, so asking for the same missing map again
        // returns at once in SwitchTreeMap until the screen is hidden.
        curCultureTreeMap = mapID;
        return;
    }
    // Makes one point widget whose tap calls the given member function on this screen. A point for
    // which no widget comes back is left out of the list.
    const auto add = [this](std::vector<Ref<SkillPointBaseUnit>>& list, const TechPoint& point, auto onClick) {
        Delegate<SkillPointBaseUnit*> action{this,
                                             [this, onClick](SkillPointBaseUnit* unit) { (this->*onClick)(unit); }};
        if (auto widget = CultureTreeManager::CreateSkillPointWidget(point, *TreeMapContent, std::move(action))) {
            list.push_back(widget);
        }
    };
    // These points get a handler that does nothing; the technology points below open the panel.
    for (const TechPoint& point : map->CulturePoints())
        add(culturePoints, point, &UICultureTree::OnClickCultureSkillPoint);
    for (const TechPoint& point : map->SkillPoints()) add(skillPoints, point, &UICultureTree::OnClickSkillPoint);
    // Lines come after both kinds of points, since CreateSkillLinkLine is given the finished lists
    // to find its ends in.
    for (const TechLink& link : map->Lines()) {
        if (auto line = CultureTreeManager::CreateSkillLinkLine(link, *TreeMapContent, culturePoints, skillPoints)) {
            linklines.push_back(line);
        }
    }
    // Runs when one map replaces another within a single showing; the first map after OnShow has
    // no predecessor. It needs the old id, so it must stay ahead of the assignment below.
    if (curCultureTreeMap) Layouts().SetUpLayerMapID(mapID, *curCultureTreeMap);
    curCultureTreeMap = mapID;
    RefreshUnitStatus();
    RefreshView();
}

// Units go first, because a line's status is worked out from the status its two ends have just
// been given. The drawing is left to RefreshView, which callers run afterwards.
void UICultureTree::RefreshUnitStatus() {
    for (const auto* list : {&culturePoints, &skillPoints}) {
        for (SkillPointBaseUnit* unit : *list) {
            if (!unit) continue;
            unit->SetStatus(unit->unitType() == CultureUIUnit::UnitType::Culture
                                ? CultureTreeManager::GetCultureUnitStatus(unit->ID())
                                : CultureTreeManager::GetSkillUnitStatus(unit->ID()));
        }
    }
    for (SkillLinkLine* line : linklines) {
        if (!line) continue;
        // A missing end counts as not learned. With a learned start and an end that is not yet
        // learned, the line gets UnLink; it gets Link when both are learned.
        const auto learned = [](const SkillPointBaseUnit* end) { return end && end->unitStatus() == Status::Learned; };
        line->SetStatus(learned(line->StartPoint()) && learned(line->EndPoint()) ? Status::Link : Status::UnLink);
    }
}

void UICultureTree::RefreshView() {
    for (const auto* list : {&culturePoints, &skillPoints}) {
        for (SkillPointBaseUnit* unit : *list) {
            if (unit) unit->RefreshView();
        }
    }
    for (SkillLinkLine* line : linklines) {
        if (line) line->RefreshView();
    }
}

void UICultureTree::OnClickSkillPoint(SkillPointBaseUnit* unit) {
    // Kept so that OnHide can close a panel that is still open.
    cultureTreeTechInfoWidget = CultureTreeTechInfoWidget::Create(unit);
}

void UICultureTree::OnStudy(const IMessage& message) {
    // A message without an int payload changes nothing.
    const int* studied = message.Payload<int>();
    if (!studied) return;
    // Only a technology's own lines turn: a culture may share the number of a technology.
    for (SkillLinkLine* line : linklines) {
        const SkillPointBaseUnit* start = line ? line->StartPoint() : nullptr;
        if (start && start->unitType() == CultureUIUnit::UnitType::SkillPoint && start->ID() == *studied) {
            line->SwitchStartEndPoint();
        }
    }
    // Recomputed for the whole map, since one study may alter the status of other points too.
    // Which end of a line is its start makes no difference here, as both ends are asked.
    RefreshUnitStatus();
    RefreshView();
}

void UICultureTree::OnGold(const IMessage& message) {
    // Shows the amount carried by the message without reading the database; OnShow reads it there
    // for the first display.
    if (const int* gold = message.Payload<int>()) {
        Coin_Num_Value_Style1_21->SetText(StringExtensionMethods::GeneralFormat(*gold));
    }
}

void UICultureTree::SetScrolling(bool scrolls) const {
    TreeScrollView->SetHorizontal(scrolls);
    TreeScrollView->SetVertical(scrolls);
}

void UICultureTree::OnPinch(Gesture& gesture) {
    // Scrolling is locked while two fingers zoom, so that the same movement does not also drag the
    // tree.
    SetScrolling(false);
    const float deltaPinch = gesture.pinchDelta;
    // Unscaled time, because the game is paused while this screen is open. With a pinch delta of
    // 100, a frame of 0.02 s and a speed of 0.03, the scale grows by 0.06.
    Zoom(deltaPinch * Time::UnscaledDelta() * zoomSpeed);
}

void UICultureTree::OnPinchEnd(Gesture&) {
    SetScrolling(true);
}

void UICultureTree::Zoom(float amount) {
    // std::clamp needs its lower bound to be no greater than the upper one. Should the farthest
    // ratio be set to 1.2 and the nearest to 1, low becomes 1 and the scale stays at 1. With 0.3
    // and 1, a scale of 0.95 plus 0.06 ends at 1.
    const float low = std::min(farthestViewRatio, nearestViewRatio);
    const float scale = std::clamp(TreeMapContent->LocalScale().x + amount, low, nearestViewRatio);
    TreeMapContent->SetLocalScale({scale, scale, scale});
}

void UICultureTree::ResetZoom() {
    TreeMapContent->SetLocalScale({1, 1, 1});
    // Ends any leftover scroll movement, which would otherwise carry the content away from the
    // middle set below.
    TreeScrollView->StopMovement();
    TreeScrollView->SetNormalizedPosition({0.5f, 0.5f});
}

void UICultureTree::OnLateFrame() {
    // The screen fades with the tree's backdrop while it comes and goes.
    if (!canvasGroup || !canvasGroupRefImg) return;
    // False without an animator or when it is not playing, and then the opacity is copied every
    // frame.
    const bool looping = animator && animator->IsPlaying() && animator->Current() == Ui::Animator::Setup::Loop;
    // The intro's last pose and the start of the loop fall in one frame, so the loop's first frame still takes the
    // backdrop's opacity; else the screen would stay a little see-through.
    if (std::exchange(looping_, looping) && looping) return;
    // Reached in every frame outside the loop and in the loop's first one. From the second loop
    // frame on, looping_ is already true and the method has returned.
    canvasGroup->SetAlpha(canvasGroupRefImg->GetColor().a);
}

void UICultureTree::Describe(Fields& fields) {
    fields.Add("zoomSpeed", zoomSpeed);
    fields.Add("farthestViewRatio", farthestViewRatio);
    fields.Add("nearestViewRatio", nearestViewRatio);
    // The methods above use these four references without a null test, so they must be set before
    // InitUI and OnShow run.
    fields.Require("TreeScrollView", TreeScrollView);
    fields.Require("TreeMapContent", TreeMapContent);
    fields.Require("Coin_Num_Value_Style1_21", Coin_Num_Value_Style1_21);
    fields.Require("BackButton", BackButton);
}
