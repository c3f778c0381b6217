/*
 * Plays values over time, alone or arranged in sequences. Each new tween enters a running list,
 * which a handler of the Tweens phase steps once per frame. Step deals with delay and direction,
 * Seek turns a time into a pass and a fraction, and ShowPass eases that and gives it to the setter
 * or, in a sequence, seeks the parts in the same way. Tween handles hold weak pointers and do
 * nothing once the tween is dead. Killing only sets a flag; the sweep after the steps drops the
 * dead.
 */
#include "engine/time/tween.hpp"

#include <limits>
#include <ranges>

#include "engine/base/guard.hpp"
#include "engine/time/loop.hpp"
#include "engine/time/time.hpp"

namespace Engine {

struct TweenState {
    // A tween inside a sequence.
    struct Part {
        double start;
        std::shared_ptr<TweenState> tween;
    };

    bool Alive() const { return !killed && owner.Alive() && otherOwner.Alive(); }
    // Without a duration, endless passes would never advance, so such a tween counts as a single
    // pass.
    bool Endless() const { return passes < 0 && duration > 0; }

    // Of all passes, without the delay.
    double Length() const {
        return Endless() ? std::numeric_limits<double>::infinity() : duration * std::max(passes, 1);
    }

    void Step(double seconds);
    void Add(double offset, std::shared_ptr<TweenState> tween);
    // Shows the tween as it is at `time` after its delay; before 0 is the start and from Length() on the end.
    void Seek(double time);

    Life owner;
    // Forever until EndsWith names a second owner, so that Alive can test both.
    Life otherOwner = Life::Forever();
    double duration = 0;
    double delay = 0;
    int passes = 1;
    LoopKind loopKind = LoopKind::Restart;
    Ease ease = Ease::OutQuad;
    bool unscaled = false;
    bool kept = false;
    std::function<void()> begin, onStart, onComplete, onRewind;
    std::function<void(float)> apply;

    // How much of the delay has been used up.
    double waited = 0;
    // Time over all passes without the delay: three passes of 2 s run from 0 to 6.
    double position = 0;
    bool playing = true;
    bool backward = false;
    bool started = false;
    bool completed = false;
    bool killed = false;
    // The sequence then holds and seeks it; StepAll passes over it and Sweep takes it off the
    // running list.
    bool inSequence = false;

