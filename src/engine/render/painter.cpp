/*
 * Gathers small lists of triangles that share one look into a batch, and hands views, clears,
 * meshes, copies and readbacks to the device. Those calls flush the batch first, so the device
 * receives the work in the order it was asked for. A batch also ends when the look changes or the
 * vertices would pass the limit. Changes of target, matrices and clip go through SetView, which
 * keeps the painter's view and the device's in step.
 */
#include "engine/render/painter.hpp"

#include "engine/render/device.hpp"
#include "engine/render/display.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/render_target.hpp"
#include "engine/render/renderer.hpp"

namespace Engine {
namespace {

// As many whole quads as 16-bit indices reach; the highest index would restart the primitive.
constexpr size_t kMostVertices = 65532;

}  // namespace

// Triangles of one look that have not been sent yet.
struct Painter::Batch {
    // Held by value, so the caller may change its material or properties between the call and the
    // flush.
    struct Look {
        std::shared_ptr<Shader> shader;
        std::shared_ptr<Texture> texture;
        PropertyBlock material;
        PropertyBlock properties;
        int pass = kAllPasses;
    };

    Look look;
    std::vector<Vertex> vertices;
    std::vector<uint16_t> indices;
};

Painter::Painter() : batch_(std::make_unique<Batch>()), device_(std::make_unique<Device>()) {}

// Defined here because deleting the batch needs its complete type.
Painter::~Painter() = default;

Painter* Painter::Current() {
    Display* display = Display::Current();
    return display ? &display->GetPainter() : nullptr;
}

void Painter::SetView(View view) {
    Flush();
    view_ = std::move(view);
    device_->SetView(view_);
}

void Painter::SetTarget(std::shared_ptr<RenderTarget> target) {
    // The viewport and the clip are not carried over to the new target; they return to their
    // defaults.
    SetView({.target = std::move(target), .view = view_.view, .projection = view_.projection, .flat = view_.flat});
}

void Painter::SetMatrices(const Mat4& view, const Mat4& projection) {
    View changed = view_;
    changed.view = view;
    changed.projection = projection;
    SetView(std::move(changed));
}

void Painter::SetClip(std::optional<Rect> clip) {
    // Setting the same clip again must not break up the batch.
    if (clip == view_.clip) return;
    View changed = view_;
    changed.clip = clip;
    SetView(std::move(changed));
}

void Painter::Clear(std::optional<Color> color, bool depth) {
    Flush();
    if (color || depth) device_->Clear(color, depth);
}

// Adds the vertices to the batch and returns the place of the first, which the caller adds to its
// own indices. It must run before those indices are pushed, because it may flush the lists.
uint16_t Painter::Gather(const Material& material, const std::shared_ptr<Texture>& texture,
                         const PropertyBlock& properties, int pass, std::span<const Vertex> vertices) {
    Batch::Look& look = batch_->look;
    // The quick comparisons come first, so the property blocks are compared only when the rest
    // matches.
    const bool same = look.texture == texture && look.shader == material.GetShader() && look.pass == pass &&
                      look.material == material && look.properties == properties;
    // With 65530 vertices waiting, 4 more would make 65534, so the batch is sent first.
    if (!same || batch_->vertices.size() + vertices.size() > kMostVertices) {
        Flush();
        // Of the material itself only the input values are kept; the shader is held separately.
        look = {material.GetShader(), texture, material, properties, pass};
    }
    const auto first = static_cast<uint16_t>(batch_->vertices.size());
    batch_->vertices.insert(batch_->vertices.end(), vertices.begin(), vertices.end());
    return first;
}

// The input is not split as in DrawQuads, so one call may bring at most kMostVertices vertices.
void Painter::DrawTriangles(const Material& material, const std::shared_ptr<Texture>& texture,
                            std::span<const Vertex> vertices, std::span<const uint16_t> indices,
                            const PropertyBlock& properties, int pass) {
    if (indices.empty()) return;
    const uint16_t first = Gather(material, texture, properties, pass, vertices);
    // Moves the caller's indices to where its vertices went: with 8 already in the batch, index 2
    // becomes 10.
    for (const uint16_t index : indices) batch_->indices.push_back(first + index);
}

void Painter::DrawQuads(const Material& material, const std::shared_ptr<Texture>& texture,
                        std::span<const Vertex> corners, const PropertyBlock& properties, int pass) {
    while (corners.size() >= 4) {
        // Rounds down to whole quads, so of 10 corners 8 are drawn and 2 ignored. The limit is a
        // multiple of 4, so a long list is never cut inside a quad.
        const size_t count = std::min(corners.size() / 4 * 4, kMostVertices);
        const uint16_t first = Gather(material, texture, properties, pass, corners.first(count));
        for (size_t quad = first; quad < first + count; quad += 4) {
            for (const int corner : {0, 1, 2, 2, 3, 0}) batch_->indices.push_back(static_cast<uint16_t>(quad + corner));
        }
        corners = corners.subspan(count);
    }
}

void Painter::Submit() {
    Flush();
    device_->Submit();
}

void Painter::Flush() {
    // Taking the look out marks the batch as empty, while the local copy keeps the shader and
    // texture alive for the draw.
    const Batch::Look look = std::exchange(batch_->look, {});
    if (look.shader) {
        device_->DrawTriangles({*look.shader, look.pass, look.material, look.properties, look.texture.get()},
                               batch_->vertices, batch_->indices);
    }
    // Also reached without a shader, in which case the gathered triangles are dropped.
    batch_->vertices.clear();
    batch_->indices.clear();
}

void Painter::DrawMesh(const Mesh& mesh, int subMesh, const Material& material, std::span<const Mat4> matrices,
                       const PropertyBlock& properties, int pass) {
    Flush();
    if (material.GetShader())
        device_->DrawMesh({*material.GetShader(), pass, material, properties}, mesh, subMesh, matrices);
}

void Painter::DrawRenderer(const Renderer& renderer) {
    int slot = 0;
    for (const std::shared_ptr<Material>& material : renderer.SharedMaterials()) {
        if (material) renderer.Draw(*this, slot, *material, kAllPasses);
        // Missing materials count too: with the second of three missing, the third still draws as
        // slot 2.
        ++slot;
    }
}

void Painter::Blit(const std::shared_ptr<Texture>& source, const Material* material, int pass) {
    // Loaded at the first blit and kept; a failed load is tried again at the next.
    if (!copy_) copy_ = Resources::Load<Material>("Shaders/Copy");
    if (!material) material = copy_.get();
    if (!material) return;

    PropertyBlock properties;
    properties.SetTexture("_MainTex", source);
    if (source && source == view_.target) {
        // A texture cannot be read while it is drawn to.
        const auto spare = RenderTarget::Temporary(source->Size(), view_.target->GetTargetOptions());
        const ScopedView restore(*this);
        // The target now differs from the source, so the Blit below skips this branch and the
        // recursion ends after one level.
        SetTarget(spare);
        Blit(source);
        properties.SetTexture("_MainTex", spare);
    }

    const ScopedView restore(*this);
    // Keeps the target, viewport and clip but drops the matrices, so the caller's camera does not
    // move the quad.
    SetView({.target = view_.target, .viewport = view_.viewport, .clip = view_.clip, .flat = true});
    // The quad's corners at ±0.5 land at ±1, the edges of clip space.
    const Mat4 wholeView = Trs({}, {}, Vec3(2));
    DrawMesh(*Mesh::Quad(), 0, *material, {&wholeView, 1}, properties, pass);
}

void Painter::Copy(std::shared_ptr<const RenderTarget> source, std::shared_ptr<const PaintedTexture> destination,
                   IVec2 corner) {
    // The source may be the target of triangles still waiting, which the copy would otherwise
    // lack.
    Flush();
    device_->Copy(std::move(source), std::move(destination), corner);
}

void Painter::CopyArea(std::shared_ptr<const RenderTarget> source, std::shared_ptr<const PaintedTexture> destination,
                       const Rect& area) {
    Flush();
    device_->CopyArea(std::move(source), std::move(destination), area);
}

Image Painter::ReadPixels(const PaintedTexture& texture) {
    // Waiting triangles must be drawn first, or they would be missing from the picture read back.
    Flush();
    return device_->ReadPixels(texture);
}

Image Painter::ReadPixels(const RenderTarget* target) {
    Flush();
    return device_->ReadPixels(target);
}

}  // namespace Engine
