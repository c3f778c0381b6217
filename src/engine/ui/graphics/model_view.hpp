#pragma once

#include "engine/ui/graphics/image.hpp"

namespace Engine {
class Camera;
class Template;
}  // namespace Engine

namespace Engine::Ui {

// Shows a copy of a 3D template, which stands on a stage of its own far from the world.
class ModelView final : public TextureImage {
public:
    // None shows nothing.
    void SetModel(std::shared_ptr<Template> model);
    // The copy, while the view is active.
    SceneObject* Instance() const { return instance_; }

    // Euler angles.
    Vec3 TargetRotation() const { return rotation_; }
    void SetTargetRotation(Vec3 degrees) { rotation_ = degrees; }
    Vec2 TargetOffset() const { return offset_; }
    void SetTargetOffset(Vec2 offset) { offset_ = offset; }
    // The camera's z: negative is in front of the model.
    float CameraDistance() const { return cameraDistance_; }
    void SetCameraDistance(float distance) { cameraDistance_ = distance; }

    void Describe(Fields& fields) override;
    void OnActivate() override;
    void OnLateFrame() override;
    void OnDeactivate() override;

private:
    void SpawnModel();

    std::shared_ptr<Template> model_;
    Vec3 rotation_;
    Vec2 offset_;
    float cameraDistance_ = -3.5f;
    float fieldOfView_ = 35;
    std::string stageLayer_ = "UIPreview3D";

    Ref<SceneObject> stage_;
    // In the row of stages; -1 while inactive.
    int place_ = -1;
    Ref<SceneObject> instance_;
    Ref<Camera> camera_;
};

}  // namespace Engine::Ui
