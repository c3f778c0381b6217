#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/render_target.hpp"
#include "engine/render/renderer.hpp"

namespace Engine {

// A recorded list of drawing steps. Each step keeps the material's values, the property block and the matrices as they
// were when it was recorded; the contents of meshes and textures, and the globals, are read when it runs.
// For temporary targets see RenderTarget::Temporary.
class CommandBuffer {
public:
    struct MatricesStep {
        Mat4 view, projection;
    };
    struct TargetStep {
        std::shared_ptr<RenderTarget> target;
    };
    struct ClearStep {
        std::optional<Color> color;
        bool depth;
        // In pixels from the target's bottom left; none is the whole viewport.
        std::optional<Rect> area;
    };
    struct MeshStep {
        std::shared_ptr<const Mesh> mesh;
        int subMesh;
        Material material;
        int pass;
        std::vector<Mat4> matrices;
        PropertyBlock properties;
    };
    struct RendererStep {
        Ref<Renderer> renderer;
        int slot;
        Material material;
        int pass;
    };
    struct BlitStep {
        std::shared_ptr<Texture> source;
        std::shared_ptr<RenderTarget> destination;
        std::optional<Material> material;
        int pass;
    };
    struct CopyStep {
        std::shared_ptr<RenderTarget> source;
        std::shared_ptr<PaintedTexture> destination;
        IVec2 corner;
        // These pixels of the source alone, put at the same place; none is the whole source at the corner.
        std::optional<Rect> area;
    };
    using Step = std::variant<MatricesStep, TargetStep, ClearStep, MeshStep, RendererStep, BlitStep, CopyStep>;

    explicit CommandBuffer(std::string name = {}) : name_(std::move(name)) {}

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    const std::vector<Step>& Steps() const { return steps_; }
    // Forgets the steps.
    void Clear() { steps_.clear(); }

    void SetViewProjection(const Mat4& view, const Mat4& projection);
    // None is the target that the buffer started with: its camera's, or the screen.
    void SetTarget(std::shared_ptr<RenderTarget> target);
    void ClearTarget(Color color);
    // Only the target's pixels within `area`, counted from its bottom left; the depth too, where it has one.
    void ClearTarget(Color color, const Rect& area);
    void ClearDepth();

    // A missing mesh, or no matrix, records nothing.
    void DrawMesh(std::shared_ptr<const Mesh> mesh, const Mat4& matrix, const Material& material, int subMesh = 0,
                  int pass = kAllPasses, const PropertyBlock& properties = {});
    void DrawInstanced(std::shared_ptr<const Mesh> mesh, std::span<const Mat4> matrices, const Material& material,
                       const PropertyBlock& properties = {}, int subMesh = 0, int pass = kAllPasses);
    // Skipped when the renderer has gone by the time it runs.
    void DrawRenderer(Renderer& renderer, const Material& material, int slot = 0, int pass = kAllPasses);

    // Covers `destination`, which stays the target, with `source` as "_MainTex". Without a source the material's own
    // is used.
    void Blit(std::shared_ptr<Texture> source, std::shared_ptr<RenderTarget> destination);
    void Blit(std::shared_ptr<Texture> source, std::shared_ptr<RenderTarget> destination, const Material& material,
              int pass = kAllPasses);

    // Puts the whole of `source` into `destination` with its bottom left at the pixel `corner`, as Painter::Copy. The
    // target stays as it was.
    void Copy(std::shared_ptr<RenderTarget> source, std::shared_ptr<PaintedTexture> destination, IVec2 corner = {});
    // Puts only the source's pixels within `area` into the same pixels of `destination`, which keeps the rest.
    void CopyArea(std::shared_ptr<RenderTarget> source, std::shared_ptr<PaintedTexture> destination, const Rect& area);

    // Runs the steps now, also while Graphics::IsDrawing is off, and keeps them. The view is put back afterwards.
    // Without a display it does nothing.
    void Execute() const;
    // Runs the steps from `first` to before `end` as if the earlier ones had just run: the latest view and target
    // recorded before `first` are set again. Long work can so be run a part at a time.
    void Execute(size_t first, size_t end) const;

private:
    std::string name_;
    std::vector<Step> steps_;
};

}  // namespace Engine
