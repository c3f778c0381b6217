/*
 * Lists the data tables in a single sequence, pairing each file name with the run-time type of its
 * rows, so that code which loads them can walk the list instead of naming tables itself. The row
 * headers are included because PxType::Of is instantiated with every row class in the list.
 */
#include "data/table_files.hpp"

#include "data/rows/attribute_rows.hpp"
#include "data/rows/building_rows.hpp"
#include "data/rows/culture_rows.hpp"
#include "data/rows/map_rows.hpp"
#include "data/rows/particle_rows.hpp"
#include "data/rows/skill_rows.hpp"
#include "data/rows/stage_rows.hpp"
#include "data/rows/system_rows.hpp"
#include "data/rows/text_rows.hpp"
#include "data/rows/unit_rows.hpp"

namespace Orv::Data {

// Hands out a view, not a copy: the span points at the static array below, so it outlives the
// call, and later calls see the same entries.
std::span<const TableFile> TableFiles() {
    using Pellix::CoreClasses::PxType;
    // Built once, on the first call, even if several threads arrive together. A name must be
    // spelled as its file is, even where the row class differs, as with "RemotePerfoemance_data"
    // beside RemotePerformanceJsonData. kChineseStrings has no entry, so a walk over this list
    // does not reach that table.
    static const TableFile files[] = {
        {kEnglishStrings, PxType::Of<StringJsonData>()},
        {"audio_data", PxType::Of<AudioJsonData>()},
        {"civilization_data", PxType::Of<CivilizationJsonData>()},
        {"color_data", PxType::Of<ColorJsonData>()},
        {"connect_data", PxType::Of<ConnectJsonData>()},
        {"dirty_data", PxType::Of<DirtyJsonData>()},
        {"effect_set_data", PxType::Of<EffectSetJsonData>()},
        {"hero_data", PxType::Of<HeroJsonData>()},
        {"heropara_data", PxType::Of<HeroParaJsonData>()},
        {"monster_data", PxType::Of<MonsterJsonData>()},
        {"paramater_data", PxType::Of<ParamaterJsonData>()},
        {"target_data", PxType::Of<TargetJsonData>()},
        {"tips_data", PxType::Of<TipsJsonData>()},
        {"title_data", PxType::Of<TitleJsonData>()},
        {"store_data", PxType::Of<StoreJsonData>()},
        {"soldier_data", PxType::Of<SoldierJsonData>()},
        {"camp_data", PxType::Of<CampJsonData>()},
        {"skill_data", PxType::Of<SkillJsonData>()},
        {"tech_data", PxType::Of<TechJsonData>()},
        {"terrain_data", PxType::Of<TerrainJsonData>()},
        {"treasure_data", PxType::Of<TreasureJsonData>()},
        {"building_data", PxType::Of<BuildingJsonData>()},
        {"mapmodel_data", PxType::Of<MapModelJsonData>()},
        {"particle_data", PxType::Of<ParticleJsonData>()},
        {"formation_data", PxType::Of<FormationJsonData>()},
        {"RemotePerfoemance_data", PxType::Of<RemotePerformanceJsonData>()},
        {"culture_tree_data", PxType::Of<CultureTreeJsonData>()},
        {"culture_tree_civ_data", PxType::Of<CultureTreeCivJsonData>()},
        {"stage_data", PxType::Of<StageJsonData>()},
        {"force_data", PxType::Of<ForceJsonData>()},
        {"building_spawn_data", PxType::Of<BuildingSpawnJsonData>()},
        {"area_trigger_data", PxType::Of<AreaTriggerJsonData>()},
        {"event_action", PxType::Of<EventActionJsonData>()},
        {"event_condition", PxType::Of<EventConditionJsonData>()},
        {"player_behavior_data", PxType::Of<PlayerBehaviourJsonData>()},
        {"Attributes_data", PxType::Of<AttributeJsonData>()},
        {"attributes_effect_str_data", PxType::Of<AttributeEffectStrJsonData>()},
        {"badge_data", PxType::Of<BadgeJsonData>()},
        {"city_data", PxType::Of<CityJsonData>()},
        {"trigger_data", PxType::Of<TriggerJsonData>()},
        {"conversation_data", PxType::Of<ConversationJsonData>()},
        {"igset_data", PxType::Of<IgSetJsonData>()},
    };
    // The span takes its length from the array, so a new table needs a line above and the header
    // of its row class, but no count to update.
    return files;
}

}  // namespace Orv::Data
