/*
 * Equips a building's model for battle and celebrates when the player takes a castle.
 * CreateBuilding decides between a DefenceTower and a BattleSkillEffect, and SetUnit then passes
 * each new record's target to whichever was made. The celebration starts from a message that the
 * unit listens to while it is active.
 */
#include "army/buildings/building_unit.hpp"

#include "army/buildings/defence_tower.hpp"
#include "army/effects/battle_effects.hpp"
#include "army/sprite/qv2d_controller.hpp"
#include "core/message_system.hpp"
#include "core/messages_config.hpp"
#include "core/util/transforms.hpp"
#include "data/data_system.hpp"
#include "data/rows/building_rows.hpp"
#include "engine/base/format.hpp"
#include "engine/base/log.hpp"
#include "resources/audio/audio_system.hpp"
#include "simserver/database/simulate_db_manager.hpp"
#include "terrain/layers/vegetation_in_chunk.hpp"
#include "widgets/attribute/attribute_widget.hpp"
#include "world/hex/hex_utility.hpp"

using namespace Engine;
using namespace Orv;

namespace {

// The celebration of a castle that the player has taken.
constexpr int kOccupyFxIDs[] = {4003, 4004};
constexpr float kOccupyFxSeconds = 10;
constexpr float kFanfareDelay = 3;
constexpr int kFanfareAudioID = 455;
constexpr int kOccupyStringID = 300037;
constexpr float kOccupyMessageSeconds = 5;

}  // namespace

void BuildingUnit::CreateBuilding(std::string_view name, bool isCraft) {
    FormationUnit::CreateBuilding(name, isCraft);
    if (!main) return;
    SceneObject* firePoint = GetChildByNameByWide("fire_point", {main});
    if (firePoint) Log::Info("{}", firePoint->Path());

    // A sprite figure anywhere under the model makes this a tower. The tower disables itself on
    // creation, so it is enabled after Initialize has given it its unit, fire point and figure.
    if (auto* figure = main->GetComponentInChildren<Qv2DController>()) {
        _defenceTower = main->GetOrAddComponent<DefenceTower>();
        _defenceTower->Initialize(this, firePoint, figure);
        _defenceTower->SetEnabled(true);
    } else {
        _battleSkillEffect = Object().GetOrAddComponent<BattleSkillEffect>();
        // Without a node called "fire_point" the effects start from the unit's own object.
        _battleSkillEffect->Setup(this, firePoint ? firePoint : &Object());
    }
    // The hex is worked out from the model's position, so the model has to stand in its place by
    // now.
    MessageSystem::SendMessage(VegetationInChunk::MESSAGE_HIDE_VEGETATION_ON_HEX,
                               HexUtility::Position2Hex(main->Position()));
}

void BuildingUnit::SetUnit(UnitPtr unit) {
    FormationUnit::SetUnit(unit);
    if (!unit) return;
    if (_battleSkillEffect) {
        _battleSkillEffect->SetTargetActor(AttackTargetRoot());
        _battleSkillEffect->SetEnabled(PlaysBattleEffects(unit->state(), unit->battle()));
    } else if (_defenceTower) {
        _defenceTower->SetTargetActor(AttackTargetRoot());
        // A broken building stops shooting. A later record does not enable the tower again here;
        // that is left to CreateBuilding and SetEnableDefenceTower.
        if (unit->state() == Unit::eBroken) _defenceTower->SetEnabled(false);
    }
}

bool BuildingUnit::enableDefenceTower() const {
    return _defenceTower && _defenceTower->Enabled();
}

void BuildingUnit::SetEnableDefenceTower(bool enabled) {
    if (_defenceTower) _defenceTower->SetEnabled(enabled);
}

void BuildingUnit::OnActivate() {
    MessageSystem::AddListener(MessagesConfig::OccupyStronghold, {this, &BuildingUnit::onOccupyStronghold});
}

void BuildingUnit::OnDeactivate() {
    MessageSystem::RemoveListener(MessagesConfig::OccupyStronghold, {this, &BuildingUnit::onOccupyStronghold});
}

void BuildingUnit::onOccupyStronghold(const IMessage& message) {
    const int* occupied = message.Payload<int>();
    // Each active building hears the message, so the uid picks out the one that was taken. Its
    // record must already name the player as owner, or nothing is played.
    if (!occupied || !unit() || *occupied != uid() || unit()->owner() != Data::Database().PlayerOrvID()) return;
    for (const int id : kOccupyFxIDs) AddPartical(id, Quat(), kOccupyFxSeconds);
    // The effects run for 10 seconds from now. The sound and the text follow at second 3, and the
    // text, with its 5 seconds, ends at second 8, before the effects do.
    CallAfter("DelayPlayOccupy", kFanfareDelay, [this] { DelayPlayOccupy(); });
}

void BuildingUnit::DelayPlayOccupy() {
    AudioSystem::PlayAudio(kFanfareAudioID);
    const auto row = DataSystem::GetData<Data::BuildingJsonData>(unit()->id());
    // The sound has started by now; a missing row costs just the text.
    if (!row) return Log::Warning("no building row {} to name the occupied castle", unit()->id());
    const std::string text = Format(DataSystem::GetString(kOccupyStringID), DataSystem::GetString(row->nameId()));
    OccupyMsgWidget::Create(text, kOccupyMessageSeconds);
}

SceneObject* BuildingUnit::GetChildByNameByWide(std::string_view name, std::vector<SceneObject*> nodes) {
    // The vector serves as the queue: children go to its end while the loop walks on, so a whole
    // level is seen before the next. A root with children A and B, and C under A, is visited as
    // root, A, B, C. An index is used because the insertion may move the storage and would
    // invalidate iterators. The given nodes must not be null.
    for (size_t next = 0; next < nodes.size(); ++next) {
        SceneObject* node = nodes[next];
        if (node->Name() == name) return node;
        nodes.insert(nodes.end(), node->Children().begin(), node->Children().end());
    }
    return nullptr;
}

SceneObject* BuildingUnit::GetChildByNameByDepth(std::string_view name, SceneObject& node) {
    using namespace TransformExtensionMethods;
    return FindChildRecursion(node, name, NameComparison::Ordinal);
}
