#pragma once

#include <memory>

#include "engine/render/camera.hpp"

// Cameras that move with the main camera and draw one layer in a pass of their own. Those for the streets, the
// discovered buildings and the effects take their layer from the main camera for the rest of the scene.

// Follows the main camera, and is otherwise as the scene sets it.
class FollowRender : public Engine::Component {
public:
    void OnStart() override;

protected:
    virtual Engine::Camera* FindCamera();
    virtual void SetUp(Engine::Camera& /*camera*/, Engine::Camera& /*main*/) {}
    // Before the camera culls.
    virtual void Follow(Engine::Camera& camera, const Engine::Camera& main);

private:
    void OnPreCull();

    Engine::Ref<Engine::Camera> camera_;
};

// Also keeps the main camera's aspect and clip planes: the window can be resized, and the depth buffer is shared.
class LayerRender : public FollowRender {
protected:
    void Follow(Engine::Camera& camera, const Engine::Camera& main) override;
};

// The streets' opacity, white on black.
class StreetMaskRender final : public LayerRender {
    void SetUp(Engine::Camera& camera, Engine::Camera& main) override;
    void Follow(Engine::Camera& camera, const Engine::Camera& main) override;

    std::shared_ptr<Engine::Shader> shader_;
};

class StreetRender final : public LayerRender {
    void SetUp(Engine::Camera& camera, Engine::Camera& main) override;
};

// Gives every shader the depth of the default layer as "_DepthTexture". Its object must have a camera.
class DepthRender final : public LayerRender {
public:
    void OnDispose() override;

private:
    Engine::Camera* FindCamera() override;
    void SetUp(Engine::Camera& camera, Engine::Camera& main) override;

    std::shared_ptr<Engine::RenderTarget> depth_;
};

// Buildings that are remembered rather than seen, over the clouds.
class DiscoverBuildingRender final : public FollowRender {
    void SetUp(Engine::Camera& camera, Engine::Camera& main) override;
    void Follow(Engine::Camera& camera, const Engine::Camera& main) override;

    std::shared_ptr<Engine::Shader> shader_;
};

// Effects, over the clouds.
class EffectObjRender final : public LayerRender {
    void SetUp(Engine::Camera& camera, Engine::Camera& main) override;
};
