#pragma once

#include "simserver/fake_server_logic.hpp"
#include "simserver/march/march_behaviour.hpp"

// Follows the marches: reads the agents' positions back, chases moving targets, and acts on arrivals.
class MarchLogic final : public BaseLogic {
public:
    using MarchPtr = Orv::Data::MarchPtr;

    void Update() override;

    // Sends a chaser after its marching target anew; true when it got a new path.
    static bool UpdateBehaviour(const MarchPtr& march, const MarchPtr& targetMarch);
    static std::vector<MarchPtr> GetCompleteMarchBehaviour(const std::vector<MarchPtr>& marches);

    // `start`, then the corners of the agent's way to the walkable point nearest to `offset` short of `end`.
    // Empty when there is no way, and only `start` without an agent.
    static std::vector<Orv::Vector3s> GetPath(const Orv::Vector3s& start, const Orv::Vector3s& end,
                                              const Engine::NavigationAgent* agent, float offset = 0);
};
