#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "proto/unit.hpp"

namespace Orv::Data {

// Something that a unit is busy with.
class UnitBehaviour {
public:
    explicit UnitBehaviour(int unitUid) : unit_uid(unitUid) {}
    virtual ~UnitBehaviour() = default;

    // When it is expected to end, in seconds since 1970 on the local clock.
    virtual void SetEndTime(double time) { _endTime = time; }
    virtual double endTime() const { return _endTime; }

    const int unit_uid;

private:
    double _endTime = 0;
};

// The server's record of one march. The walking is done by the navigation agent of the unit's view; a march without an
// agent waits for one.
class MarchBehaviour final : public UnitBehaviour {
public:
    using Path = std::vector<Vector3s>;

    // Does not send the agent anywhere: the view does, when the march notification reaches it.
    MarchBehaviour(int unitUid, int targetUid, Engine::Ref<Engine::NavigationAgent> agent, const Path& path);

    // Where the march ends.
    Engine::Vec3 targetPos() const { return targetPos_; }
    void SetTargetPos(Engine::Vec3 position) { targetPos_ = position; }
    void SetPosX(float x) { targetPos_.x = x; }
    void SetPosY(float y) { targetPos_.y = y; }
    void SetPosZ(float z) { targetPos_.z = z; }

    Engine::Ref<Engine::NavigationAgent> agent() const { return _agent; }
    // Also sends it to the end point, if there is one.
    void SetAgent(Engine::Ref<Engine::NavigationAgent> agent);

    // Infinite without an agent.
    float remainDistance() const;
    // Asked once a step. An agent whose goal was built over on the way has arrived when it can get no nearer.
    bool CheckArrival();
    // Where the agent is; none without one.
    std::optional<Vector3s> GetCurrentPos() const;

    // Estimates the arrival anew.
    void RefreshPath(const Path& path);
    static float GetDistanceMarchSecond(const Vector3s& from, const Vector3s& to, float speed);

    // Whom it marches against; 0 or less for a march to a point.
    const int target_uid;

private:
    Engine::Vec3 targetPos_;
    Engine::Ref<Engine::NavigationAgent> _agent;
    // The agent has been seen heading for the end point, rather than finishing an earlier path.
    bool underWay_ = false;
};

using MarchPtr = std::shared_ptr<MarchBehaviour>;

}  // namespace Orv::Data
