/*
 * Maps particle settings to and from data nodes. Ranges and per-axis ranges have codecs of their
 * own, while the larger settings list their fields by name through Describe. Whether a per-axis
 * range is enabled and whether it uses separate axes have no keys of their own, so each read works
 * them out from the node.
 */
#include "engine/effects/particle_settings.hpp"

#include "engine/render/mesh.hpp"
#include "engine/render/sprite.hpp"

namespace Engine {
namespace {

Fields AxesOf(AxisValues& values) {
    Fields fields;
    fields.Add("x", values.x);
    fields.Add("y", values.y);
    fields.Add("z", values.z);
    return fields;
}

}  // namespace

// A single number fills both ends: 3 becomes {3, 3}, for which At gives 3 at every fraction.
void FieldCodec<Between>::Read(const DataNode& node, Between& value, const ReadContext&) {
    const Vec2 ends = node.IsList() ? ReadAs<Vec2>(node) : Vec2(node.AsFloat());
    value = {ends.x, ends.y};
}

DataNode FieldCodec<Between>::Write(Between value) {
    return FieldCodec<Vec2>::Write({value.min, value.max});
}

Vec3 AxisValues::At(Vec3 fractions) const {
    return enabled ? Vec3(x.At(fractions.x), y.At(fractions.y), z.At(fractions.z)) : Vec3(0);
}

void FieldCodec<AxisValues>::Read(const DataNode& node, AxisValues& value, const ReadContext& context) {
    AxesOf(value).Read(node, context);
    value.enabled = !node.IsNull();
    // Derived on reading and not written: {z: 90} leaves it false, while {y: 90} or {x: [0, 5]}
    // sets it.
    value.separateAxes = value.x != Between() || value.y != Between();
}

DataNode FieldCodec<AxisValues>::Write(const AxisValues& value) {
    // AxesOf needs values that it may change, so the const value is copied, and the copy has to
    // outlive the Fields that refer to it.
    AxisValues copy = value;
    return value.enabled ? AxesOf(copy).Write() : DataNode();
}

void ParticleSettings::Burst::Describe(Fields& fields) {
    fields.Add("time", time);
    fields.Add("count", count);
}

void ParticleSettings::Describe(Fields& fields) {
    fields.Add("duration", duration);
    fields.Add("loop", loop);
    fields.Add("delay", delay);
    fields.Add("playOnActivate", playOnActivate);
    fields.Add("realTime", realTime);
    fields.Add("worldSpace", worldSpace);
    fields.Add("rate", rate);
    fields.Add("bursts", bursts);
    fields.Add("maxParticles", maxParticles);
    fields.Add("shape", shape);
    fields.Add("radius", radius);
    fields.Add("angle", angle);
    fields.Add("box", box);
    fields.Add("lifetime", lifetime);
    fields.Add("speed", speed);
    fields.Add("size", size);
    fields.Add("color", color);
    fields.Add("color2", color2);
    fields.Add("startRotation", startRotation);
    fields.Add("gravity", gravity);
    fields.Add("drag", drag);
    fields.Add("arc", arc);
    fields.Add("velocityOverLifetime", velocityOverLifetime);
    fields.Add("spin", spin);
    fields.Add("rotationBySpeed", rotationBySpeed);
    fields.Add("sizeOverLife", sizeOverLife);
    fields.Add("alphaOverLife", alphaOverLife);
    fields.Add("colorOverLife", colorOverLife);
    fields.Add("facing", facing);
    fields.Add("stretch", stretch);
    fields.Add("sprites", sprites);
    fields.Add("flipbook", flipbook);
    fields.Add("mesh", mesh);
}

}  // namespace Engine
