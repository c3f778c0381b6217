#pragma once

#include <span>
#include <vector>

#include "engine/render/command_buffer.hpp"
#include "engine/render/projection.hpp"
#include "engine/scene/layers.hpp"

namespace Engine {

class Camera;
class Painter;
class Renderer;

// What a camera's culling takes in: in the mask, not drawn by an overlay, and with bounds in the frustum. Gives the
// distance of the centre from the eye.
std::optional<float> SeenFrom(const Renderer& renderer, const Frustum& frustum, const Plane& eye, LayerMask mask);
// The same for a renderer taken from the list of a layer in the mask.
std::optional<float> SeenOnLayer(const Renderer& renderer, const Frustum& frustum, const Plane& eye);

// A mesh that the cameras draw in this frame only.
struct Submission {
    CommandBuffer::MeshStep draw;
    int layer;
};

// What one camera sees at one moment.
class CameraPass {
public:
    // Culls, and marks the renderers in view as visible.
    CameraPass(const Camera& camera, std::span<const Submission> submissions);

    // In place of a pass when nothing is drawn. Instead of every renderer being marked, the view is kept for the
    // round, and Renderer::IsVisible tests a renderer against the kept views, where it stands when asked.
    static void Keep(const Camera& camera);

    // Culls and draws. Renderers with no opaque material are culled only once the opaque things have been handed to
    // the driver, which shades them meanwhile; by the end every renderer in view is marked, as by a whole pass.
    static void CullAndDraw(const Camera& camera, std::span<const Submission> submissions, Painter& painter);

    // The renderers in view, with the distances of their centres from the eye.
    const std::vector<std::pair<const Renderer*, float>>& Visible() const { return visible_; }

private:
    enum class Culling { Whole, OpaqueFirst };
    // One material slot of a renderer, or a submission.
    struct Item {
        int queue;
        int sortingLayer;
        int sortingOrder;
        // The distance from the camera: as it is for opaque things, negated for transparent ones.
        float depth;
        // Ties by the renderer's place among the active ones, then by the slot.
        int sequence;
        int slot;
        const Material* material;
        const Renderer* renderer;
        const Submission* submission;
    };

    struct Run;

    static bool DrawnBefore(const Item& one, const Item& other);

    // With OpaqueFirst, the renderers that have nothing opaque to draw are left for CullTheRest.
    CameraPass(const Camera& camera, std::span<const Submission> submissions, Culling culling);
    void Cull(Renderer& renderer);
    // Culls the renderers that were left, and adds their items.
    void CullTheRest();
    void Draw(Painter& painter);

    // Every item, with the opaque ones first and in their drawing order; the see-through ones follow unordered.
    // Returns where they start.
    size_t CollectItems();
    void AddSlots(const Renderer& renderer, float distance);
    // Puts the see-through items, from `first` on, in their drawing order.
    void OrderSeeThrough(size_t first);
    // Lets sprites of one look that lie apart on the screen follow one another, so that they make one draw call.
    void GatherSprites(std::vector<Item>::iterator first);
    void Add(const Material& material, float distance, const Renderer* renderer, int slot,
             const Submission* submission);
    bool MatchesReplacement(const Material& material) const;
    void Clear(Painter& painter, bool withSkybox) const;
    void DrawItem(Painter& painter, const Item& item) const;

    const Camera& camera_;
    std::span<const Submission> submissions_;
    const Frustum frustum_;
    // The frustum widened by the margin within which pictures are decoded ahead.
    const Frustum near_;
    const Plane eye_;
    // Left for CullTheRest.
    std::vector<Renderer*> later_;
    // With the distances of their centres.
    std::vector<std::pair<const Renderer*, float>> visible_;
    std::vector<Item> items_;
};

}  // namespace Engine
