/*
 * Shows the name of a castle or building and a floating panel with its hit points and effects, and
 * keeps both in step with the selection and the camera. Create leads through Setup to
 * RefreshPanel, which works out isSelected, and then to ShowNames, which reads it, so that order
 * matters. Later messages about the target or the craft state go back through Setup, while a pinch
 * merely moves the panel. Listening starts with Show or activation and ends with hiding or
 * deactivation, and whatever was missed in between is caught up on activation.
 */
#include "widgets/hud/building_status_widget.hpp"

#include "core/message_system.hpp"
#include "data/data_system.hpp"
#include "data/rows/attribute_rows.hpp"
#include "data/rows/building_rows.hpp"
#include "data/rows/stage_rows.hpp"
#include "engine/input/gestures.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/references.hpp"
#include "engine/ui/animator.hpp"
#include "engine/ui/controls/slider.hpp"
#include "engine/ui/graphics/image.hpp"
#include "engine/ui/graphics/label.hpp"
#include "interaction/states/world_view_state.hpp"
#include "ui/ui_system.hpp"
#include "ui/ui_utility.hpp"
#include "world/objects/world_object_pool.hpp"
#include "world/player_manager.hpp"

using namespace Engine;
using namespace Orv;

namespace {

// The five delayed rebuilds share this name, so they can be cancelled by it together.
constexpr std::string_view kRebuildCall = "RebuildLayout";

Data::RowPtr<Data::BuildingJsonData> RowOf(const WorldObjectData& object) {
    return DataSystem::GetData<Data::BuildingJsonData>(object.ID());
}

std::string NameOf(const WorldObjectData& object) {
    const auto row = RowOf(object);
    return row ? DataSystem::GetString(row->nameId()) : "";
}

bool IsOwn(const WorldObjectData& object) {
    return object.Owner() == DataSystem::PlayerManager().OrvID();
}

// With 500 full hit points, 499 is due a bar and 500 is not. A building without a row is never due
// one, which is why ShowHitPoints may use the row untested once this holds.
bool IsBarDue(const WorldObjectData& object) {
    const auto row = RowOf(object);
    return row && row->battleType() != BuildingAttackType::Unattackable && object.HP() < row->buildingHp();
}

}  // namespace

Spawned<BuildingStatusWidget> BuildingStatusWidget::Create(WorldObjectData& object) {
    const auto widget =
        SpawnSystem::SpawnPoolUIWidget<BuildingStatusWidget>(SpawnConfig::UIWidgetEnum::BuildingStatusWidget);
    if (!widget) return nullptr;
    widget->Object().SetName("BuildingStatusWidget_" + NameOf(object));
    widget->enableSelectedMode = true;
    // The widget comes from a pool and may remember another building. If both had 300 hit points
    // but different maximums, the slider would keep the wrong share without this reset.
    widget->selectedStatus.preHP = SelectedStatus::kNoHP;
    widget->Setup(object);
    widget->Show();
    return widget;
}

void BuildingStatusWidget::Setup(WorldObjectData& object) {
    WorldHudWidgetBase::Setup(object);
    RefreshPanel();
    ShowNames(object);
    ScheduleRebuilds();
}

void BuildingStatusWidget::ShowNames(const WorldObjectData& object) {
    const bool castle = object.UnitType() == Unit::eCastle;
    playerNameRoot->SetActive(castle);
    // A castle always shows its name, in the other label; a building shows it just while it is
    // selected and belongs to the player.
    buildingName->Object().SetActive(!castle && isSelected && IsOwn(object));
    (castle ? playerName : buildingName)->SetText(NameOf(object));
    if (!castle) return;

    UiSystem::ChangeTextStyle(IsOwn(object) ? selfTextStyle : otherTextStyle, playerName);
    const auto force = DataSystem::GetData<Data::ForceJsonData>(object.TeamID());
    // Without a force row the badge is empty and the icon is hidden, so no earlier castle's badge
    // stays up.
    const std::string badge = force ? force->icon() : "";
    forceIcon->Object().SetActive(!badge.empty());
    if (!badge.empty()) UIUtility::LoadSprite(forceIcon, badge);
}

bool BuildingStatusWidget::IsTarget() const {
    // Compares the objects themselves, not their ids. Without the first test, a widget that holds
    // nothing would match an empty selection.
    return worldObjectData && WorldObjects().TargetSelect().get() == worldObjectData.Get();
}

