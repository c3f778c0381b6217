#pragma once

#include <vector>

namespace WorldEvents {

enum class emOperator { Greater = 0, Lesser = 1, Equal = 2, NotEqual = 3, GreaterEqual = 4, LesserEqual = 5 };

// One comparison that starts a group of actions.
struct ActionChecker {
    bool CanTrigger(int value) const;
    // Reports it and hands its group to the action runner.
    void Trigger() const;

    template <class Stream>
    void Transfer(Stream& stream) {
        stream.Fields(EventTableID, IsPaused, mActionTableID, mOperator, mCheckValue);
    }

    // The event condition's id, or the reserved group of a goal.
    int EventTableID = 0;
    bool IsPaused = false;
    int mActionTableID = -1;
    emOperator mOperator = emOperator::Equal;
    int mCheckValue = 0;
};

// An event channel: a counter, and the checkers still waiting on it. They are tested only when it changes, from the
// last added to the first, and each fires once.
class EventUnit {
public:
    // Also sets the value, so all checkers are added before the stage runs.
    void AddChecker(int checkerId, emOperator comparison, int checkValue, int actionGroup, int initialValue);
    // One that is resumed is tested at once.
    void PauseChecker(int checkerId, bool pause);
    const std::vector<ActionChecker>& Checkers() const { return mActions; }

    void EventValueChange(int change);
    void EventValueSet(int value);

    template <class Stream>
    void Transfer(Stream& stream) {
        stream.Fields(ValueNow, mActions);
    }

    int ValueNow = 0;

private:
    void CheckWork();
    void CheckAndTrigger(size_t index);

    std::vector<ActionChecker> mActions;
};

}  // namespace WorldEvents
