#pragma once

#include <array>
#include <vector>

#include "bake/sound/signal.hpp"

namespace Engine {
class Fields;
}

namespace Bake {

// Pluck is a simulated string. Crackle is random clicks, about as many a second as the note has cycles.
enum class Wave { Harmonics, Saw, Pluck, Noise, Crackle };
enum class Pass { All, Low, Band, High };

constexpr auto EnumNames(Wave) {
    return std::array{"harmonics", "saw", "pluck", "noise", "crackle"};
}
constexpr auto EnumNames(Pass) {
    return std::array{"all", "low", "band", "high"};
}

// One oscillator with its envelope and filter. Times are in seconds, and pitches in semitones.
struct PatchLayer {
    void Describe(Engine::Fields& fields);

    Wave wave = Wave::Harmonics;
    // The strength of each; a sine by default.
    std::vector<float> harmonics{1};
    // Of its frequency to the note's.
    float ratio = 1;
    float gain = 1;
    float pan = 0;

    // It rises, sinks towards the sustain level while the note is held, and then dies away.
    float attack = 0.002f;
    float decay = 0.3f;
    float sustain = 0;
    float release = 0.3f;

    // How far off the note it starts, and how soon it settles.
    Engine::Vec2 bend{0, 0.05f};
    // Cycles a second, and depth.
    Engine::Vec2 vibrato;

    Pass filter = Pass::All;
    // In hertz at middle C; it moves half as far as the note does.
    float cutoff = 1000;
    float resonance = 0.7f;
    // In octaves: how far the cutoff opens with the envelope, and how far it moves in a second.
    float swell = 0;
    float sweep = 0;
};

// An instrument.
using Patch = std::vector<PatchLayer>;

struct Note {
    // 60 is middle C.
    float pitch = 60;
    double start = 0;
    float seconds = 0;
    float velocity = 1;
};

// Adds the note to the signal, which grows to hold it.
void PlayNote(const Patch& patch, const Note& note, Hiss& hiss, Signal& signal);

}  // namespace Bake
