#pragma once

// Inside the engine: the passes that the frame loop runs for scheduled work.
namespace Engine::Scheduler {

// Sixty frames of 1/60 s must reach a deadline of one second, although their float sum may fall just short.
inline constexpr double kDeadlineTolerance = 1e-5;

void RunTimedCalls();
void DropTimedCalls();

void RunRoutines();
void RunEndOfFrameRoutines();
void DropRoutines();

}  // namespace Engine::Scheduler
