/*
 * Synthesises single notes of an instrument into a stereo signal. For each layer of the patch an
 * oscillator makes raw samples, a filter shapes them, and an envelope and the pan gain scale them
 * before they are added to what the signal already holds. Pitch and cutoff stay fixed within a
 * short block of frames, while samples are made one by one. All layers draw from the caller's
 * noise source, so the order of notes changes the noise they get.
 */
#include "bake/sound/patch.hpp"

#include <algorithm>
#include <numeric>

#include "engine/io/fields.hpp"

namespace Bake {

namespace {

using Engine::kPi;

// Pitch and cutoff are worked out once for this many frames.
constexpr size_t kControlFrames = 16;
constexpr float kHighestFrequency = 0.45f * kSampleRate;
constexpr float kLowestFrequency = 8;

float Frequency(float pitch) {
    return 440 * std::exp2((pitch - 69) / 12);
}

class Oscillator {
public:
    Oscillator(const PatchLayer& layer, float frequency, Hiss& hiss) : wave_(layer.wave), hiss_(hiss) {
        if (wave_ == Wave::Harmonics) Tabulate(layer.harmonics, frequency);
        if (wave_ == Wave::Saw) Tabulate(SawHarmonics(), frequency);
        if (wave_ == Wave::Pluck) Pluck(frequency);
    }

    float Next(float frequency) {
        switch (wave_) {
            case Wave::Noise:
                return hiss_.Next();
            case Wave::Crackle:
                // The noise is even between -1 and 1, so its size falls below frequency /
                // kSampleRate in that share of the frames: at 100 Hz about 100 clicks start in a
                // second. Between them the level shrinks by 1.5% a frame.
                click_ = std::abs(hiss_.Next()) < frequency / kSampleRate ? 2 * hiss_.Next() : click_ * 0.985f;
                return click_ * hiss_.Next();
            case Wave::Pluck:
                return NextOfString(frequency);
            default:
                phase_ += frequency / kSampleRate;
                if (phase_ >= 1) phase_ -= 1;
                return Read(phase_ * table_.size());
        }
    }

private:
    static std::vector<float> SawHarmonics() {
        std::vector<float> harmonics(48);
        for (size_t i = 0; i < harmonics.size(); ++i) harmonics[i] = 0.6f / (i + 1);
        return harmonics;
    }

    // One cycle, without the harmonics that the sample rate cannot carry.
    void Tabulate(const std::vector<float>& harmonics, float frequency) {
        table_.resize(512);
        // Harmonic n lies at n times the frequency the note starts with. Those above half the
        // sample rate would fold back as false tones.
        for (size_t n = 1; n <= harmonics.size() && n * frequency < kHighestFrequency; ++n) {
            for (size_t i = 0; i < table_.size(); ++i) {
                table_[i] += harmonics[n - 1] * std::sin(2 * kPi * n * i / table_.size());
            }
        }
    }

    // The string starts as a lopsided triangle with a little roughness.
    void Pluck(float frequency) {
        constexpr float kPluckedAt = 0.18f;
        table_.resize(static_cast<size_t>(kSampleRate / frequency) + 2);
        for (size_t i = 0; i < table_.size(); ++i) {
            const float along = static_cast<float>(i) / table_.size();
            // Both slopes reach 1 at kPluckedAt, so the triangle runs from 0 up to 2 and spans
            // about -1 to 1 once the mean is gone.
            table_[i] = 2 * std::min(along / kPluckedAt, (1 - along) / (1 - kPluckedAt)) + 0.3f * hiss_.Next();
        }
        // The smoothing in NextOfString leaves a constant untouched, so an offset left in here
        // would not die away with the string.
        const float mean = std::accumulate(table_.begin(), table_.end(), 0.0f) / table_.size();
        for (float& sample : table_) sample -= mean;
    }

    // Each pass along the string smooths it, so the overtones die first.
    float NextOfString(float frequency) {
        // A pitch below the starting one can ask for a longer period than the table holds. The cap
        // keeps place - 0.5 at or past the cursor, where the oldest sample lies.
        const float period = std::min(kSampleRate / frequency, table_.size() - 0.5f);
        const float place = cursor_ + table_.size() - period;
        const float sample = (Read(place - 0.5f) + Read(place + 0.5f)) / 2;
        table_[cursor_] = sample;
        cursor_ = (cursor_ + 1) % table_.size();
        return sample;
    }

    float Read(float place) const {
        const auto whole = static_cast<size_t>(place);
        return Engine::LerpUnclamped(table_[whole % table_.size()], table_[(whole + 1) % table_.size()], place - whole);
    }

    Wave wave_;
    Hiss& hiss_;
    std::vector<float> table_;
    float phase_ = 0;
    size_t cursor_ = 0;
    float click_ = 0;
};

// A state-variable filter, which stays stable while its cutoff moves.
class SweptFilter {
public:
    explicit SweptFilter(const PatchLayer& layer)
        : pass_(layer.filter), damping_(1 / std::max(layer.resonance, 0.1f)) {}

