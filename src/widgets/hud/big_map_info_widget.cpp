/*
 * Shows the information bubble for a tapped map object. Open takes a widget from the pool, Setup
 * fills it from the object's table row, and Show connects its optional buttons, which onHide
 * releases again. Setup also records where the pointer was; updateHUDPosition uses that stored tap
 * to choose the bubble's side and the arrow that points back at the object. The attack, gather and
 * visit bubbles build on this through SetupWithAction.
 */
#include "widgets/hud/big_map_info_widget.hpp"

#include "core/message_system.hpp"
#include "core/messages_config.hpp"
#include "data/data_system.hpp"
#include "data/rows/building_rows.hpp"
#include "data/rows/unit_rows.hpp"
#include "engine/input/input.hpp"
#include "engine/render/display.hpp"
#include "engine/scene/references.hpp"
#include "engine/ui/box.hpp"
#include "engine/ui/controls/button.hpp"
#include "engine/ui/controls/slider.hpp"
#include "engine/ui/controls/toggle.hpp"
#include "engine/ui/graphics/label.hpp"
#include "ui/effects/image_effects.hpp"
#include "ui/ui_config.hpp"
#include "ui/ui_utility.hpp"
#include "world/objects/world_object_data.hpp"

using namespace Engine;
using namespace Orv;
using SpawnConfig::UIWidgetEnum;

namespace {

constexpr int kAttackCaption = 100021;
constexpr int kCoordinateText = 100100;
constexpr int kReservesTitle = 100101, kGathererTitle = 100102, kOwnerTitle = 100103;
constexpr std::string_view kLevelField = "{0}";

// A name may leave room for a level.
std::string WithLevel(std::string name, int level) {
    // Only a name that contains the field is formatted: "Camp {0}" with level 5 becomes "Camp 5",
    // while "Camp" is returned as it is.
    return name.find(kLevelField) == std::string::npos ? name : Format(name, level);
}

// The type is checked first because the id is only looked up in the building table for environment
// objects. A missing row counts as no base.
bool IsBarbarianBase(const WorldObjectData& object) {
    if (object.UnitType() != Unit::eEnvObj) return false;
    const auto row = DataSystem::GetData<Data::BuildingJsonData>(object.ID());
    return row && row->resType() == BigMapResType::barbarianbase;
}

}  // namespace

void BigMapInfoWidget::ArrowSet::Describe(Fields& fields) {
    fields.Require("Top", Top);
    fields.Require("Bottom", Bottom);
    fields.Require("Right", Right);
    fields.Require("Left", Left);
}

// Found on first use and kept. It is the parent of Top, and updateHUDPosition converts the target
// point into its space, so all four arrows must lie directly under it.
SceneObject& BigMapInfoWidget::ArrowSet::Root() {
    if (!root) root = Top->Parent();
    return *root;
}

void BigMapInfoWidget::ArrowSet::Enable(ArrowType type, Vec2 pointTo) {
    // The order must match ArrowType, since the enum value is used as the index: Top is 0, Bottom
    // 1, Right 2, Left 3.
    const std::array arrows{Top.Get(), Bottom.Get(), Right.Get(), Left.Get()};
    for (size_t i = 0; i < arrows.size(); ++i) arrows[i]->SetActive(i == static_cast<size_t>(type));
    SceneObject& shown = *arrows[static_cast<size_t>(type)];
    Vec3 place = shown.LocalPosition();
    // Only the coordinate along the edge changes; the other one keeps the arrow on its edge of the
    // bubble.
    if (type == ArrowType::Top || type == ArrowType::Bottom) {
        place.x = pointTo.x;
    } else {
        place.y = pointTo.y;
    }
    shown.SetLocalPosition(place);
}

Spawned<BigMapInfoWidget> BigMapInfoWidget::Create(WorldObjectData& object) {
    if (object.UnitType() != Unit::eBarbarian && !IsBarbarianBase(object)) return nullptr;
    return AttackInfoWidget::Create(object);
}

int BigMapInfoWidget::GetActionStringID(const WorldObjectData& object) {
    return object.UnitType() == Unit::eBarbarian ? kAttackCaption : 0;
}

// The body lives in this file, so the Create functions here are the ones that can use it. Setup
// runs before Show, and as it reads the pointer's position, Open has to be called while the
// pointer is still at the tap.
template <class Kind>
Spawned<Kind> BigMapInfoWidget::Open(WorldObjectData& object, UIWidgetEnum id) {
    const auto widget = SpawnSystem::SpawnPoolUIWidget<Kind>(id);
    if (!widget) return nullptr;
    widget->Object().SetAsLastSibling();
    widget->Setup(object);
    widget->Show();
    return widget;
}

void BigMapInfoWidget::OnCreate() {
    WorldHudWidgetBase::OnCreate();
    rootRect = &Object();
}

