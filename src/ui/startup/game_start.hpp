#pragma once

#include <memory>
#include <string>

#include "core/scene_manager.hpp"
#include "engine/scene/template.hpp"

class BundleDownloader;
class BundleDownloadUI;
class GameStartSelectUI;

// Drives the first scene: it settles the server and the bundle source, loads the tables, and goes on to `nextScene` or
// to the scene that --scene names.
class GameStart final : public Engine::Component {
public:
    enum class BundleSource { Development, Release, Custom, Resources };

    void OnConfirmSelections(int server, int bundle, bool useSDK, bool tutorial);
    void BundleCheckDone();

    void Describe(Engine::Fields& fields) override;
    void OnCreate() override;
    void OnStart() override;
    void OnDispose() override;

private:
    void SetEndpoint(int server) const;
    void SetBundleSource(BundleSource source) const;
    Engine::Routine DelayedSwitch();
    void OpenNextScene() const;

    std::shared_ptr<Engine::Template> m_SelectUI, m_DownloadUI;
    std::shared_ptr<Engine::TextAsset> m_StringData, m_ConnectData, m_TipData;
    std::string m_AlternativeBundleUrl;
    SceneKey nextScene = SceneKey::login;
    // The fourth server of the selection window. Left out, it is the one in the settings.
    std::string otherIP;
    int otherPort = 0;

    Engine::Ref<BundleDownloadUI> downloadUI;
    Engine::Ref<BundleDownloader> bundleDownloader;
    Engine::Ref<GameStartSelectUI> selectUI;
};
