#pragma once

#include <map>
#include <string>
#include <vector>

#include "bake/job.hpp"

// A note list is words between blanks:
//
//     F#4:1.5      a pitch (middle C is C4) and its length in beats, which holds for the next notes too
//     C4+E4+G4     pitches that sound together
//     2+3          the second and third tone of the chord that the harmony has at that moment
//     -            a rest
//     A4:1@0.6     a softer note
//     $theme*2     a named phrase, twice
//     |            a bar line, which has to fall between two bars
//
// A harmony is written likewise, with names of chords for the pitches.
namespace Bake {

struct WrittenNote {
    // 60 is middle C. A chord's pitches are numbered from 0 in their order.
    int pitch;
    int placeInChord;
    double beat;
    double beats;
    float velocity;
};

// Reads the note lists of one piece. Mistakes throw DataError.
class Notation {
public:
    // `chords` maps each name to its pitches, and `phrases` each name to a note list.
    Notation(const DataNode& chords, const DataNode& phrases, int beatsPerBar)
        : chords_(chords), phrases_(phrases), beatsPerBar_(beatsPerBar) {}

    void SetHarmony(const DataNode& harmony);

    std::vector<WrittenNote> Read(const DataNode& notes);

    // Where the longest list so far ends.
    double Beats() const { return longest_; }

private:
    struct Word {
        const DataNode* source;
        std::string text;
        double beat, beats;
        float velocity;
    };

    std::vector<Word> Timed(const DataNode& list);
    void Append(const DataNode& list, std::vector<Word>& words, int depth);
    void AppendPhrase(const DataNode& list, const std::string& call, std::vector<Word>& words, int depth);
    int PitchOf(const Word& word, const std::string& name) const;

    const DataNode& chords_;
    const DataNode& phrases_;
    int beatsPerBar_;
    // The pitches of each chord, by its first beat.
    std::map<double, std::vector<int>> harmony_;
    double longest_ = 0;
};

}  // namespace Bake
