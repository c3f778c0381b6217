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
//
// A cell that is absent, empty or 0 names nothing.
void CheckTableLinks(Findings& findings);

// Each row of the audio table names an event, or a music state, of the sound banks.
void CheckAudioTable(Findings& findings);

}  // namespace Bake
