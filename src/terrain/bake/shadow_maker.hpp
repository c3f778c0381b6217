#pragma once

#include <memory>

#include "engine/render/command_buffer.hpp"

// Draws the world's registered shadow casters as the sun sees them, around the point that the main camera looks at.
class ShadowMaker {
public:
    // Finds the sun. Below a resolution of 1 the map stores fewer pixels than its size says.
    explicit ShadowMaker(float resolution = 1);
    ~ShadowMaker() { Release(); }

    // Made at the first call, at the powers of two that hold the screen.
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

    // Both take the main camera's height.
    void CreateView(float height);
    void CreateProj(float height);

    void Release();

private:
    void FindSun();
    // Gives the number of draws.
    int RecordCasters();
    void ReleaseShadowMap();

    float resolution_;
    Engine::Ref<Engine::SceneObject> sun_;
    std::shared_ptr<Engine::RenderTarget> map_;
    std::shared_ptr<Engine::Material> material_;
    std::optional<Engine::CommandBuffer> cmd_{"shadow maker"};
    Engine::Mat4 view_{1};
    Engine::Mat4 projection_{1};
    bool mapIsClear_ = true;
};
