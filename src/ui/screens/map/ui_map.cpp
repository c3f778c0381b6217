/*
 * Shows the whole level as a picture with its cities, the player's heroes and armies, and a list
 * of the forces. InitUI turns the children of MainMap into AreaInfo entries and ties each to its
 * castle; OnShow then refreshes them from the database, lists the forces and marks the armies. A
 * pinch changes the picture's scale, which also decides whether cities appear in their normal or
 * simplified form. Tapping a city sends the camera to its castle and switches to the main screen.
 * OnShow pauses the game, freezes the interface and takes over gesture handling, and OnHide has to
 * undo all three.
 */
#include "ui/screens/map/ui_map.hpp"

#include <algorithm>

#include "core/game_time_manager.hpp"
#include "core/message_system.hpp"
#include "data/data_system.hpp"
#include "data/rows/building_rows.hpp"
#include "data/rows/stage_rows.hpp"
#include "data/rows/system_rows.hpp"
#include "engine/base/log.hpp"
#include "engine/input/gestures.hpp"
#include "engine/scene/references.hpp"
#include "engine/scene/template.hpp"
#include "engine/time/time.hpp"
#include "engine/ui/animator.hpp"
#include "engine/ui/box.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/controls/button.hpp"
#include "engine/ui/controls/scroll_view.hpp"
#include "engine/ui/controls/toggle.hpp"
#include "engine/ui/graphics/image.hpp"
#include "engine/ui/graphics/label.hpp"
#include "interaction/cameras/world_camera.hpp"
#include "interaction/states/world_state_controller.hpp"
#include "resources/spawn_system.hpp"
#include "simserver/database/simulate_db_manager.hpp"
#include "terrain/level/json_file.hpp"
#include "ui/color_config.hpp"
#include "ui/tween/tweeners.hpp"
#include "ui/ui_system.hpp"
#include "ui/ui_utility.hpp"
#include "widgets/hud/troops_icon.hpp"

using namespace Engine;
using namespace Orv;
using Orv::Data::Database;
using UIConfig::UIID;

namespace {

// Where the level's castles stand on the picture: from its centre, y up.
struct CityPoints {
    // One entry of the level's city file. The id is compared with AreaInfo::cityID, and x and y
    // are the offset that PlaceAt adds to the city's marks.
    struct City {
        void Describe(Fields& fields) {
            fields.Add("id", id);
            fields.Add("x", x);
            fields.Add("y", y);
        }
        int id = 0;
        float x = 0, y = 0;
    };
    void Describe(Fields& fields) { fields.Add("data", data); }
    std::vector<City> data;
};

void PostWorldState(WorldStateController::StateID state) {
    MessageSystem::SendMessage(WorldStateController::WorldStateControllerStateChange,
                               WorldStateController::ProxyData{.state = state});
}

void ReturnToPool(std::vector<UIMap::Marker>& markers) {
    for (auto marker = markers.rbegin(); marker != markers.rend(); ++marker) {
        // A marker whose object is already gone tests as null and is skipped. The list ends up
        // empty, so a second call has nothing to return.
        if (*marker) SpawnSystem::DespawnPoolObject(&(*marker)->Object(), SpawnConfig::PoolType::UIWidget);
    }
    markers.clear();
}

// Finds a component by the path of its node. A missing node and a missing component both give null
// and a log line, so the caller has to cope with null.
template <class T>
Ref<T> PartAt(SceneObject& root, std::string_view path) {
    SceneObject* node = root.Find(path);
    T* part = node ? node->GetComponent<T>() : nullptr;
    if (!part) UIMap::ShowLog(fmt::format("{} of {} has no {}", path, root.Name(), typeid(T).name()));
    return part;
}

}  // namespace

void UIMap::ShowLog(std::string_view text) {
    Log::Info("[ UIMap:]{}", text);
}

// ---- one city

