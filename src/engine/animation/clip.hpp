#pragma once

#include <any>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/math.hpp"
#include "engine/base/ref.hpp"

namespace Engine {

class Fields;
class SceneObject;

// Keyframed movement of an object and its descendants:
//
//     length: 0.8                  # up to the last key by default
//     loop: true
//     smooth: true                 # eases in and out of every key
//     tracks:
//       - node: Body/Arm           # the animated object itself by default
//         rotation: [[0, 0, 0, 0], [0.4, 60, 0, 0]]       # keys of [time, x, y, z]; also position and scale
//     events:
//       - {time: 0.4, name: ParticleEvent, int: 12}       # or float, or text
struct Clip {
    struct Track {
        void Describe(Fields& fields);

        std::string node;
        std::vector<Vec4> position, rotation, scale;
    };

    // A named message to the animated object.
    struct Cue {
        void Describe(Fields& fields);
        // An int, float or std::string; empty without one.
        std::any Argument() const;

        float time = 0;
        std::string name;
        std::optional<int> intArgument;
        std::optional<float> floatArgument;
        std::optional<std::string> textArgument;
    };

    void Describe(Fields& fields);
    float Length() const;
    // Sends the events from `from` up to, but without, `to`. Both count on through the rounds of a loop.
    void SendEvents(SceneObject& target, float from, float to) const;

    std::optional<float> length;
    bool loop = false;
    bool smooth = false;
    std::vector<Track> tracks;
    std::vector<Cue> events;
};

// Mixes clips into one pose. What the weights leave over comes from the placement that a node had at first.
class PoseMixer {
public:
    void Add(SceneObject& root, const Clip& clip, float time, float weight);
    // Moves the nodes, and starts the next pose.
    void Apply();

private:
    // One of a node's three properties, as a weighted sum. It is left alone until some clip animates it.
    struct Channel {
        void Add(Vec4 value, float share);
        std::optional<Vec4> Take();

        Vec4 rest;
        Vec4 sum;
        float weight = 0;
        bool animated = false;
    };

    struct Node {
        Ref<SceneObject> object;
        Channel position, rotation, scale;
    };

    Node& NodeAt(SceneObject& root, const std::string& path);

    std::map<std::string, Node> nodes_;
};

}  // namespace Engine
