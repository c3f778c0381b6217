#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/render/gpu_object.hpp"
#include "engine/render/property_block.hpp"

namespace Engine {

// One pass of a shader as the graphics context has it, with the inputs that its code really uses.
class Program {
public:
    struct Uniform {
        enum class Role { Plain, View, TextureTransform, TexelSize };

        // For TexelSize, that of the texture.
        PropertyId id;
        Role role;
        int location;
        unsigned type;
    };

    struct Attribute {
        // The first four are the channels of a mesh, in their order.
        enum class Role { Position, Normal, Color, Uv, Model, Instance };

        PropertyId id;
        Role role;
        int location;
    };

    Program(const std::string& vertex, const std::string& fragment);

    // False once its context has gone.
    bool Exists() const { return bool(program_); }
    // The compiler's first complaint.
    const std::optional<std::string>& Problem() const { return problem_; }

    unsigned Name() const { return program_.Name(); }
    const std::vector<Uniform>& Uniforms() const { return uniforms_; }
    const std::vector<Attribute>& Attributes() const { return attributes_; }

    // Notes which view its View uniforms are for; true when they were for another.
    bool TakeView(int64_t view) { return std::exchange(view_, view) != view; }
    // True when the uniform at this place in Uniforms() already holds these numbers (at most 16); otherwise they
    // are noted as what it holds, for the caller to send.
    bool Holds(size_t uniform, std::span<const float> values);

private:
    void Attach(unsigned stage, const std::string& code);
    void Link();
    void FindUniforms();
    void FindAttributes();

    GpuObject program_;
    std::optional<std::string> problem_;
    std::vector<Uniform> uniforms_;
    std::vector<Attribute> attributes_;
    // What each uniform was last given, by the place of the uniform; none before it is given anything.
    std::vector<std::optional<std::array<float, 16>>> held_;
    int64_t view_ = -1;
};

}  // namespace Engine
