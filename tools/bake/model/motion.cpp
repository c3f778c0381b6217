/*
 * Reads poses and expands a motion's few keys into evenly timed frames. ReadMotion reads its keys
 * with ReadPose, then starts each frame as a copy of the stance and uses AddPose to mix in the two
 * nearest keys.
 */
#include "bake/model/motion.hpp"

namespace Bake::Model {

Pose ReadPose(const DataNode& node) {
    Pose pose;
    for (const DataNode& joint : node.Entries()) {
        const auto items = joint.Items();
        if (items.size() != 3 && items.size() != 6 && items.size() != 7) joint.Fail("expected 3, 6 or 7 numbers");
        // The defaults stand in for numbers left out: [30, 0, 0] is a turn alone, at scale 1 and
        // so growth 0. A seventh number of 0 gives growth -1, which Matrix turns into scale 0.
        float n[7] = {0, 0, 0, 0, 0, 0, 1};
        for (size_t i = 0; i < items.size(); ++i) n[i] = items[i].AsFloat();
        pose[joint.Key()] = {{n[0], n[1], n[2]}, {n[3], n[4], n[5]}, n[6] - 1};
    }
    return pose;
}

void AddPose(Pose& pose, const Pose& more, float weight) {
    for (const auto& [name, added] : more) {
        // A joint that `pose` lacks starts at zero, so the two poses need not name the same
        // joints.
        JointPose& joint = pose[name];
        joint.turn += added.turn * weight;
        joint.move += added.move * weight;
        joint.growth += added.growth * weight;
    }
}

Motion ReadMotion(const DataNode& node, const Pose& stance) {
    node.AllowOnly({"seconds", "frames", "once", "keys"});
    std::vector<Pose> keys;
    for (const DataNode& key : node["keys"].Items()) keys.push_back(ReadPose(key));
    if (keys.empty()) node.Fail("a motion needs a key");

    Motion motion{.seconds = node["seconds"].AsFloat(), .once = node.Find("once") && node["once"].AsBool()};
    // Players divide by it.
    if (!(motion.seconds > 0)) node["seconds"].Fail("a motion must last above 0 seconds");
    const int keyCount = int(keys.size()), frameCount = Scope().Count(node, "frames", keyCount, 1, 32);
    // A loop has one more span, from the last key back to the first. With 2 keys and 6 frames,
    // frame 4 gives key 8 / 6 = 1 and blend 2 / 6, a third of the way back to key 0. With `once`,
    // 3 keys and 5 frames, frame 4 falls on key 2 with blend 0.
    const int spans = motion.once ? keyCount - 1 : keyCount;
    // A `once` motion of a single frame would otherwise divide by zero.
    const int steps = std::max(1, motion.once ? frameCount - 1 : frameCount);
    for (int frame = 0; frame < frameCount; ++frame) {
        const int key = frame * spans / steps;
        const float blend = float(frame * spans % steps) / float(steps);
        Pose& pose = motion.frames.emplace_back(stance);
        AddPose(pose, keys[key], 1 - blend);
        AddPose(pose, keys[(key + 1) % keyCount], blend);
    }
    return motion;
}

}  // namespace Bake::Model
