/*
 * Turns a culture row's number or a node's status into its display color or icon name.
 */
#include "data/rows/culture_rows.hpp"

#include "ui/color_config.hpp"

Engine::Color CultureTreeJsonData::GetCultureColor() const {
    constexpr std::string_view kColors[] = {"#931515", "#215697", "#007130", "#872bd5", "#c86224"};
    const int kind = ColorType();
    // Kinds count from 1 and the array from 0, so kind 2 takes "#215697".
    return Orv::ColorConfig::hexToColor(kind >= 1 && kind <= std::ssize(kColors) ? kColors[kind - 1] : "");
}

std::string CultureTreeCivJsonData::GetIconName(CultureUnitStatus status) const {
    const bool bright = status == CultureUnitStatus::Unlock || status == CultureUnitStatus::Learned;
    return iconName() + (bright ? "_02" : "_01");
}
