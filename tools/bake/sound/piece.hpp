#pragma once

#include <map>
#include <string>

#include "bake/job.hpp"
#include "bake/sound/patch.hpp"

// A piece is a tune or an effect:
//
//     tempo: 96             # beats a minute; at the default of 60 a beat is a second
//     beatsPerBar: 4
//     loop: true            # as long as its longest list; what rings on past the end is heard at the start
//     level: 0.5            # of its highest peak
//     hall: 2.4             # how many seconds the echo lasts
//     phrases: {theme: "D4:1 F4 A4:2 |"}
//     harmony: "Dm:4 Bb C A"
//     tracks:
//       - patch: flute      # by name, or a list of layers in place
//         notes: $theme*4   # see notation.hpp
//         gain: 0.8         # tracks are first made equally loud
//         pan: -0.3
//         echo: 0.3         # its share of the hall
//         transpose: -12
//         strum: 0.02       # seconds between the notes of a chord
//         looseness: 1      # plays slightly out of time and unevenly, as a person would
namespace Bake {

// What all pieces share.
struct Orchestra {
    std::map<std::string, Patch> patches;
    DataNode chords;
};

// Throws DataError.
Engine::Recording Perform(const DataNode& piece, const Orchestra& orchestra);

}  // namespace Bake
