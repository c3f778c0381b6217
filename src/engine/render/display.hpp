#pragma once

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/base/delegate.hpp"
#include "engine/render/image.hpp"

struct SDL_Window;

namespace Engine {

class Painter;
class RenderTarget;

// The size of what is drawn to, in pixels: the display's, and 1280 × 720 until one is opened.
namespace Screen {

IVec2 Size();
inline int Width() {
    return Size().x;
}
inline int Height() {
    return Size().y;
}

// For the display, and for running without one.
void SetSize(IVec2 size);
Event<>& Resized();

}  // namespace Screen

// The display cannot be opened; the message is one sentence for the player.
class DisplayError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct DisplayOptions {
    std::string title;
    IVec2 size{1280, 720};
    bool fullscreen = false;
    // Needs no desktop: the frame is drawn into a render target.
    bool offscreen = false;
};

// The window and its OpenGL ES 3 context; there is at most one at a time. It starts SDL's video and events.
// Everything else in the engine works without one, and simply draws nothing.
class Display {
public:
    // Throws DisplayError.
    explicit Display(const DisplayOptions& options);
    ~Display();
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    // None while there is none.
    static Display* Current();

    bool IsOffscreen() const { return frame_ != nullptr; }
    SDL_Window* Window() const { return window_; }

    void Resize(IVec2 size);
    // Call when the window reports a new size; Screen::Size follows.
    void OnWindowResized();
    // Pixels for each unit of the window's own coordinates, in which the mouse is reported.
    float PixelRatio() const;

    void SetVerticalSync(bool sync);

    // Shows the frame that was drawn.
    void Present();
    // The frame that was drawn last, opaque. In a real window take it before Present.
    Image Screenshot();

    // For the painter: what stands in for the screen offscreen, and none in a real window.
    const std::shared_ptr<RenderTarget>& Frame() const { return frame_; }
    Painter& GetPainter() { return *painter_; }

private:
    void Open(const DisplayOptions& options);
    void Close();

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool videoStarted_ = false;
    std::shared_ptr<RenderTarget> frame_;
    std::unique_ptr<Painter> painter_;
};

}  // namespace Engine
