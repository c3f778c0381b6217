/*
 * Takes the game from launch to its first real scene through a chain of callbacks. OnStart opens
 * the selection window, whose answer reaches OnConfirmSelections; this loads the tables, sets the
 * server and the bundle source and starts the downloader. BundleCheckDone then initialises ResMgr,
 * and DelayedSwitch loads the tables again and leaves the scene. The order matters, since each
 * step uses what the one before has loaded or set.
 */
#include "ui/startup/game_start.hpp"

#include "data/data_system.hpp"
#include "data/rows/system_rows.hpp"
#include "data/rows/text_rows.hpp"
#include "engine/app/app.hpp"
#include "engine/base/log.hpp"
#include "engine/io/preferences.hpp"
#include "engine/scene/scenes.hpp"
#include "engine/ui/graphics/label.hpp"
#include "net/network_system.hpp"
#include "resources/update/bundle_downloader.hpp"
#include "ui/startup/bundle_download_ui.hpp"
#include "ui/startup/game_start_select_ui.hpp"

using namespace Engine;
using namespace Orv;

namespace {

constexpr std::string_view kTutorialKey = "Tutorial";
constexpr int kEnteringText = 20521;
constexpr float kEnteringSeconds = 0.2f;

// Gives null, after logging, when the template has no such component, so callers must check the
// result.
template <class Window>
Window* OpenWindow(const Template& original) {
    auto* window = Instantiate(original)->GetComponent<Window>();
    if (!window) Log::Error("[GameStart] {} lacks its {}", original.Path(), ComponentType::Of<Window>().name);
    return window;
}

}  // namespace

void GameStart::OnCreate() {
    App::SetKeepAwake(true);
    // Address and port are filled in separately: an address set on the component with port 0 takes
    // its port from the settings.
    if (otherIP.empty()) otherIP = NetworkConfig::IP();
    if (otherPort == 0) otherPort = NetworkConfig::Port();
    bundleDownloader = Object().AddComponent<BundleDownloader>();
}

void GameStart::OnStart() {
    // The order is part of the contract: SetEndpoint turns index 0 into connection type 1 and so
    // on, and GameStartSelectUI relies on "Build" being index 2.
    std::vector<std::string> servers{"Self", "Develop", "Build"};
    if (!otherIP.empty()) servers.push_back(Format("{0}:{1}", otherIP, otherPort));
    // The window's buttons and toggles sound before the tables are loaded; the full load replaces this one.
    DataSystem::JsonManager().LoadData<Data::AudioJsonData>("audio_data");
    selectUI = OpenWindow<GameStartSelectUI>(*m_SelectUI);
    // The member is set before this call because InitSelections may confirm before it returns, and
    // OnConfirmSelections then destroys the window through it.
    if (selectUI) selectUI->InitSelections(std::move(servers), {"Resources"}, {this, &GameStart::OnConfirmSelections});
}

void GameStart::OnConfirmSelections(int server, int bundle, bool /*useSDK*/, bool tutorial) {
    if (selectUI) selectUI->Object().Destroy();
    // Must come before SetEndpoint, which looks up the server in the connection table.
    DataSystem::LoadData();
    SetEndpoint(server);

    downloadUI = OpenWindow<BundleDownloadUI>(*m_DownloadUI);
    if (!downloadUI) return;
    downloadUI->Init();
    // The address has to be settled before the downloader starts below.
    SetBundleSource(static_cast<BundleSource>(bundle));
    bundleDownloader->Init(downloadUI, {this, &GameStart::BundleCheckDone});
    Preferences::SetInt(kTutorialKey, tutorial ? 1 : 0);
}

