/*
 * Makes a detector for each usable area of a stage and, on each update, reports to the stage which
 * armies are inside or outside its circle. The row's filters are copied in once by Init; Counts
 * applies them before the distance is measured, so an army that fails them causes no report at
 * all.
 */
#include "ai/events/area_army_detector.hpp"

#include "data/data_system.hpp"
#include "data/rows/stage_rows.hpp"
#include "data/rows/unit_rows.hpp"
#include "engine/base/format.hpp"
#include "engine/scene/scene_object.hpp"
#include "simserver/battle/battle_simulator.hpp"
#include "simserver/events/world_event.hpp"
#include "world/hex/hex_utility.hpp"

using namespace Engine;
using namespace Orv;

namespace WorldEvents {

std::vector<Ref<AreaArmyDetector>> AreaArmyDetector::CreateArmyDetector(const WorldEvent& stage, SceneObject& parent) {
    std::vector<Ref<AreaArmyDetector>> detectors;
    for (const auto& [id, record] : stage.Areas()) {
        const auto area = DataSystem::GetData<Data::AreaTriggerJsonData>(id);
        const auto hex = area ? WorldEvent::ParseHex(area->postion(), "area_trigger_data", id) : std::nullopt;
        // An area without a row, or with a place that can't be parsed, gets no detector.
        if (!hex) continue;
        SceneObject* object = SceneObject::Create(Format("ArmyDetector_{0}", id), &parent);
        object->SetPosition(HexUtility::Hex2Position(*hex));
        detectors.emplace_back(object->AddComponent<AreaArmyDetector>())->Init(*area, record.Enable);
    }
    return detectors;
}

void AreaArmyDetector::Init(const Data::AreaTriggerJsonData& area, bool enabled) {
    AreaID = area.ID();
    Detecting = enabled;
    mRadius = area.radius();
    mForceID = area.force_id();
    mHeroID = area.hero_id();
    mSoldierType = area.soldier_type();
}

bool AreaArmyDetector::Counts(const Unit& army) const {
    if (army.state() == Unit::eBroken || army.hp() < 1) return false;
    if (mForceID != 0 && army.teamid() != mForceID) return false;
    // The wanted hero must be the army's first; one further back doesn't count. The soldier type
    // below is likewise that of the first arm.
    if (mHeroID != 0 && (army.heros().empty() || army.heros(0) != mHeroID)) return false;
    if (mSoldierType == 0) return true;
    const auto soldier = army.arms().empty() ? nullptr : DataSystem::GetData<Data::SoldierJsonData>(army.arms(0).id());
    return soldier && static_cast<int>(soldier->armyType()) == mSoldierType;
}

void AreaArmyDetector::UpdateDetecting(WorldEvent& stage, const UnitList& armies) {
    // While switched off it reports nothing, leaving included, until it is enabled again.
    if (!Detecting) return;
    for (const UnitPtr& army : armies) {
        if (!army || !Counts(*army)) continue;
        // The edge is outside: with a radius of 10, an army at a distance of exactly 10 is
        // reported as leaving.
        if (glm::distance(BattleSimulator::GetWorldPosition(army), Object().Position()) < static_cast<float>(mRadius)) {
            Detecting = stage.UnitIntoArea(AreaID, army->uid());
        } else {
            // Sent on each update for a counted army outside, whether or not it was inside before.
            stage.UnitLeaveArea(AreaID, army->uid());
        }
    }
}

}  // namespace WorldEvents
