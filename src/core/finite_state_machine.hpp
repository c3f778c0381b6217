/*
 * Runs one state object at a time on behalf of an owner. Registering a state hands it the owner
 * and files it under the key it reports; ChangeState then exits the current state before entering
 * the next, and Update passes on to the current state's Execute. States are shared pointers, so
 * the map and the current and previous slots each keep a state alive.
 */
#pragma once

#include <fmt/format.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

// One state of a FiniteStateMachine. T refers to the machine's owner, and U is the type of the states' keys.
template <class T, class U>
class FSMState {
public:
    virtual ~FSMState() = default;

    // Every state must provide this.
    virtual U StateID() const { throw std::invalid_argument("State ID not spicified in child class"); }
    virtual void OnRegister() {}
    virtual void Prepare() {}
    virtual void Enter() { isActive = true; }
    virtual void Execute() {}
    virtual void Exit() { isActive = false; }

    void RegisterState(T owner) {
        entity = std::move(owner);
        OnRegister();
    }

    T entity{};
    bool isActive = false;
};

// A state machine over plain objects. A key that is unknown, or registered twice, throws std::invalid_argument.
template <class T, class U>
class FiniteStateMachine {
public:
    using State = std::shared_ptr<FSMState<T, U>>;

    explicit FiniteStateMachine(T owner) : owner(std::move(owner)) {}

    const State& CurrentState() const { return current_; }
    const State& PreviousState() const { return previous_; }

    State RegisterState(State state) {
        // The owner is handed over before the key is read, so StateID may depend on the entity.
        state->RegisterState(owner);
        if (!stateRef.emplace(state->StateID(), state).second) {
            throw std::invalid_argument("There is already a State with stateID:" + KeyText(state->StateID()));
        }
        return state;
    }

    void UnregisterState(const State& state) { stateRef.erase(state->StateID()); }

    // The argument is taken by value, because RevertToPreviousState passes previous_ itself, which
    // the first step overwrites. A null state leaves the machine idle.
    void ChangeState(State newState) {
        previous_ = current_;
        // The local copy keeps the outgoing state alive while its Exit runs.
        if (const State leaving = current_) leaving->Exit();
        // Set before Enter, so that a state that changes state while entering is recorded as the
        // previous one.
        current_ = newState;
        if (newState) newState->Enter();
    }

    // Changing to the current key does nothing.
    void ChangeState(const U& stateID) {
        if (!current_ || current_->StateID() != stateID) ChangeState(Registered(stateID, "stateID"));
    }

    // Reverting swaps the two slots. After A then B, one revert gives A, and a second gives B
    // again.
    void RevertToPreviousState() {
        if (previous_) ChangeState(previous_);
    }

    State FindState(const U& stateID) const { return Registered(stateID, "StateID"); }

    void Update() {
        // The copy keeps the state alive if its Execute switches to another.
        if (const State running = current_) running->Execute();
    }

private:
    static std::string KeyText(const U& key) {
        if constexpr (std::is_enum_v<U>) {
            return fmt::to_string(static_cast<long long>(key));
        } else {
            return fmt::to_string(key);
        }
    }

    State Registered(const U& key, std::string_view label) const {
        const auto found = stateRef.find(key);
        if (found != stateRef.end()) return found->second;
        throw std::invalid_argument(
            fmt::format("There is no State assiciated with that definition {}:{}", label, KeyText(key)));
    }

    T owner;
    State current_;
    State previous_;
    std::map<U, State> stateRef;
};
