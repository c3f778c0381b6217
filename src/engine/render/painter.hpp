#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>

#include "engine/render/image.hpp"
#include "engine/render/property_block.hpp"
#include "engine/render/shader.hpp"

namespace Engine {

class Device;
class Material;
class Mesh;
class PaintedTexture;
class RenderTarget;
class Renderer;

// A corner of the triangles that are made anew every frame: sprites, particles, the interface.
struct Vertex {
    Vec3 position;
    Vec2 uv;
    Color32 color;
};

// From the bottom left, top left, top right and bottom right corner.
inline std::array<Vertex, 4> MakeQuad(const std::array<Vec3, 4>& corners, const Rect& uv, Color32 color) {
    const Vec2 min = uv.Min(), max = uv.Max();
    return {{{corners[0], min, color},
             {corners[1], {min.x, max.y}, color},
             {corners[2], max, color},
             {corners[3], {max.x, min.y}, color}}};
}

// Draws at once, in the order of the calls. Triangles that follow one another with the same material, texture and
// properties are gathered into one draw call. Cameras, command buffers and Graphics::Overlay hand the painter out; it
// exists only while a display is open.
class Painter {
public:
    // Where drawing goes and how it is seen.
    struct View {
        // None is the screen.
        std::shared_ptr<RenderTarget> target;
        std::shared_ptr<RenderTarget> depthTarget;
        // In fractions of the target.
        Rect viewport{0, 0, 1, 1};
        // In pixels from the target's bottom left.
        std::optional<Rect> clip;
        Mat4 view{1};
        Mat4 projection{1};
        // Overlays are flat: no depth test, no depth write, no culling and no fog, whatever their shaders ask for.
        bool flat = false;
    };

    Painter();
    ~Painter();

    // None without a display.
    static Painter* Current();

    const View& GetView() const { return view_; }
    void SetView(View view);
    // The whole of that target, without a clip.
    void SetTarget(std::shared_ptr<RenderTarget> target);
    void SetMatrices(const Mat4& view, const Mat4& projection);
    void SetClip(std::optional<Rect> clip);

    // Of the viewport. Clearing the depth does nothing on a target without one.
    void Clear(std::optional<Color> color, bool depth);

    // World-space geometry. `texture`, unless none, is "_MainTex".
    void DrawTriangles(const Material& material, const std::shared_ptr<Texture>& texture,
                       std::span<const Vertex> vertices, std::span<const uint16_t> indices,
                       const PropertyBlock& properties = {}, int pass = kAllPasses);
    // Four corners for each quad, in order around it.
    void DrawQuads(const Material& material, const std::shared_ptr<Texture>& texture, std::span<const Vertex> corners,
                   const PropertyBlock& properties = {}, int pass = kAllPasses);

    // One instance for each matrix.
    void DrawMesh(const Mesh& mesh, int subMesh, const Material& material, std::span<const Mat4> matrices,
                  const PropertyBlock& properties = {}, int pass = kAllPasses);

    // Every slot, with its own materials.
    void DrawRenderer(const Renderer& renderer);

    // Covers the viewport with `source` as "_MainTex"; without a material it is copied. The source may be the target.
    void Blit(const std::shared_ptr<Texture>& source, const Material* material = nullptr, int pass = kAllPasses);

    // Puts the stored pixels of `source` into `destination` with their bottom left at `corner`, pixel for pixel, and
    // leaves the rest of it as it was. Nothing is copied when they do not fit. A copy waits for the drawing into its
    // source, so it is made only when the painter next clears, draws or reads, after the copies asked for before
    // it: meanwhile the driver shades the source, and the caller goes on with other work.
    void Copy(std::shared_ptr<const RenderTarget> source, std::shared_ptr<const PaintedTexture> destination,
              IVec2 corner);
    // Only the stored pixels within `area`, into the same pixels of `destination`; nothing when they do not fit.
    void CopyArea(std::shared_ptr<const RenderTarget> source, std::shared_ptr<const PaintedTexture> destination,
                  const Rect& area);

    // Of the screen or a target: waits for the drawing and gives the stored pixels.
    Image ReadPixels(const RenderTarget* target);
    Image ReadPixels(const PaintedTexture& texture);

    // Sends the gathered triangles. Anything else that draws or changes the view does so too.
    void Flush();
    // Sends the gathered triangles and lets the driver start shading all that was drawn, while the rest of the frame
    // is still being drawn.
    void Submit();

private:
    struct Batch;

    // Makes room in the batch for triangles of this look, and gives the index of their first vertex.
    uint16_t Gather(const Material& material, const std::shared_ptr<Texture>& texture, const PropertyBlock& properties,
                    int pass, std::span<const Vertex> vertices);

    View view_;
    std::unique_ptr<Batch> batch_;
    std::unique_ptr<Device> device_;
    std::shared_ptr<Material> copy_;
};

// Puts the painter's view back when it goes.
class ScopedView {
public:
    explicit ScopedView(Painter& painter) : painter_(painter), view_(painter.GetView()) {}
    ~ScopedView() { painter_.SetView(view_); }
    ScopedView(const ScopedView&) = delete;
    ScopedView& operator=(const ScopedView&) = delete;

    const Painter::View& Original() const { return view_; }

private:
    Painter& painter_;
    Painter::View view_;
};

}  // namespace Engine
