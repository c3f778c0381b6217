/*
 * Draws one developer window in immediate mode: each row pairs a label with the button names at
 * the same index in `kButtons`, and only the last button acts, by clearing `open` through `Close`.
 */
#include "ui/dev/performance_widget.hpp"

#include <fmt/format.h>

#include "engine/ui/dev_gui.hpp"

namespace Orv {
namespace {

constexpr std::string_view kRows[] = {"Texture", "Quality", "Resolution", "Fog", "Image effects"};

// What a button of that name says.
std::string_view Caption(std::string_view name) {
    // "wasHigh" reads "High"; a name with no listed ending is shown whole.
    for (const std::string_view ending : {"High", "Mid", "Low", "Open", "Close"}) {
        if (name.ends_with(ending)) return ending;
    }
    return name;
}

}  // namespace

void PerformanceWidget::Draw() {
    namespace DevGui = Engine::DevGui;
    DevGui::PlaceNext({440, 150});
    DevGui::Window("Performance", [this] {
        for (size_t row = 0; row < kButtons.size(); ++row) {
            DevGui::Text(kRows[row]);
            for (const std::string_view name : kButtons[row]) {
                if (name.empty()) continue;
                DevGui::SameLine();
                // The full name after "##" keeps buttons of equal caption apart, such as "fOpen"
                // and "ieOpen".
                DevGui::Button(fmt::format("{}##{}", Caption(name), name));
            }
        }
        if (DevGui::Button("Close##closeBtn")) Close();
    });
}

}  // namespace Orv
