#pragma once

#include <array>
#include <string_view>

namespace Engine {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    OutCubic,
    OutQuart,
    InQuint,
    InOutSine,
    OutBack,
    OutElastic,
    InBounce,
    OutBounce,
};

constexpr auto EnumNames(Ease) {
    return std::array{"Linear",  "InQuad",    "OutQuad", "InOutQuad",  "OutCubic", "OutQuart",
                      "InQuint", "InOutSine", "OutBack", "OutElastic", "InBounce", "OutBounce"};
}

// Exactly 0 up to t = 0 and exactly 1 from t = 1 on; some curves overshoot in between.
float Evaluate(Ease ease, float t);

}  // namespace Engine
