#pragma once

#include <map>
#include <memory>
#include <queue>

#include "engine/base/delegate.hpp"
#include "engine/io/fields.hpp"
#include "engine/scene/component.hpp"

struct CameraShakeSetting;

// Shakes the main camera, one request after another. The camera hangs from a root of its own meanwhile, so whatever
// else moves it goes on working, and it ends exactly where it would have been.
class CameraShake final : public Engine::Component {
public:
    enum class ShakeLevel { Level1, Level2, Level3 };

    // Made on first use in each scene.
    static CameraShake& Instance();

    void Level1() { shakeQueue.push(ShakeLevel::Level1); }
    void Level2() { shakeQueue.push(ShakeLevel::Level2); }
    void Level3() { shakeQueue.push(ShakeLevel::Level3); }

    void OnFrame() override;
    void OnDispose() override;

private:
    // What starts each level's shake, on the live instance.
    static std::map<ShakeLevel, Engine::Delegate<>> switchDic;

    void level1() { Start(ShakeLevel::Level1); }
    void level2() { Start(ShakeLevel::Level2); }
    void level3() { Start(ShakeLevel::Level3); }
    void Start(ShakeLevel level);
    void onTweenComplete();

    std::shared_ptr<CameraShakeSetting> setting;
    Engine::Ref<Engine::SceneObject> cameraRoot;
    bool shaking = false;
    std::queue<ShakeLevel> shakeQueue;
    Engine::Ref<Engine::SceneObject> camera_;
    Engine::Ref<Engine::SceneObject> cachedParent;
};

// "Config/CameraShakeSetting".
struct CameraShakeSetting : Engine::SettingsAsset<CameraShakeSetting> {
    void Describe(Engine::Fields& fields);

    float Level1Duration = 0, Level1Strength = 0;
    int Level1Vibrato = 0;
    float Level2Duration = 0, Level2Strength = 0;
    int Level2Vibrato = 0;
    float Level3Duration = 0, Level3Strength = 0;
    int Level3Vibrato = 0;
};

// A developer panel that tries the three strengths on the main camera itself.
class CameraShakeTest final : public Engine::Component {
public:
    void OnActivate() override;
    void OnStart() override;
    void OnDeactivate() override;

private:
    void DrawPanel();

    std::shared_ptr<CameraShakeSetting> setting;
};