UIMap::AreaInfo::AreaInfo(UIMap& map, SceneObject& area, int id) : cityID(id), map_(map) {
    // May be null; RefreshForceColor then leaves the area uncoloured.
    areaImg = area.GetComponent<Ui::Image>();
    const auto display = [&](Display& shown, std::string_view root, std::string_view icon) {
        shown.root = area.Find(root);
        // Without its root a form keeps empty references, and the methods below test for that, so
        // a city can lack one of its two forms.
        if (!shown.root) return ShowLog(fmt::format("{} of {} is missing", root, area.Name()));
        shown.cityImg = shown.root->GetComponent<Ui::Image>();
        shown.cityBtn = shown.root->GetComponent<Ui::Button>();
        shown.resIcon = PartAt<Ui::Image>(area, icon);
    };
    display(normalInfo, "CountryIcon", "CountryIcon/Icon");
    display(simplifyInfo, "CountryIcon_Small", "CountryIcon_Small/Icon");
    // Only the normal form carries the city's name.
    if (normalInfo.root) normalInfo.buildingName = PartAt<Ui::Label>(area, "CountryIcon/Txt_CountryName_Style22");
    // Without this node the city shows no hero markers; RefreshView tests for it.
    heroRoot = area.Find("HeroRoot");
}

// Adds to the present position instead of setting it, so it must run once for an area. A mark
// placed at (0, -20) with the point (100, 50) moves to (100, 30); a second call would take it to
// (200, 80).
void UIMap::AreaInfo::PlaceAt(Vec2 point) const {
    for (SceneObject* mark : {normalInfo.root.Get(), simplifyInfo.root.Get(), heroRoot.Get()}) {
        // The template places them about the castle.
        if (Ui::Box* box = mark ? Ui::Box::Find(*mark) : nullptr)
            box->SetAnchoredPosition(box->AnchoredPosition() + point);
    }
}

void UIMap::AreaInfo::InitView() {
    for (const Display* shown :
         {static_cast<const Display*>(&normalInfo), static_cast<const Display*>(&simplifyInfo)}) {
        // By id: the area may be gone by the time of the tap.
        if (shown->cityBtn)
            shown->cityBtn->Clicked() += {&map_, [&map = map_, id = cityID] {
                                              if (const AreaInfo* area = map.Area(id)) area->FocusCity();
                                          }};
    }
    if (const auto city = DataSystem::GetData<Data::CityJsonData>(cityID)) {
        UIUtility::LoadSprite(normalInfo.resIcon, city->res_icon());
        UIUtility::LoadSprite(simplifyInfo.resIcon, city->res_icon());
    }
    // The castle is found through its building row, which names the city. The search does not stop
    // at a match, so if several castles belong to the city, the last one counts.
    for (const UnitPtr& castle : Database().GetUnitsByType({Unit::eCastle})) {
        const auto row = DataSystem::GetData<Data::BuildingJsonData>(castle->id());
        if (!row || row->CityID() != cityID) continue;
        strongholdsUnit = castle;
        if (normalInfo.buildingName) normalInfo.buildingName->SetText(DataSystem::GetString(row->nameId()));
    }
    if (!strongholdsUnit) ShowLog(fmt::format("no castle stands in city {}", cityID));
}

// Asks the database again by uid at each call, so that owner and team are read from the unit it
// holds now and not from the one found in InitView. Null when the city has no castle, which
// callers must test.
UnitPtr UIMap::AreaInfo::Castle() const {
    return strongholdsUnit ? Database().GetUnit(strongholdsUnit->uid()) : nullptr;
}

bool UIMap::AreaInfo::HeldByPlayer() const {
    const UnitPtr castle = Castle();
    return castle && castle->owner() == Database().PlayerOrvID();
}

void UIMap::AreaInfo::RefreshView(bool isNormalMode) {
    // Earlier markers go back to the pool first. Zoom calls this at each pinch step, so the heroes
    // would otherwise be marked again and again.
    HideTroopsWidgets();
    const UnitPtr castle = Castle();
    const int64_t player = Database().PlayerOrvID();
    const auto* stronghold = castle ? Database().GetStrongholdInfo(castle->uid()) : nullptr;
    if (stronghold && stronghold->BelongSelf() && heroRoot) {
        for (const int hero : stronghold->heros) {
            // A hero who is out with an army is marked where the army is.
            if (Database().GetUnit(player, hero)) continue;
            if (Marker marker = MapTroopsWidget::Create(hero, heroRoot)) troopsWidgets.push_back(marker);
        }
    }

    // A city without a castle counts as not the player's and gets the unoccupied picture.
    const bool own = castle && castle->owner() == player;
    if (normalInfo.root) normalInfo.root->SetActive(isNormalMode);
    if (simplifyInfo.root) simplifyInfo.root->SetActive(!isNormalMode);
    // Just the visible form gets its picture. The other one gets its own when the mode changes,
    // since that goes through this method too.
    const Display& shown = isNormalMode ? static_cast<const Display&>(normalInfo) : simplifyInfo;
    const std::string_view picture = isNormalMode ? (own ? occupiedCityName : unoccupiedCityName)
                                                  : (own ? occupiedCityNameSmall : unoccupiedCityNameSmall);
    UIUtility::LoadSprite(shown.cityImg, picture);
    RefreshForceColor();
}

