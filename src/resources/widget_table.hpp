#pragma once

#include <string>
#include <string_view>

#include "resources/spawn_config.hpp"
#include "ui/ui_config.hpp"

namespace Orv::SpawnConfig {

// One row of the widget spawn table.
struct UIWidgetDataInfo {
    // The template's resource path.
    std::string Path() const;

    // The template's root must have this name too.
    std::string_view templateName;
    // The folder below UIWidgetPath, with its closing "/".
    std::string_view prefixPath;
    // Where an instance goes that is spawned without a parent.
    UIConfig::UILevel uiLevel = UIConfig::UILevel::SnapParent;
    // Spawning it again takes the one instance back.
    bool isOnly = false;
};

// None for an id without a row.
const UIWidgetDataInfo* GetUIWidgetData(UIWidgetEnum widget);

}  // namespace Orv::SpawnConfig
