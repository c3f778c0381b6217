/*
 * Finds and taps interface nodes by their exact text. The visible nodes are listed anew for each
 * look, so nothing is remembered between frames.
 */
#include "support/screen_text.hpp"

#include <gmock/gmock.h>

#include <algorithm>

#include "engine/ui/pointer.hpp"
#include "support/engine_test.hpp"
#include "support/input.hpp"

namespace Testing {

using Engine::Ui::ListVisibleNodes;
using Engine::Ui::VisibleNode;

bool IsOnScreen(std::string_view text) {
    return std::ranges::count(ListVisibleNodes(), text, &VisibleNode::text) > 0;
}

void Press(std::string_view caption) {
    constexpr int kLongestIntroFrames = 120;
    // A frame runs only after a failed look, so the caption is sought 120 times before the test
    // fails.
    for (int frame = 0; frame < kLongestIntroFrames; ++frame, RunFrames()) {
        for (const VisibleNode& node : ListVisibleNodes()) {
            if (node.tappable && node.text == caption) return Tap(node.rect.Center());
        }
    }
    std::string shown;
    for (const VisibleNode& node : ListVisibleNodes()) shown += "\n" + node.path + ": " + node.text;
    ADD_FAILURE() << "nothing to tap says " << caption << shown;
}

}  // namespace Testing