void GameStart::SetEndpoint(int server) const {
    // The socket client reads the connection type when it is given the address.
    const int type = server + 1;
    NetworkSystem::connectType = static_cast<NetworkConfig::ConnectType>(type);
    Network::SocketClient& client = Network::SocketClient::Instance();
    // Only this type uses otherIP and otherPort; other types are looked up by number, so index 1
    // reads row 2.
    if (NetworkSystem::connectType == NetworkConfig::ConnectType::Other) {
        client.SetupConnectData(otherIP, otherPort);
    } else if (const auto row = DataSystem::GetData<Data::ConnectJsonData>(type)) {
        client.SetupConnectData(row->ServerIP(), row->ServerPort());
    } else {
        Log::Error("[GameStart] the connection table has no row {}", type);
    }
}

// Development and Release append a folder to the present address, so "base/" becomes
// "base/Release/". The address must therefore end in a slash, and a second call would append a
// second folder. Custom replaces the whole address, and Resources leaves it as it is.
void GameStart::SetBundleSource(BundleSource source) const {
    switch (source) {
        case BundleSource::Development:
            return BundleDownloader::SetDownloadUrl(BundleDownloader::DownloadUrl() + "Development/");
        case BundleSource::Release:
            return BundleDownloader::SetDownloadUrl(BundleDownloader::DownloadUrl() + "Release/");
        case BundleSource::Custom:
            return BundleDownloader::SetDownloadUrl(m_AlternativeBundleUrl + "/");
        case BundleSource::Resources:
            return;
    }
}

void GameStart::BundleCheckDone() {
    Data::JsonManager& tables = DataSystem::JsonManager();
    // DelayedSwitch loads the tables again once the resources are ready.
    tables.ReleasePremierData<Data::StringJsonData>();
    tables.ReleasePremierData<Data::ConnectJsonData>();
    tables.ReleasePremierData<Data::TipsJsonData>();

    ResMgr* resources = ResMgr::Instance();
    if (!resources) return;
    resources->Initial({this, [this, resources](ResMgr::STATE) {
                            // The state passed in is ignored in favour of IsReady. On failure the
                            // start ends here, with the download screen still up.
                            if (!resources->IsReady()) return Log::Error("ResMgr初始化失敗!!");
                            StartRoutine(DelayedSwitch());
                        }});
}

Routine GameStart::DelayedSwitch() {
    // Comes before the text below, which is read from the tables.
    DataSystem::LoadData();
    if (downloadUI) {
        downloadUI->ProgressMsg().SetText(DataSystem::GetString(kEnteringText));
        downloadUI->SetProgress(1);
    }
    // Lets the bar run on towards its end: at 60 frames a second this is about 12 frames, in which
    // it covers some 93 percent of the way that is left.
    co_await Seconds(kEnteringSeconds);
    // Tested again, as the window may have gone during the wait.
    if (downloadUI) downloadUI->Object().Destroy();
    OpenNextScene();
}

void GameStart::OpenNextScene() const {
    const std::string& requested = App::RequestedScene();
    if (!requested.empty()) {
        // Loading the asset tests whether the scene exists. An unknown name is logged and falls
        // through to nextScene.
        if (Resources::Load<SceneAsset>("Scenes/" + requested)) {
            return SceneManager::Instance().LoadSceneAsync(SceneNameHolder{requested});
        }
        Log::Error("There is no scene \"{}\"", requested);
    }
    SceneManager::Instance().LoadSceneAsync(nextScene);
}

void GameStart::OnDispose() {
    // Both lie under the UI root, which outlives this scene.
    if (selectUI) selectUI->Object().Destroy();
    if (downloadUI) downloadUI->Object().Destroy();
}

// Only the two window templates are required. Left out, nextScene stays at the login scene, and
// OnCreate fills in the address and port.
void GameStart::Describe(Fields& fields) {
    fields.Require("m_SelectUI", m_SelectUI);
    fields.Require("m_DownloadUI", m_DownloadUI);
    fields.Add("m_StringData", m_StringData);
    fields.Add("m_ConnectData", m_ConnectData);
    fields.Add("m_TipData", m_TipData);
    fields.Add("m_AlternativeBundleUrl", m_AlternativeBundleUrl);
    fields.Add("nextScene", nextScene);
    fields.Add("otherIP", otherIP);
    fields.Add("otherPort", otherPort);
}