void BuildingStatusWidget::RefreshPanel() {
    if (!worldObjectData) return;
    isSelected = enableSelectedMode && IsTarget();
    selectedStatus.RefreshView(isSelected, *worldObjectData, mainCamera());
}

void BuildingStatusWidget::ScheduleRebuilds() {
    // Setup and OnActivate can follow each other within four seconds. Cancelling first restarts
    // the series instead of adding five more rebuilds to it.
    CancelCall(kRebuildCall);
    for (const float delay : {0.5f, 1.0f, 2.0f, 3.0f, 4.0f})
        CallAfter(kRebuildCall, delay, [this] { RebuildLayout(); });
}

void BuildingStatusWidget::RebuildLayout() {
    for (Ui::Box* box : rebuildLayouts) {
        if (box && box->Object().ActiveInHierarchy()) box->RebuildLayout();
    }
}

Vec3 BuildingStatusWidget::Get3DPosition() {
    constexpr float kFrontPerHex = 4;
    const int grid = BuildingGrid();
    if (grid != 1 && grid != 2) return WorldHudWidgetBase::Get3DPosition();
    // The plate moves against kForward by 4 units for a grid of 1 and by 8 for a grid of 2; other
    // grids keep the base position.
    return TargetPosition() - kForward * (kFrontPerHex * static_cast<float>(grid));
}

// ---- Listening

void BuildingStatusWidget::Show() {
    WorldHudWidgetBase::Show();
    SetListening(true);
    RefreshPanel();
}

void BuildingStatusWidget::onHide() {
    WorldHudWidgetBase::onHide();
    SetListening(false);
    // A pooled widget must not hold on to its last object. The handlers, RefreshPanel and
    // OnActivate all test for this null.
    worldObjectData = nullptr;
}

void BuildingStatusWidget::OnActivate() {
    // No message was heard while the widget was inactive, so the panel, the names and the layout
    // are brought up to date here.
    WorldHudWidgetBase::OnActivate();
    SetListening(true);
    RefreshPanel();
    if (worldObjectData) ShowNames(*worldObjectData);
    ScheduleRebuilds();
}

void BuildingStatusWidget::OnDeactivate() {
    WorldHudWidgetBase::OnDeactivate();
    SetListening(false);
}

// Show and OnActivate may both switch listening on. Each handler is therefore removed before it is
// added, which leaves one registration and not two; removal finds it by the same object and
// method.
void BuildingStatusWidget::SetListening(bool listening) {
    const std::pair<std::string_view, MessageHandler> listeners[] = {
        {WorldObjectPool::TargetSelectChange, {this, &BuildingStatusWidget::OnTargetChanged}},
        {"WorldCraftStateTriggerMsg", {this, &BuildingStatusWidget::OnCraftState}},
        {WorldViewState::TriggerMsg, {this, &BuildingStatusWidget::OnViewState}}};
    for (const auto& [type, handler] : listeners) {
        MessageSystem::RemoveListener(type, handler);
        if (listening) MessageSystem::AddListener(type, handler);
    }
    Gestures().pinch -= {this, &BuildingStatusWidget::OnPinch};
    if (listening) Gestures().pinch += {this, &BuildingStatusWidget::OnPinch};
}

void BuildingStatusWidget::OnTargetChanged(const IMessage&) {
    // Each listening widget hears of every change of target, but only one whose own state flips is
    // set up again: the old target goes from true to false, the new one from false to true.
    if (worldObjectData && (enableSelectedMode && IsTarget()) != isSelected) Setup(*worldObjectData);
}

void BuildingStatusWidget::OnCraftState(const IMessage&) {
    // The flag has to change before Setup, so that RefreshPanel finds the target no longer
    // selected. Its panel then closes, unless a hit point bar is due.
    enableSelectedMode = false;
    if (IsTarget()) Setup(*worldObjectData);
}

void BuildingStatusWidget::OnViewState(const IMessage&) {
    enableSelectedMode = true;
}

void BuildingStatusWidget::OnPinch(Gesture&) {
    // The lift of the panel depends on the camera's height, so it is worked out again during a
    // pinch, but not for buildings that have no panel to show.
    if (worldObjectData && (IsTarget() || IsBarDue(*worldObjectData))) selectedStatus.Place(mainCamera());
}

// ---- The panel

