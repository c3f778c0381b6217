#pragma once

#include <string>
#include <vector>

#include "core/game_system.hpp"
#include "engine/input/gestures.hpp"

namespace Engine {
enum class LoadMode;
}

// Answers the taps that pick its owner. Either callback may be left out.
struct InputHandler {
    Engine::Ref<Engine::SceneObject> owner;
    Engine::Delegate<Engine::Gesture&> tapHandler;
    Engine::Delegate<Engine::Gesture&> longTapHandler;
};

// Swallows every touch while a stage's script has the screen. There is at most one.
class ActionBlockInput final : public Engine::Component {
public:
    static void Create();
    static void Close();

private:
    static inline Engine::Spawned<ActionBlockInput> mBlocker;
};

namespace Orv {

// Announces taps and swipes on the bus, and hands taps to the handler of what they picked.
class InputSystem final : public IGameSystem {
public:
    // One for each owner, until the next scene.
    static void AddHandler(const InputHandler& handler);
    static void RemoveHandler(const InputHandler& handler);

    static Engine::LayerMask layerMaskIn3D() { return Engine::Gestures().pickMask; }
    static void SetPickAble3DLayer(Engine::LayerMask mask) { Engine::Gestures().pickMask = mask; }
    // False when the layer could be picked already.
    static bool AddPiackable3DLayer(int layer);
    static void RemovePiackable3DLayer(int layer);
    static bool IsPickable(int layer);
    // Lets gestures begin over the interface.
    static void EnableUISwipe(bool enable) { Engine::Gestures().yieldToUi = !enable; }

    void Describe(Engine::Fields& fields) override;
    void StartGameSystem() override;
    void DestoryGameSystem() override;
    void Update() override {}

private:
    static constexpr float longTapTime = 1;

    void subscribeEvent();
    void onLevelFinishedLoading(const std::string& scene, Engine::LoadMode mode);
    void clearHandler() { handlerObjects.clear(); }
    std::vector<InputHandler>::iterator FindHandler(const Engine::SceneObject* owner);

    void onTap(Engine::Gesture& gesture);
    void onLongTap(Engine::Gesture& gesture);
    void onSwipeStart(Engine::Gesture& gesture);
    void onSwipeEnd(Engine::Gesture& gesture);

    bool enableUIDetection = true;
    std::vector<InputHandler> handlerObjects;
    // The length of the last tap's frame, not its time: were it the time, a paused game would take only one tap.
    float lastTapTime = 0;
};

}  // namespace Orv
