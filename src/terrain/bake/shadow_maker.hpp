#pragma once

#include <memory>
#include <vector>

#include "engine/render/command_buffer.hpp"

// Draws the world's registered shadow casters as the sun sees them, around the point that the main camera looks at.
class ShadowMaker {
public:
    // Pixels of the stored map, from `min` up to before `max`.
    struct PixelBox {
        Engine::IVec2 min{0}, max{0};

        bool Empty() const { return max.x <= min.x || max.y <= min.y; }
        bool Overlaps(const PixelBox& other) const;
        // The smallest box that holds both; an empty one adds nothing.
        PixelBox Join(const PixelBox& other) const;
        Engine::Rect ToRect() const { return Engine::Rect::FromCorners(min, max); }
        bool operator==(const PixelBox&) const = default;
    };
    // The pixels of a map of `size` pixels that what lies within `bounds` can cover, seen through `viewProj`, with one
    // pixel to spare on each side and cut to the map. Where the corners cannot be placed, the whole map.
    static PixelBox Covered(const Engine::Bounds& bounds, const Engine::Mat4& viewProj, Engine::IVec2 size);

    // Finds the sun. Below a resolution of 1 the map stores fewer pixels than its size says.
    explicit ShadowMaker(float resolution = 1);
    ~ShadowMaker() { Release(); }

    // Made at the first call, at the powers of two that hold the screen. The casters are drawn here, and the ground
    // reads a copy: a texture that the driver may still hold as a target makes a draw that reads it wait for all the
    // drawing before.
    const std::shared_ptr<Engine::RenderTarget>& ShadowMap();
    // What casters are drawn with; "Terrain/Shaders/DrawShadow" unless another is set.
    const Engine::Material& DrawShadow();
    void SetDrawShadow(std::shared_ptr<Engine::Material> material) { material_ = std::move(material); }
    // Loads the caster material, links its program and gives the map its storage, all of which the first caster would
    // otherwise wait for in the middle of a frame. Nothing happens without an open display.
    void Prepare();

    // False without a main camera or a sun, and after Release.
    bool Render();
    // Renders, and gives every shader "_ProjectionShadowMap" and "_ProjectionViewProj". While nothing casts a shadow
    // the map is given as none, which the ground reads as black at less cost.
    void RenderAndPublish();
    Engine::Mat4 GetMatrixViewProj() const { return projection_ * view_; }
    // Whether the map that the ground was last given can be other than clear where it shows what lies within
    // `bounds`. Reads beyond the map's sides take the pixels along them.
    bool MayShade(const Engine::Bounds& bounds) const;

    // Both take the main camera's height.
    void CreateView(float height);
    void CreateProj(float height);

    void Release();

private:
    void FindSun();
    // Lists the visible casters in drawing order and gives the pixels that they cover.
    PixelBox FindCasters();
    // Gives the number of draws.
    int RecordCasters();
    void ReleaseShadowMap();
    const std::shared_ptr<Engine::PaintedTexture>& GroundCopy();

    float resolution_;
    Engine::Ref<Engine::SceneObject> sun_;
    std::shared_ptr<Engine::RenderTarget> map_;
    std::shared_ptr<Engine::PaintedTexture> copy_;
    std::shared_ptr<Engine::Material> material_;
    std::optional<Engine::CommandBuffer> cmd_{"shadow maker"};
    Engine::Mat4 view_{1};
    Engine::Mat4 projection_{1};
    bool mapIsClear_ = true;
    // Outside it the map and its copy are both clear. None is the whole map, as at the start.
    std::optional<PixelBox> marked_;
    std::vector<Engine::Renderer*> shown_;
};
