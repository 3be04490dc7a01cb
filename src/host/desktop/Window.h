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

/// A rectangle of the screen, in the units that the desktop places windows in.
struct ScreenArea {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool operator==(const ScreenArea&) const = default;
};

/// What the desktop's decorations add on each side of a window.
struct WindowFrame {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

/// Where the window opens, and whether it fills the screen.
struct WindowPlan {
    ScreenArea area;
    bool fullscreen = false;

    bool operator==(const WindowPlan&) const = default;
};

/// The game's window with its OpenGL ES 2 context, which is current for as long as the window lives.
class Window {
public:
    /// The smallest window that is worth playing in; where none fits, the game fills the screen.
    static constexpr int kSmallestWidth = 800;
    static constexpr int kSmallestHeight = 600;

    /// The window that the command line asks for, or else the largest one up to the game's design size that fits in
    /// the usable part of the screen, with its frame, in a shape that the game fills (from 4:3 to the design's).
    /// Centred there.
    static WindowPlan plan(const Options& options, const ScreenArea& screen, const ScreenArea& usable,
                           const WindowFrame& frame);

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
    /// Whether the buffer drawn into still holds the frame last presented, so that a frame may redraw only a part.
    /// Finds out by presenting twice with a changed corner pixel, which is drawn over by the next frame.
    bool keepsPictureAfterPresent() const;

private:
    Window() = default;

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
};

}  // namespace tavvy
