/*
 * Draws the nodes of the culture tree and the lines between them. A node gets an id, which brings
 * its description, and a status, which decides its sprites and colours. PerformUnlockTime is both
 * the time a line takes to grow and the time a SkillPointUnit waits before showing a change, so a
 * node started together with its line changes as the line arrives. In both classes initViewFinish
 * keeps the first drawing free of effects.
 */
#include "widgets/culture/culture_units.hpp"

#include <cmath>
#include <numbers>

#include "core/components/particle_order_in_layer_adjuster.hpp"
#include "core/util/scene_objects.hpp"
#include "data/data_system.hpp"
#include "engine/base/log.hpp"
#include "engine/effects/particle_system.hpp"
#include "engine/scene/references.hpp"
#include "engine/time/time.hpp"
#include "engine/ui/box.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/controls/button.hpp"
#include "engine/ui/graphics/image.hpp"
#include "engine/ui/graphics/label.hpp"
#include "resources/spawn_system.hpp"
#include "ui/effects/image_effects.hpp"
#include "ui/ui_utility.hpp"
#include "world/culture/culture_tree_manager.hpp"

using namespace Engine;
using namespace Orv;
using Status = CultureUnitStatus;

namespace {

constexpr Color kDimmed{0.5f, 0.5f, 0.5f, 1};
// Seconds between two steps of a growing line.
constexpr float kGrowthStep = 0.01f;

Vec3 Flat(Vec2 point) {
    return {point.x, point.y, 0};
}

}  // namespace

// An override has to call this, or rectTrans_ stays unset.
void CultureUIUnit::OnCreate() {
    rectTrans_ = &Ui::Box::Of(Object());
}

// Puts the object's particles in order with the nearest canvas above this unit; without a canvas
// nothing happens. The adjuster is reused if the object has one, so repeated calls do not pile
// them up.
void CultureUIUnit::LiftEffects(SceneObject& object) const {
    const auto* canvas = Object().GetComponentInParent<Ui::Canvas>();
    if (!canvas) return;
    OrvSceneObjectUtility::GetOrAddComponent<ParticleOrderInLayerAdjuster>(object)->AdjustOrderInLayer(*canvas);
}

// ---- Nodes.

void SkillPointBaseUnit::OnCreate() {
    CultureUIUnit::OnCreate();
    // A button assigned through the fields wins over one found on the node itself.
    if (!Btn) Btn = GetComponent<Ui::Button>();
    unitViewStatus = unitStatus_;
}

void SkillPointBaseUnit::SetTableID(int id) {
    tableID = id;
    description = GetDescription();
    if (descriptionUI) descriptionUI->SetText(description);
}

std::string SkillPointBaseUnit::GetDescription() {
    const auto row = DataSystem::GetData<CultureTreeJsonData>(tableID);
    return row ? DataSystem::GetString(row->StringID()) : std::string();
}

void SkillPointBaseUnit::SetButtonAction(Delegate<> action) {
    if (!Btn) return Log::Warning("[{}] node {} has no button", Object().Name(), tableID);
    // The new action replaces the old one, so setting it twice still gives one call per tap.
    Btn->Clicked().Clear();
    Btn->Clicked() += std::move(action);
}

void SkillPointBaseUnit::Describe(Fields& fields) {
    fields.Add("Btn", Btn);
    fields.Add("descriptionUI", descriptionUI);
}

// Pattern 0 is drawn at full size and 1 at MiddleSkillPointScale. Colour and icon come from the
// row of tableID, so the id has to be set before the pattern.
void SkillPointUnit::SetPattern(int p) {
    SkillPointBaseUnit::SetPattern(p);
    if (p == 2) return Log::Error("Pattern 2 需使用 SmallSkillPointUnit.");
    if (p != 0 && p != 1) return;
    icon->Object().SetActive(true);
    frame->Object().SetActive(true);
    if (descriptionUI) descriptionUI->Object().SetActive(true);
    const float scale = p == 0 ? 1 : CultureTreeManager::MiddleSkillPointScale;
    Object().SetLocalScale({scale, scale, scale});
    if (const auto row = DataSystem::GetData<CultureTreeJsonData>(tableID)) {
        bgImg->SetColor(row->GetCultureColor());
        UIUtility::LoadSprite(icon, row->Icon());
    }
}

