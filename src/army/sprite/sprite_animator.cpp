/*
 * Plays one animation as a cycle of pictures on up to three renderers. Play shows the first
 * picture; fixed steps then advance m_TimeTotal for the cycle and m_TimeNext for the picture, and
 * Next shows a picture and raises its frame event when one is due. EndRun closes the run, and the
 * cycle clock starts another while looping is on. Changes of state go through SetState, which
 * tells the update manager whether to keep calling.
 */
#include "army/sprite/sprite_animator.hpp"

#include "army/sprite/figure_sheets.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/references.hpp"
#include "engine/time/time.hpp"

using namespace Engine;

template <>
struct Engine::FieldCodec<Qv::TwoD::SpriteDirections> {
    using List = std::vector<Qv::TwoD::SpriteDirection>;

    static void Read(const DataNode& node, Qv::TwoD::SpriteDirections& value, const ReadContext& context) {
        value.list = std::make_shared<const List>(ReadAs<List>(node, context));
    }
    static DataNode Write(const Qv::TwoD::SpriteDirections& value) {
        return value.list ? FieldCodec<List>::Write(*value.list) : DataNode::List();
    }
};

namespace Qv::TwoD {
namespace {

const SpritePtr& At(const std::vector<SpritePtr>& run, int index) {
    static const SpritePtr none;
    // The static null outlives the call, so returning a reference to it is valid. An index of -1
    // or past the end gives it, and ShowOn then leaves the layer alone.
    return index >= 0 && index < std::ssize(run) ? run[index] : none;
}

void ShowOn(SpriteRenderer* renderer, const SpritePtr& sprite) {
    if (renderer && sprite) renderer->SetSprite(FigureSheets::Shared(sprite));
}

}  // namespace

void SpriteDirection::Describe(Fields& fields) {
    fields.Add("body", body);
    fields.Add("shadows", shadows);
    fields.Add("colors", colors);
}

void SpriteAnimator::Describe(Fields& fields) {
    fields.Add("m_AnimationName", m_AnimationName);
    fields.Add("m_IdleAnimationName", m_IdleAnimationName);
    fields.Add("m_AnimationDuration", m_AnimationDuration);
    fields.Add("m_NextAnimationDelay", m_NextAnimationDelay);
    fields.Add("m_AnimationFrameEvents", m_AnimationFrameEvents);
    fields.Add("m_AnimationTimeEvents", m_AnimationTimeEvents);
    fields.Add("m_BodyRenderer", m_BodyRenderer);
    fields.Add("m_ShadowRenderer", m_ShadowRenderer);
    fields.Add("m_ColorRenderer", m_ColorRenderer);
    fields.Add("directionSprites", directionSprites);
}

void SpriteAnimator::OnCreate() {
    // Direction 0 sets the picture count for all directions. Retime divides by it, so it has to be
    // known first.
    m_SpriteMax = static_cast<int>(Pictures(0).body.size());
    Retime(m_Speed);
    if (m_IdleAnimationName.empty()) return;
    const std::vector<SpriteAnimator*> animators = Object().GetComponents<SpriteAnimator>();
    const auto idle = std::ranges::find(animators, m_IdleAnimationName, &SpriteAnimator::m_AnimationName);
    if (idle != animators.end()) m_IdleAnimator = *idle;
}

// ---- Pictures

int SpriteAnimator::maxDirection() const {
    return directionSprites.list ? static_cast<int>(directionSprites.list->size()) : 0;
}

const SpriteDirection& SpriteAnimator::Pictures(int direction) const {
    static const SpriteDirection none;
    return direction >= 0 && direction < maxDirection() ? (*directionSprites.list)[direction] : none;
}

const SpritePtr& SpriteAnimator::GetBodySprite(int direction, int index) const {
    return At(Pictures(direction).body, index);
}

const SpritePtr& SpriteAnimator::GetShadowSprite(int direction, int index) const {
    return At(Pictures(direction).shadows, index);
}

const SpritePtr& SpriteAnimator::GetColorSprite(int direction, int index) const {
    return At(Pictures(direction).colors, index);
}

void SpriteAnimator::SetDirection(int direction) {
    if (direction < 0 || direction >= maxDirection()) return;
    m_Direction = direction;
    // With several pictures the turn shows at the next one; a single picture has no next, so it is
    // changed here.
    if (m_SpriteMax == 1) SetSprite(direction, 0);
}

void SpriteAnimator::SetSprite(int direction, int frame) {
    ShowPictureOf(*this, direction, frame);
}

void SpriteAnimator::ShowPictureOf(const SpriteAnimator& source, int direction, int frame) {
    SetSprite(source.GetBodySprite(direction, frame), source.GetShadowSprite(direction, frame),
              source.GetColorSprite(direction, frame));
}

void SpriteAnimator::SetSprite(const SpritePtr& body, const SpritePtr& shadow, const SpritePtr& color) {
    ShowOn(m_BodyRenderer, body);
    ShowOn(m_ShadowRenderer, shadow);
    ShowOn(m_ColorRenderer, color);
}

void SpriteAnimator::SetDefaultSprite() {
    for (int direction = 0; direction < maxDirection(); ++direction) {
        if (GetBodySprite(direction, 0)) return SetSprite(direction, 0);
    }
}

void SpriteAnimator::SetDefaultAnimation(int direction) {
    SetSprite(direction, m_AnimationFrameEvents.empty() ? 0 : m_AnimationFrameEvents.front());
}

// ---- Playing

void SpriteAnimator::Play() {
    if (state_ != State::STOP) return;
    if (CycleAtNormalSpeed() <= 0) {
        // A cycle without length counts as playing and shows its first picture, but FixedUpdateMe
        // passes it by, so the clocks raise no events for it.
        SetState(State::PLAYING_FRAME);
        return SetSprite(m_Direction, 0);
    }
    internalLoop_ = true;
    m_TimeTotal = 0;
    PlayLoop();
}

void SpriteAnimator::PlayLoop() {
    m_TimeNext = 0;
    SetState(State::PLAYING_FRAME);
    m_IsNext = true;
    m_TimeEventIndex = -1;
    Next();
}

void SpriteAnimator::Stop() {
    m_SpriteCounter = 0;
    SetState(State::STOP);
}

void SpriteAnimator::SetState(State state) {
    // WantsCalls reads state_, so the new state must be in place before the listing is refreshed.
    state_ = state;
    RefreshListing();
}

void SpriteAnimator::Next() {
    ShowCounter();
    const auto event = std::ranges::find(m_AnimationFrameEvents, m_SpriteCounter);
    if (event != m_AnimationFrameEvents.end()) {
        // Compared below so that only a stop made during the event returns early; Next on an
        // animator already stopped still advances.
        const State before = state_;
        onAnimationEvent(m_AnimationName, static_cast<int>(event - m_AnimationFrameEvents.begin()));
        // A listener has switched to another animation, and this one is to start from its first picture next time.
        if (state_ == State::STOP && before != State::STOP) return;
    }
    // A pause adds one tick, which shows what stays during it.
    const int ticks = m_SpriteMax + (m_NextAnimationDelay != 0 ? 1 : 0);
    // Four pictures over 0.8 s with a 0.4 s pause make five ticks: pictures at 0, 0.2, 0.4 and
    // 0.6, the pause picture at 0.8, where the run ends, and a new cycle at 1.2. Without a pause
    // the run ends as soon as the fourth picture appears.
    if (++m_SpriteCounter >= ticks) EndRun();
}

void SpriteAnimator::ShowCounter() {
    const int length = static_cast<int>(Pictures(m_Direction).body.size());
    if (m_SpriteCounter < length) {
        SetSprite(m_Direction, m_SpriteCounter);
    } else if (m_IdleAnimator) {
        ShowPictureOf(*m_IdleAnimator, m_Direction, 0);
    } else {
        // For a direction without pictures this asks for -1, which finds no sprite, so the layers
        // stay as they are.
        SetSprite(m_Direction, length - 1);
    }
}

void SpriteAnimator::EndRun() {
    m_SpriteCounter = 0;
    m_IsNext = false;
    // The state changes before the end event, so a listener that asks for another animation meets
    // the pause or the stop, not a run that a wait list would protect. A looping run without a
    // pause stays in PLAYING_FRAME.
    if (m_NextAnimationDelay > 0) SetState(State::PLAYING_DELAY);
    if (!internalLoop_ && m_NextAnimationDelay == 0) SetState(State::STOP);
    onAnimationEvent(m_AnimationName, kEndEvent);
}

void SpriteAnimator::FixedUpdateMe() {
    if (state_ == State::STOP || m_Speed == 0 || CycleAtNormalSpeed() <= 0) return;
    // With looping off the cycle clock stands still, and the rest of the run goes on by m_TimeNext
    // alone.
    if (internalLoop_) {
        m_TimeTotal += Time::kFixedStep;
        if (m_TimeTotal >= m_TotalDuration) {
            m_TimeTotal -= m_TotalDuration;
            PlayLoop();
        }
    }
    // A listener called from PlayLoop may have stopped the animation, and Stop leaves m_IsNext
    // set.
    if (m_IsNext && state_ != State::STOP) {
        m_TimeNext += Time::kFixedStep;
        if (m_TimeNext >= m_NextRepeatRate) {
            m_TimeNext -= m_NextRepeatRate;
            Next();
        }
    }
    FireTimeEvents();
}

void SpriteAnimator::FireTimeEvents() {
    for (int index = m_TimeEventIndex + 1; index < std::ssize(m_AnimationTimeEvents); ++index) {
        // Event times are given at speed 1, so the clock is scaled back: at speed 2, 0.3 s played
        // reaches an event at 0.6.
        if (m_AnimationTimeEvents[index] > m_TimeTotal * m_Speed) continue;
        m_TimeEventIndex = index;
        onAnimationEvent(m_AnimationName, index);
    }
}

// ---- Timing

void SpriteAnimator::SetSpeed(float speed) {
    if (speed >= 0) Retime(speed);
}

void SpriteAnimator::SetTotalDuration(float seconds) {
    if (seconds <= 0) return;
    m_Speed = CycleAtNormalSpeed() / seconds;
    UpdateTimeCommon(std::exchange(m_TotalDuration, seconds));
}

void SpriteAnimator::Retime(float speed) {
    m_Speed = speed;
    // At speed 0 the clocks keep their scale, and so their fraction of the cycle.
    if (speed > 0) UpdateTimeCommon(std::exchange(m_TotalDuration, CycleAtNormalSpeed() / speed));
}

void SpriteAnimator::UpdateTimeCommon(float prevTotalDuration) {
    if (m_Speed <= 0) return;
    m_NextRepeatRate = m_AnimationDuration / m_Speed / static_cast<float>(std::max(m_SpriteMax, 1));
    if (prevTotalDuration <= 0) return;
    // When a 1.2 s cycle is cut to 0.6 s, the stretch is 0.5, so 0.4 s played becomes 0.2 s, still
    // a third of the cycle.
    const float stretch = m_TotalDuration / prevTotalDuration;
    m_TimeTotal *= stretch;
    m_TimeNext *= stretch;
}

float SpriteAnimator::remainAnimationTime() const {
    return m_TotalDuration - (m_NextRepeatRate * static_cast<float>(m_SpriteCounter) + m_TimeNext);
}

}  // namespace Qv::TwoD
