/*
 * Builds materials from YAML maps, whether from a resource or in place in a field, and turns a
 * bare shader path into a material with no inputs set. A texture's scale and offset share one
 * vector input named after the texture, with the scale in x and y and the offset in z and w.
 */
#include "engine/render/material.hpp"

namespace Engine {
namespace {

// "_MainTex" gives "_MainTex_ST".
PropertyId TransformOf(std::string_view texture) {
    return std::string(texture) + "_ST";
}

}  // namespace

std::shared_ptr<Material> Material::Load(const ResourceFile& file) {
    if (!file.path.ends_with(".shader")) return FromNode(file.ParseYaml());
    // A material may have the same path as its shader, and then goes first.
    const std::string path = file.path.substr(0, file.path.rfind('.'));
    if (const auto material = Resources::ReadFile(path, "material")) return FromNode(material->ParseYaml());
    return std::make_shared<Material>(Resources::Require<Shader>(DataNode::Text(path)));
}

std::shared_ptr<Material> Material::FromNode(const DataNode& map) {
    auto material = std::make_shared<Material>(Resources::Require<Shader>(map["shader"]));
    for (const DataNode& entry : map.Entries()) {
        if (entry.Key() == "queue") {
            material->queue_ = RenderQueue::Read(entry);
        } else if (entry.Key() != "shader") {
            material->Read(entry.Key(), entry);
        }
    }
    return material;
}

std::shared_ptr<Material> Material::Clone() const {
    auto copy = std::make_shared<Material>(*this);
    // A material field is written as its path, so a copy that kept the path would be read back as
    // the original, without its changes.
    copy->SetPath({});
    copy->SetName(Name());
    return copy;
}

int Material::Queue() const {
    // The material's own queue wins over the shader's, and without a shader it counts as opaque.
    return queue_.value_or(shader_ ? shader_->Queue() : RenderQueue::kOpaque);
}

Vec4 Material::TextureTransform(std::string_view texture) const {
    const PropertyId id = TransformOf(texture);
    // An input that was never set means scale 1 and no offset.
    return Find(id) ? GetVector(id) : Vec4(1, 1, 0, 0);
}

Vec2 Material::TextureOffset(std::string_view texture) const {
    const Vec4 transform = TextureTransform(texture);
    return {transform.z, transform.w};
}

void Material::SetTextureOffset(std::string_view texture, Vec2 offset) {
    // Keeps the scale half: with (2, 2, 0, 0) stored, an offset of (0.5, 0) gives (2, 2, 0.5, 0).
    SetVector(TransformOf(texture), Vec4(Vec2(TextureTransform(texture)), offset));
}

void Material::SetTextureScale(std::string_view texture, Vec2 scale) {
    SetVector(TransformOf(texture), Vec4(scale, TextureOffset(texture)));
}

void FieldCodec<std::shared_ptr<Material>>::Read(const DataNode& node, std::shared_ptr<Material>& value,
                                                 const ReadContext&) {
    // A map makes a new material for this field alone; a path goes through the resources.
    value = node.IsNull() ? nullptr : node.IsMap() ? Material::FromNode(node) : Resources::Require<Material>(node);
}

DataNode FieldCodec<std::shared_ptr<Material>>::Write(const std::shared_ptr<Material>& value) {
    return value ? DataNode::Text(value->Path()) : DataNode();
}

}  // namespace Engine
