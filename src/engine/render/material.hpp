#pragma once

#include <memory>
#include <optional>

#include "engine/io/fields.hpp"
#include "engine/render/property_block.hpp"
#include "engine/render/shader.hpp"

namespace Engine {

// A shader with values for its inputs. A ".material" file is YAML:
//
//     shader: Shaders/Unlit
//     queue: transparent-10         # the shader's by default
//     _MainTex: Textures/Stone      # any other key is an input; see PropertyBlock::Read
//     _Color: gold@0.5
//
// A shader's path also loads as a material, with nothing set, and a material field takes a path or such a map in place.
//
// The stock shaders, under "Shaders/": Lit (vertex colour × _MainTex × _Color under the sun; _TeamColor tints vertices
// whose alpha is 0), Unlit, UnlitTransparent, Sprite, Particle, ParticleAdditive, ChannelHue, Skybox and Copy.
class Material final : public Asset, public PropertyBlock {
public:
    static constexpr std::string_view kExtensions = "material shader";
    static std::shared_ptr<Material> Load(const ResourceFile& file);
    static std::shared_ptr<Material> FromNode(const DataNode& map);

    explicit Material(std::shared_ptr<Shader> shader) : shader_(std::move(shader)) {}

    // One's own copy, to change without touching other users.
    std::shared_ptr<Material> Clone() const;

    const std::shared_ptr<Shader>& GetShader() const { return shader_; }

    int Queue() const;
    void SetQueue(int queue) { queue_ = queue; }

    // The parts of a texture's "_ST" input.
    Vec2 TextureOffset(std::string_view texture) const;
    void SetTextureOffset(std::string_view texture, Vec2 offset);
    void SetTextureScale(std::string_view texture, Vec2 scale);

private:
    Vec4 TextureTransform(std::string_view texture) const;

    std::shared_ptr<Shader> shader_;
    std::optional<int> queue_;
};

template <>
struct FieldCodec<std::shared_ptr<Material>> {
    static void Read(const DataNode& node, std::shared_ptr<Material>& value, const ReadContext&);
    static DataNode Write(const std::shared_ptr<Material>& value);
    static bool IsEmpty(const std::shared_ptr<Material>& value) { return !value; }
};

}  // namespace Engine
