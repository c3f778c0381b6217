/*
 * Records one blit with the material in a command buffer and hangs it on the camera found at or
 * above the object. The camera and the buffer are kept, so that deactivation takes away exactly
 * what activation added.
 */
#include "engine/render/image_effect.hpp"

#include "engine/render/camera.hpp"
#include "engine/render/command_buffer.hpp"
#include "engine/scene/scene_object.hpp"

namespace Engine {

void ImageEffect::Describe(Fields& fields) {
    fields.Add("material", material_);
}

void ImageEffect::OnActivate() {
    if (!material_) material_ = Resources::Load<Material>("Shaders/Vignette");
    camera_ = Object().GetComponentInParent<Camera>();
    if (!camera_ || !material_) return;
    buffer_ = std::make_shared<CommandBuffer>("Image effect");
    buffer_->Blit(nullptr, nullptr, *material_);
    camera_->AddCommandBuffer(CameraStage::ImageEffects, buffer_);
}

void ImageEffect::OnDeactivate() {
    // The reference is empty when no camera was found.
    if (camera_) camera_->RemoveCommandBuffer(buffer_);
}

}  // namespace Engine