void BigMapInfoWidget::Setup(WorldObjectData& object) {
    WorldHudWidgetBase::Setup(object);
    // Kept for as long as the bubble shows this object, so its side does not flip when the map
    // moves beneath it.
    clickTimeScreenPos = Input::PointerPosition();
    const Vec3 place = object.unit().Position();
    // The casts cut towards zero: a position of 12.9 and -3.7 is shown as 12 and -3.
    coordinate->SetText(
        Format(DataSystem::GetString(kCoordinateText), static_cast<int>(place.x), static_cast<int>(place.z)));
    if (object.UnitType() == Unit::eEnvObj) {
        const auto row = DataSystem::GetData<Data::BuildingJsonData>(object.ID());
        // Stored before the null check, so a missing row also replaces the one from an earlier
        // use. VisitInfoWidget reads this field after the shared set-up.
        jsonData = row;
        if (!row) return;
        // A building name that has room for a level is given a fixed 1; a monster's takes the
        // level of its row.
        title->SetText(WithLevel(DataSystem::GetString(row->nameId()), 1));
        UIUtility::LoadSprite(icon, row->info2DIcon());
    } else if (object.UnitType() == Unit::eBarbarian) {
        const auto row = DataSystem::GetData<Data::MonsterJsonData>(object.ID());
        jsonData = row;
        if (!row) return;
        title->SetText(WithLevel(DataSystem::GetString(row->NameID()), row->Level()));
        UIUtility::LoadHeroSprite(icon, row->InfoIcon(), SpriteType::CharIcon_LongCube);
    }
}

void BigMapInfoWidget::SetupWithAction(WorldObjectData& object) {
    // The qualified name turns off virtual dispatch. The derived Setup overrides call this method,
    // so a plain Setup(object) would call them again without end.
    BigMapInfoWidget::Setup(object);
    actionBtn.Init(DataSystem::GetString(GetActionStringID(object)), [this] { OnClickActionBtn(); }, GetLife());
}

void BigMapInfoWidget::Show() {
    WorldHudWidgetBase::Show();
    if (infoBtn) infoBtn->Clicked() += {this, &BigMapInfoWidget::OnClickInfoBtn};
    if (bookmarkBtn) bookmarkBtn->Clicked() += {this, &BigMapInfoWidget::OnClickBookmarkBtn};
    if (shareBtn) shareBtn->Clicked() += {this, &BigMapInfoWidget::OnClickShareBtn};
}

void BigMapInfoWidget::onHide() {
    WorldHudWidgetBase::onHide();
    for (Ui::Button* button : {infoBtn.Get(), bookmarkBtn.Get(), shareBtn.Get()}) {
        // Clear removes every handler of the button, not just the one added in Show. Without it a
        // pooled bubble would gather one more handler per showing, and one tap would act several
        // times.
        if (button) button->Clicked().Clear();
    }
}

void BigMapInfoWidget::OnClickActionBtn() {
    // The shared pointer keeps the object alive through the message and ClearSelect, even if a
    // receiver lets go of it.
    const WorldObjectPtr object = worldObjectData ? worldObjectData->shared_from_this() : nullptr;
    if (!object) return;
    MessageSystem::SendMessage(this, MessagesConfig::SelectBigMapObject, object);
    object->ClearSelect();
}

// Takes the screen's corners into the parent's local space, where updateHUDPosition compares them
// with the bubble's edges. The size is remembered so that a resize leads to a new measurement.
void BigMapInfoWidget::ComputeScreenCorners() {
    const Ui::Box& parent = Ui::Box::Of(*Object().Parent());
    minScreenPos = parent.ScreenToLocal({0, 0});
    maxScreenPos = parent.ScreenToLocal(Vec2(Screen::Size()));
    computeScreenPosFinish = true;
    computedFor = Screen::Size();
}

