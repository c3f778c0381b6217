/*
 * Draws every number from one shared state through Fraction, which asks the replacement source
 * while one is set and the generator otherwise. Until Seed is called, the sequence starts from the
 * random device.
 */
#include "engine/base/random.hpp"

#include <algorithm>
#include <random>

namespace Engine::Random {
namespace {

struct State {
    std::mt19937_64 generator{std::random_device{}()};
    std::function<double()> source;
};

State& Shared() {
    static State state;
    return state;
}

// The standard distributions differ between libraries, so fractions are made from the raw bits.
double Fraction() {
    State& state = Shared();
    return state.source ? state.source() : static_cast<double>(state.generator() >> 11) * 0x1p-53;
}

int Pick(int first, int64_t count) {
    if (count <= 0) return first;
    // A source may give exactly 1, which would land one past the end: with first 3 and count 4,
    // min(4, 3) keeps the result at 6.
    return static_cast<int>(first + std::min(static_cast<int64_t>(Fraction() * static_cast<double>(count)), count - 1));
}

}  // namespace

void Seed(uint64_t seed) {
    Shared().generator.seed(seed);
}

void SetSource(std::function<double()> source) {
    Shared().source = std::move(source);
}

float Value() {
    return static_cast<float>(Fraction());
}

float Range(float min, float max) {
    return min + (max - min) * Value();
}

int Range(int min, int max) {
    // Widened first, since the distance between two ints can overflow an int.
    return Pick(min, int64_t{max} - min);
}

int RangeInclusive(int min, int max) {
    return Pick(min, int64_t{max} - min + 1);
}

}  // namespace Engine::Random
