#pragma once

#include "engine/base/ref.hpp"

namespace Engine::Ui {
class ToggleGroup;
}

// What a collection page hands to a cell of its list, as the argument of the named message "Setup".
struct CollectWidgetPreset {
    // The table row that the cell shows.
    int tableID = 0;
    bool selected = false;
    Engine::Ref<Engine::Ui::ToggleGroup> belongToggleGroup;
};
