#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "proto/unit.hpp"

// The units that a skill can reach, filed by where they stand, so that each skill of a round looks only around itself.
class SkillCandidates {
public:
    struct Candidate {
        Orv::UnitPtr unit;
        Engine::Vec3 position;
    };

    // Takes the armies, barbarians and castles of the database as they are now.
    SkillCandidates();

    // In the database's order.
    std::vector<const Candidate*> Within(Engine::Vec3 center, float radius) const;

private:
    std::vector<Candidate> all_;
    std::unordered_map<uint64_t, std::vector<const Candidate*>> byCell_;
};
