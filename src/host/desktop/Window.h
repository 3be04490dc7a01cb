#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Geometry.h"
#include "engine/scene/Application.h"
#include "framework/Prelude.h"

struct SDL_Window;

namespace tavvy {

struct Options;

/// The game's window with its OpenGL ES 2 context, which is current for as long as the window lives.
class Window {
public:
    /// Null, with the reason in `error`, when there is no display or no GL.
    static std::unique_ptr<Window> open(const Options& options, const SurfaceFormat& format, std::string& error);

    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    ~Window();

    Size getPixelSize() const;
    /// In the units of mouse events, which a dense display makes larger than pixels.
    Size getSize() const;
    /// The pixels are RGBA.
    void setIcon(uint8_t* pixels, int width, int height) const;
    void present() const;
    /// Says something to the person at the computer, in a box over the window, and waits until it is read.
    void tell(const std::string& message) const;
    /// Whether the buffer drawn into still holds the frame last presented, so that a frame may redraw only a part.
    /// Finds out by presenting twice with a changed corner pixel, which is drawn over by the next frame.
    bool keepsPictureAfterPresent() const;

private:
    Window() = default;

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
};

}  // namespace tavvy
