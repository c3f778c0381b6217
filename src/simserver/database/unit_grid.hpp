#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "proto/unit.hpp"

// Units filed by where they stand at one moment, so that each of many searches looks only around itself.
class UnitGrid {
public:
    struct Candidate {
        Orv::UnitPtr unit;
        Engine::Vec3 position;
    };

    explicit UnitGrid(const Orv::UnitList& units);
    UnitGrid(const UnitGrid&) = delete;
    UnitGrid& operator=(const UnitGrid&) = delete;

    // In the order of the list.
    std::vector<const Candidate*> Within(Engine::Vec3 center, float radius) const;

private:
    std::vector<Candidate> all_;
    std::unordered_map<uint64_t, std::vector<const Candidate*>> byCell_;
};
