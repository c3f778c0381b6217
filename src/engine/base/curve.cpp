/*
 * Evaluates a keyed curve by finding the two keys around a time and blending between them.
 */
#include "engine/base/curve.hpp"

#include <algorithm>

namespace Engine {

Curve Curve::Linear(float startTime, float startValue, float endTime, float endValue) {
    return {{{startTime, startValue}, {endTime, endValue}}};
}

float Curve::Evaluate(float time) const {
    if (keys.empty()) return 0;
    // Finds the first key strictly later than `time`, so the span below is above zero and the last
    // of several keys at one time wins.
    const auto next = std::ranges::upper_bound(keys, time, {}, &Key::time);
    if (next == keys.begin()) return keys.front().value;
    if (next == keys.end()) return keys.back().value;

    const Key& previous = *std::prev(next);
    const float span = next->time - previous.time;
    const float rise = next->value - previous.value;
    const float t = (time - previous.time) / span;

    // A cubic Hermite segment, written as the straight line plus what the slopes add to it.
    const float startBend = previous.slope ? *previous.slope * span - rise : 0;
    const float endBend = next->slope ? *next->slope * span - rise : 0;
    // Both bends vanish at t = 0 and t = 1, so the segment meets its keys exactly.
    return previous.value + rise * t + t * (1 - t) * (startBend * (1 - t) - endBend * t);
}

}  // namespace Engine
