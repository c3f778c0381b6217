#include "playtest/state.hpp"

#include <ranges>

#include "engine/base/log.hpp"
#include "engine/scene/scenes.hpp"
#include "engine/time/time.hpp"

namespace Playtest {

using namespace Engine;

State State::Capture() {
    return {.scene = Scenes::CurrentName(), .paused = Time::Scale() == 0, .errors = Log::ErrorCount()};
}

std::optional<UiNode> State::Find(std::string_view pathEnd) const {
    for (const UiNode& node : ui | std::views::reverse) {
        if (("/" + node.path).ends_with(fmt::format("/{}", pathEnd))) return node;
    }
    return std::nullopt;
}

}  // namespace Playtest
