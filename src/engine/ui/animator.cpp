/*
 * Plays motions by sampling their curves into a box's animated values. Play shows the first pose
 * and hooks Advance into the animation phase; Advance moves the time on and either poses at once
 * or puts the animator on a shared waiting list, which PoseThoseBehind works off. When a motion's
 * time is up, Advance goes on to the loop or, after the outro, stops ticking.
 */
#include "engine/ui/animator.hpp"

#include "engine/render/display.hpp"
#include "engine/render/graphics.hpp"
#include "engine/scene/references.hpp"
#include "engine/time/loop.hpp"
#include "engine/time/time.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphics/graphic.hpp"
#include "engine/ui/waiting_list.hpp"

namespace Engine::Ui {

void Motion::Describe(Fields& fields) {
    fields.Add("duration", duration);
    fields.Add("delay", delay);
    fields.Add("alpha", alpha);
    fields.Add("scale", scale);
    fields.Add("scaleY", scaleY);
    fields.Add("x", x);
    fields.Add("y", y);
    fields.Add("angle", angle);
}

const Motion& SharedMotion::operator*() const {
    static const Motion still;
    // Until a file has been read there is no motion, and a shared one without length or curves
    // takes its place.
    return motion_ ? *motion_ : still;
}

void Animator::Describe(Fields& fields) {
    fields.Add("intro", motions_[static_cast<size_t>(Setup::Intro)]);
    fields.Add("loop", motions_[static_cast<size_t>(Setup::Loop)]);
    fields.Add("outro", motions_[static_cast<size_t>(Setup::Outro)]);
    fields.Add("target", target_);
    fields.Add("fade", fade_);
    fields.Add("autoPlay", autoPlay_);
}

float Animator::Duration(Setup setup) const {
    return MotionOf(setup).delay + MotionOf(setup).duration;
}

void Animator::Play(Setup setup, std::function<void()> completed) {
    current_ = setup;
    playing_ = true;
    time_ = 0;
    completed_ = std::move(completed);
    Pose(MotionOf(setup), 0);
    // On an inactive object the play only waits: playing_ stays set, and OnActivate starts the
    // ticking.
    SetTicking(IsActiveAndEnabled());
}

void Animator::Stop() {
    current_ = Setup::Loop;
    playing_ = false;
    completed_ = nullptr;
    // A motion without curves gives everything its resting value, and puts the opacity back to 1
    // if the last pose had faded.
    Pose({}, 0);
    SetTicking(false);
}

Box& Animator::TargetBox() const {
    return target_ ? Box::Of(*target_) : GetBox();
}

void Animator::OnActivate() {
    // Any box that has to be added is added now, and not while the object is being destroyed.
    TargetBox();
    if (playing_) {
        SetTicking(true);
    } else if (autoPlay_) {
        Play(Setup::Intro);
    } else if (Duration(Setup::Loop) > 0) {
        Play(Setup::Loop);
    }
}

void Animator::OnDeactivate() {
    Stop();
}

void Animator::SetTicking(bool ticking) {
    // Subscribes only on a change, so that repeated plays do not add Advance again.
    if (std::exchange(ticking_, ticking) == ticking) return;
    if (ticking) {
        Loop::At(Phase::Animation) += {this, &Animator::Advance};
    } else {
        Loop::At(Phase::Animation) -= {this, &Animator::Advance};
    }
}

void Animator::Advance() {
    // Another animator's completion may have stopped this one earlier in the pass.
    if (!ticking_) return;
    const Motion& motion = MotionOf(current_);
    const float duration = Duration(current_);
    time_ += Time::UnscaledDelta();
    if (time_ < duration) {
        if (!looksOnly_ || !Display::Current() || Graphics::IsDrawing()) return PoseNow();
        return WaitingList<Animator>::Shared().Add(*this, &Animator::poseBehind_);
    }

    // Taken out first, because Play overwrites completed_, and called last, so that a callback
    // which plays or stops this animator has the final word.
    const std::function<void()> completed = std::exchange(completed_, nullptr);
    if (current_ == Setup::Outro) {
        Pose(motion, 1);
        playing_ = false;
        SetTicking(false);
    } else {
        // A loop of 1.5 seconds that has reached 1.6 starts its next pass at 0.1 and keeps its
        // rhythm. After an intro the surplus is dropped.
        const float carried = current_ == Setup::Loop && duration > 0 ? Repeat(time_, duration) : 0;
        Play(Setup::Loop);
        time_ = carried;
        // An empty loop would end again in every frame, so it counts as playing without ticking.
        SetTicking(Duration(Setup::Loop) > 0);
    }
    if (completed) completed();
}

void Animator::PoseThoseBehind() {
    WaitingList<Animator>::Shared().BringUpToDate(&Animator::poseBehind_, [](Animator& one) { one.PoseNow(); });
}

void Animator::PoseNow() {
    const Motion& motion = MotionOf(current_);
    // With a delay of 0.5 and a duration of 1, a time of 1 gives progress 0.5.
    Pose(motion, InverseLerp(motion.delay, Duration(current_), time_));
}

void Animator::Pose(const Motion& motion, float progress) {
    poseBehind_ = false;
    looksOnly_ = false;
    const auto value = [&](const Curve& curve, float resting) {
        return curve.keys.empty() ? resting : curve.Evaluate(progress);
    };
    Box& box = TargetBox();
    box.animated = {.offset = {value(motion.x, 0), value(motion.y, 0)},
                    .scale = Vec2(1, value(motion.scaleY, 1)) * value(motion.scale, 1),
                    .angle = value(motion.angle, 0)};

    // An opacity that other code owns is touched only to fade it and to put it back.
    const bool fades = !motion.alpha.keys.empty();
    // If the last pose faded and this one does not, the code goes on once more to write alpha 1;
    // the pose after that returns here.
    if (!std::exchange(faded_, fades) && !fades) {
        looksOnly_ = true;
        return;
    }
    const float alpha = Clamp01(value(motion.alpha, 1));
    if (fade_) {
        fade_->SetAlpha(alpha);
    } else if (Group* group = box.GetComponent<Group>()) {
        group->SetAlpha(alpha);
    } else {
        box.animated.tint.a = alpha;
        looksOnly_ = true;
    }
}

}  // namespace Engine::Ui
