/*
 * Checks how a controller switches between states that live as components on its child objects. A
 * state's object is created when first needed and switched off when left, so the names of the
 * active children tell which state is current. The tests also cover the data and callback handed
 * over with a switch, and the touch queries that states share.
 */
#include "core/state_controller.hpp"

#include "support/engine_test.hpp"
#include "support/input.hpp"

namespace {

using namespace Engine;

class Counting : public BaseState {
public:
    bool Trigger(const std::any& data) override {
        ++triggers;
        return BaseState::Trigger(data);
    }
    // Gives 0 when there is no data, so a test has to pass something other than 0 to tell the two
    // apart.
    int Data() const { return DataSource<int>() ? *DataSource<int>() : 0; }

    int triggers = 0;
};

// Separate types are needed because SetState picks the state by its type.
class Resting final : public Counting {};
class Marching final : public Counting {};
class Fighting final : public Counting {};

class Troop final : public StateController {
public:
    void SwitchToDefaultState() override { SetState<Resting>(); }
};

class States : public Testing::EngineTest {
protected:
    std::string ActiveStates() const {
        std::string names;
        // Finds active objects only, and adds the object's name, not the state's type.
        for (const BaseState* state : troop->Object().GetComponentsInChildren<BaseState>())
            names += state->Object().Name();
        return names;
    }

    // Finds the object even when it is switched off, but only after SetState has created it.
    Marching& March() const { return *troop->Object().Find("Marching")->GetComponent<Marching>(); }

    Troop* troop = SceneObject::Create("Troop")->AddComponent<Troop>();
};

TEST_F(States, TheCurrentStateIsTriggeredAgainOnlyOnResetAndKeepsItsData) {
    EXPECT_EQ(ActiveStates(), "Resting");
    troop->SetState<Marching>(7);
    EXPECT_EQ(ActiveStates(), "Marching");

    bool called = false;
    // Marching is already current, so the callback runs at once, the 8 is ignored and Trigger is
    // not called.
    troop->SetState<Marching>(8, {troop, [&] { called = true; }});
    EXPECT_TRUE(called);
    // The reset triggers the state a second time, and the empty data leaves the 7 in place.
    troop->SetState<Marching>({}, {}, true);
    EXPECT_EQ(std::pair(March().triggers, March().Data()), std::pair(2, 7));
    // Resting and Marching have objects. Fighting was never entered and has none.
    EXPECT_EQ(troop->Object().ChildCount(), 2);

    troop->SetEnabled(false);
    troop->SetEnabled(true);
    EXPECT_EQ(ActiveStates(), "Resting");
}

TEST_F(States, FinishRunsTheCallbackBeforeTheDefaultSwitchAndThenForgets) {
    std::string seen;
    troop->SetState<Marching>(7, {troop, [&] {
                                      seen += ActiveStates();
                                      // The callback runs while Marching is still active and may
                                      // switch by itself, but the default switch comes afterwards
                                      // and wins, so the troop ends in Resting.
                                      March().SwitchState<Fighting>();
                                      seen += ActiveStates();
                                  }});
    March().Finish(true);
    // The callback was forgotten after its first run. A second run would lengthen the string.
    March().Finish(false);
    EXPECT_EQ(seen + ActiveStates(), "MarchingFightingResting");
    EXPECT_EQ(March().Data(), 0);
}

TEST_F(States, APlacedStateIsUsedButNeverSwitchedOff) {
    SceneObject* placed = SceneObject::Create("Placed", &troop->Object());
    placed->AddComponent<Fighting>();
    placed->SetActive(true);
    // The state already placed under the troop is used. It was not created by the controller, so
    // it stays active after Resting takes over.
    troop->SetState<Fighting>();
    troop->StateFinished();
    EXPECT_EQ(ActiveStates(), "RestingPlaced");
}

TEST_F(States, TouchQueriesFollowTheFirstFinger) {
    const auto phases = [] {
        return std::vector{BaseState::isTouchDown(), BaseState::isPressing(), BaseState::isDragging(),
                           BaseState::isTouchUp()};
    };
    // Without a touch the position is the largest float in x and y, so callers must not take it
    // for a point on the screen.
    EXPECT_EQ(BaseState::focusPos(), Vec3(3.4028235e38f, 3.4028235e38f, 0));
    EXPECT_EQ(phases(), std::vector(4, false));
    Testing::Press({10, 20});
    EXPECT_EQ(phases(), (std::vector{true, false, false, false}));
    Testing::RunFrames();
    EXPECT_EQ(phases(), (std::vector{false, true, false, false}));
    Testing::MoveTo({30, 40});
    // Dragging replaces pressing: at most one of the four phases holds at each step here.
    EXPECT_EQ(phases(), (std::vector{false, false, true, false}));
    EXPECT_EQ(BaseState::focusPos(), Vec3(30, 40, 0));
}

}  // namespace
