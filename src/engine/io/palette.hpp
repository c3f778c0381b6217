#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/color.hpp"
#include "engine/io/resources.hpp"

namespace Engine {

// The named colours of "Config/Palette": a map from name to "#RRGGBB".
struct Palette final : Asset {
    static constexpr std::string_view kExtensions = "yaml";
    static std::shared_ptr<Palette> Load(const ResourceFile& file);

    // A hex colour or a palette name, either with an optional opacity: "gold", "ink@0.5", "#FF8800".
    static std::optional<Color> Parse(std::string_view text);

    std::map<std::string, Color, std::less<>> colors;
};

}  // namespace Engine
