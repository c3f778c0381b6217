/*
 * Looks scenes up in a configured list and runs the switch between them as a routine spread over
 * several frames. A key or name is resolved to a list entry, which is handed to Switch. An
 * additive load ends there early, while a full one goes through the empty scene under the loading
 * widget. That widget is shared between the routine and the public progress calls, which create it
 * when needed, except for UpdateProcess.
 */
#include "core/scene_manager.hpp"

#include "core/message_system.hpp"
#include "core/messages_config.hpp"
#include "engine/base/log.hpp"
#include "engine/scene/pool.hpp"
#include "engine/time/stopwatch.hpp"
#include "net/socket_client.hpp"
#include "resources/res_mgr.hpp"
#include "resources/spawn_config.hpp"
#include "ui/ui_system.hpp"
#include "widgets/common/loading_widget.hpp"

using namespace Engine;

void SceneNameHolder::Describe(Fields& fields) {
    fields.Require("own", own);
    fields.Add("isAdditiveLoading", isAdditiveLoading);
}

std::string SceneNameHolder::ToString() const {
    return Format("{0}. isAdditive:{1}", own, isAdditiveLoading);
}

void SceneNames::Describe(Fields& fields) {
    fields.Add("scenes", scenes);
}

namespace Orv {

namespace {

// The loading widget covers the screen by then.
constexpr float kCoverSeconds = 0.5f;

Pool* WidgetPool() {
    return Pool::Find(ToString(SpawnConfig::PoolType::UIWidget));
}

// The old scene ran on behind the loading widget, and must not leave what it spawned then to the next.
void DestroyWidgetsBut(const LoadingWidget* kept) {
    // Only children that the pool reports as spawned are destroyed, so anything else on a layer
    // stays. SnapParent itself and the levels after it are not visited. With no pool nothing
    // happens, and with no kept widget every spawned one found goes.
    const Pool* pool = WidgetPool();
    for (int level = 0; pool && level < static_cast<int>(UIConfig::UILevel::SnapParent); ++level) {
        const SceneObject* layer = UiSystem::GetCanvasObject(static_cast<UIConfig::UILevel>(level));
        if (!layer) continue;
        for (SceneObject* widget : layer->Children()) {
            if (pool->IsSpawned(widget) && !(kept && widget == &kept->Object())) widget->Destroy();
        }
    }
}

}  // namespace

SceneManager::SceneManager() : sceneNames(ResMgr::LoadAsset<SceneNames>(sceneNamesPath)) {}

void SceneManager::LoadSceneAsync(SceneKey key) {
    // The key becomes a name and the name is searched for again, so if two entries share a name,
    // the settings of the first are used.
    LoadSceneAsync(GetSceneName(key));
}

void SceneManager::LoadSceneAsync(std::string_view sceneName) {
    if (const SceneNameHolder* scene = GetSceneHolder(sceneName)) return LoadSceneAsync(*scene);
    Log::Error("The scene \"{}\" is not in {}", sceneName, sceneNamesPath);
}

void SceneManager::LoadSceneAsync(const SceneNameHolder& scene) {
    StartRoutine(kApplication, Switch(scene));
}

// The entry is taken by value because the routine outlives the call that started it: a reference
// could dangle after the first wait.
Routine SceneManager::Switch(SceneNameHolder scene) {
    const Stopwatch stopwatch;
    // The stopwatch is not restarted between steps. If two steps end at 40 and 590 ms, the log
    // shows 40 and 590, although the second took 550.
    const auto logStep = [&](std::string_view step) {
        Log::Warning("讀取場景 [{}]:{}ms", step, stopwatch.Milliseconds());
    };

    // Sent without delay and before anything is closed, so the old scene's listeners still hear
    // it. They are dropped further down.
    MessageSystem::SendMessage(MessagesConfig::SwitchSceneMessage, scene.isAdditiveLoading);
    if (scene.isAdditiveLoading) {
        ResMgr::LoadLevelAsync(scene.own, true);
        co_return;
    }

    Network::SocketClient::Instance().HoldReceiveHandle(true);
    co_await UiSystem::SwitchTo(UIConfig::UIID::None);
    logStep("UiSystem.SwitchTo(UIConfig.UIID.None)");

    // The pool is cleared before the loading widget is created, so the clearing cannot take the
    // new widget with it.
    if (Pool* widgets = WidgetPool()) widgets->Clear();
    loadingWidget = LoadingWidget::Create();
    co_await Seconds(kCoverSeconds);
    logStep("LoadingWidget.Create()");

    co_await ResMgr::LoadLevelAsync(emptySceneName, false);
    logStep("LoadLevelAsync(emptySceneName)");

    DestroyWidgetsBut(loadingWidget);
    StartLoading();
    co_await NextFrame();
    // Released only after the old scene has been replaced, its leftover widgets destroyed and a
    // frame has passed. Any earlier, resources that these still held would count as used.
    Resources::ReleaseUnused();
    logStep("UnloadUnusedAssets");

    // This has to happen before the new scene starts to load, or the listeners that it adds would
    // be dropped as well.
    MessageSystem::ClearMessageAndListener();
    const int64_t total = stopwatch.Milliseconds();
    Log::Warning("讀取場景前總耗時:{}ms", total);

    const int process = ProcessRegister();
    // The fraction is cut to a whole percentage: 0.256 gives 25, and 0.999 gives 99, so the
    // process counts as done only at 1. The load is not awaited and may report after this routine
    // has ended, which works because the manager is never freed and the id is copied.
    const auto report = [this, process](float progress) { UpdateProcess(process, static_cast<int>(progress * 100)); };
    ResMgr::LoadLevelAsync(scene.own, false, {}, {kApplication, report});
    Log::Warning("總轉景耗時:{}ms", total);
}

int SceneManager::GetSceneIndex(std::string_view sceneName) const {
    for (int index = 0; HolderAt(index); ++index) {
        if (HolderAt(index)->own == sceneName) return index;
    }
    return -1;
}

// The one bounds check for all lookups. It also turns the -1 of GetSceneIndex, or a list that did
// not load, into none.
const SceneNameHolder* SceneManager::HolderAt(int index) const {
    const bool listed = sceneNames && index >= 0 && index < std::ssize(sceneNames->scenes);
    return listed ? &sceneNames->scenes[static_cast<size_t>(index)] : nullptr;
}

const SceneNameHolder* SceneManager::GetSceneHolder(SceneKey key) const {
    // The key's number is the position in the list, so SceneKey::mystery, 2, means the third
    // entry. Reordering the list changes what the keys open.
    return HolderAt(static_cast<int>(key));
}

const SceneNameHolder* SceneManager::GetSceneHolder(std::string_view sceneName) const {
    return HolderAt(GetSceneIndex(sceneName));
}

std::string SceneManager::GetSceneName(SceneKey key) const {
    const SceneNameHolder* scene = GetSceneHolder(key);
    return scene ? scene->own : std::string();
}

LoadingWidget* SceneManager::RequireLoadingWidget() {
    if (!loadingWidget) loadingWidget = LoadingWidget::Create();
    return loadingWidget;
}

void SceneManager::StartLoading() {
    if (RequireLoadingWidget()) loadingWidget->StartLoading();
}

int SceneManager::ProcessRegister() {
    return RequireLoadingWidget() ? loadingWidget->ProcessRegister() : -1;
}

void SceneManager::UpdateProcess(int id, int value) {
    // Unlike the two calls above, this creates no widget, so a late report cannot bring the
    // loading screen back.
    if (loadingWidget) loadingWidget->UpdateProcess(id, value);
}

}  // namespace Orv
