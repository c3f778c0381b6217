#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "engine/base/random.hpp"
#include "engine/time/time.hpp"
#include "world/hex/hex_types.hpp"

namespace Orv {
class Vector3s;
}

// Whatever decides on its own: a player's AI or a unit's. It is ticked once a frame and counts scaled time, so it
// stands still while the game is paused.
class AIBase {
public:
    template <class T>
    class AIState;
    class AIFunction;

    explicit AIBase(int64_t uid) : UID(uid) {}
    virtual ~AIBase() = default;
    // States point at their owner and at each other.
    AIBase(const AIBase&) = delete;
    AIBase& operator=(const AIBase&) = delete;

    virtual bool IsAlive() const = 0;
    virtual void Update() = 0;

    // The player's id or the unit's uid.
    const int64_t UID;
    // A status line for developers.
    std::string Detail;
};

// One state of an AI of class T, made once and entered many times. Its timer lasts only as long as the visit.
template <class T>
class AIBase::AIState {
public:
    explicit AIState(T& owner) : mAI(owner) {}
    virtual ~AIState() = default;
    AIState(const AIState&) = delete;
    AIState& operator=(const AIState&) = delete;

    virtual std::string Description() const = 0;

    void Enter() {
        if (NoteDeath()) return;
        mAI.Detail = Description();
        OnEnter();
    }

    void Update() {
        if (NoteDeath()) return;
        OnUpdate();
        if (!mTimerCallback) return;
        mTimer = std::max(0.0f, mTimer - Engine::Time::Delta());
        // The callback may arm the timer again.
        if (mTimer <= 0) std::exchange(mTimerCallback, nullptr)();
    }

    void Exit() {
        OnExit();
        SetTimer(0, nullptr);
    }

    void SetTimer(float time, std::function<void()> callback) { SetTimer(time, time, std::move(callback)); }
    void SetTimer(float timeMin, float timeMax, std::function<void()> callback) {
        mTimer = timeMin == timeMax ? timeMin : Engine::Random::Range(timeMin, timeMax);
        mTimerCallback = std::move(callback);
    }

protected:
    virtual void OnEnter() {}
    virtual void OnUpdate() {}
    virtual void OnExit() {}

    T& mAI;
    float mTimer = 0;

private:
    bool NoteDeath() {
        if (mAI.IsAlive()) return false;
        mAI.Detail = "死亡";
        return true;
    }

    std::function<void()> mTimerCallback;
};

class AIBase::AIFunction {
public:
    using Neighbours = std::array<Vector2i, 6>;

    static constexpr Vector2i NonHex{-1, -1};
    static constexpr Neighbours NearHexShift{{{1, -1}, {2, 0}, {1, 1}, {-1, 1}, {-2, 0}, {-1, -1}}};

    // One tick: enters the state that was last requested, which may be the current one again, and updates it.
    template <class T>
    static void UpdateState(AIState<T>*& current, AIState<T>*& next) {
        if (next) {
            if (current) current->Exit();
            current = std::exchange(next, nullptr);
            if (current) current->Enter();
        }
        if (current) current->Update();
    }

    static Neighbours GetNearHex(Vector2i hex);
    // With NonHex for those that cannot be walked on.
    static Neighbours GetNearWalkHex(Vector2i hex);
    // The hex itself, or NonHex when its terrain blocks or a unit other than a building stands on its very centre.
    static Vector2i CheckHexCanWalk(Vector2i hex);

    static float HexDistance(int ax, int ay, int bx, int by);
    static float HexDistance(const Orv::Vector3s& a, const Orv::Vector3s& b);

    // The target's walkable neighbour nearest to (meX, meY); that hex itself when there is none.
    static Vector2i GetNearstWalkHex(int targetX, int targetY, int meX, int meY);
    // Where a random walk of at most `radius` steps ends or, with `selectInside`, any hex that it saw.
    static Vector2i RandomSelectWalkHex(Vector2i nowHex, int radius, bool selectInside);
};
