/*
 * Reads keyframed clips, sends their timed events and mixes their tracks into a pose. PoseMixer
 * works in rounds: Add is called for each playing clip and piles weighted samples up in the
 * channels of the nodes, then one Apply takes the sums out, moves the objects and leaves the
 * channels ready for the next round. Nodes are looked up once and kept, together with the
 * placement they had then.
 */
#include "engine/animation/clip.hpp"

#include "engine/base/log.hpp"
#include "engine/io/fields.hpp"
#include "engine/scene/scene_object.hpp"

namespace Engine {
namespace {

// A key's x is its time; y, z and w are its value.
Vec3 Sample(const std::vector<Vec4>& keys, float time, bool smooth) {
    // Needs at least one key, in order of time. Outside the keys both neighbours are the same end
    // key. Between 0 at time 0 and 60 at 0.4, time 0.1 gives a fraction of 0.25: 15, or 9.375 when
    // smooth.
    const auto next = std::ranges::find_if(keys, [time](const Vec4& key) { return key.x > time; });
    const Vec4 before = next == keys.begin() ? *next : *std::prev(next);
    const Vec4 after = next == keys.end() ? before : *next;
    const float fraction = InverseLerp(before.x, after.x, time);
    const Vec4 key = Lerp(before, after, smooth ? glm::smoothstep(0.0f, 1.0f, fraction) : fraction);
    return {key.y, key.z, key.w};
}

Vec4 AsVector(Quat rotation) {
    return {rotation.x, rotation.y, rotation.z, rotation.w};
}

}  // namespace

void Clip::Track::Describe(Fields& fields) {
    fields.Add("node", node);
    fields.Add("position", position);
    fields.Add("rotation", rotation);
    fields.Add("scale", scale);
}

void Clip::Cue::Describe(Fields& fields) {
    fields.Add("time", time);
    fields.Require("name", name);
    fields.Add("int", intArgument);
    fields.Add("float", floatArgument);
    fields.Add("text", textArgument);
}

std::any Clip::Cue::Argument() const {
    if (intArgument) return *intArgument;
    if (floatArgument) return *floatArgument;
    if (textArgument) return *textArgument;
    return {};
}

void Clip::Describe(Fields& fields) {
    fields.Add("length", length);
    fields.Add("loop", loop);
    fields.Add("smooth", smooth);
    fields.Add("tracks", tracks);
    fields.Add("events", events);
}

float Clip::Length() const {
    // A given length wins even over later keys. Otherwise the last key of each channel counts, so
    // keys must be in order of time.
    if (length) return *length;
    float end = 0;
    for (const Track& track : tracks) {
        for (const auto* keys : {&track.position, &track.rotation, &track.scale}) {
            if (!keys->empty()) end = std::max(end, keys->back().x);
        }
    }
    for (const Cue& cue : events) end = std::max(end, cue.time);
    return end;
}

void Clip::SendEvents(SceneObject& target, float from, float to) const {
    const float period = Length();
    for (const Cue& cue : events) {
        // The first round in which the cue is not before `from`. With a period of 0.8, a cue at
        // 0.4 and `from` at 1.9, that is ceil(1.5 / 0.8) = 2, so it is due at 2.0.
        const float round = loop && period > 0 ? std::max(std::ceil((from - cue.time) / period), 0.0f) : 0;
        const float due = cue.time + round * period;
        if (due >= from && due < to) target.Send(cue.name, cue.Argument());
    }
}

void PoseMixer::Channel::Add(Vec4 value, float share) {
    sum += value * share;
    weight += share;
    animated = true;
}

std::optional<Vec4> PoseMixer::Channel::Take() {
    if (!animated) return std::nullopt;
    // Below a total weight of 1 the rest fills up: 8 at weight 0.25 over a rest of 4 gives 2 + 3 =
    // 5. As `animated` stays set, a channel that no clip fed this round returns to its rest.
    const Vec4 mixed = weight >= 1 ? sum / weight : sum + rest * (1 - weight);
    sum = {};
    weight = 0;
    return mixed;
}

PoseMixer::Node& PoseMixer::NodeAt(SceneObject& root, const std::string& path) {
    const auto [entry, added] = nodes_.try_emplace(path);
    Node& node = entry->second;
    // A path that was not found stays in the map too, so its error is logged once.
    if (!added) return node;
    node.object = path.empty() ? &root : root.Find(path);
    if (node.object) {
        node.position.rest = Vec4(node.object->LocalPosition(), 0);
        node.rotation.rest = AsVector(node.object->LocalRotation());
        node.scale.rest = Vec4(node.object->LocalScale(), 0);
    } else {
        Log::Error("{} has no node \"{}\" to animate", root.Path(), path);
    }
    return node;
}

void PoseMixer::Add(SceneObject& root, const Clip& clip, float time, float weight) {
    const float length = clip.Length();
    time = clip.loop && length > 0 ? Repeat(time, length) : std::min(time, length);
    for (const Clip::Track& track : clip.tracks) {
        Node& node = NodeAt(root, track.node);
        if (!track.position.empty()) node.position.Add({Sample(track.position, time, clip.smooth), 0}, weight);
        if (!track.scale.empty()) node.scale.Add({Sample(track.scale, time, clip.smooth), 0}, weight);
        if (track.rotation.empty()) continue;
        // Of a rotation's two quaternions, the one nearer to the others blends the short way round.
        const Vec4 rotation = AsVector(FromEuler(Sample(track.rotation, time, clip.smooth)));
        const Vec4 others = node.rotation.weight > 0 ? node.rotation.sum : node.rotation.rest;
        node.rotation.Add(glm::dot(rotation, others) < 0 ? -rotation : rotation, weight);
    }
}

void PoseMixer::Apply() {
    for (auto& [path, node] : nodes_) {
        // Taken before the check below, so that the sums of a node without an object are emptied
        // as well.
        const std::optional<Vec4> position = node.position.Take(), turn = node.rotation.Take(),
                                  scale = node.scale.Take();
        if (!node.object) continue;
        if (position) node.object->SetLocalPosition(*position);
        if (turn) node.object->SetLocalRotation(Normalized(Quat(turn->w, turn->x, turn->y, turn->z)));
        if (scale) node.object->SetLocalScale(*scale);
    }
}

}  // namespace Engine
