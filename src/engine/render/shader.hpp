#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/io/resources.hpp"
#include "engine/render/property_block.hpp"

// A ".shader" file is GLSL ES 3.00 divided by lines that start with "@":
//
//     @queue transparent+10         background, opaque (default), cutout, transparent, overlay, or a number
//     @tag RenderType Building      what replacement shaders match; RenderType is Opaque or Transparent by default
//     @default _Color white         for an input that nobody sets; written as in a material
//     @blend alpha                  off (default), alpha, premultiplied, add, multiply, max, min, or two or
//                                   four factors: "one 1-srcColor"
//     @depth test                   on (default: test and write), test, write, off; then "greater" to invert the test
//     @cull off                     back (default), front, off
//     @channels rgb                 those that are written; rgba by default, or none
//     @offset -1 -1                 polygon offset
//     #include "Shaders/Fog"        a ".glsl" resource, taken once
//     uniform vec4 _Color;          code before @vertex and @fragment goes into both
//     varying vec2 uv;
//     @vertex
//     void main() { uv = aUv.xy; gl_Position = uViewProj * aModel * vec4(aPosition, 1.0); }
//     @fragment
//     void main() { fragColor = _Color; }
//
// Each "@pass" line starts a pass, which inherits the state and the code above the first of them. The vertex stage
// has VERTEX defined. A texture that is given a colour samples as that colour.
//
// Vertex code has aPosition, aNormal, aColor (white when absent), aUv (vec3) and aModel (mat4, per instance). Any other
// `in` that it declares is per instance, from the array of that name in the draw's property block. Both stages have
// uView, uProj, uViewProj, uCameraPosition, uTime (x scaled, y real seconds), uTargetSize (width, height and their
// inverses), uViewportSize (the same of the viewport), uSunDirection (towards the sun), uSunColor, uAmbientSky,
// uAmbientGround, uFogColor and uFog; see Shaders/Lighting.glsl and Fog.glsl. A uniform is looked up in the draw's
// block, the material, the globals and the defaults, in that order, and is otherwise zero or a white texture. For a
// texture _X, _X_ST is its tiling (xy) and offset (zw), and _X_TexelSize is (1 / width, 1 / height, width, height).
namespace Engine {

class Program;

// Lower queues are drawn first. Up to kLastOpaque things are drawn front to back; after it, by sorting layer, sorting
// order and then back to front.
namespace RenderQueue {
inline constexpr int kBackground = 1000;
inline constexpr int kOpaque = 2000;
inline constexpr int kCutout = 2450;
inline constexpr int kLastOpaque = 2500;
inline constexpr int kTransparent = 3000;
inline constexpr int kOverlay = 4000;

// A name with an optional signed offset, or a number. Throws DataError.
int Read(const DataNode& node);
}  // namespace RenderQueue

inline constexpr int kAllPasses = -1;

struct RenderState {
    enum class Factor : uint8_t {
        Zero,
        One,
        SrcAlpha,
        InvSrcAlpha,
        SrcColor,
        InvSrcColor,
        DstAlpha,
        InvDstAlpha,
        DstColor,
        InvDstColor
    };
    enum class Equation : uint8_t { Add, Maximum, Minimum };
    enum class Cull : uint8_t { Back, Front, Off };
    enum class DepthTest : uint8_t { Off, Nearer, Farther };

    struct Blend {
        Factor source = Factor::One, destination = Factor::Zero;
        Factor sourceAlpha = Factor::One, destinationAlpha = Factor::Zero;
        Equation equation = Equation::Add;

        bool operator==(const Blend&) const = default;
    };

    Blend blend;
    Cull cull = Cull::Back;
    DepthTest depthTest = DepthTest::Nearer;
    bool depthWrite = true;
    // A bit for each of red, green, blue and alpha, from the lowest.
    uint8_t channels = 15;
    Vec2 offset;

    bool operator==(const RenderState&) const = default;
};

// A shader is known by its resource path. It is compiled at its first draw; a pass that does not compile is reported
// once and draws nothing.
class Shader final : public Asset {
public:
    struct Pass {
        RenderState state;
        std::string vertex;
        std::string fragment;
    };

    static constexpr std::string_view kExtensions = "shader";
    static std::shared_ptr<Shader> Load(const ResourceFile& file);

    Shader();
    ~Shader() override;

    int Queue() const { return queue_; }
    // Empty for a tag that it lacks.
    std::string_view Tag(std::string_view name) const;
    const PropertyBlock& Defaults() const { return defaults_; }
    const std::vector<Pass>& Passes() const { return passes_; }

    // For the painter; none when the pass does not compile. Needs an open display.
    Program* Compiled(int pass) const;

private:
    friend class ShaderParser;

    int queue_ = RenderQueue::kOpaque;
    std::map<std::string, std::string, std::less<>> tags_;
    PropertyBlock defaults_;
    std::vector<Pass> passes_;
    // The file itself, then its includes, as the compiler's messages number them.
    std::vector<std::string> files_;
    mutable std::vector<std::unique_ptr<Program>> programs_;
};

}  // namespace Engine
