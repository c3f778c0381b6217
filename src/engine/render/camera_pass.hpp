#pragma once

#include <span>
#include <vector>

#include "engine/render/command_buffer.hpp"

namespace Engine {

class Camera;
class Painter;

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

    void Draw(Painter& painter);

private:
    // One material slot of a renderer, or a submission.
    struct Item {
        int queue;
        int sortingLayer;
        int sortingOrder;
        // The distance from the camera: as it is for opaque things, negated for transparent ones.
        float depth;
        int sequence;
        int slot;
        const Material* material;
        const Renderer* renderer;
        const Submission* submission;
    };

    void CollectItems();
    void Add(const Material& material, float distance, const Renderer* renderer, int slot,
             const Submission* submission);
    bool MatchesReplacement(const Material& material) const;
    void Clear(Painter& painter, bool withSkybox) const;
    void DrawItem(Painter& painter, const Item& item) const;

    const Camera& camera_;
    std::span<const Submission> submissions_;
    // With the distances of their centres.
    std::vector<std::pair<const Renderer*, float>> visible_;
    std::vector<Item> items_;
};

}  // namespace Engine