// Follows the castle's team to its force and from there to the colour row. If either row is
// missing, the area keeps the colour it had and a line is logged.
void UIMap::AreaInfo::RefreshForceColor() const {
    const UnitPtr castle = Castle();
    if (!castle || !areaImg) return;
    const auto force = DataSystem::GetData<Data::ForceJsonData>(castle->teamid());
    const auto color = force ? DataSystem::GetData<Data::ColorJsonData>(force->color_id()) : nullptr;
    if (!color) return ShowLog(fmt::format("no colour for the force {} of city {}", castle->teamid(), cityID));
    areaImg->SetColor(ColorConfig::hexToColor(color->Code2()));
}

void UIMap::AreaInfo::FocusCity() const {
    const UnitPtr castle = Castle();
    // Without a castle there is no position to send, so the tap leaves the map open.
    if (!castle) return ShowLog(fmt::format("city {} has no castle to go to", cityID));
    MessageSystem::SendMessage(WorldCamera::SetWorldPosMsgID, castle.Position());
    UiSystem::SwitchTo(UIID::UIMain);
}

void UIMap::AreaInfo::HideTroopsWidgets() {
    ReturnToPool(troopsWidgets);
}

// ---- one force

void UIMap::ForceInfo::Set(SceneObject& row, int forceID) {
    // Set before the force is looked up, so that Active can show and hide the row even when the
    // force is unknown.
    transform = &row;
    // Within the row: its own plate is not the icon.
    for (SceneObject* child : row.Children()) {
        // The first label and the first image met among the children are taken, inactive ones
        // included, so the order of the children in the row matters.
        if (!name) name = child->GetComponentInChildren<Ui::Label>(Search::IncludeInactive);
        if (!icon) icon = child->GetComponentInChildren<Ui::Image>(Search::IncludeInactive);
    }
    const auto force = DataSystem::GetData<Data::ForceJsonData>(forceID);
    // For an unknown force the row keeps the text and icon of the template.
    if (!force) return;
    if (name) name->SetText(DataSystem::GetString(force->name_id()));
    UIUtility::LoadSprite(icon, force->icon());
}

void UIMap::ForceInfo::Active(bool active) const {
    if (!transform) return;
    transform->SetActive(active);
    if (!active) return;
    // A row that is shown again starts fully opaque, whatever opacity it had when it was hidden.
    if (name) name->SetAlpha(1);
    if (icon) icon->SetAlpha(1);
}

// ---- the screen

void UIMap::InitUI(const std::any&) {
    registerMsg();
    uiAnimator = GetComponent<Ui::Animator>();
    canvasGroup = GetComponent<Ui::Group>();
    InitAreaInfos();
    RefreshLegend();
    tweenPos = LegendList->GetComponent<UITween::TweenerBase>();
    Btn_Back->Clicked() += {this, [] { UiSystem::SwitchTo(UIID::UIMain); }};
    // The toggle's own value is ignored: each change reverses the direction of the last one. The
    // legend and tweenForward stay as they are if there is no tweener.
    Btn_InfoSwitch->Changed() += {this, [this](bool) {
                                      if (!tweenPos) return;
                                      tweenForward = !tweenForward;
                                      tweenPos->Play(tweenForward);
                                  }};
    // The scale at which cities change form, halfway between the two limits: 0.5 and 1.5 give 1.0.
    // It is computed once here, so changing the limits later does not move it.
    normalModeValue = (farthestViewRatio + nearestViewRatio) * 0.5f;
}

