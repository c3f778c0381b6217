/*
 * Keeps one animator of the object current and hands it the figure's direction. Animators sit in a
 * list, and a map leads from names to places in it, with -1 for none. Play stops the current one
 * before it starts the next, and the events of all of them pass through one bridge, to outside
 * listeners first and then to the subclass.
 */
#include "army/sprite/sprite_animator_controller.hpp"

#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/scene_object.hpp"

namespace Qv::TwoD {

void SpriteAnimatorController::OnCreate() {
    for (SpriteAnimator* animator : Object().GetComponents<SpriteAnimator>()) {
        // The size before the append is the animator's index. Of two animators with one name
        // try_emplace keeps the first; the second can be reached by index alone.
        m_SpriteAnimatorDictionary.try_emplace(animator->animationName(), static_cast<int>(m_SpriteAnimators.size()));
        m_SpriteAnimators.emplace_back(animator);
        animator->onAnimationEvent += {this, &SpriteAnimatorController::OnAnimationEventBridge};
    }
}

void SpriteAnimatorController::OnDispose() {
    for (SpriteAnimator* animator : m_SpriteAnimators) {
        if (animator) animator->onAnimationEvent -= {this, &SpriteAnimatorController::OnAnimationEventBridge};
    }
}

void SpriteAnimatorController::OnAnimationEventBridge(std::string_view animationName, int animationEventIndex) {
    onAnimationEvent(animationName, animationEventIndex);
    OnAnimationEvent(animationName, animationEventIndex);
}

SpriteAnimator* SpriteAnimatorController::AnimatorAt(int index) const {
    return index >= 0 && index < std::ssize(m_SpriteAnimators) ? m_SpriteAnimators[index].Get() : nullptr;
}

int SpriteAnimatorController::IndexOf(std::string_view animationName) const {
    const auto entry = m_SpriteAnimatorDictionary.find(animationName);
    return entry == m_SpriteAnimatorDictionary.end() ? -1 : entry->second;
}

void SpriteAnimatorController::Play(int index, WaitList waitAnims) {
    SpriteAnimator* next = AnimatorAt(index);
    if (!next) return;
    // The current animation is not restarted; this only takes back a loop that an earlier request
    // for another one turned off.
    if (index == m_AnimatorIndex) return next->SetInternalLoop(true);

    if (SpriteAnimator* current = AnimatorAt(m_AnimatorIndex)) {
        // During its pause, or once stopped, a listed animation no longer holds up the switch.
        const bool running = current->state() == SpriteAnimator::State::PLAYING_FRAME;
        if (running && std::ranges::count(waitAnims, current->animationName()) > 0) {
            return current->SetInternalLoop(false);
        }
        current->Stop();
    }
    // Set before Play, which may raise a frame event at once, whose listeners would otherwise read
    // the old animation.
    m_AnimatorIndex = index;
    // Turns reach the current animator alone, so this one may still hold an older direction.
    next->SetDirection(m_Direction);
    next->Play();
}

std::string_view SpriteAnimatorController::currentAnimation() const {
    const SpriteAnimator* current = AnimatorAt(m_AnimatorIndex);
    return current ? std::string_view(current->animationName()) : std::string_view();
}

int SpriteAnimatorController::maxDirection() const {
    const SpriteAnimator* first = AnimatorAt(0);
    return first ? first->maxDirection() : 0;
}

bool SpriteAnimatorController::Faces(int direction) const {
    const SpriteAnimator* current = AnimatorAt(m_AnimatorIndex);
    // An animator with a single picture never reports that it faces a direction, so even an
    // unchanged one reaches it and shows the picture again.
    if (direction == m_Direction && (!current || current->Faces(direction))) return true;
    return direction < 0 || direction >= maxDirection();
}

void SpriteAnimatorController::SetDirection(int direction) {
    // A figure in a line is turned every frame, mostly the way it already faces.
    if (Faces(direction)) return;
    m_Direction = direction;
    if (SpriteAnimator* current = AnimatorAt(m_AnimatorIndex)) current->SetDirection(direction);
}

void SpriteAnimatorController::SetRenderColor(bool shown) {
    for (const SpriteAnimator* animator : m_SpriteAnimators) {
        if (animator && animator->colorRenderer()) animator->colorRenderer()->Object().SetActive(shown);
    }
}

}  // namespace Qv::TwoD
