/*
 * Opens an SDL window with an OpenGL ES 3 context or, offscreen, a tiny window whose context draws
 * into a render target of the requested size. The constructor runs Open, and both a failed Open
 * and the destructor end in Close. Open and Resize finish with OnWindowResized, which resets the
 * painter's view and passes the pixel size to Screen, whose event tells listeners. The screen size
 * and the current display are shared by the whole process.
 */
#include "engine/render/display.hpp"

#include <GLES3/gl3.h>
#include <SDL.h>
#include <fmt/format.h>

#include "engine/render/painter.hpp"
#include "engine/render/render_target.hpp"

#if __has_feature(address_sanitizer)
// The graphics driver keeps allocations in its own statics, which look like leaks once it has been unloaded.
extern "C" __attribute__((visibility("default"))) int dlclose(void*) {
    return 0;
}

// SDL leaves the desktop's message bus open on purpose, since other libraries may share it.
extern "C" __attribute__((visibility("default"))) const char* __lsan_default_suppressions() {
    return "leak:libdbus-1";
}
#endif

namespace Engine {
namespace {

constexpr IVec2 kSmallestWindow{640, 360};
// The offscreen window only carries the context.
constexpr IVec2 kOffscreenWindow{16, 16};

IVec2 screenSize{1280, 720};
Display* currentDisplay = nullptr;

[[noreturn]] void Fail(std::string_view what) {
    throw DisplayError(fmt::format("{}: {}", what, SDL_GetError()));
}

// Without a desktop SDL silently takes one of these, and the game would run where nobody sees it.
bool IsInvisibleDriver(std::string_view driver) {
    return driver == "offscreen" || driver == "dummy" || driver == "evdev";
}

void AskForContext() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE})
        SDL_GL_SetAttribute(channel, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
}

Uint32 WindowFlags(const DisplayOptions& options) {
    if (options.offscreen) return SDL_WINDOW_OPENGL;
    return SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
           (options.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

std::shared_ptr<RenderTarget> MakeFrame(IVec2 size) {
    return std::make_shared<RenderTarget>(size, TargetOptions{.depthBuffer = true});
}

}  // namespace

IVec2 Screen::Size() {
    return screenSize;
}

void Screen::SetSize(IVec2 size) {
    size = glm::max(size, IVec2(1));
    // The new size is stored before the event is raised, so a listener that calls Size() already
    // gets it. An unchanged size raises nothing.
    if (std::exchange(screenSize, size) != size) Resized()();
}

Event<>& Screen::Resized() {
    static Event<> resized;
    return resized;
}

Display::Display(const DisplayOptions& options) {
    // This check stays outside the try, because Close would clear currentDisplay, which belongs to
    // the display that is already open.
    if (currentDisplay) throw DisplayError("A display is already open");
    try {
        Open(options);
    } catch (...) {
        // The destructor does not run when the constructor throws, so whatever Open had started is
        // released here.
        Close();
        throw;
    }
}

Display::~Display() {
    Close();
}

Display* Display::Current() {
    return currentDisplay;
}

void Display::Open(const DisplayOptions& options) {
    if (options.offscreen) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    videoStarted_ = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    if (options.offscreen) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (!videoStarted_) Fail("There is no display to open a window on");
    if (!options.offscreen && IsInvisibleDriver(SDL_GetCurrentVideoDriver())) {
        throw DisplayError("There is no display to open a window on: start the game from a desktop session");
    }

    // SDL uses these attributes when it creates the window and the context, so they are set first.
    AskForContext();
    const IVec2 size = options.offscreen ? kOffscreenWindow : options.size;
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                               WindowFlags(options));
    if (!window_) Fail("The window cannot be opened");
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) Fail("The display has no OpenGL ES 3");

    painter_ = std::make_unique<Painter>();
    currentDisplay = this;
    if (options.offscreen) {
        frame_ = MakeFrame(options.size);
    } else {
        // A window requested at 800 × 300 gets a minimum of 640 × 300, so the minimum never
        // exceeds the requested size.
        const IVec2 smallest = glm::min(kSmallestWindow, options.size);
        SDL_SetWindowMinimumSize(window_, smallest.x, smallest.y);
    }
    OnWindowResized();
}

void Display::Close() {
    currentDisplay = nullptr;
    // The painter and the frame go while the context still exists, and the context goes before its
    // window.
    painter_.reset();
    frame_.reset();
    GpuObject::ForgetAll();
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Display::Resize(IVec2 size) {
    painter_->Flush();
    if (!IsOffscreen()) {
        SDL_SetWindowSize(window_, size.x, size.y);
    } else if (size != frame_->Size()) {
        frame_ = MakeFrame(size);
    }
    OnWindowResized();
}

void Display::OnWindowResized() {
    // Offscreen the window stays 16 × 16, so the size comes from the frame. A real window is asked
    // for its pixels, which can outnumber its own units.
    IVec2 size = IsOffscreen() ? frame_->Size() : IVec2();
    if (!IsOffscreen()) SDL_GL_GetDrawableSize(window_, &size.x, &size.y);
    painter_->SetView({});
    Screen::SetSize(size);
}

float Display::PixelRatio() const {
    if (IsOffscreen()) return 1;
    int width = 0;
    SDL_GetWindowSize(window_, &width, nullptr);
    // A drawable 2560 pixels wide in a window 1280 units wide gives 2. A width of 0 gives 1
    // instead of a division by zero.
    return width > 0 ? static_cast<float>(Screen::Width()) / width : 1;
}

void Display::SetVerticalSync(bool sync) {
    if (!IsOffscreen()) SDL_GL_SetSwapInterval(sync ? 1 : 0);
}

void Display::Present() {
    painter_->Flush();
    IsOffscreen() ? glFlush() : SDL_GL_SwapWindow(window_);
}

Image Display::Screenshot() {
    Image image = painter_->ReadPixels(nullptr);
    // Drawing can leave other alpha values in the frame, which would make the picture partly
    // see-through.
    for (Color32& pixel : image.Pixels()) pixel.a = 255;
    return image;
}

}  // namespace Engine