void UIMap::InitAreaInfos() {
    areaInfos.clear();
    const std::vector<SceneObject*> areas = MainMap->Object().Children();
    areaInfos.reserve(areas.size());
    for (size_t index = 0; index < areas.size(); ++index) {
        // The city id is the child's place under MainMap, counted from 1: the third child is city
        // 3. Reordering the children would tie the areas to other cities.
        areaInfos.emplace_back(*this, *areas[index], static_cast<int>(index) + 1);
    }
    // The file is chosen by the level's name: a level called "north" reads
    // "Terrain/Map/north_cities".
    const std::optional<CityPoints> points = LevelFile::LoadJson<CityPoints>("Terrain/Map/" + level + "_cities");
    for (AreaInfo& area : areaInfos) {
        // Without the file this is an empty iterator that belongs to no list, so the test below
        // must ask for points before it compares or reads it.
        const auto point = points ? std::ranges::find(points->data, area.cityID, &CityPoints::City::id)
                                  : std::vector<CityPoints::City>::const_iterator{};
        if (!points || point == points->data.end()) {
            ShowLog(fmt::format("the level {} has no city {}", level, area.cityID));
        } else {
            area.castlePoint = {point->x, point->y};
            area.PlaceAt(area.castlePoint);
        }
        // Also done for a city without a point, which stays where the template put it but still
        // gets its tap handler, icon and castle.
        area.InitView();
    }
}

void UIMap::RefreshLegend() const {
    // Row r fills entry 2r of kLegendTexts with the plain string and entry 2r + 1 with the Text1
    // string of the same id. The last row, 6, takes id 10200 for entries 12 and 13, so the table
    // needs at least 14 entries in that order.
    static constexpr std::array<int, 7> kStrings{10201, 10202, 10203, 10204, 10205, 10206, 10200};
    for (size_t row = 0; row < kStrings.size(); ++row) {
        (this->*kLegendTexts[row * 2])->SetText(DataSystem::GetString(kStrings[row]));
        (this->*kLegendTexts[row * 2 + 1])->SetText(DataSystem::GetString(kStrings[row], UIConfig::StringType::Text1));
    }
}

void UIMap::OnShow(const std::any& showParam) {
    VUIBehaviour::OnShow(showParam);
    PostWorldState(WorldStateController::StateID::WorldUIState);
    GestureRecognizer& gestures = Gestures();
    orgUIComptability = gestures.yieldToUi;
    gestures.yieldToUi = false;
    UiSystem::Freeze(true);
    // Removed before being added, so that a repeated OnShow does not leave two handlers, which
    // would zoom twice for one pinch.
    gestures.pinch -= {this, &UIMap::OnPinch};
    gestures.pinchEnd -= {this, &UIMap::OnPinchEnd};
    gestures.pinch += {this, &UIMap::OnPinch};
    gestures.pinchEnd += {this, &UIMap::OnPinchEnd};
    ResetMap();
    // The map opens with the simplified form; from the first pinch on, Zoom chooses the form by
    // scale.
    for (AreaInfo& area : areaInfos) area.RefreshView(false);
    RefreshForceList();
    ShowSelfArmy();
    GameTimeManager::Instance().AutoPause();
}

void UIMap::OnHide() {
    VUIBehaviour::OnHide();
    HideSelfArmy();
    GestureRecognizer& gestures = Gestures();
    gestures.pinch -= {this, &UIMap::OnPinch};
    gestures.pinchEnd -= {this, &UIMap::OnPinchEnd};
    gestures.yieldToUi = orgUIComptability;
    // Hiding in mid-pinch removes the handler that would have unlocked the scrolling, so it is
    // unlocked here.
    if (std::exchange(pinching, false)) ScrollViewControl(true);
    UiSystem::Freeze(false);
    PostWorldState(WorldStateController::StateID::WorldView);
    GameTimeManager::Instance().AutoUnpause();
}

void UIMap::OnPinch(Gesture& gesture) {
    pinching = true;
    ScrollViewControl(false);
    // Unscaled time, because the game is paused while the map is open.
    Zoom(gesture.pinchDelta * Time::UnscaledDelta() * zoomSpeed);
}

void UIMap::OnPinchEnd(Gesture&) {
    pinching = false;
    ScrollViewControl(true);
}

