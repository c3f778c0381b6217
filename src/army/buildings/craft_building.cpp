/*
 * Holds the record and the model of a castle under construction and owns the works placed on it.
 * Setup and Reset both let go of the old model through SetModel, which also removes the works and
 * stops their sound. SetupUpgradingObjects adds new works to those already held.
 */
#include "army/buildings/craft_building.hpp"

#include "data/data_system.hpp"
#include "data/game_config.hpp"
#include "data/rows/building_rows.hpp"
#include "engine/scene/template.hpp"
#include "resources/audio/audio_system.hpp"
#include "resources/res_mgr.hpp"

using namespace Engine;
using namespace Orv;

CraftBuilding::CraftBuilding(const UnitPtr& unit) : _unit(unit && unit->type() == Unit::eCastle ? unit : nullptr) {}

void CraftBuilding::SetModel(SceneObject* model) {
    // Setting the same model again leaves its works and sound alone.
    if (_model && _model != model) {
        _model->Destroy();
        DestroyUpgradingObjects();
        // The id is zeroed as it is read, so the same sound is not stopped twice.
        if (playId != 0) AudioSystem::StopAudio(std::exchange(playId, 0), 0, FadeCurve::Linear);
    }
    _model = model;
}

void CraftBuilding::DestroyUpgradingObjects() {
    for (SceneObject* works : std::exchange(_upgradingbjects, {})) {
        // Works can have gone already, together with the anchor they hang from.
        if (works) works->Destroy();
    }
}

void CraftBuilding::Reset() {
    _unit = nullptr;
    SetModel(nullptr);
    // SetModel leaves the works alone when no model is held, so they are removed here as well.
    DestroyUpgradingObjects();
}

bool CraftBuilding::IsStoreIDTypeCurrect(const UnitPtr& unit) {
    // What counts is the unit type in the store row, which says what the record produces, and not
    // the record's own type.
    const auto row = unit ? DataSystem::GetData<Data::StoreJsonData>(unit->craft_store_table_id()) : nullptr;
    return row && row->UnitType() == Unit::eCastle;
}

void CraftBuilding::Setup(const UnitPtr& unit) {
    if (!IsStoreIDTypeCurrect(unit)) return Reset();
    _unit = unit;
    SetModel(nullptr);
}

void CraftBuilding::SetupUpgradingObjects(std::string_view, SceneObject* model, int) {
    const std::vector<SceneObject*> scaffoldings = GetChildByNamePrefix("Scaffolding", model);
    if (scaffoldings.empty()) return;
    scaffoldings.front()->SetActive(true);

    for (const std::string_view prefix : {"upgrading_anchor_lv1", "upgrading_anchor_lv2"}) {
        const std::vector<SceneObject*> anchors = GetChildByNamePrefix(prefix, scaffoldings.front());
        // A level without anchors or without a template is skipped, and the other is still built.
        if (anchors.empty()) continue;
        // The prefix is also the template's name: anchors starting with "upgrading_anchor_lv1" get
        // "Upgrading/upgrading_anchor_lv1" under the building path.
        const auto original =
            ResMgr::LoadAsset<Template>(std::string(GameConfig::BuildingPath).append("Upgrading/").append(prefix));
        if (!original) continue;
        for (SceneObject* anchor : anchors) {
            SceneObject* works = Instantiate(*original, {.parent = anchor});
            // Clears any offset of the template, so that the anchor alone decides where the works
            // stand.
            works->SetLocalPosition({});
            works->SetLocalScale(Vec3(1));
            works->SetLocalRotation(Quat());
            _upgradingbjects.emplace_back(works);
        }
    }
}

std::vector<SceneObject*> CraftBuilding::GetChildByNamePrefix(std::string_view prefix, const SceneObject* model) {
    if (!model) return {};
    std::vector<SceneObject*> found = model->Children();
    std::erase_if(found, [start = ToLower(prefix)](const SceneObject* child) {
        return !ToLower(child->Name()).starts_with(start);
    });
    return found;
}
