#pragma once

#include "engine/base/delegate.hpp"

namespace Engine {

// The passes of a frame, in the order in which they run. An exception ends the pass that it was raised in.
enum class Phase {
    Input,     // window events, touches, gestures, pointer routing
    Services,  // web requests, sound: whatever is polled once a frame
    // pending OnStart hooks, then for each fixed step: OnFixedStep,
    FixedStep,
    Navigation,
    Triggers,
    // pending OnStart hooks, OnFrame, timed calls, routines,
    Tweens,
    Animation,
    // OnLateFrame,
    Layout,
    Draw,
    EndOfFrame,
    // end-of-frame waits, deferred destruction, scene loads.

    // Not part of a frame: raised once after the last object is gone, for releasing what outlives scenes.
    Shutdown,
};

namespace Loop {

// Runs one frame, `realSeconds` after the previous one.
void RunFrame(float realSeconds);

// Raised when the frame reaches `phase`.
Event<>& At(Phase phase);

// Tells every active component that the application was sent to the background or is about to close (true), or is back.
void NotifyPause(bool paused);

// Ends the application: OnQuit, then every object is destroyed, all scheduled work is dropped and the resources are
// released. The clocks start again from zero.
void Shutdown();

// True from the start of Shutdown to its end: nothing should be created then.
bool IsShuttingDown();

}  // namespace Loop
}  // namespace Engine