void BigMapInfoWidget::updateHUDPosition(Vec2 screenPos) {
    using enum ArrowSet::ArrowType;
    if (!computeScreenPosFinish || computedFor != Screen::Size()) ComputeScreenCorners();
    const IVec2 screen = Screen::Size();
    const Vec2 tap = clickTimeScreenPos;
    // The tap is sorted by quarters of the screen. At 1920 by 1080, x above 1440 is right and
    // above 480 middle; y above 810 is top and up to 270 bottom.
    const bool right = tap.x > static_cast<float>(3 * screen.x / 4);
    const bool middleX = !right && tap.x > static_cast<float>(screen.x / 4);
    const bool top = tap.y > static_cast<float>(3 * screen.y / 4);
    const bool bottom = !top && tap.y <= static_cast<float>(screen.y / 4);

    const Vec2 half = Ui::Box::Of(*rootRect).Size() * 0.5f;
    const Vec2 point = Ui::Box::Of(*Object().Parent()).ScreenToLocal(screenPos);
    Vec2 shift;
    ArrowSet::ArrowType pointer = Top;
    // A tap near the top or bottom puts the bubble below or above the object. Sideways it is then
    // only pushed back inside the screen: with its centre at 900, a half width of 200 and an edge
    // at 960, it would reach 1100 and so moves by -140.
    if (top || bottom) {
        shift.y = top ? -half.y - displayOffset : half.y + displayOffset;
        pointer = top ? Top : Bottom;
        if (right && point.x + half.x > maxScreenPos.x) shift.x = -(point.x + half.x - maxScreenPos.x);
        if (!right && !middleX && point.x - half.x < minScreenPos.x) shift.x = minScreenPos.x - (point.x - half.x);
    } else {
        // In the middle rows the bubble goes to the left or right instead. The middle columns are
        // split at half the width, and a tap exactly on the half counts as left.
        const bool toTheRight = right || (middleX && tap.x > static_cast<float>(screen.x) * 0.5f);
        // One edge is corrected at most, the lower one first, so a bubble taller than the screen
        // is aligned with the lower edge.
        if (point.y - half.y < minScreenPos.y) {
            shift.y = minScreenPos.y - (point.y - half.y);
        } else if (point.y + half.y > maxScreenPos.y) {
            shift.y = -(point.y + half.y - maxScreenPos.y);
        }
        shift.x = toTheRight ? -half.x - displayOffset : half.x + displayOffset;
        pointer = toTheRight ? Right : Left;
    }
    Object().SetLocalPosition(Vec3(point + shift, 0));
    // Measured once the bubble has moved, so that the arrow does not lag a frame behind.
    arrow.Enable(pointer, Ui::Box::Of(arrow.Root()).ScreenToLocal(screenPos));
}

void BigMapInfoWidget::Describe(Fields& fields) {
    WorldHudWidgetBase::Describe(fields);
    fields.Require("title", title);
    fields.Require("coordinate", coordinate);
    fields.Require("icon", icon);
    // These three buttons may be null, which is why Show and onHide test each before using it.
    fields.Add("infoBtn", infoBtn);
    fields.Add("bookmarkBtn", bookmarkBtn);
    fields.Add("shareBtn", shareBtn);
    fields.Require("actionBtn", actionBtn);
    fields.Require("arrow", arrow);
    fields.Add("displayOffset", displayOffset);
}

Spawned<AttackInfoWidget> AttackInfoWidget::Create(WorldObjectData& object) {
    return Open<AttackInfoWidget>(object, UIWidgetEnum::AttackInfoWidget);
}

void AttackInfoWidget::Setup(WorldObjectData& object) {
    SetupWithAction(object);
}

void AttackInfoWidget::Describe(Fields& fields) {
    BigMapInfoWidget::Describe(fields);
    fields.Add("stayPositionToggle", stayPositionToggle);
    fields.Add("time", time);
}

void GatherInfoWidget::GatherProcess::Describe(Fields& fields) {
    fields.Require("root", root);
    fields.Require("content", content);
    fields.Require("value", value);
}

void GatherInfoWidget::GatherProcess::Set(bool enable, const std::string& text, float progress) const {
    root->SetActive(enable);
    // When disabled, only the root is switched off; the text and progress passed in are ignored
    // and the old ones remain.
    if (!enable) return;
    content->SetText(text);
    value->SetValue(progress);
}

Spawned<GatherInfoWidget> GatherInfoWidget::Create(WorldObjectData& object) {
    return Open<GatherInfoWidget>(object, UIWidgetEnum::GatherInfoWidget);
}

void GatherInfoWidget::Setup(WorldObjectData& object) {
    SetupWithAction(object);
    reserves.Init(DataSystem::GetString(kReservesTitle), "");
    gatherer.Init(DataSystem::GetString(kGathererTitle), "XXX");
    owner.Init(DataSystem::GetString(kOwnerTitle), "[XXX]");
    gatherProcess.Set(false, "", 0);
}

void GatherInfoWidget::Describe(Fields& fields) {
    BigMapInfoWidget::Describe(fields);
    fields.Require("reserves", reserves);
    fields.Require("gatherer", gatherer);
    fields.Require("owner", owner);
    fields.Require("gatherProcess", gatherProcess);
}

Spawned<VisitInfoWidget> VisitInfoWidget::Create(WorldObjectData& object) {
    return Open<VisitInfoWidget>(object, UIWidgetEnum::VisitInfoWidget);
}

void VisitInfoWidget::Setup(WorldObjectData& object) {
    // Has to come first, as it fills jsonData. The cast gives null for no row as well as for a
    // monster's row, and the description is then empty.
    SetupWithAction(object);
    const auto* building = dynamic_cast<const Data::BuildingJsonData*>(jsonData.get());
    description->SetText(building ? DataSystem::GetString(building->nameId(), UIConfig::StringType::Text1) : "");
}

void VisitInfoWidget::Describe(Fields& fields) {
    BigMapInfoWidget::Describe(fields);
    fields.Require("description", description);
}
