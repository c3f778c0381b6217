#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/singleton.hpp"
#include "engine/time/routine.hpp"

// The match clock, and the switch that pauses the game. The stage's world events report the time that has passed.
class GameTimeManager : public Orv::Utils::Singleton<GameTimeManager> {
public:
    enum class TimeScale { Pause, Play };

    static constexpr std::string_view GameTimeUpdateMsg = "GameTimeUpdateMsg";
    static constexpr std::string_view MaxGameTimeMsg = "MaxGameTimeMsg";
    static constexpr std::string_view PlayGameTimeMsg = "PlayGameTimeMsg";
    static constexpr std::string_view PauseGameTimeMsg = "PauseGameTimeMsg";
    static constexpr std::string_view AutoPauseMsg = "AutoPauseMsg";
    static constexpr std::string_view AutoUnpauseMsg = "UnpauseMsg";

    // Reads the lengths of an age and of the match, resumes the game and starts ticking.
    void StartGame();
    // Stops ticking.
    void Reset();

    void SetTimeScale(TimeScale timeScale);
    // True while the game runs.
    bool GetTimeScale() const { return curTimeScale == TimeScale::Play; }

    // For screens that stop the game while they are open. Pauses are not counted: one AutoUnpause ends them all.
    void AutoPause();
    void AutoUnpause();

    void UpdateGameTime(float curTime) { passTime = curTime; }
    int GetCurrentAge() const;
    std::string GetCurrentAgeString() const;

private:
    static constexpr float updateTimeInterval = 1;

    Engine::Routine Tick();

    float passTime = 0;
    // Seconds per age.
    int timeUnit = 1;
    float maxGameTime = 999;
    TimeScale curTimeScale = TimeScale::Pause;
    // Owns the tick routine, which a listener may restart even during its first step.
    std::optional<Engine::Tracked> gameUpdateHandler;
};
