/*
 * Compares the counter of an event channel with its waiting checkers and starts the action group
 * of those that hold. A changed value tests the whole list, a resumed checker just itself, and
 * both end in CheckAndTrigger. Started actions may come back to the same channel, so no reference
 * into the list is held while they run.
 */
#include "simserver/events/event_unit.hpp"

#include <algorithm>

#include "engine/base/math.hpp"
#include "sdk/orv_analysis.hpp"
#include "simserver/events/world_event.hpp"

namespace WorldEvents {

bool ActionChecker::CanTrigger(int value) const {
    if (IsPaused) return false;
    switch (mOperator) {
        case emOperator::Greater:
            return value > mCheckValue;
        case emOperator::Lesser:
            return value < mCheckValue;
        case emOperator::Equal:
            return value == mCheckValue;
        case emOperator::NotEqual:
            return value != mCheckValue;
        case emOperator::GreaterEqual:
            return value >= mCheckValue;
        case emOperator::LesserEqual:
            return value <= mCheckValue;
    }
    return false;
}

void ActionChecker::Trigger() const {
    OrvAnalysis::Log(OrvAnalysis::Event::Condition_Trigger,
                     {OrvAnalysis::ConditionID(EventTableID), OrvAnalysis::GameTime()});
    WorldEvent::GroupTriggered()(mActionTableID);
}

void EventUnit::AddChecker(int checkerId, emOperator comparison, int checkValue, int actionGroup, int initialValue) {
    ValueNow = initialValue;
    mActions.push_back({checkerId, false, actionGroup, comparison, checkValue});
}

void EventUnit::PauseChecker(int checkerId, bool pause) {
    const auto checker = std::ranges::find(mActions, checkerId, &ActionChecker::EventTableID);
    // An unknown id or an unchanged state ends here. A checker that was just paused goes on to the
    // test but fails it, so only resuming can fire.
    if (checker == mActions.end() || std::exchange(checker->IsPaused, pause) == pause) return;
    CheckAndTrigger(checker - mActions.begin());
}

void EventUnit::EventValueChange(int change) {
    // The sum is made in double, where 2147483647 + 1 is 2147483648 and not an int overflow.
    EventValueSet(Engine::TruncateToInt(static_cast<double>(ValueNow) + change));
}

void EventUnit::EventValueSet(int value) {
    // Setting the value it already has tests no checker, yet ChannelSet is still called.
    if (std::exchange(ValueNow, value) != value) CheckWork();
    WorldEvent::ChannelSet()();
}

void EventUnit::CheckWork() {
    // What a checker starts may change this channel again, and so shorten the list.
    for (size_t count = mActions.size(); count > 0; count = std::min(count - 1, mActions.size())) {
        // With three checkers the indexes are 2, 1, 0. If firing index 2 leaves only one in the
        // list, the next index is 0 and not 1.
        CheckAndTrigger(count - 1);
    }
}

void EventUnit::CheckAndTrigger(size_t index) {
    // A copy, because the element is erased before it fires; erasing first keeps a nested change
    // of the channel from firing it twice.
    const ActionChecker checker = mActions[index];
    if (!checker.CanTrigger(ValueNow)) return;
    mActions.erase(mActions.begin() + static_cast<ptrdiff_t>(index));
    checker.Trigger();
}

}  // namespace WorldEvents
