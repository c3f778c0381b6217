/*
 * Keeps callbacks in two queues sorted by deadline, one for each clock, and runs those that are
 * due once per pass. Named calls and timers share one kind of record; named ones are also listed
 * by owner, so that they can be found and cancelled. Schedule enters a record, Remove takes it out
 * of both places, and its iterator into the queue doubles as the mark that it is still pending.
 * The queues own the records, while a Timer holds only a weak pointer.
 */
#include "engine/time/timers.hpp"

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/time/scheduler.hpp"
#include "engine/time/time.hpp"

namespace Engine {

using CallQueue = std::multimap<double, std::shared_ptr<ScheduledCall>>;

struct ScheduledCall {
    Life owner;
    // Timers of the timer service have none.
    std::optional<std::string> name;
    std::function<void()> call;
    std::optional<float> period;
    bool realTime = false;
    // Where it waits, until it has run for the last time or is cancelled.
    std::optional<CallQueue::iterator> place;
};

namespace {

using CallPtr = std::shared_ptr<ScheduledCall>;

struct State {
    // Calls with equal deadlines keep the order in which they were queued.
    CallQueue scaled, unscaled;
    // The named calls, by their owner's id.
    std::unordered_map<uint64_t, std::vector<CallPtr>> byOwner;
};

State& Shared() {
    static State* state = new State;
    return *state;
}

CallQueue& QueueOf(const ScheduledCall& call) {
    return call.realTime ? Shared().unscaled : Shared().scaled;
}

double ClockOf(const ScheduledCall& call) {
    return call.realTime ? Time::Unscaled() : Time::Now();
}

CallPtr Schedule(ScheduledCall description, float delay) {
    const CallPtr call = std::make_shared<ScheduledCall>(std::move(description));
    // Nothing else holds the record then, so a Timer made from it is not pending.
    if (!call->owner.Alive()) return call;
    call->place = QueueOf(*call).emplace(ClockOf(*call) + (delay > 0 ? delay : 0), call);
    if (call->name) Shared().byOwner[call->owner.Id()].push_back(call);
    return call;
}

// Takes the pointer by value, so that the record outlives its removal from the queue and the list.
// A second removal finds no place and does nothing.
void Remove(const CallPtr call) {
    if (!call || !call->place) return;
    QueueOf(*call).erase(*std::exchange(call->place, std::nullopt));
    if (!call->name) return;
    // Found without a check, because a named call enters and leaves the queue and this map
    // together.
    const auto owned = Shared().byOwner.find(call->owner.Id());
    std::erase(owned->second, call);
    if (owned->second.empty()) Shared().byOwner.erase(owned);
}

// A copy, since the callers remove calls while they walk it.
std::vector<CallPtr> CallsOf(Owner owner) {
    const auto owned = Shared().byOwner.find(owner.Id());
    return owned == Shared().byOwner.end() ? std::vector<CallPtr>() : owned->second;
}

// Keeps to its beat, but does not make up for beats that a long frame skipped.
void Repeat(ScheduledCall& call) {
    CallQueue& queue = QueueOf(call);
    CallQueue::node_type entry = queue.extract(*call.place);
    // With a period of 0.02, a deadline of 1.00 and a clock at 1.07, the next deadline is 1.07002
    // and not 1.02. AppendDue reaches one tolerance ahead, so two keep the call from being due
    // again while its clock stands still.
    entry.key() = std::max(ClockOf(call) + 2 * Scheduler::kDeadlineTolerance, entry.key() + *call.period);
    call.place = queue.insert(std::move(entry));
}

void AppendDue(const CallQueue& queue, double now, std::vector<CallPtr>& due) {
    const auto end = queue.upper_bound(now + Scheduler::kDeadlineTolerance);
    for (auto entry = queue.begin(); entry != end; ++entry) due.push_back(entry->second);
}

}  // namespace

void TimedCalls::After(Owner owner, std::string_view name, float delay, std::function<void()> call) {
    Schedule({owner, std::string(name), std::move(call)}, delay);
}

void TimedCalls::Every(Owner owner, std::string_view name, float firstDelay, float period, std::function<void()> call) {
    Schedule({owner, std::string(name), std::move(call), period}, firstDelay);
}

void TimedCalls::Cancel(Owner owner, std::string_view name) {
    for (const CallPtr& call : CallsOf(owner)) {
        if (*call->name == name) Remove(call);
    }
}

void TimedCalls::CancelAll(Owner owner) {
    for (const CallPtr& call : CallsOf(owner)) Remove(call);
}

bool TimedCalls::IsPending(Owner owner, std::string_view name) {
    return owner.Alive() &&
           std::ranges::any_of(CallsOf(owner), [&](const CallPtr& call) { return *call->name == name; });
}

Timer Timer::Start(Owner owner, float seconds, std::function<void()> call, TimerOptions options) {
    const std::optional<float> period = options.looping ? std::optional(seconds) : std::nullopt;
    Timer timer;
    timer.call_ = Schedule({owner, std::nullopt, std::move(call), period, options.realTime}, seconds);
    return timer;
}

void Timer::CancelAll() {
    // Collected first, because removing a timer erases from the queue being walked.
    std::vector<CallPtr> timers;
    for (const CallQueue* queue : {&Shared().scaled, &Shared().unscaled}) {
        for (const auto& [deadline, call] : *queue) {
            if (!call->name) timers.push_back(call);
        }
    }
    for (const CallPtr& timer : timers) Remove(timer);
}

bool Timer::IsPending() const {
    const CallPtr call = call_.lock();
    // A call whose owner has died stays queued until its deadline, so having a place is not
    // enough.
    return call && call->place && call->owner.Alive();
}

void Timer::Cancel() const {
    Remove(call_.lock());
}

void Scheduler::RunTimedCalls() {
    // The due calls are copied before any runs, since callbacks may change the queues. Deadline
    // order holds within each clock; scaled calls go first.
    std::vector<CallPtr> due;
    AppendDue(Shared().scaled, Time::Now(), due);
    AppendDue(Shared().unscaled, Time::Unscaled(), due);
    for (const CallPtr& call : due) {
        // An earlier call of this pass may have cancelled it.
        if (!call->place) continue;
        // The queue is settled before the callback runs, so that the callback can cancel its own
        // next beat, and a one-shot no longer counts as pending inside its own call.
        if (call->period && call->owner.Alive()) {
            Repeat(*call);
        } else {
            Remove(call);
        }
        if (call->owner.Alive()) call->call();
    }
}

void Scheduler::DropTimedCalls() {
    // Emptied before the records die, so that destructors of what the callbacks hold meet an
    // orderly state. The places are reset because a running pass may still hold records whose
    // iterators are about to dangle.
    const State dropped = std::exchange(Shared(), {});
    for (const CallQueue* queue : {&dropped.scaled, &dropped.unscaled}) {
        for (const auto& [deadline, call] : *queue) call->place.reset();
    }
}

}  // namespace Engine
