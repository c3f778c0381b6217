/*
 * Throttles actions by name with a list of blocked keys and the times at which they come free.
 * SlowCall wraps a button's listener so that a click first has to pass CanDo.
 */
#include "core/components/button_extensions.hpp"

#include <ranges>

#include "engine/time/time.hpp"
#include "engine/ui/controls/button.hpp"

namespace ButtonExtensions {
namespace {

struct TimeoutVo {
    // None for a free slot.
    std::optional<std::string> Name;
    double Timeout = 0;
};

std::vector<TimeoutVo> g_timeoutPool;

}  // namespace

bool CanDo(std::string_view key, float delayTime) {
    const double now = Engine::Time::Unscaled();
    TimeoutVo* slot = nullptr;
    // The whole list is searched for the key before a free slot is taken, so a key never has two
    // records. Expired names met on the way are cleared for reuse.
    for (TimeoutVo& record : std::views::reverse(g_timeoutPool)) {
        const bool expired = now > record.Timeout;
        if (record.Name == key) {
            // A key used at 10 with a delay of 0.5 is refused up to and including 10.5. A refused
            // call does not lengthen the block.
            if (expired) record.Timeout = now + delayTime;
            return expired;
        }
        if (expired) record.Name.reset();
        if (!slot && !record.Name) slot = &record;
    }
    if (!slot) slot = &g_timeoutPool.emplace_back();
    slot->Name = key;
    slot->Timeout = now + delayTime;
    return true;
}

void SlowCall(Engine::Ui::Button& button, Engine::Delegate<> onClick, float interval) {
    const auto throttled = [&button, onClick, interval] {
        // The name is read at each click, so renaming the object moves it to another throttle.
        if (CanDo(button.Object().Name(), interval)) onClick();
    };
    button.Clicked().Clear();
    button.Clicked() += {&button, throttled};
}

}  // namespace ButtonExtensions