void SkillPointUnit::RefreshView() {
    const bool changed = unitStatus_ != unitViewStatus;
    // The first drawing is immediate. Later, going from Lock to Unlock waits PerformUnlockTime,
    // while a refresh without a change waits 0.
    const float delay = initViewFinish && changed ? CultureTreeManager::PerformUnlockTime : 0;
    refreshing_.Stop();
    refreshing_ = Engine::StartRoutine(this, DelayRefresh(delay, changed), Segment::Slow);
    // Noted when the refresh is scheduled and not when it is drawn, so the next call compares with
    // the status already on its way.
    unitViewStatus = unitStatus_;
}

Routine SkillPointUnit::DelayRefresh(float delay, bool changed) {
    if (delay > 0) co_await RealSeconds(delay);
    // The numeric value of the status picks the frame, so frameNames must follow the order of the
    // enum. A value beyond the list keeps the old frame.
    const auto index = static_cast<size_t>(unitStatus_);
    if (index < frameNames.size()) UIUtility::LoadSprite(frame, frameNames[index]);
    if (unitStatus_ == Status::Lock || unitStatus_ == Status::Unlock || unitStatus_ == Status::Learned) {
        gray->EnableGray(unitStatus_ == Status::Lock);
        mask->SetActive(unitStatus_ == Status::Unlock);
    }
    // Only a change after the first drawing plays an effect; otherwise opening the tree would set
    // one off on each unlocked or learned node.
    if ((unitStatus_ == Status::Unlock || unitStatus_ == Status::Learned) && initViewFinish && changed) {
        SpawnSystem::SpawnPoolParticle(unitStatus_ == Status::Unlock ? kUnlockEffect : kLearnedEffect, &Object());
        LiftEffects(Object());
    }
    initViewFinish = true;
}

void SkillPointUnit::Describe(Fields& fields) {
    SkillPointBaseUnit::Describe(fields);
    fields.Require("bgImg", bgImg);
    fields.Require("icon", icon);
    fields.Require("frame", frame);
    fields.Require("mask", mask);
    fields.Require("gray", gray);
}

// Small nodes change at once, without delay or effect. Lock and Unlock share a sprite and differ
// only in tint, half against full brightness.
void SmallSkillPointUnit::RefreshView() {
    switch (unitStatus_) {
        case Status::Lock:
            UIUtility::LoadSprite(bgImg, lockBgName);
            bgImg->SetColor(kDimmed);
            break;
        case Status::Unlock:
            UIUtility::LoadSprite(bgImg, lockBgName);
            bgImg->SetColor(kWhite);
            break;
        case Status::Learned:
            UIUtility::LoadSprite(bgImg, unlockBgName);
            bgImg->SetColor(kWhite);
            break;
        default:
            break;
    }
}

void SmallSkillPointUnit::Describe(Fields& fields) {
    SkillPointBaseUnit::Describe(fields);
    fields.Require("bgImg", bgImg);
}

bool CultureSkillPointUnit::IsGeneralCurture() const {
    return tableID == CultureTreeManager::GeneralCultureID;
}

// Reads another table than the base does and keeps the row. SetStatus leaves the icon alone
// without it, so this has to run first.
std::string CultureSkillPointUnit::GetDescription() {
    jsonData = DataSystem::GetData<CultureTreeCivJsonData>(tableID);
    return jsonData ? jsonData->Description() : std::string();
}

void CultureSkillPointUnit::SetStatus(UnitStatus status) {
    SkillPointBaseUnit::SetStatus(status);
    if (!jsonData) return;
    UIUtility::LoadSprite(icon, jsonData->GetIconName(status));
    // Fits the box to the sprite just loaded, so it must follow the load.
    icon->SetNativeSize();
}

void CultureSkillPointUnit::Describe(Fields& fields) {
    SkillPointBaseUnit::Describe(fields);
    fields.Require("icon", icon);
}

// ---- Lines.

