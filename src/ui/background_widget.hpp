#pragma once

#include <memory>
#include <vector>

#include "engine/base/color.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/pool.hpp"

namespace Engine {
class Material;
class RenderTarget;
}  // namespace Engine
namespace Engine::Ui {
class TextureImage;
}
namespace Orv {
class IMessage;
}

// A blurred, frozen picture of the world behind a pop-up. It draws the world camera once into a smaller texture, blurs
// it, shows it in an image that also takes the taps, and then keeps the world cameras from drawing until the bus says
// "CloseBackGround", which gives every camera back what it had.
class BackGroundWidget final : public Engine::Component, public Engine::SpawnListener {
public:
    struct CameraInfo {
        Engine::Ref<Engine::Camera> camera;
        Engine::ClearMode flag = Engine::ClearMode::Skybox;
        Engine::LayerMask layerMask;
    };

    // Just behind the pop-up of `callBytTransform`, tinted with `mixColor`.
    static BackGroundWidget* CreateBlurBackGroundWidget(Engine::SceneObject* callBytTransform,
                                                        Engine::Color mixColor = Engine::kWhite);

    void SetTint(Engine::Color color);
    Engine::Camera* WorldCamera() const { return myCamera; }
    const std::shared_ptr<Engine::RenderTarget>& Capture() const { return renderTexture; }

    void Describe(Engine::Fields& fields) override;
    void OnSpawned(Engine::Pool&) override;
    void OnActivate() override;
    void OnFrame() override;
    void OnDispose() override;

private:
    void Capture(bool force);
    Engine::Routine Freeze();
    void OnClose(const Orv::IMessage&);
    void Release();

    int scale = 2;
    bool test = false;
    std::shared_ptr<Engine::RenderTarget> renderTexture;
    std::vector<CameraInfo> hideCameraInfos;
    Engine::Ref<Engine::Camera> myCamera;
    int width = 0, height = 0;
    std::shared_ptr<Engine::Material> blur;
    Engine::Ref<Engine::Ui::TextureImage> rawTexture;
    Engine::Color tint = Engine::kWhite;
    bool listening = false;
};
