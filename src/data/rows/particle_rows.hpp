#pragma once

#include "data/json_row.hpp"

namespace Orv::Data {

// "particle_data": an effect.
class ParticleJsonData final : public JsonRow {
public:
    std::string name() const { return Text("design_name"); }
    // Templates under "Prefab/Particles/".
    std::string path() const { return Text("path"); }
    std::string path1() const { return Text("path_1"); }
    // The node to attach to when spawned under a parent.
    std::string attach() const { return Text("attach"); }
    int audioID() const { return Int("audio_id"); }
    // Above 0 for a projectile: its row of RemotePerformanceJsonData.
    int remoteID() const { return Int("remote_id"); }
};

// "RemotePerfoemance_data": the flight of a projectile at its shortest and its longest range. Angles are in degrees.
class RemotePerformanceJsonData final : public JsonRow {
public:
    float minDistance() const { return Float("min_distance"); }
    float maxDistance() const { return Float("max_distance"); }
    float minStartAngle() const { return Float("min_start_angle"); }
    float maxStartAngle() const { return Float("max_start_angle"); }
    float minEndAngle01() const { return Float("min_end_angle01"); }
    float maxEndAngle01() const { return Float("max_end_angle01"); }
    float minEndAngle02() const { return Float("min_end_angle02"); }
    float maxEndAngle02() const { return Float("max_end_angle02"); }
    // Seconds from the shot to the hit; the file has milliseconds.
    float hitParticleDelay() const { return static_cast<float>(Int("hit_particle_delay")) * 0.001f; }
};

}  // namespace Orv::Data
