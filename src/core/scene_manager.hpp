#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/singleton.hpp"
#include "engine/io/fields.hpp"
#include "engine/time/routine.hpp"

class LoadingWidget;

// The scenes that code names, by their place in the scene list.
enum class SceneKey { login, world, mystery, regameLogin };

constexpr auto EnumNames(SceneKey) {
    return std::array{"login", "world", "mystery", "regameLogin"};
}

struct SceneNameHolder {
    void Describe(Engine::Fields& fields);
    std::string ToString() const;

    std::string own;
    bool isAdditiveLoading = false;
};

// The scene list. Developer scenes, which --scene opens, need no entry.
struct SceneNames final : Engine::SettingsAsset<SceneNames> {
    void Describe(Engine::Fields& fields);

    std::vector<SceneNameHolder> scenes;
};

namespace Orv {

// Takes the game from one scene to the next: it closes the screens, shows the loading widget, passes through an empty
// scene to release the old one's resources, empties the bus and loads the new scene.
class SceneManager : public Utils::Singleton<SceneManager> {
public:
    static constexpr std::string_view sceneNamesPath = "Config/SceneSetting";
    static constexpr std::string_view emptySceneName = "0_loadScene";

    SceneManager();

    // These return at once. A scene that the list lacks is logged, and nothing happens.
    void LoadSceneAsync(SceneKey key);
    void LoadSceneAsync(std::string_view sceneName);
    // For a scene that need not be in the list.
    void LoadSceneAsync(const SceneNameHolder& scene);

    // -1, none and the empty text for a scene that the list lacks.
    int GetSceneIndex(std::string_view sceneName) const;
    const SceneNameHolder* GetSceneHolder(SceneKey key) const;
    const SceneNameHolder* GetSceneHolder(std::string_view sceneName) const;
    std::string GetSceneName(SceneKey key) const;

    // The loading widget's progress: it stays until every registered process has reported 100.
    void StartLoading();
    int ProcessRegister();
    void UpdateProcess(int id, int value);

private:
    const SceneNameHolder* HolderAt(int index) const;
    LoadingWidget* RequireLoadingWidget();
    Engine::Routine Switch(SceneNameHolder scene);

    std::shared_ptr<SceneNames> sceneNames;
    Engine::Spawned<LoadingWidget> loadingWidget;
};

}  // namespace Orv
