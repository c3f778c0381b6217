#include "playtest/state.hpp"

#include <ranges>

#include "engine/base/log.hpp"
#include "engine/render/display.hpp"
#include "engine/scene/scenes.hpp"
#include "engine/time/time.hpp"
#include "engine/ui/pointer.hpp"

namespace Playtest {

using namespace Engine;

namespace {

std::vector<UiNode> CaptureUi() {
    std::vector<UiNode> nodes;
    for (const Ui::VisibleNode& node : Ui::ListVisibleNodes()) {
        const IVec2 corner{RoundToInt(node.rect.x), Screen::Height() - RoundToInt(node.rect.Max().y)};
        const IVec2 size{RoundToInt(node.rect.width), RoundToInt(node.rect.height)};
        nodes.push_back({node.path, corner, size, node.text, node.tappable});
    }
    return nodes;
}

}  // namespace

State State::Capture() {
    return {
        .scene = Scenes::CurrentName(), .paused = Time::Scale() == 0, .errors = Log::ErrorCount(), .ui = CaptureUi()};
}

std::optional<UiNode> State::Find(std::string_view pathEnd) const {
    for (const UiNode& node : ui | std::views::reverse) {
        if (("/" + node.path).ends_with(fmt::format("/{}", pathEnd))) return node;
    }
    return std::nullopt;
}

}  // namespace Playtest
