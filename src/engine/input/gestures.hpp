#pragma once

#include <map>
#include <optional>

#include "engine/base/delegate.hpp"
#include "engine/base/math.hpp"
#include "engine/scene/layers.hpp"

namespace Engine {

class SceneObject;
struct Touch;

// What a gesture's listeners are told, in pixels from the bottom left. Later listeners see what an earlier one changed.
struct Gesture {
    int finger = 0;
    // Fingers on the screen; the wheel counts as two.
    int touchCount = 0;
    // Of a pinch: the point between the fingers.
    Vec2 startPosition;
    Vec2 position;
    // Since the previous frame; at the end of a swipe or drag, the last movement before the release.
    Vec2 delta;
    // The change of `fingerDistance` in this frame: positive as the fingers spread.
    float pinchDelta = 0;
    float fingerDistance = 0;
    // What lay under the finger when it came down.
    bool overUi = false;
    Ref<SceneObject> uiObject;
    Ref<SceneObject> picked;
};

// Turns touches and the wheel into gestures, in real time, in the input pass after the UI has had its turn:
//
//     Gestures().tap += {this, &Board::OnTap};
//
// A finger that moves is a drag when it came down on a picked object, and a swipe otherwise. Two fingers whose distance
// changes are a pinch; so is the wheel, over a few frames, followed by a pinch end.
class GestureRecognizer {
public:
    using Signal = Event<Gesture&>;

    // For every finger: when it comes down, in each later frame for which it stays, and when it lifts.
    Signal touchStart, touchHeld, touchUp;
    // A finger that stayed in place: lifted before `longTapSeconds`, or held that long.
    Signal tap, longTap;
    Signal swipeStart, swipe, swipeEnd;
    Signal dragStart, drag, dragEnd;
    // In each frame in which the distance changes: `pinchIn` (closing) or `pinchOut`, and then `pinch`.
    Signal pinchIn, pinchOut, pinch, pinchEnd;

    float longTapSeconds = 1;
    // The layers whose boxes a ray from the main camera can pick, and whether flat boxes count too.
    LayerMask pickMask;
    bool pickFlat = false;
    // Without it nothing is ever over the UI.
    bool detectUi = true;
    // UI compatibility: a finger or wheel that starts over the UI raises nothing. Switch it off to pinch a screen.
    bool yieldToUi = true;

    // Fingers that are down, wherever they are.
    int TouchCount() const;

    // The finger still counts as down, but raises nothing more: no tap, and no end of its swipe or drag.
    void ResetFinger(int finger);

    // Called by the input pass.
    void Update();

private:
    // Undecided may still become a tap; Spent is a finger that was part of a pair; Muted raises nothing at all.
    enum class Mode { Undecided, LongTapped, Moving, Pinching, Spent, Muted };

    struct Track {
        Gesture gesture;
        Mode mode = Mode::Undecided;
        bool isDrag = false;
        double startTime = 0;
    };

    struct Pair : Track {
        int other = 0;
        float startDistance = 0;
    };

    Gesture GestureAt(Vec2 point) const;
    void Raise(const Signal& signal, const Track& track) const;
    void Begin(const Touch& touch);
    void Hold(Track& track);
    void End(Track& track, const Touch& touch);
    void Move(Track& track);
    void EndMovement(Track& track);
    void Pinch(Track& track, float distance);
    void FormPair();
    void UpdatePair();
    void UpdateWheel();

    std::map<int, Track> fingers_;
    std::optional<Pair> pair_;
    std::optional<Track> wheel_;
    // The part of the wheel's turn, in pixels of pinch, that has not been reported yet.
    float wheelLeft_ = 0;
};

GestureRecognizer& Gestures();

}  // namespace Engine
