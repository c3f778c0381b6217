/*
 * Brings the application root up and takes it down around a GameSystemManager. OnCreate claims the
 * single root slot, subscribes to scene loads and shutdown, starts the systems and then hooks
 * their update into the fixed step. OnDispose cancels the timers, shuts the systems down and
 * releases the socket. The flag hasInitialized outlasts root, so a root that is disposed of before
 * the shutdown phase is not replaced in the same run.
 */
#include "core/game_core.hpp"

#include "engine/base/guard.hpp"
#include "engine/base/log.hpp"
#include "engine/io/fields.hpp"
#include "engine/time/loop.hpp"
#include "engine/time/timers.hpp"
#include "net/socket_client.hpp"
#include "sdk/orv_analysis.hpp"

namespace Orv {

using namespace Engine;

namespace {

Ref<GameCore> root;
bool hasInitialized = false;

// A root starts once in a run, and the engine's shutdown ends the run.
void EndRun() {
    hasInitialized = false;
    Loop::At(Phase::Shutdown) -= &EndRun;
}

// The socket outlives the application, but its worker must not.
void DisconnetSocket(Network::SocketCore& socket) {
    socket.Release();
}

}  // namespace

GameSystemManager* GameCore::systemManager = nullptr;

GameCore* GameCore::instance() {
    if (!hasInitialized && !Scenes::IsTearingDown()) SceneObject::Create("")->AddComponent<GameCore>();
    return root;
}

bool GameCore::IsIgnoreScene(std::string_view scene, LoadMode mode) const {
    // Matches any part of the name: the fragment "Login" also ignores "LoginTest", and an empty
    // fragment ignores every scene.
    const auto isInName = [scene](const std::string& fragment) { return scene.find(fragment) != scene.npos; };
    return mode == LoadMode::Additive || std::ranges::any_of(ignoreCreateInitializeSceneNames, isInName);
}

void GameCore::TimingException(const std::exception& exception) {
    Log::Error("{}", exception.what());
}

void GameCore::Describe(Fields& fields) {
    fields.Add("initializeObjects", initializeObjects);
    fields.Add("ignoreCreateInitializeSceneNames", ignoreCreateInitializeSceneNames);
}

void GameCore::OnCreate() {
    if (hasInitialized) {
        Log::Error("[GameCore] was initialized");
        DestroyComponent();
        return;
    }
    // Ahead of the systems' own listeners.
    Scenes::Loaded() += {this, &GameCore::CreateInitializeObjects};
    // Set, together with root, before the systems start, so that a system calling instance()
    // meanwhile gets this root and does not create another.
    hasInitialized = true;
    root = this;
    Loop::At(Phase::Shutdown) += &EndRun;

    Object().SetName("[GameCore]");
    manager_ = std::make_unique<GameSystemManager>(Object());
    // Published before the start, so that systems can look each other up through GetSystem while
    // starting.
    systemManager = manager_.get();
    manager_->StartInitializeSystem();
    Loop::At(Phase::FixedStep) += {this, &GameCore::UpdateSystems};
}

void GameCore::OnDispose() {
    // A second root, which only removes itself, must leave the first one's systems alone.
    if (root != this) return;
    root = nullptr;
    Timer::CancelAll();
    // The static pointer stays set while the systems shut down, so they can still find one
    // another, and it is cleared even if one of them throws.
    const AtScopeEnd forgetManager([] { systemManager = nullptr; });
    manager_->DestoryGameSystem();
    DisconnetSocket(Network::SocketClient::Instance());
}

void GameCore::OnApplicationPause(bool paused) {
    if (paused) OrvAnalysis::Log(OrvAnalysis::Event::Leave, {OrvAnalysis::AppRunningTime()});
}

void GameCore::CreateInitializeObjects(const std::string& scene, LoadMode mode) {
    if (IsIgnoreScene(scene, mode)) return;
    for (const std::shared_ptr<Template>& original : initializeObjects) {
        if (original) Instantiate(*original);
    }
    Log::Warning("[GameCore] createInitializeObject.");
}

void GameCore::UpdateSystems() {
    manager_->UpdateSystems();
}

}  // namespace Orv
