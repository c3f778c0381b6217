/*
 * Keeps the application's settings and requests in one shared state, and asks SDL for the device's
 * language and to open web addresses. Setters for numbers bring them into range, so the getters
 * hand them out as they are. Quit and the display setters only store a value; Application's loop
 * reads it and acts on it.
 */
#include "engine/app/app.hpp"

#include <SDL.h>

#include <algorithm>

#include "engine/base/log.hpp"
#include "engine/io/settings.hpp"
#include "engine/time/time.hpp"

namespace Engine::App {
namespace {

struct State {
    bool quitRequested = false;
    bool development = false;
    std::string requestedScene;
    int quality = kBestQuality;
    int frameCap = kMaxFrameRate;
    int vSyncCount = 1;
    bool keepAwake = false;
    std::function<bool(const std::string&)> opener;
};

State state;

// The address reaches another program as an argument, so it must not pass for an option, a file or several words.
bool IsWebAddress(std::string_view address) {
    // Unsigned, so that UTF-8 bytes above 0x7f count as plain; as negative chars they would fail
    // the first test.
    const auto isPlain = [](unsigned char c) { return c > ' ' && c != 0x7f; };
    return (address.starts_with("http://") || address.starts_with("https://")) && std::ranges::all_of(address, isPlain);
}

}  // namespace

std::string_view Version() {
    return ORV_VERSION;
}

void Quit() {
    state.quitRequested = true;
}

bool IsQuitRequested() {
    return state.quitRequested;
}

double RunningSeconds() {
    return Time::Unscaled();
}

bool IsDevelopmentBuild() {
    return state.development || Settings::Flag("developmentBuild");
}

bool IsDevelopmentEnvironment() {
    return state.development;
}

void SetDevelopmentEnvironment(bool on) {
    state.development = on;
}

const std::string& RequestedScene() {
    return state.requestedScene;
}

void SetRequestedScene(std::string name) {
    state.requestedScene = std::move(name);
}

int Quality() {
    return state.quality;
}

void SetQuality(int index) {
    state.quality = std::clamp(index, 0, kBestQuality);
}

int FrameCap() {
    return state.frameCap;
}

void SetFrameCap(int framesPerSecond) {
    // Application::Run divides a second by this cap, so it must stay above 0.
    state.frameCap = framesPerSecond > 0 ? std::min(framesPerSecond, kMaxFrameRate) : kMaxFrameRate;
}

int VSyncCount() {
    return state.vSyncCount;
}

void SetVSyncCount(int count) {
    state.vSyncCount = std::max(count, 0);
}

bool KeepsAwake() {
    return state.keepAwake;
}

void SetKeepAwake(bool on) {
    state.keepAwake = on;
}

Language DeviceLanguage() {
    const std::unique_ptr<SDL_Locale, decltype(&SDL_free)> locale(SDL_GetPreferredLocales(), SDL_free);
    // SDL ends its list with an entry that has no language, so an empty list shows up here.
    if (!locale || !locale->language) return Language::Unknown;
    return LanguageOfLocale(locale->language, locale->country ? locale->country : "");
}

bool OpenAddress(std::string_view address) {
    if (address.empty()) return false;
    if (!IsWebAddress(address)) {
        Log::Error("\"{}\" is no web address and was not opened", address);
        return false;
    }
    const std::string text(address);
    // The opener stands in for the browser only after the address has passed the check, and its
    // answer is returned as it is.
    if (state.opener) return state.opener(text);
    if (SDL_OpenURL(text.c_str()) == 0) return true;
    Log::Warning("Cannot open {}: {}", text, SDL_GetError());
    return false;
}

void SetAddressOpener(std::function<bool(const std::string&)> opener) {
    state.opener = std::move(opener);
}

}  // namespace Engine::App
