#pragma once

#include "bake/lint/lint.hpp"

namespace Bake {

// Whatever a table's cell names has to exist. "Config/TableLinks" says, for each table, where its columns point:
//
//     hero_data:
//       name_id: string_data                # a row of that table, by "id"
//       stage: stage_data.stage_id          # or by another column
//       skill_?: skill_data                 # "?" stands for any one character and "*" for any text
//       model: Prefab/Character/Hero/{}     # a template
//       target_id if action_type 1: hero_data   # only in the rows that have that value
//
// A cell may list several ids with commas between them. One that is absent, empty or 0 names nothing.
void CheckTableLinks(Findings& findings);

// What the links cannot express: ids are unique, positions are hexes, squads are whole, and the culture-tree layouts
// and the map-object list name rows that exist.
void CheckTableRules(Findings& findings);

// Each row of the audio table names an event, or a music state, of the sound banks.
void CheckAudioTable(Findings& findings);

}  // namespace Bake
