#pragma once

#include <array>
#include <string_view>

namespace Orv {

// The developers' performance panel: buttons for texture quality, quality level, resolution, fog and image effects,
// which have no setting behind them yet, and one that closes it.
class PerformanceWidget {
public:
    // Their names, row by row.
    static constexpr std::array<std::array<std::string_view, 3>, 5> kButtons = {{{"wasHigh", "wasMid", "wasLow"},
                                                                                 {"qHigh", "qMid", "qLow"},
                                                                                 {"rHigh", "rMid", "rLow"},
                                                                                 {"fOpen", "fClose", ""},
                                                                                 {"ieOpen", "ieClose", ""}}};

    void Draw();
    // The closeBtn.
    void Close() { open = false; }

    bool open = false;
};

}  // namespace Orv
