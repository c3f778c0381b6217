#pragma once

#include <memory>

#include "engine/scene/component.hpp"

namespace Engine {

class Camera;
class CommandBuffer;
class Material;

// While enabled, blends a material over the finished picture of the camera at or above its object. It costs one pass
// over the screen and no copy. Fields: material ("Shaders/Vignette" by default).
class ImageEffect final : public Component {
public:
    void Describe(Fields& fields) override;
    void OnActivate() override;
    void OnDeactivate() override;

private:
    std::shared_ptr<Material> material_;
    Ref<Camera> camera_;
    std::shared_ptr<CommandBuffer> buffer_;
};

}  // namespace Engine