void UIMap::ScrollViewControl(bool enable) const {
    if (!MapScrollView) return;
    MapScrollView->SetHorizontal(enable);
    MapScrollView->SetVertical(enable);
    // Ends leftover scroll movement, so that the picture does not drift on while it is being
    // zoomed.
    if (!enable) MapScrollView->StopMovement();
}

// Null for an unknown id. The pointer leads into areaInfos and is valid until that list is rebuilt
// or cleared, so it should not be stored.
const UIMap::AreaInfo* UIMap::Area(int cityID) const {
    const auto found = std::ranges::find(areaInfos, cityID, &AreaInfo::cityID);
    return found == areaInfos.end() ? nullptr : &*found;
}

float UIMap::Scale() const {
    return MainMap ? MainMap->Object().LocalScale().x : 0;
}

void UIMap::Zoom(float delta) {
    if (!MainMap) return ShowLog("no picture to zoom");
    // The upper bound is never below the lower one, as std::clamp requires; a nearest ratio set
    // too small pins the scale to the farthest one.
    const float scale = std::clamp(Scale() + delta, farthestViewRatio, std::max(farthestViewRatio, nearestViewRatio));
    MainMap->Object().SetLocalScale(Vec3(scale));
    // Exactly normalModeValue already counts as normal. With a threshold of 1.0, going from 0.95
    // to 1.05 switches each city to its normal form.
    for (AreaInfo& area : areaInfos) area.RefreshView(scale >= normalModeValue);
}

void UIMap::ResetMap() const {
    if (!MainMap) return ShowLog("no picture to reset");
    // The middle of the realm, moved no further than it takes to bring the player's first city into the middle half
    // of the screen, nor further than the picture reaches beyond the screen on that side.
    const Vec2 shown = MapScrollView ? Ui::Box::Of(MapScrollView->Object()).Size() : Vec2();
    // How far the picture may move to either side before its edge enters the screen, at the
    // default scale. A picture of 2000 by 1500 on a screen of 1000 by 600 at scale 1 gives (500,
    // 450); one smaller than the screen gives 0 and stays centred.
    const Vec2 room = glm::max(Ui::Box::Of(MainMap->Object()).Size() * defaultZoomScale - shown, Vec2(0)) * 0.5f;
    // The first in areaInfos, so the held city with the lowest id. If the player holds none, the
    // picture is centred.
    const auto own = std::ranges::find_if(areaInfos, &AreaInfo::HeldByPlayer);
    Vec2 place{};
    if (own != areaInfos.end()) {
        const Vec2 city = own->castlePoint * defaultZoomScale;
        // With the sizes above and a city at (600, -100), the inner clamp allows x from -850 to
        // -350 and y from -50 to 250, so the place is (-350, 0). The city then appears at x 250,
        // the edge of the middle half. A city at x 900 would ask for -650, but the outer clamp
        // stops at -500.
        place = glm::clamp(glm::clamp(Vec2(0), -city - shown * 0.25f, -city + shown * 0.25f), -room, room);
    }
    MainMap->Object().SetLocalPosition(Vec3(place, 0));
    MainMap->Object().SetLocalScale(Vec3(defaultZoomScale));
}

void UIMap::RefreshForceList() {
    if (!ForceItem) return ShowLog("no row to list the forces in");
    // Rows are kept between showings: all are hidden here, and those whose force still has a
    // castle are shown again by SetForceInfo.
    for (const auto& [id, row] : forceInfos) row.Active(false);
    ForceItem->SetActive(true);
    std::vector<Data::RowPtr<Data::ForceJsonData>> forces;
    for (const UnitPtr& castle : Database().GetUnitsByType({Unit::eCastle})) {
        const auto force = DataSystem::GetData<Data::ForceJsonData>(castle->teamid());
        // A force with several castles is listed once, and one whose order is 0 is left out.
        if (force && force->order() != 0 && std::ranges::find(forces, force) == forces.end()) forces.push_back(force);
    }
    std::ranges::stable_sort(forces, {}, [](const auto& force) { return force->order(); });
    for (const auto& force : forces) SetForceInfo(force->GetId());
    // The template is switched off again at the end, so that it does not appear as a row of its
    // own.
    ForceItem->SetActive(false);
}