void BuildingStatusWidget::SelectedStatus::RefreshView(bool selected, const WorldObjectData& object,
                                                       const Camera* camera) {
    using Motion = Ui::Animator::Setup;
    const bool wanted = selected || IsBarDue(object);
    // The animator's current motion doubles as the panel's state: Outro means that it is out. Each
    // motion thus starts on a change alone, and repeated refreshes do not restart it.
    const bool out = uiAnimator->Current() == Motion::Outro;
    if (wanted && out) uiAnimator->Play(Motion::Intro, [this] { Place(Camera::Main()); });
    if (!wanted && !out) uiAnimator->Play(Motion::Outro);
    ShowHitPoints(object);
    ShowAttributes(selected, object);
    Place(camera);
}

void BuildingStatusWidget::SelectedStatus::ShowHitPoints(const WorldObjectData& object) {
    const bool due = IsBarDue(object);
    hpSlider->Object().SetActive(due);
    if (due && object.HP() != preHP) {
        // 150 of 600 hit points set the slider to 0.25. The casts avoid an integer division, which
        // would give 0, and the divisor is kept at 1 or more.
        hpSlider->SetValue(static_cast<float>(object.HP()) /
                           static_cast<float>(std::max(RowOf(object)->buildingHp(), 1)));
    }
    preHP = object.HP();
}

void BuildingStatusWidget::SelectedStatus::ShowAttributes(bool selected, const WorldObjectData& object) {
    const auto row = RowOf(object);
    const bool wall = row && (row->resType() == BigMapResType::wall || row->resType() == BigMapResType::wallGate);
    // Effects are shown for the player's own selected building, but not for walls and wall gates.
    // The test for a missing row also guards the later steps.
    if (!selected || !row || wall || object.UnitType() != Unit::eBuilding || !IsOwn(object)) {
        attributeRoot->SetActive(false);
        return;
    }
    std::vector<int> ids{object.ID()};
    // A SubID of 0 means that there is no second id to add to the total.
    if (object.SubID() != 0) ids.push_back(object.SubID());
    const auto effects = Data::BuildingJsonData::TotalEffects(ids);
    // The number of slots is fixed by the template. With three slots and two effects the third is
    // hidden; effects beyond the last slot are not shown.
    for (size_t i = 0; i < products.size(); ++i) {
        const auto text =
            i < effects.size() ? DataSystem::GetData<Data::AttributeEffectStrJsonData>(effects[i].first) : nullptr;
        products[i].root->SetActive(text != nullptr);
        if (!text) continue;
        products[i].info->SetText(text->GetTextByType3(effects[i].second));
        UIUtility::LoadSprite(products[i].icon, text->GetIcon(effects[i].second));
    }
    attributeRoot->SetActive(!effects.empty());
}

void BuildingStatusWidget::SelectedStatus::Place(const Camera* camera) {
    constexpr float kLift = 250, kAtHeight = 30, kLeastShare = 0.25f;
    const float height = camera ? camera->Object().Position().y : 0;
    Vec3 place = root->LocalPosition();
    // The lift shrinks as the camera rises: 250 at height 30, 125 at height 60, and 62.5 from
    // height 120 upwards, where the least share takes over. No camera, or a height of 0 or less,
    // also gives 62.5.
    place.y = kLift * std::max(height > 0 ? kAtHeight / height : 0, kLeastShare);
    root->SetLocalPosition(place);
}

void BuildingStatusWidget::Describe(Fields& fields) {
    // Objects that the methods use without a null test are named with Require; the entries of
    // rebuildLayouts are tested when they are used.
    WorldHudWidgetBase::Describe(fields);
    fields.Add("selectedStatus", selectedStatus);
    fields.Require("playerNameRoot", playerNameRoot);
    fields.Require("playerName", playerName);
    fields.Require("forceIcon", forceIcon);
    fields.Require("buildingName", buildingName);
    fields.Add("rebuildLayouts", rebuildLayouts);
    fields.Add("selfTextStyle", selfTextStyle);
    fields.Add("otherTextStyle", otherTextStyle);
}

void BuildingStatusWidget::SelectedStatus::Describe(Fields& fields) {
    fields.Require("root", root);
    fields.Require("attributeRoot", attributeRoot);
    fields.Add("products", products);
    fields.Require("hpSlider", hpSlider);
    fields.Require("uiAnimator", uiAnimator);
}

void BuildingStatusWidget::SelectedStatus::Product::Describe(Fields& fields) {
    fields.Require("root", root);
    fields.Require("icon", icon);
    fields.Require("info", info);
}
