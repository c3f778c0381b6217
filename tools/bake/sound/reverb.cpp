#include "bake/sound/reverb.hpp"

#include <array>

namespace Bake {

namespace {

// In frames; primes, so that the echoes never line up.
constexpr std::array kDiffuserLengths{113, 163, 277, 401};
constexpr std::array kEchoLengths{1009, 1187, 1361, 1559, 1777, 2003, 2269, 2543};

constexpr float kDiffusion = 0.62f;
// The share of a new sample that an echo takes up: walls swallow the high notes first.
constexpr float kBrightness = 0.62f;

class Delay {
public:
    explicit Delay(int frames) : line_(frames) {}

    float Oldest() const { return line_[cursor_]; }

    void Push(float sample) {
        line_[cursor_] = sample;
        if (++cursor_ == line_.size()) cursor_ = 0;
    }

private:
    std::vector<float> line_;
    size_t cursor_ = 0;
};

// Delay lines that all feed each other, behind a chain that smears each click into many.
class Hall {
public:
    explicit Hall(float seconds) : diffusers_(kDiffuserLengths.begin(), kDiffuserLengths.end()) {
        for (const int length : kEchoLengths) {
            echoes_.push_back({Delay(length), std::pow(0.001f, length / kSampleRate / seconds)});
        }
    }

    Engine::Vec2 Process(float input) {
        for (Delay& diffuser : diffusers_) {
            const float fed = input + kDiffusion * diffuser.Oldest();
            input = diffuser.Oldest() - kDiffusion * fed;
            diffuser.Push(fed);
        }
        float sum = 0;
        for (Echo& echo : echoes_)
            sum += echo.heard = std::lerp(echo.heard, echo.line.Oldest() * echo.loss, kBrightness);
        Engine::Vec2 output;
        for (size_t i = 0; i < echoes_.size(); ++i) {
            output[i % 2] += i % 4 < 2 ? echoes_[i].heard : -echoes_[i].heard;
            echoes_[i].line.Push(input + echoes_[i].heard - sum * 2 / echoes_.size());
        }
        return output * 0.35f;
    }

private:
    struct Echo {
        Delay line;
        float loss;
        float heard = 0;
    };

    std::vector<Delay> diffusers_;
    std::vector<Echo> echoes_;
};

}  // namespace

Signal Reverberation(const Signal& dry, float seconds) {
    Hall hall(seconds);
    Signal wet(dry.size() + FramesIn(seconds));
    // The trace of a constant keeps a fading echo out of the slow range of the smallest floats.
    for (size_t i = 0; i < wet.size(); ++i)
        wet[i] = hall.Process(1e-15f + (i < dry.size() ? (dry[i].x + dry[i].y) / 2 : 0));
    return wet;
}

}  // namespace Bake
