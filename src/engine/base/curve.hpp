#pragma once

#include <optional>
#include <vector>

namespace Engine {

// A value over time, held constant before the first key and after the last. An empty curve is 0.
// In YAML: a list of [time, value] or [time, value, slope], or one number for a constant.
struct Curve {
    struct Key {
        float time = 0;
        float value = 0;
        // Without a slope the curve runs straight from this key to its neighbours.
        std::optional<float> slope;
    };

    static Curve Linear(float startTime, float startValue, float endTime, float endValue);

    float Evaluate(float time) const;
    float Duration() const { return keys.empty() ? 0 : keys.back().time; }

    // In order of time.
    std::vector<Key> keys;
};

}  // namespace Engine