void UIMap::SetForceInfo(int forceID) {
    // A row is filled once, when its force first appears; later calls just show it again. Making a
    // new row needs ForceItem, which RefreshForceList has tested.
    if (const auto known = forceInfos.find(forceID); known != forceInfos.end()) return known->second.Active(true);
    SceneObject* row = Instantiate(*ForceItem, {.parent = ForceItem->Parent()});
    ForceInfo& info = forceInfos[forceID];
    info.Set(*row, forceID);
    info.Active(true);
}

void UIMap::ShowSelfArmy() {
    if (!MainMap) return ShowLog("no picture to mark the armies on");
    const UnitList armies = Database().GetUnits(Database().PlayerOrvID(), {Unit::eArmy});
    if (armies.empty()) return;
    // Markers of an earlier call go back to the pool first, so that an army is not marked twice.
    HideSelfArmy();
    for (const UnitPtr& army : armies) {
        if (Marker marker = MapTroopsWidget::Create(*army, &MainMap->Object())) troopsWidgets.push_back(marker);
    }
}

void UIMap::HideSelfArmy() {
    ReturnToPool(troopsWidgets);
}

// Drops the references without destroying or despawning anything. Afterwards the null tests in
// Zoom, ResetMap, RefreshForceList, ShowSelfArmy and OnLateFrame make those methods do nothing,
// and Area finds no city.
void UIMap::Clear() {
    MapScrollView = nullptr;
    MainMap = nullptr;
    Btn_Back = nullptr;
    LegendList = nullptr;
    Btn_InfoSwitch = nullptr;
    for (Ref<Ui::Label> UIMap::* text : kLegendTexts) this->*text = nullptr;
    ForceItem = nullptr;
    tweenPos = nullptr;
    areaInfos.clear();
    forceInfos.clear();
    troopsWidgets.clear();
}

// After the animators' pass, so that the last step of the fade is taken too and the screen ends fully opaque.
void UIMap::OnLateFrame() {
    if (!canvasGroup || !MainMap) return;
    // Outside the loop animation the opacity is copied in every frame; in the loop, or without an
    // animator, just when it differs from the picture's.
    const bool animating = uiAnimator && uiAnimator->Current() != Ui::Animator::Setup::Loop;
    if (animating || canvasGroup->Alpha() != MainMap->GetColor().a) canvasGroup->SetAlpha(MainMap->GetColor().a);
}

// The two view ratios must be filled before InitUI, which derives normalModeValue from them, and
// so must level, which names the city file.
void UIMap::Describe(Fields& fields) {
    fields.Add("zoomSpeed", zoomSpeed);
    fields.Add("defaultZoomScale", defaultZoomScale);
    fields.Add("farthestViewRatio", farthestViewRatio);
    fields.Add("nearestViewRatio", nearestViewRatio);
    fields.Add("level", level);
    fields.Require("MapScrollView", MapScrollView);
    fields.Require("MainMap", MainMap);
    fields.Require("Btn_Back", Btn_Back);
    fields.Require("LegendList", LegendList);
    fields.Require("Btn_InfoSwitch", Btn_InfoSwitch);
    // RefreshLegend writes to the legend texts without a null test, so each title and content
    // needs its label.
    fields.Require("Wheat_Title_Style4", Wheat_Title_Style4);
    fields.Require("Wheat_Content_Style19", Wheat_Content_Style19);
    fields.Require("Flax_Title_Style4", Flax_Title_Style4);
    fields.Require("Flax_Content_Style19", Flax_Content_Style19);
    fields.Require("Wood_Title_Style4", Wood_Title_Style4);
    fields.Require("Wood_Content_Style19", Wood_Content_Style19);
    fields.Require("Iron_Title_Style4", Iron_Title_Style4);
    fields.Require("Iron_Content_Style19", Iron_Content_Style19);
    fields.Require("Horse_Title_Style4", Horse_Title_Style4);
    fields.Require("Horse_Content_Style19", Horse_Content_Style19);
    fields.Require("Olive_Title_Style4", Olive_Title_Style4);
    fields.Require("Olive_Content_Style19", Olive_Content_Style19);
    fields.Require("Stronghold_Title_Style4", Stronghold_Title_Style4);
    fields.Require("Stronghold_Content_Style19", Stronghold_Content_Style19);
    fields.Require("ForceItem", ForceItem);
}