    // Has to run before the first Process: with the initial gain of 0 the low and band outputs
    // would stay silent.
    void Tune(float cutoff) {
        gain_ = std::tan(kPi * std::clamp(cutoff, kLowestFrequency, kHighestFrequency) / kSampleRate);
        scale_ = 1 / (1 + gain_ * (gain_ + damping_));
    }

    float Process(float input) {
        if (pass_ == Pass::All) return input;
        const float high = (input - (damping_ + gain_) * band_ - low_) * scale_;
        const float band = band_ + gain_ * high;
        const float low = low_ + gain_ * band;
        band_ = band + gain_ * high;
        low_ = low + gain_ * band;
        // At the cutoff the band output peaks at 1 / damping_, so the product brings that peak to
        // 1 whatever the resonance.
        return pass_ == Pass::Low ? low : pass_ == Pass::High ? high : band * damping_;
    }

private:
    Pass pass_;
    float damping_;
    float gain_ = 0, scale_ = 1;
    float band_ = 0, low_ = 0;
};

// Multiplies three curves: the rise, the sinking from 1 towards sustain, and the release. The
// release starts at `held` even when the attack is not over, and reaches 0 at held + release;
// halfway through, its factor is 0.5 * 0.5 = 0.25. kShortest keeps the divisions defined when a
// time is 0.
float Envelope(const PatchLayer& layer, float time, float held) {
    constexpr float kShortest = 1e-4f;
    const float rise = glm::smoothstep(0.0f, std::max(layer.attack, kShortest), time);
    const float sinking = std::exp(-std::max(0.0f, time - layer.attack) / std::max(layer.decay, kShortest));
    const float left = 1 - Engine::Clamp01((time - held) / std::max(layer.release, kShortest));
    return rise * Engine::Lerp(layer.sustain, 1.0f, sinking) * left * left;
}

// A player eases into the vibrato.
float PitchOffset(const PatchLayer& layer, float time) {
    constexpr float kVibratoOnset = 0.4f;
    return layer.bend.x * std::exp(-time / std::max(layer.bend.y, 1e-4f)) +
           layer.vibrato.y * Engine::Clamp01(time / kVibratoOnset) * std::sin(2 * kPi * layer.vibrato.x * time);
}

void PlayLayer(const PatchLayer& layer, const Note& note, Hiss& hiss, Signal& signal) {
    const size_t first = FramesIn(note.start), length = FramesIn(note.seconds + layer.release);
    signal.resize(std::max(signal.size(), first + length));
    const auto frequencyAt = [&](float pitch) {
        return std::clamp(Frequency(pitch) * layer.ratio, kLowestFrequency, kHighestFrequency);
    };
    const Engine::Vec2 gain = Panned(layer.pan) * layer.gain * note.velocity;
    Oscillator oscillator(layer, frequencyAt(note.pitch), hiss);
    SweptFilter filter(layer);
    for (size_t block = 0; block < length; block += kControlFrames) {
        const float time = block / kSampleRate;
        const float from = Envelope(layer, time, note.seconds);
        // The level at the start of the next block, for the loop below to glide to; one level for
        // a whole block would be heard as steps.
        const float to = Envelope(layer, time + kControlFrames / kSampleRate, note.seconds);
        const float frequency = frequencyAt(note.pitch + PitchOffset(layer, time));
        // Two octaves of pitch open the cutoff by one: pitch 84 gives (84 - 60) / 24 = 1, which
        // doubles it. The swell is scaled by velocity, so a positive one makes softer notes duller
        // too.
        const float octaves = (note.pitch - 60) / 24 + layer.swell * from * note.velocity + layer.sweep * time;
        filter.Tune(layer.cutoff * std::exp2(octaves));
        for (size_t i = 0; i < kControlFrames && block + i < length; ++i) {
            const float level = Engine::LerpUnclamped(from, to, static_cast<float>(i) / kControlFrames);
            signal[first + block + i] += gain * (level * filter.Process(oscillator.Next(frequency)));
        }
    }
}

}  // namespace

void PatchLayer::Describe(Engine::Fields& fields) {
    fields.Add("wave", wave);
    fields.Add("harmonics", harmonics);
    fields.Add("ratio", ratio);
    fields.Add("gain", gain);
    fields.Add("pan", pan);
    fields.Add("attack", attack);
    fields.Add("decay", decay);
    fields.Add("sustain", sustain);
    fields.Add("release", release);
    fields.Add("bend", bend);
    fields.Add("vibrato", vibrato);
    fields.Add("filter", filter);
    fields.Add("cutoff", cutoff);
    fields.Add("resonance", resonance);
    fields.Add("swell", swell);
    fields.Add("sweep", sweep);
}

void PlayNote(const Patch& patch, const Note& note, Hiss& hiss, Signal& signal) {
    for (const PatchLayer& layer : patch) PlayLayer(layer, note, hiss, signal);
}

}  // namespace Bake
