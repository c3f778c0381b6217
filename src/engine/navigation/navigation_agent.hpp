#pragma once

#include <vector>

#include "engine/navigation/navigation.hpp"
#include "engine/scene/component.hpp"

namespace Engine {

// Walks its object along a path in every fixed step, turns it the way it goes and ends exactly on the last corner.
// Agents do not avoid each other. One whose way is changed by an obstacle looks for a new path.
// Fields: speed (units a second), angularSpeed (degrees a second).
class NavigationAgent final : public Component {
public:
    float Speed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed; }

    // Where its object stands; the next fixed step starts from here.
    Vec3 Position() const;
    // Puts the object there and forgets the path.
    void Warp(Vec3 position);

    // True while it is active and there is mesh within reach.
    bool IsOnMesh() const;

    // The whole path is known when this returns. False, and no change, when there is none. A stopped agent stays so.
    bool SetDestination(Vec3 destination);
    // The end of the path; without one, the agent's position.
    Vec3 Destination() const;

    bool HasPath() const { return !remaining_.empty(); }
    void ClearPath() { remaining_.clear(); }
    // Its position, then the corners that are still ahead.
    std::vector<Vec3> Corners() const;

    // A stopped agent keeps its path, and neither moves nor turns its object.
    bool IsStopped() const { return stopped_; }
    void SetStopped(bool stopped) { stopped_ = stopped; }

    // From its position, without following it.
    NavigationPath FindPath(Vec3 goal) const { return Navigation::FindPath(Position(), goal); }

    void Describe(Fields& fields) override;
    void OnActivate() override;
    void OnDeactivate() override;

private:
    static void StepAll();
    void Step();
    void TurnTowards(Vec3 direction);

    float speed_ = 3.5f;
    float angularSpeed_ = 720;
    bool stopped_ = false;
    // The corners ahead, the nearest last.
    std::vector<Vec3> remaining_;
    // What was asked for; the path may end short of it.
    Vec3 goal_;
    // The state of the mesh that the path was found on.
    int meshRevision_ = 0;
    size_t slot_ = 0;
};

}  // namespace Engine