    // Of a sequence, in order of their starts.
    std::vector<Part> parts;
    // Where the latest part was added, before its own delay, so that With can line up with it.
    double lastOffset = 0;
    // The time last shown to the parts, from which SeekParts tells the direction.
    double partsTime = 0;

private:
    int64_t PassAt(double time) const;
    void ShowPass(int64_t pass, double fraction);
    void SeekParts(double time);
    void Finish();
};

namespace {

// Frame times are floats, so sixty sixtieths may fall just short of a second.
constexpr double kSlack = 1e-5;

// By value: the callback may replace itself.
void Call(std::function<void()> callback) {
    if (callback) callback();
}

std::vector<std::shared_ptr<TweenState>>& Running() {
    static auto* running = new std::vector<std::shared_ptr<TweenState>>;
    return *running;
}

// What a dropped tween's callbacks hold may start or kill tweens as it goes, so the list is put in order first.
void Sweep() {
    const std::vector<std::shared_ptr<TweenState>> all = std::exchange(Running(), {});
    for (const std::shared_ptr<TweenState>& tween : all) {
        if (tween->Alive() && !tween->inSequence) Running().push_back(tween);
    }
}

void StepAll() {
    // Tweens that the callbacks start wait for the next pass.
    const size_t count = Running().size();
    for (size_t i = 0; i < count; ++i) {
        // The reference survives callbacks that start tweens: growth moves the pointers, not the
        // states, and the list loses nothing before Sweep.
        TweenState& tween = *Running()[i];
        if (!tween.Alive() || !tween.playing || tween.inSequence) continue;
        const float seconds = tween.unscaled ? Time::UnscaledDelta() : Time::Delta();
        // No time passes during a pause, so nothing is applied. A tween that failed is killed, or
        // it would fail again each frame.
        if (seconds > 0 && !RunGuarded("a tween", [&] { tween.Step(seconds); })) tween.killed = true;
    }
    Sweep();
}

void DropAll() {
    Tweens::KillAll();
    Sweep();
}

std::shared_ptr<TweenState> Launch(Owner owner) {
    // Subscribes with the first tween; a second subscription would step everything twice a frame.
    if (!Loop::At(Phase::Tweens).Contains(StepAll)) {
        Loop::At(Phase::Tweens) += StepAll;
        Loop::At(Phase::Shutdown) += DropAll;
    }
    auto tween = std::make_shared<TweenState>();
    tween->owner = owner;
    Running().push_back(tween);
    return tween;
}

// The weak pointer is a parameter, so it lives in the coroutine's frame and waiting does not keep
// the tween alive. A paused tween is still waited for.
Routine UntilOver(std::weak_ptr<TweenState> state) {
    const auto isOver = [&state] {
        const std::shared_ptr<TweenState> tween = state.lock();
        return !tween || !tween->Alive() || tween->completed;
    };
    while (!isOver()) co_await NextFrame();
}

}  // namespace

void TweenState::Step(double seconds) {
    if (!backward) {
        // With 0.05 s of delay left and a step of 0.1 s, half the step is spent waiting and the
        // other 0.05 s already plays.
        const double wait = Clamp(delay - waited, 0.0, seconds);
        waited += wait;
        if (waited >= delay - kSlack) Seek(position + seconds - wait);
        return;
    }
    const double time = position - seconds;
    // Uses -1 instead of 0 because a tween of length 0 would take 0 for its end and complete.
    if (started) Seek(time > kSlack ? time : -1);
    if (time > kSlack || !Alive()) return;
    playing = false;
    Call(onRewind);
}

void TweenState::Add(double offset, std::shared_ptr<TweenState> tween) {
    // Ignores dead tweens, which arrive as null, and those that already belong to a sequence,
    // since two would then drive them.
    if (!tween || tween->inSequence || tween.get() == this) return;
    // An endless part would give the sequence an infinite duration, so it plays once.
    if (tween->Endless()) tween->passes = 1;
    tween->inSequence = true;
    lastOffset = offset;
    // Seeking a part bypasses its delay, so the delay moves its start instead. Added at 2 with a
    // delay of 0.5 and a length of 1, it starts at 2.5 and the sequence lasts at least 3.5.
    const double start = offset + tween->delay;
    duration = std::max(duration, start + tween->Length());
    // The upper bound keeps parts with equal starts in the order in which they were added.
    parts.insert(std::ranges::upper_bound(parts, start, {}, &Part::start), {start, std::move(tween)});
}

int64_t TweenState::PassAt(double time) const {
    // At the very end the division would name a pass too many: 6 s in three passes of 2 s gives 3,
    // but the last is 2. This also catches a duration of 0 before it divides.
    if (time >= Length()) return std::max(passes, 1) - 1;
    return time > 0 ? static_cast<int64_t>(time / duration) : 0;
}

void TweenState::Seek(double time) {
    if (!started) {
        // Set before the callbacks, so that a seek from inside them does not start the tween
        // again. As onStart comes before begin, begin reads any starting value that onStart has
        // set.
        started = true;
        Call(onStart);
        if (!Alive()) return;
        Call(begin);
    }
    const bool atEnd = time >= Length() - kSlack;
    const int64_t previousPass = PassAt(position);
    position = atEnd ? Length() : std::max(time, 0.0);
    // Moving off the end allows a later completion; staying there keeps onComplete from running
    // twice.
    completed = completed && atEnd;
    const int64_t pass = PassAt(position);

    // A sequence's parts must see every pass to its end, or their callbacks would be lost.
    if (!parts.empty() && pass > previousPass) {
        // In a looping sequence of 2 s, a step from 1.9 to 2.1 first plays pass 0 to its end, then
        // rewinds the parts, then shows pass 1 at 0.1 s. A PingPong needs no rewind, as its next
        // pass runs back by itself.
        ShowPass(previousPass, 1);
        if (loopKind == LoopKind::Restart) SeekParts(-1);
    }
    // The end is exactly 1, free of rounding. A position above 0 implies a duration above 0, so
    // the division is sound: 4.5 s into passes of 2 s is pass 2 at 0.25.
    ShowPass(pass, atEnd ? 1 : position > 0 ? position / duration - static_cast<double>(pass) : 0);
    // The setter may have killed, completed or restarted this very tween.
    if (atEnd && Alive() && !completed && position == Length()) Finish();
}

void TweenState::ShowPass(int64_t pass, double fraction) {
    if (!Alive()) return;
    // Odd passes mirror the fraction before easing, so the value returns along the same curve:
    // 0.25 into the way back looks like 0.75 on the way out.
    const bool returning = loopKind == LoopKind::PingPong && pass % 2 == 1;
    const float progress = Evaluate(ease, static_cast<float>(returning ? 1 - fraction : fraction));
    apply ? apply(progress) : SeekParts(progress * duration);
}

void TweenState::SeekParts(double time) {
    // Compares with the last shown time and not with the play direction, because PingPong and
    // overshooting eases turn back while playing forward.
    const bool rewinding = time < std::exchange(partsTime, time);
    // A callback may add parts.
    std::vector<Part> order = parts;
    // Later parts are undone first, so that where several change the same value the earliest sets
    // it last.
    if (rewinding) std::ranges::reverse(order);
    for (const auto& [start, tween] : order) {
        if (!Alive()) return;
        const double local = time - start;
        // Forward, a part is due from its start until it has completed, even if the step jumped
        // past its end. Backward, only a started part whose end has been passed is due: one from 1
        // to 2 is left alone at 2.5 and shown halfway at 1.5.
        const bool due =
            rewinding ? tween->started && local < tween->Length() - kSlack : local >= -kSlack && !tween->completed;
        if (due && tween->Alive()) tween->Seek(local);
    }
}

void TweenState::Finish() {
    completed = true;
    playing = false;
    // Parts stay alive because their sequence may loop or rewind. The flags are set before the
    // callback, so a handle used there sees the finished state.
    killed = !kept && !inSequence;
    Call(onComplete);
}

std::shared_ptr<TweenState> Tween::State() const {
    std::shared_ptr<TweenState> state = state_.lock();
    return state && state->Alive() ? state : nullptr;
}

Tween Tween::Eased(Ease ease) const {
    if (const auto state = State()) state->ease = ease;
    return *this;
}

Tween Tween::Delayed(float seconds) const {
    // A sequence reads the delay when the part is added, so a later change does not move the part.
    if (const auto state = State()) state->delay = seconds > 0 ? seconds : 0;
    return *this;
}

Tween Tween::Looped(int passes, LoopKind kind) const {
    if (const auto state = State()) {
        // A negative number repeats without end, and 0 counts as one pass.
        state->passes = passes;
        state->loopKind = kind;
    }
    return *this;
}

Tween Tween::Unscaled(bool unscaled) const {
    if (const auto state = State()) state->unscaled = unscaled;
    return *this;
}

Tween Tween::Kept(bool kept) const {
    // A kept tween outlives its completion, so that it can be restarted or played backward.
    if (const auto state = State()) state->kept = kept;
    return *this;
}

Tween Tween::EndsWith(Owner other) const {
    if (const auto state = State()) state->otherOwner = other;
    return *this;
}

Tween Tween::OnStart(std::function<void()> call) const {
    if (const auto state = State()) state->onStart = std::move(call);
    return *this;
}

Tween Tween::OnComplete(std::function<void()> call) const {
    if (const auto state = State()) state->onComplete = std::move(call);
    return *this;
}

Tween Tween::OnRewind(std::function<void()> call) const {
    if (const auto state = State()) state->onRewind = std::move(call);
    return *this;
}

Tween Tween::Pause() const {
    if (const auto state = State()) state->playing = false;
    return *this;
}

void Tween::PlayForward() const {
    if (const auto state = State()) {
        state->backward = false;
        state->playing = !state->completed;
    }
}

void Tween::PlayBackward() const {
    if (const auto state = State()) {
        state->backward = true;
        // The second test matters for a tween of length 0, which is completed at position 0.
        state->playing = state->position > 0 || state->completed;
    }
}

void Tween::Restart() const {
    const auto state = State();
    if (!state) return;
    if (!state->parts.empty() && state->started) state->Seek(-1);
    // The seek above does not rewind a part of length 0 at the very start, because 0 is already
    // its end; without this its callback would not run again.
    for (const TweenState::Part& part : state->parts) part.tween->completed = false;
    // The delay is waited out again, but begin is not repeated, so the tween starts from the value
    // it first recorded.
    state->position = state->waited = 0;
    state->completed = false;
    PlayForward();
}

void Tween::Complete() const {
    const auto state = State();
    if (!state || state->completed || state->Endless()) return;
    // Counts the delay as served. The seek then runs the start callbacks too, if the tween had not
    // begun.
    state->waited = state->delay;
    state->Seek(state->Length());
}

void Tween::Kill() const {
    if (const auto state = State()) state->killed = true;
}

void Tween::CompleteAndKill() const {
    // The completion callback may assign to this handle.
    const Tween self = *this;
    self.Complete();
    self.Kill();
}

bool Tween::IsAlive() const {
    return State() != nullptr;
}

bool Tween::IsPlaying() const {
    const auto state = State();
    return state && state->playing;
}

Routine Tween::operator co_await() const {
    return UntilOver(state_);
}

TweenSequence::TweenSequence(Owner owner) : Tween(Launch(owner)) {
    // The default ease would bend the time that the parts see.
    Eased(Ease::Linear);
}

const TweenSequence& TweenSequence::Then(const Tween& tween) const {
    if (const auto state = State()) state->Add(state->duration, tween.State());
    return *this;
}

const TweenSequence& TweenSequence::With(const Tween& tween) const {
    if (const auto state = State()) state->Add(state->lastOffset, tween.State());
    return *this;
}

const TweenSequence& TweenSequence::At(float offset, const Tween& tween) const {
    if (const auto state = State()) state->Add(offset > 0 ? offset : 0, tween.State());
    return *this;
}

const TweenSequence& TweenSequence::ThenWait(float seconds) const {
    // A tween with neither setter nor parts shows nothing and only lengthens the sequence.
    return Then(Tweens::Drive(kApplication, seconds, nullptr, nullptr));
}

const TweenSequence& TweenSequence::ThenCall(std::function<void()> call) const {
    // Its length is 0, so the first seek that reaches its start is also its end and runs the
    // callback.
    return Then(Tweens::Drive(kApplication, 0, nullptr, nullptr).OnComplete(std::move(call)));
}

namespace Tweens {

Tween Drive(Owner owner, float seconds, std::function<void()> begin, std::function<void(float)> apply) {
    const std::shared_ptr<TweenState> tween = Launch(owner);
    tween->duration = seconds > 0 ? seconds : 0;
    tween->begin = std::move(begin);
    tween->apply = std::move(apply);
    return Tween(tween);
}

void PlayOwnedBy(Owner owner) {
    for (const std::shared_ptr<TweenState>& tween : Running()) {
        if (tween->owner == owner) tween->playing = !tween->completed;
    }
}

void KillOwnedBy(Owner owner) {
    // Only marks them, without completion callbacks, so the list keeps its shape if this is called
    // from within a step.
    for (const std::shared_ptr<TweenState>& tween : Running()) tween->killed |= tween->owner == owner;
}

void KillAll() {
    for (const std::shared_ptr<TweenState>& tween : Running()) tween->killed = true;
}

}  // namespace Tweens
}  // namespace Engine
