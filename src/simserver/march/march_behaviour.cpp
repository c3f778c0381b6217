/*
 * Keeps a march's end point, agent and expected arrival, and decides when the agent has got there.
 * Of a path only the last point and the total time are kept, since the agent finds its own way.
 */
#include "simserver/march/march_behaviour.hpp"

#include <limits>

#include "engine/base/wall_clock.hpp"
#include "engine/navigation/navigation_agent.hpp"

namespace Orv::Data {
namespace {

constexpr float kArrivalDistance = 0.1f;

}  // namespace

MarchBehaviour::MarchBehaviour(int unitUid, int targetUid, Engine::Ref<Engine::NavigationAgent> agent, const Path& path)
    : UnitBehaviour(unitUid), target_uid(targetUid), _agent(agent) {
    if (!path.empty()) targetPos_ = ToVector3(path.back());
    RefreshPath(path);
}

void MarchBehaviour::SetAgent(Engine::Ref<Engine::NavigationAgent> agent) {
    _agent = agent;
    // The new agent may still be on an earlier path, so it has to be seen heading for the end
    // point again.
    underWay_ = false;
    if (_agent && targetPos_ != Engine::Vec3()) _agent->SetDestination(targetPos_);
}

float MarchBehaviour::remainDistance() const {
    return _agent ? glm::distance(targetPos_, _agent->Position()) : std::numeric_limits<float>::infinity();
}

bool MarchBehaviour::CheckArrival() {
    if (!_agent) return false;
    if (remainDistance() <= kArrivalDistance) return true;
    // An agent without a path has either stopped as near as it could get or not set off yet;
    // underWay_ tells the two apart.
    if (!_agent->HasPath()) return underWay_;
    if (glm::distance(targetPos_, _agent->Destination()) <= kArrivalDistance) underWay_ = true;
    return false;
}

std::optional<Vector3s> MarchBehaviour::GetCurrentPos() const {
    if (!_agent) return std::nullopt;
    return ToVector3s(_agent->Position());
}

void MarchBehaviour::RefreshPath(const Path& path) {
    double arrival = Engine::WallClock::UnixSeconds() + Engine::WallClock::LocalOffset();
    // Without an agent or speed the arrival is simply now, which also avoids dividing by zero.
    // Legs of 30 and 20 at speed 5 add 6 + 4 = 10 seconds.
    const float speed = _agent ? _agent->Speed() : 0;
    for (size_t i = 1; speed > 0 && i < path.size(); ++i)
        arrival += GetDistanceMarchSecond(path[i - 1], path[i], speed);
    SetEndTime(arrival);
}

float MarchBehaviour::GetDistanceMarchSecond(const Vector3s& from, const Vector3s& to, float speed) {
    return glm::distance(ToVector3(from), ToVector3(to)) / speed;
}

}  // namespace Orv::Data
