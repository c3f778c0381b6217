#include "engine/app/application.hpp"

#include <malloc.h>

#include <SDL.h>

#include <chrono>
#include <random>
#include <thread>

#include "engine/app/app.hpp"
#include "engine/audio/audio.hpp"
#include "engine/base/log.hpp"
#include "engine/base/random.hpp"
#include "engine/io/data_folder.hpp"
#include "engine/io/preferences.hpp"
#include "engine/io/resources.hpp"
#include "engine/render/graphics.hpp"
#include "engine/time/loop.hpp"

namespace Engine {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kPausedWaitMilliseconds = 100;

// Takes over a path that SDL has allocated.
fs::path FolderFrom(char* path, std::string_view what) {
    const std::unique_ptr<char, decltype(&SDL_free)> owned(path, SDL_free);
    if (!owned) throw FileError(fmt::format("cannot find {}: {}", what, SDL_GetError()));
    return path;
}

// Beside the folder that holds the programs.
fs::path ResourceFolder() {
    const fs::path folder = (FolderFrom(SDL_GetBasePath(), "the game's folder") / "../resources").lexically_normal();
    if (!fs::is_directory(folder)) throw FileError(fmt::format("the resources are missing from {}", folder.string()));
    return folder;
}

constexpr int kOwnPagesBytes = 1 << 20;
// Freed memory at the end of the heap that is kept for the next frame. The graphics driver takes and frees several
// hundred kilobytes there every frame; given back each time, every page of it would be faulted in anew.
constexpr int kKeptFreeBytes = 4 << 20;

// Whatever comes before the window, so that none opens only to close again.
DisplayOptions Prepare(const std::string& title, const LaunchOptions& options) {
    // Blocks this large get pages of their own, which go back to the system when freed. Left to itself, the allocator
    // raises this bound after the first such block is freed and then keeps the freed ones in pieces, so that memory
    // grows with each stage restart although the game holds no more.
    mallopt(M_MMAP_THRESHOLD, kOwnPagesBytes);
    mallopt(M_TRIM_THRESHOLD, kKeptFreeBytes);
    DataFolder::Open(options.dataDir.empty() ? FolderFrom(SDL_GetPrefPath("", title.c_str()), "a data folder")
                                             : options.dataDir);
    Resources::Mount(ResourceFolder());
    Random::Seed(options.seed ? *options.seed : std::random_device()());
    App::SetDevelopmentEnvironment(options.development);
    App::SetRequestedScene(options.scene);
    Graphics::SetDrawing(options.draw);
    return {title, options.size, options.fullscreen, options.offscreen};
}

}  // namespace

Application::Application(const std::string& title, const LaunchOptions& options) : display_(Prepare(title, options)) {
    if (!options.offscreen) Audio::OpenDevice();
}

Application::~Application() {
    SetPaused(true);
    Loop::Shutdown();
    Preferences::Flush();
}

void Application::Run() {
    Clock::time_point previous = Clock::now(), due = previous;
    while (!App::IsQuitRequested()) {
        if (paused_) SDL_WaitEventTimeout(nullptr, kPausedWaitMilliseconds);
        const Clock::time_point now = Clock::now();
        Step(std::chrono::duration<float>(now - std::exchange(previous, now)).count());

        // A late frame is not made up for by hurrying the next ones.
        due = std::max(due + Clock::duration(std::chrono::seconds(1)) / App::FrameCap(), Clock::now());
        std::this_thread::sleep_until(due);
    }
}

void Application::Step(float seconds) {
    for (SDL_Event event; SDL_PollEvent(&event);) Handle(event);
    if (paused_ || App::IsQuitRequested()) return;
    Loop::RunFrame(seconds);
    ApplyDisplaySettings();
    display_.Present();
}

void Application::Handle(const SDL_Event& event) {
    const int windowEvent = event.type == SDL_WINDOWEVENT ? event.window.event : 0;
    // SDL reports SIGTERM and SIGINT as a request to quit, too.
    if (event.type == SDL_QUIT || event.type == SDL_APP_TERMINATING) {
        App::Quit();
    } else if (event.type == SDL_APP_WILLENTERBACKGROUND || windowEvent == SDL_WINDOWEVENT_MINIMIZED) {
        SetPaused(true);
    } else if (event.type == SDL_APP_DIDENTERFOREGROUND || windowEvent == SDL_WINDOWEVENT_RESTORED ||
               windowEvent == SDL_WINDOWEVENT_MAXIMIZED || windowEvent == SDL_WINDOWEVENT_FOCUS_GAINED) {
        SetPaused(false);
    } else if (windowEvent == SDL_WINDOWEVENT_SIZE_CHANGED) {
        display_.OnWindowResized();
    } else {
        input_.Handle(event);
    }
}

void Application::SetPaused(bool paused) {
    if (std::exchange(paused_, paused) == paused) return;
    Loop::NotifyPause(paused);
    if (paused) Preferences::Flush();
}

void Application::ApplyDisplaySettings() {
    if (display_.IsOffscreen()) return;
    const bool sync = App::VSyncCount() > 0, awake = App::KeepsAwake();
    if (std::exchange(verticalSync_, sync) != sync) display_.SetVerticalSync(sync);
    if (std::exchange(keepAwake_, awake) != awake) awake ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver();
}

}  // namespace Engine
