/*
 * Moves the active agents along their paths, all in one StepAll that the navigation phase of the
 * loop calls. SetDestination stores the corners in reverse, so that Step takes the next one off
 * the back cheaply. StepAll compares each path's mesh revision with the current one and searches
 * again towards the original goal when they differ.
 */
#include "engine/navigation/navigation_agent.hpp"

#include "engine/io/fields.hpp"
#include "engine/navigation/ground.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/time/loop.hpp"
#include "engine/time/time.hpp"

namespace Engine {

namespace {

// Each knows its slot here.
std::vector<NavigationAgent*>& ActiveAgents() {
    static std::vector<NavigationAgent*> agents;
    return agents;
}

}  // namespace

Vec3 NavigationAgent::Position() const {
    return Object().Position();
}

void NavigationAgent::Warp(Vec3 position) {
    Object().SetPosition(position);
    ClearPath();
}

bool NavigationAgent::IsOnMesh() const {
    return IsActiveAndEnabled() && Navigation::NearestPoint(Position(), Navigation::kSnapDistance);
}

bool NavigationAgent::SetDestination(Vec3 destination) {
    const NavigationPath path = FindPath(destination);
    if (!path.Found()) return false;
    // Keeps the wish and not the path's end, so that a later search can get all the way there once
    // an obstacle is gone.
    goal_ = destination;
    meshRevision_ = Ground::Revision();
    // Corners S, A, B are stored as B, A, S. A found path has at least two, so dropping the start
    // still leaves one.
    remaining_.assign(path.corners.rbegin(), path.corners.rend());
    // An agent that stands off the mesh first walks back onto it.
    if (Approximately(remaining_.back(), Position())) remaining_.pop_back();
    return true;
}

Vec3 NavigationAgent::Destination() const {
    // Stored in reverse, the front is the end of the path.
    return HasPath() ? remaining_.front() : Position();
}

std::vector<Vec3> NavigationAgent::Corners() const {
    std::vector<Vec3> corners{Position()};
    corners.insert(corners.end(), remaining_.rbegin(), remaining_.rend());
    return corners;
}

void NavigationAgent::Describe(Fields& fields) {
    fields.Add("speed", speed_);
    fields.Add("angularSpeed", angularSpeed_);
}

void NavigationAgent::OnActivate() {
    if (!Loop::At(Phase::Navigation).Contains(StepAll)) Loop::At(Phase::Navigation) += StepAll;
    slot_ = ActiveAgents().size();
    ActiveAgents().push_back(this);
}

void NavigationAgent::OnDeactivate() {
    std::vector<NavigationAgent*>& agents = ActiveAgents();
    // The last agent fills the gap: when A leaves A, B, C, the list becomes C, B and C's slot
    // becomes 0. For the last agent itself, this changes nothing before the pop.
    agents[slot_] = agents.back();
    agents[slot_]->slot_ = slot_;
    agents.pop_back();
}

void NavigationAgent::StepAll() {
    const int revision = Ground::Revision();
    for (NavigationAgent* agent : ActiveAgents()) {
        if (agent->stopped_ || !agent->HasPath()) continue;
        // If no path is left, the agent stands still: Step without corners neither moves nor turns
        // it.
        if (agent->meshRevision_ != revision && !agent->SetDestination(agent->goal_)) agent->ClearPath();
        agent->Step();
    }
}

void NavigationAgent::Step() {
    const Vec3 start = Position();
    Vec3 position = start;
    // What is left of the stride carries over a corner: with a stride of 1 and a corner 0.4 away,
    // 0.6 goes towards the next.
    for (float stride = speed_ * Time::kFixedStep; stride > 0 && HasPath();) {
        const Vec3 corner = remaining_.back();
        const float distance = glm::distance(position, corner);
        // Also keeps the division below away from a distance of 0, since the stride is positive
        // here.
        if (distance > stride) {
            position += (corner - position) * (stride / distance);
            break;
        }
        position = corner;
        stride -= distance;
        remaining_.pop_back();
    }
    TurnTowards(position - start);
    Object().SetPosition(position);
}

void NavigationAgent::TurnTowards(Vec3 direction) {
    // Rounding decides the direction of a shorter step.
    constexpr float kShortestStep = 1e-3f;
    if (std::hypot(direction.x, direction.z) < kShortestStep) return;
    const Vec3 forward = Object().Forward();
    // Yaw 0 looks along +z and 90 along +x, hence x before z.
    const float yaw = std::atan2(forward.x, forward.z) * kRadToDeg;
    const float turn = DeltaAngle(yaw, std::atan2(direction.x, direction.z) * kRadToDeg);
    const float widest = angularSpeed_ * Time::kFixedStep;
    // Turns by no more than one step allows: with a limit of 10 degrees, a turn of 35 takes four
    // steps.
    Object().SetRotation(AngleAxis(yaw + Clamp(turn, -widest, widest), kUp));
}

}  // namespace Engine
