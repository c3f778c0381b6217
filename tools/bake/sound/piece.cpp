/*
 * Renders a piece into 16-bit stereo samples. Each track is played into a signal of its own,
 * scaled to equal loudness, and added both to the dry mix and, by its echo share, to one common
 * hall input. Once all tracks are in, the hall's echo joins the mix, a looping piece has its tail
 * folded back onto its start, and the result is scaled to the wanted peak. Each piece starts with
 * fresh noise, so its sound does not depend on other pieces.
 */
#include "bake/sound/piece.hpp"

#include <algorithm>

#include "bake/option.hpp"
#include "bake/sound/notation.hpp"
#include "bake/sound/reverb.hpp"

namespace Bake {

namespace {

using Engine::Vec2;

// Of full scale: the rest of an effect's tail is cut off.
constexpr float kInaudible = 0.0005f;
constexpr float kLooseSeconds = 0.008f;
constexpr float kLooseVelocity = 0.1f;

float Peak(Vec2 frame) {
    return std::max(std::abs(frame.x), std::abs(frame.y));
}

// The root mean square of its loudest stretch.
float Loudness(const Signal& signal) {
    const size_t window = FramesIn(0.25);
    double sum = 0, most = 0;
    for (size_t i = 0; i < signal.size(); ++i) {
        sum += glm::dot(signal[i], signal[i]);
        if (i >= window) sum -= glm::dot(signal[i - window], signal[i - window]);
        most = std::max(most, sum);
    }
    // A sound shorter than the window is still divided by the whole of it: a steady one that fills
    // half of it counts as sqrt(0.5), about 0.71 of its level.
    return static_cast<float>(std::sqrt(most / window));
}

void MixInto(Signal& mix, const Signal& part, Vec2 gain) {
    mix.resize(std::max(mix.size(), part.size()));
    for (size_t i = 0; i < part.size(); ++i) mix[i] += part[i] * gain;
}

void WrapAround(Signal& signal, size_t length) {
    // The remainder folds a tail longer than the loop several times: with a length of 100, frame
    // 250 lands on 50. The length must not be 0, hence the caller's minimum of 1.
    for (size_t i = length; i < signal.size(); ++i) signal[i % length] += signal[i];
    signal.resize(length);
}

class Performance {
public:
    Performance(const DataNode& piece, const Orchestra& orchestra)
        : piece_(piece),
          orchestra_(orchestra),
          secondsPerBeat_(60.0 / Positive("tempo", 60)),
          phrases_(piece.Find("phrases") ? piece["phrases"] : DataNode::Map()),
          notation_(orchestra.chords, phrases_, Engine::CeilToInt(Positive("beatsPerBar", 4))) {}

    Engine::Recording Record() {
        // Numbered chord tones in the tracks are looked up in the harmony, so it has to be set
        // first.
        if (const DataNode* harmony = piece_.Find("harmony")) notation_.SetHarmony(*harmony);
        for (const DataNode& track : piece_["tracks"].Items()) AddTrack(track);
        MixInto(mix_, Reverberation(toHall_, Positive("hall", 0.8f)), Vec2(1));

        const bool loops = Option(piece_, "loop", false);
        if (loops) WrapAround(mix_, std::max<size_t>(1, FramesIn(notation_.Beats() * secondsPerBeat_)));
        // Comes after the wrap, because the folded tail can raise the peak, and before the
        // trimming, whose threshold is a share of full scale.
        Normalize();
        while (!loops && mix_.size() > 1 && Peak(mix_.back()) < kInaudible) mix_.pop_back();

        Engine::Recording recording;
        for (const Vec2& frame : mix_) {
            for (const float side : {frame.x, frame.y}) recording.samples.push_back(std::lround(side * INT16_MAX));
        }
        return recording;
    }

private:
    float Positive(std::string_view key, float fallback) const {
        const float value = Option(piece_, key, fallback);
        if (!(value > 0)) piece_[key].Fail("this has to be above 0");
        return value;
    }

    Patch PatchOf(const DataNode& node) const {
        if (node.IsList()) return Engine::ReadAs<Patch>(node);
        const auto patch = orchestra_.patches.find(node.AsText());
        if (patch == orchestra_.patches.end()) node.Fail("there is no patch \"" + node.AsText() + "\"");
        return patch->second;
    }

    Signal Play(const DataNode& track) {
        const Patch patch = PatchOf(track["patch"]);
        const float transpose = Option(track, "transpose", 0.0f), strum = Option(track, "strum", 0.0f);
        const float looseness = Option(track, "looseness", 0.0f);
        Signal signal;
        for (const WrittenNote& written : notation_.Read(track["notes"])) {
            // In seconds: a strum of 0.02 puts the third note of a chord 0.04 late, and a
            // looseness of 1 adds between 0 and 0.016. The noise is drawn even at looseness 0.
            const float late = written.placeInChord * strum + looseness * kLooseSeconds * (1 + hiss_.Next());
            const Note note{.pitch = written.pitch + transpose,
                            .start = written.beat * secondsPerBeat_ + late,
                            .seconds = static_cast<float>(written.beats * secondsPerBeat_),
                            .velocity = written.velocity * (1 + looseness * kLooseVelocity * hiss_.Next())};
            PlayNote(patch, note, hiss_, signal);
        }
        return signal;
    }

    void AddTrack(const DataNode& track) {
        track.AllowOnly({"patch", "notes", "gain", "pan", "echo", "transpose", "strum", "looseness"});
        const Signal signal = Play(track);
        const float loudness = Loudness(signal);
        // Also catches a track without notes, and keeps a loudness of 0 out of the division below.
        if (!(loudness > 0)) track.Fail("this track is silent");
        const Vec2 gain = Panned(Option(track, "pan", 0.0f)) * Option(track, "gain", 1.0f) / loudness;
        MixInto(mix_, signal, gain);
        MixInto(toHall_, signal, gain * Option(track, "echo", 0.15f));
    }

    void Normalize() {
        float peak = 0;
        for (const Vec2& frame : mix_) peak = std::max(peak, Peak(frame));
        if (peak < kInaudible) piece_.Fail("this piece is silent");
        // The cap at 1 keeps each sample within 16 bits when Record multiplies by INT16_MAX.
        const float gain = std::min(Positive("level", 0.4f), 1.0f) / peak;
        for (Vec2& frame : mix_) frame *= gain;
    }

    const DataNode& piece_;
    const Orchestra& orchestra_;
    const double secondsPerBeat_;
    // Declared before notation_, which keeps a reference to it; members are built in the order of
    // their declaration.
    const DataNode phrases_;
    Notation notation_;
    Hiss hiss_;
    Signal mix_;
    Signal toHall_;
};

}  // namespace

Engine::Recording Perform(const DataNode& piece, const Orchestra& orchestra) {
    piece.AllowOnly({"tempo", "beatsPerBar", "loop", "level", "hall", "phrases", "harmony", "tracks"});
    return Performance(piece, orchestra).Record();
}

}  // namespace Bake
