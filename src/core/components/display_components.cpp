/*
 * Applies display settings once, as objects come into the scene: resolution, frame rate, camera
 * shape and survival across scene loads. The components whose effect lies wholly outside
 * themselves are destroyed straight afterwards.
 */
#include "core/components/display_components.hpp"

#include "engine/app/app.hpp"
#include "engine/base/log.hpp"
#include "engine/io/fields.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/display.hpp"
#include "engine/scene/scene_object.hpp"

using namespace Engine;

void DontDestroyMark::OnCreate() {
    Object().KeepAcrossScenes();
    DestroyComponent();
}

void LockFrameRate::Describe(Fields& fields) {
    fields.Add("targetFrameRate", targetFrameRate);
}

void LockFrameRate::OnCreate() {
    App::SetVSyncCount(0);
    App::SetFrameCap(targetFrameRate);
    DestroyComponent();
}

void LockResulotion::Describe(Fields& fields) {
    fields.Add("LockHeight", LockHeight);
}

void LockResulotion::OnCreate() {
    // Multiplying before dividing keeps the integer result close: 1920 by 1080 with a height of
    // 720 gives 1280 by 720. The check on the height prevents a division by zero.
    if (Screen::Height() > 0) App::SetResolution(Screen::Width() * LockHeight / Screen::Height(), LockHeight, true);
    DestroyComponent();
}

void FixedScreenResulotion::Describe(Fields& fields) {
    fields.Add("aspectW", aspectW);
    fields.Add("aspectH", aspectH);
    fields.Add("isUICamera", isUICamera);
}

void FixedScreenResulotion::OnCreate() {
    auto* camera = GetComponent<Camera>();
    if (!camera || aspectW <= 0 || aspectH <= 0) {
        return Log::Error("FixedScreenResulotion on {} needs a camera and a shape", Object().Name());
    }
    const Vec2 screen = Screen::Size();
    // Below 1 the screen is narrower than the wanted shape and the bars go above and below;
    // otherwise they go at the sides. For 16:9 on a 1024 by 768 screen it is 0.75, so the view is
    // 0.75 high and starts at 0.125.
    const float ratio = (screen.x / screen.y) / (aspectW / aspectH);
    const Vec2 size = ratio < 1 ? Vec2(1, ratio) : Vec2(1 / ratio, 1);
    camera->SetViewport({(1 - size.x) / 2, (1 - size.y) / 2, size.x, size.y});
}

void ScreenResulotion::Describe(Fields& fields) {
    fields.Add("width", width);
    fields.Add("height", height);
    fields.Add("fullScreen", fullScreen);
}

void ScreenResulotion::OnStart() {
    App::SetResolution(width, height, fullScreen);
    auto* camera = GetComponent<Camera>();
    // The casts keep the fraction, as 1024 / 768 in integers would be 1.
    if (camera && width > 0 && height > 0) camera->SetAspect(static_cast<float>(width) / static_cast<float>(height));
}
