/*
 * Records drawing steps as values in one list and later replays them on the painter that is
 * current at that moment. The recording methods append one step each, or none, and call no
 * painter. Execute sets the painter's own view anew and visits the steps in order with StepRunner,
 * which turns each kind into painter calls. The view held on entry is also what a step without a
 * target goes back to.
 */
#include "engine/render/command_buffer.hpp"

#include "engine/render/painter.hpp"

namespace Engine {
namespace {

// Carries out one kind of step in each of its operators.
struct StepRunner {
    void operator()(const CommandBuffer::MatricesStep& step) const { painter.SetMatrices(step.view, step.projection); }

    // A named target gets a fresh view with default viewport and clip, while none brings back the
    // whole starting view. The matrices come from the painter as it stands, so a change of target
    // does not undo an earlier MatricesStep.
    void operator()(const CommandBuffer::TargetStep& step) const {
        Painter::View view = step.target ? Painter::View{.target = step.target} : start;
        view.view = painter.GetView().view;
        view.projection = painter.GetView().projection;
        painter.SetView(std::move(view));
    }

    void operator()(const CommandBuffer::ClearStep& step) const {
        if (!step.area) return painter.Clear(step.color, step.depth);
        // The area stands in as the clip for this one clear. Without putting the old clip back,
        // the following steps would be confined to the area too.
        const std::optional<Rect> clip = painter.GetView().clip;
        painter.SetClip(step.area);
        painter.Clear(step.color, step.depth);
        painter.SetClip(clip);
    }

    void operator()(const CommandBuffer::MeshStep& step) const {
        painter.DrawMesh(*step.mesh, step.subMesh, step.material, step.matrices, step.properties, step.pass);
    }

    void operator()(const CommandBuffer::RendererStep& step) const {
        if (step.renderer) step.renderer->Draw(painter, step.slot, step.material, step.pass);
    }

    // Going through the target step leaves the destination as the target of the steps that follow,
    // and a missing destination means the starting view.
    void operator()(const CommandBuffer::BlitStep& step) const {
        (*this)(CommandBuffer::TargetStep{step.destination});
        painter.Blit(step.source, step.material ? &*step.material : nullptr, step.pass);
    }

    void operator()(const CommandBuffer::CopyStep& step) const {
        if (!step.source || !step.destination) return;
        // An area takes precedence over the corner, which CopyArea leaves at its default.
        if (step.area) return painter.CopyArea(step.source, step.destination, *step.area);
        painter.Copy(step.source, step.destination, step.corner);
    }

    Painter& painter;
    const Painter::View& start;
};

}  // namespace

void CommandBuffer::SetViewProjection(const Mat4& view, const Mat4& projection) {
    steps_.emplace_back(MatricesStep{view, projection});
}

void CommandBuffer::SetTarget(std::shared_ptr<RenderTarget> target) {
    steps_.emplace_back(TargetStep{std::move(target)});
}

void CommandBuffer::ClearTarget(Color color) {
    steps_.emplace_back(ClearStep{color, true});
}

void CommandBuffer::ClearTarget(Color color, const Rect& area) {
    steps_.emplace_back(ClearStep{color, true, area});
}

void CommandBuffer::ClearDepth() {
    // No colour leaves the colour pixels alone, so that only the depth is cleared.
    steps_.emplace_back(ClearStep{std::nullopt, true});
}

void CommandBuffer::DrawMesh(std::shared_ptr<const Mesh> mesh, const Mat4& matrix, const Material& material,
                             int subMesh, int pass, const PropertyBlock& properties) {
    // The single matrix is passed as a span of one and copied into the step, so the caller's
    // matrix need not outlive the call.
    DrawInstanced(std::move(mesh), {&matrix, 1}, material, properties, subMesh, pass);
}

void CommandBuffer::DrawInstanced(std::shared_ptr<const Mesh> mesh, std::span<const Mat4> matrices,
                                  const Material& material, const PropertyBlock& properties, int subMesh, int pass) {
    if (!mesh || matrices.empty()) return;
    steps_.emplace_back(
        MeshStep{std::move(mesh), subMesh, material, pass, {matrices.begin(), matrices.end()}, properties});
}

void CommandBuffer::DrawRenderer(Renderer& renderer, const Material& material, int slot, int pass) {
    steps_.emplace_back(RendererStep{&renderer, slot, material, pass});
}

void CommandBuffer::Blit(std::shared_ptr<Texture> source, std::shared_ptr<RenderTarget> destination) {
    steps_.emplace_back(BlitStep{std::move(source), std::move(destination), std::nullopt, kAllPasses});
}

void CommandBuffer::Blit(std::shared_ptr<Texture> source, std::shared_ptr<RenderTarget> destination,
                         const Material& material, int pass) {
    steps_.emplace_back(BlitStep{std::move(source), std::move(destination), material, pass});
}

void CommandBuffer::Copy(std::shared_ptr<RenderTarget> source, std::shared_ptr<PaintedTexture> destination,
                         IVec2 corner) {
    steps_.emplace_back(CopyStep{std::move(source), std::move(destination), corner});
}

void CommandBuffer::CopyArea(std::shared_ptr<RenderTarget> source, std::shared_ptr<PaintedTexture> destination,
                             const Rect& area) {
    steps_.emplace_back(CopyStep{std::move(source), std::move(destination), {}, area});
}

void CommandBuffer::Execute() const {
    Execute(0, steps_.size());
}

void CommandBuffer::Execute(size_t first, size_t end) const {
    // An end past the list means up to its last step, and an empty range returns before the view
    // is touched.
    end = std::min(end, steps_.size());
    Painter* painter = Painter::Current();
    if (!painter || first >= end) return;
    const ScopedView restore(*painter);
    // Setting the view anew also brings the time and the environment up to date.
    painter->SetView(restore.Original());
    const StepRunner runner{*painter, restore.Original()};
    const MatricesStep* matrices = nullptr;
    std::optional<TargetStep> target;
    // Searching backwards finds the latest of each kind first, and stops once both are found. With
    // `first` at 5, matrices at steps 1 and 3 and a target at 2, it takes 3 and 2 and never looks
    // at 1.
    for (size_t earlier = first; earlier-- > 0 && (!matrices || !target);) {
        const Step& step = steps_[earlier];
        if (const auto* set = std::get_if<MatricesStep>(&step); set && !matrices) matrices = set;
        if (target) continue;
        if (const auto* set = std::get_if<TargetStep>(&step)) target = *set;
        // A blit leaves its destination as the target, so it counts as a change of target here.
        if (const auto* blit = std::get_if<BlitStep>(&step)) target = TargetStep{blit->destination};
    }
    if (target) runner(*target);
    if (matrices) runner(*matrices);
    for (size_t step = first; step < end; ++step) std::visit(runner, steps_[step]);
}

}  // namespace Engine
