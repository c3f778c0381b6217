#pragma once

#include <map>
#include <string>
#include <vector>

#include "bake/model/scope.hpp"

// A pose is a map from joint to [turn x, y, z], optionally followed by a move x, y, z and then a scale (0 hides).
// A motion is a few key poses:
//
//     walk: {seconds: 0.6, frames: 6, keys: [{leg_l: [30, 0, 0]}, {leg_l: [-30, 0, 0]}]}
//
// The frames (by default one a key) are spread evenly over the keys and back to the first; with `once: true` they end
// on the last key.
namespace Bake::Model {

struct JointPose {
    Vec3 turn, move;
    // The scale less one, so that poses add up.
    float growth = 0;

    Mat4 Matrix() const { return Engine::Trs(move, Engine::FromEuler(turn), Vec3(1 + growth)); }
};

using Pose = std::map<std::string, JointPose, std::less<>>;

Pose ReadPose(const DataNode& node);
void AddPose(Pose& pose, const Pose& more, float weight = 1);

struct Motion {
    float seconds = 0;
    bool once = false;
    std::vector<Pose> frames;
};

// Every frame is added to `stance`.
Motion ReadMotion(const DataNode& node, const Pose& stance);

}  // namespace Bake::Model
