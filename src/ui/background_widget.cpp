/*
 * Freezes the world behind a pop-up: activation captures one camera picture, then a routine blurs
 * it, shows it and, after a short delay, empties the culling masks of the cameras below depth 0.
 * The states saved in hideCameraInfos tie the two halves together, because Release needs them to
 * undo those changes. Closing arrives through the message bus, and disposal runs the same Release.
 */
#include "ui/background_widget.hpp"

#include "core/message_system.hpp"
#include "core/messages_config.hpp"
#include "engine/io/fields.hpp"
#include "engine/io/resources.hpp"
#include "engine/render/command_buffer.hpp"
#include "engine/render/display.hpp"
#include "engine/render/material.hpp"
#include "engine/render/render_target.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/graphics/image.hpp"
#include "resources/spawn_system.hpp"

using Orv::SpawnSystem;
using Orv::SpawnConfig::PoolType;
using Orv::SpawnConfig::UIWidgetEnum;

namespace {

constexpr float kFreezeDelay = 0.1f;

}  // namespace

BackGroundWidget* BackGroundWidget::CreateBlurBackGroundWidget(Engine::SceneObject* callBytTransform,
                                                               Engine::Color mixColor) {
    BackGroundWidget* widget = SpawnSystem::SpawnPoolUIWidget<BackGroundWidget>(UIWidgetEnum::BackGround);
    if (!widget) return nullptr;
    if (callBytTransform) widget->Object().SetSiblingIndex(callBytTransform->SiblingIndex());
    widget->SetTint(mixColor);
    return widget;
}

void BackGroundWidget::SetTint(Engine::Color color) {
    tint = color;
    // Without a picture the image stays clear.
    if (rawTexture && rawTexture->GetTexture()) rawTexture->SetColor(tint);
}

void BackGroundWidget::Describe(Engine::Fields& fields) {
    fields.Add("scale", scale);
    fields.Add("test", test);
}

void BackGroundWidget::OnSpawned(Engine::Pool&) {
    // A pooled widget is spawned many times, but closing it does not drop the subscription, so the
    // flag keeps it to one.
    if (listening) return;
    Orv::MessageSystem::AddListener(Orv::MessagesConfig::CloseBackGround, {this, &BackGroundWidget::OnClose});
    listening = true;
}

void BackGroundWidget::OnDispose() {
    if (listening) {
        Orv::MessageSystem::RemoveListener(Orv::MessagesConfig::CloseBackGround, {this, &BackGroundWidget::OnClose});
    }
    Release();
}

void BackGroundWidget::OnActivate() {
    Capture(false);
}

void BackGroundWidget::OnFrame() {
    if (test) {
        test = false;
        Capture(true);
    }
}

void BackGroundWidget::Capture(bool force) {
    // Muted by an earlier capture, the world camera would give a blank picture.
    if (!force && myCamera && !myCamera->Enabled()) return;
    rawTexture = GetComponent<Engine::Ui::TextureImage>();
    const Engine::IVec2 screen = Engine::Screen::Size();
    // The lower bound of 1 keeps a scale of zero or less from dividing by zero or turning the size
    // negative. With scale 2, a 1920 by 1080 screen gives 960 by 540.
    width = screen.x / std::max(scale, 1);
    height = screen.y / std::max(scale, 1);
    // States are recorded only while no camera is held. A forced second capture therefore cannot
    // overwrite the saved masks with the emptied ones.
    if (!myCamera) {
        hideCameraInfos.clear();
        for (Engine::Camera* camera : Engine::Camera::Active()) {
            hideCameraInfos.push_back({camera, camera->GetClearMode(), camera->CullingMask()});
            // If several cameras lie below depth 0, the last one in the list is captured.
            if (camera->Depth() < 0) myCamera = camera;
        }
    }
    if (!myCamera || width <= 0 || height <= 0) return;

    renderTexture = Engine::RenderTarget::Temporary({width, height}, {.depthBuffer = true});
    myCamera->SetClearMode(Engine::ClearMode::Skybox);
    if (!blur) {
        if (const auto shader = Engine::Resources::Load<Engine::Material>("Custom/FastBlur")) blur = shader->Clone();
    }
    // An earlier routine may still be waiting out its delay, so it is stopped before the new one
    // starts.
    StopRoutines();
    StartRoutine(Freeze());
}

Engine::Routine BackGroundWidget::Freeze() {
    Engine::Camera* camera = myCamera;
    if (!camera || !renderTexture) co_return;
    Engine::CommandBuffer cmd;
    // A camera without a target borrows the capture for one render and then gets its null target
    // back. One that already draws into a target is only copied from.
    if (!camera->Target()) {
        // Drawn once into the capture, which is then blurred in place through a second target.
        camera->SetTarget(renderTexture);
        camera->Render();
        camera->SetTarget(nullptr);
        if (blur) {
            const auto between = Engine::RenderTarget::Temporary({width, height});
            cmd.Blit(renderTexture, between, *blur, 0);
            cmd.Blit(between, renderTexture);
        }
    } else if (blur) {
        cmd.Blit(camera->Target(), renderTexture, *blur, 0);
    } else {
        cmd.Blit(camera->Target(), renderTexture);
    }
    cmd.Execute();
    if (rawTexture) {
        rawTexture->SetTexture(renderTexture);
        rawTexture->SetColor(tint);
        rawTexture->SetBlocksPointer(true);
    }

    // The game behind a pop-up is often paused.
    co_await Engine::RealSeconds(kFreezeDelay);
    for (const CameraInfo& info : hideCameraInfos) {
        // The camera stays enabled but has no layer left to draw. The reference is tested because
        // the camera may have gone during the wait.
        if (info.camera && info.camera->Depth() < 0) info.camera->SetCullingMask({});
    }
}

void BackGroundWidget::OnClose(const Orv::IMessage&) {
    // The subscription outlives a despawn, so the message also reaches widgets resting in the
    // pool, which must not be despawned a second time.
    if (!IsActiveAndEnabled()) return;
    Release();
    SpawnSystem::DespawnPoolObject(&Object(), PoolType::UIWidget);
}

// Also works when a capture stopped halfway, since a missing image or an empty list is skipped.
// Cameras at depth 0 or above were recorded but not changed, so they are passed over.
void BackGroundWidget::Release() {
    StopRoutines();
    renderTexture = nullptr;
    blur = nullptr;
    if (rawTexture) {
        rawTexture->SetTexture(nullptr);
        rawTexture->SetAlpha(0);
        rawTexture->SetBlocksPointer(false);
    }
    for (const CameraInfo& info : hideCameraInfos) {
        if (!info.camera || info.camera->Depth() >= 0) continue;
        info.camera->SetClearMode(info.flag);
        info.camera->SetCullingMask(info.layerMask);
    }
    hideCameraInfos.clear();
    // Capture records camera states only when this is null, so it is cleared together with the
    // list to let the next activation start afresh.
    myCamera = nullptr;
}
