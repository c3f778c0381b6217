#include <SDL.h>

#include "engine/app/app.hpp"
#include "engine/base/log.hpp"
#include "engine/render/display.hpp"

namespace Engine::App {

void SetResolution(int width, int height, bool fullScreen) {
    if (width <= 0 || height <= 0) {
        Log::Error("{} x {} is no resolution", width, height);
        return;
    }
    Display* display = Display::Current();
    if (!display) {
        Screen::SetSize({width, height});
        return;
    }
    // A desktop keeps its own video mode: filling it never changes how other programs look.
    if (!display->IsOffscreen()) {
        SDL_SetWindowFullscreen(display->Window(), fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    }
    if (display->IsOffscreen() || !fullScreen) display->Resize({width, height});
}

}  // namespace Engine::App
