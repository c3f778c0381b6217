#pragma once

#include "bake/job.hpp"

namespace Bake {

// Makes the resource folder "Audio" from "Sources/Sound/":
//
//     Patches.yaml    the instruments by name (patch.hpp)
//     Chords.yaml     the pitches of each chord by its name
//     Pieces/*.yaml   tunes and effects by name (piece.hpp); all become recordings in "Audio.pck"
//     Banks/X.yaml    a SoundBank; becomes "X.bnk"
void PlanSound(const Content& content, std::vector<Job>& jobs);

}  // namespace Bake
