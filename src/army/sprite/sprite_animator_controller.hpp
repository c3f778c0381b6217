#pragma once

#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "army/sprite/sprite_animator.hpp"

namespace Qv::TwoD {

// Animations that must finish their run before another may start.
using WaitList = std::span<const std::string_view>;

// Switches between the animators of its object, which come before it in a template, and keeps their common direction.
class SpriteAnimatorController : public UpdateRegister {
public:
    static constexpr std::string_view shadowSortLayerName = "Shadow";

    // The events of all the animators.
    AnimationEvent onAnimationEvent;

    // A running animation on the wait list only stops looping: ask again to switch once it has ended.
    void Play(std::string_view anim, WaitList waitAnims = {}) { Play(IndexOf(anim), waitAnims); }
    void Play(int index, WaitList waitAnims = {});

    // None for an unknown name.
    SpriteAnimator* GetSpriteAnimator(std::string_view animationName) const {
        return AnimatorAt(IndexOf(animationName));
    }
    // Empty while there is none.
    std::string_view currentAnimation() const;

    int maxDirection() const;
    int direction() const { return m_Direction; }
    // One that the figure lacks is ignored.
    void SetDirection(int direction);
    // Whether SetDirection would change nothing: the figure faces so already, or lacks that direction.
    bool Faces(int direction) const;

    // Shows or hides the layer that bears the force's colour.
    void SetRenderColor(bool shown);

    void OnCreate() override;
    void OnDispose() override;
    unsigned Hooks() const override { return 0; }

protected:
    virtual void OnAnimationEvent(std::string_view /*animationName*/, int /*animationEventIndex*/) {}

    std::vector<Engine::Ref<SpriteAnimator>> m_SpriteAnimators;

private:
    int IndexOf(std::string_view animationName) const;
    SpriteAnimator* AnimatorAt(int index) const;
    void OnAnimationEventBridge(std::string_view animationName, int animationEventIndex);

    std::map<std::string, int, std::less<>> m_SpriteAnimatorDictionary;
    int m_AnimatorIndex = -1;
    int m_Direction = 0;
};

}  // namespace Qv::TwoD