void SkillLinkLine::SetStartPoint(SkillPointBaseUnit* node) {
    if (!node) return;
    startPoint_ = node;
    RectTrans()->SetAnchoredPosition(node->RectTrans()->AnchoredPosition());
    RefreshView();
}

void SkillLinkLine::SetAnchor(SkillPointBaseUnit* node) {
    if (!node) return;
    endPoint_ = node;
    lineEnd->SetAnchoredPosition(node->RectTrans()->AnchoredPosition());
    RefreshView();
}

// Swaps only the references; the positions follow when UpdateBody next runs.
void SkillLinkLine::SwitchStartEndPoint() {
    std::swap(startPoint_, endPoint_);
}

void SkillLinkLine::SetStatus(UnitStatus status) {
    // UpdateBody draws only while the length is below finalLength, so the reset is what lets it
    // draw again.
    curLinkLength = 0;
    if (status == Status::UnLink) img->SetSprite(unconnectLineImg->GetSprite());
    if (status == Status::Link) {
        img->SetSprite(connectLineImg->GetSprite());
        // unitStatus_ still holds the old status, because the base's SetStatus is called last. The
        // effect therefore plays on the change into Link and not when Link is set again.
        if (unitStatus_ != Status::Link && initViewFinish) {
            passTime = 0;
            const auto effect = SpawnSystem::SpawnPoolParticle(kLinkEffect, &lineBody->Object());
            fx = effect ? effect->GetComponentInChildren<ParticleSystem>() : nullptr;
            LiftEffects(Object());
        }
    }
    initViewFinish = true;
    CultureUIUnit::SetStatus(status);
}

void SkillLinkLine::RefreshView() {
    // Two routines at once would both advance passTime and write to the same body.
    updating_.Stop();
    updating_ = Engine::StartRoutine(this, UpdateBody(), Segment::Slow);
}

Routine SkillLinkLine::UpdateBody() {
    if (startPoint_) RectTrans()->SetAnchoredPosition(startPoint_->RectTrans()->AnchoredPosition());
    // The end is kept as an offset from the line's own position: a start at (100, 50) and an end
    // at (100, 250) give (0, 200).
    if (endPoint_) {
        lineEnd->SetAnchoredPosition(endPoint_->RectTrans()->AnchoredPosition() - RectTrans()->AnchoredPosition());
    }
    const float performTime = CultureTreeManager::PerformUnlockTime;
    const Vec2 reach = lineEnd->AnchoredPosition();
    // An offset of (0, 200) gives length 200 and angle 0; (200, 0) gives the same length and -90
    // degrees, a quarter turn clockwise.
    finalLength = glm::length(reach);
    // Turns the body, which points up, towards the end.
    const float angle = std::atan2(-reach.x, reach.y) * 180 / std::numbers::pi_v<float>;
    while (curLinkLength < finalLength) {
        const float t = passTime / performTime;
        // A linked line grows evenly: halfway through performTime a final length of 200 stands at
        // 100. From t = 1 on, or in any other status, it takes the full length at once, which ends
        // the loop.
        curLinkLength = unitStatus_ == Status::Link && t < 1 ? Lerp(0.f, finalLength, t) : finalLength;
        lineBody->SetSize(Ui::kVertical, curLinkLength);
        lineBody->Object().SetLocalEulerAngles({0, 0, angle});
        // Unscaled time lets the line grow while game time stands still.
        passTime += Time::UnscaledDelta();
        // The effect is spawned under the body and turns with it, so moving it along y alone keeps
        // it at the tip.
        if (fx && fx->IsPlaying()) fx->Object().SetLocalPosition(Flat({0, curLinkLength}));
        co_await RealSeconds(kGrowthStep);
    }
    if (fx && fx->IsPlaying()) fx->Stop();
}

void SkillLinkLine::OnDispose() {
    updating_.Stop();
}

void SkillLinkLine::Describe(Fields& fields) {
    fields.Require("lineBody", lineBody);
    fields.Require("img", img);
    fields.Require("lineEnd", lineEnd);
    fields.Require("connectLineImg", connectLineImg);
    fields.Require("unconnectLineImg", unconnectLineImg);
}
