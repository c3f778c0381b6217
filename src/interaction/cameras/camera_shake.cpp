/*
 * Plays camera shakes of three strengths one after another. Each frame in which no shake runs,
 * OnFrame takes the next level from the queue and calls the delegate registered for it in
 * Instance. Start hangs the main camera under a helper object and shakes that; when the tween
 * completes, the camera goes back to its parent and the next level may begin. A separate test
 * panel shakes the camera directly.
 */
#include "interaction/cameras/camera_shake.hpp"

#include "engine/render/camera.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/time/tween.hpp"
#include "engine/ui/dev_gui.hpp"
#include "resources/res_mgr.hpp"

using Engine::SceneObject;
using ShakeLevel = CameraShake::ShakeLevel;

namespace {

std::shared_ptr<CameraShakeSetting> LoadSetting() {
    return ResMgr::LoadAsset<CameraShakeSetting>("Config/CameraShakeSetting");
}

Engine::Tween Shake(SceneObject& object, const CameraShakeSetting& setting, ShakeLevel level) {
    using Engine::Tweens::Shake;
    // Within this function the using declaration hides the function's own name, so these calls
    // reach the engine's Shake. A level outside the three gives an empty Tween.
    switch (level) {
        case ShakeLevel::Level1:
            return Shake(object, setting.Level1Duration, setting.Level1Strength, setting.Level1Vibrato);
        case ShakeLevel::Level2:
            return Shake(object, setting.Level2Duration, setting.Level2Strength, setting.Level2Vibrato);
        case ShakeLevel::Level3:
            return Shake(object, setting.Level3Duration, setting.Level3Strength, setting.Level3Vibrato);
    }
    return {};
}

}  // namespace

std::map<ShakeLevel, Engine::Delegate<>> CameraShake::switchDic;

CameraShake& CameraShake::Instance() {
    static Engine::Ref<CameraShake> instance;
    // Everything is set up again whenever the reference is empty, including the delegates, which
    // are bound to this one component.
    if (!instance) {
        instance = SceneObject::Create("CameraShake(Singleton)")->AddComponent<CameraShake>();
        instance->setting = LoadSetting();
        instance->cameraRoot = SceneObject::Create("CameraShakeRoot");
        switchDic[ShakeLevel::Level1] = {instance.Get(), &CameraShake::level1};
        switchDic[ShakeLevel::Level2] = {instance.Get(), &CameraShake::level2};
        switchDic[ShakeLevel::Level3] = {instance.Get(), &CameraShake::level3};
    }
    return *instance;
}

void CameraShake::OnFrame() {
    if (shaking || shakeQueue.empty()) return;
    const ShakeLevel level = shakeQueue.front();
    // Taken off before the delegate runs, so a level that cannot be started is dropped rather than
    // tried again each frame.
    shakeQueue.pop();
    if (const auto start = switchDic.find(level); start != switchDic.end()) start->second();
}

void CameraShake::OnDispose() {
    // The map is static and outlives the component, so its delegates must not stay behind pointing
    // at it.
    for (auto& [level, start] : switchDic) start = nullptr;
    switchDic.clear();
}

void CameraShake::Start(ShakeLevel level) {
    const Engine::Camera* main = Engine::Camera::Main();
    // Leaves before `shaking` is set; otherwise OnFrame would wait for a tween that was never
    // begun.
    if (!main || !setting || !cameraRoot) return;
    shaking = true;
    camera_ = &main->Object();
    cachedParent = camera_->Parent();
    // The helper goes where the parent is, or where the camera itself is if it has none, before
    // the camera is attached to it.
    cameraRoot->SetPosition((cachedParent ? cachedParent : camera_)->Position());
    camera_->SetParent(cameraRoot);
    Shake(*cameraRoot, *setting, level).EndsWith(this).OnComplete([this] { onTweenComplete(); });
}

void CameraShake::onTweenComplete() {
    // The camera may have gone during the shake. `shaking` is cleared either way, so the queue
    // moves on.
    if (camera_) camera_->SetParent(cachedParent);
    shaking = false;
}

// Ties each stored name to its member; the names are part of the data format, so renaming one here
// must be matched in the data.
void CameraShakeSetting::Describe(Engine::Fields& fields) {
    fields.Add("Level1Duration", Level1Duration);
    fields.Add("Level1Strength", Level1Strength);
    fields.Add("Level1Vibrato", Level1Vibrato);
    fields.Add("Level2Duration", Level2Duration);
    fields.Add("Level2Strength", Level2Strength);
    fields.Add("Level2Vibrato", Level2Vibrato);
    fields.Add("Level3Duration", Level3Duration);
    fields.Add("Level3Strength", Level3Strength);
    fields.Add("Level3Vibrato", Level3Vibrato);
}

void CameraShakeTest::OnActivate() {
    Engine::DevGui::Pass() += {this, &CameraShakeTest::DrawPanel};
}

void CameraShakeTest::OnStart() {
    setting = LoadSetting();
}

void CameraShakeTest::OnDeactivate() {
    // Must name the same object and method as OnActivate, or the panel would stay subscribed.
    Engine::DevGui::Pass() -= {this, &CameraShakeTest::DrawPanel};
}

void CameraShakeTest::DrawPanel() {
    Engine::DevGui::Window("Camera shake", [this] {
        const Engine::Camera* main = Engine::Camera::Main();
        const auto offer = [&](std::string_view label, ShakeLevel level) {
            // The button comes first in the condition so that it is drawn even without a camera or
            // setting. The shake acts on the camera's own object, past the queue and the helper.
            if (Engine::DevGui::Button(label) && main && setting) Shake(main->Object(), *setting, level);
        };
        offer("shake level 1", ShakeLevel::Level1);
        offer("shake level 2", ShakeLevel::Level2);
        offer("shake level 3", ShakeLevel::Level3);
    });
}
