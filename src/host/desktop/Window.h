#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Geometry.h"
#include "engine/scene/Application.h"
#include "framework/Prelude.h"
#include "host/desktop/Options.h"

struct SDL_Window;

namespace tavvy {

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

    bool operator==(const WindowFrame&) const = default;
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

    /// Places the window again, with its frame inside the usable part of the screen, once the desktop has told what
    /// the frame is. The desktop puts the frame round the window some time after it shows, and tells of it only among
    /// the window's events, so this is asked after each round of them; after the first answer, the window is the
    /// player's to move and size. A window that is maximised or full screen stays as it is, and is fitted once it is
    /// restored, if it has not been yet.
    void fitToFrame();
    /// Waits, taking in the window's events, for the desktop to tell what the frame is and then fits the window, but
    /// no longer than `kFrameWaitMilliseconds` from the opening, so that the game can start in the window's last
    /// size. A full screen, a maximised window, or a display that can't tell of frames at all, waits for nothing; a
    /// window manager that takes longer has the window fitted later, by `fitToFrame`.
    void awaitFrame();
    static constexpr uint64_t kFrameWaitMilliseconds = 500;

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
    /// Maximised or full screen.
    bool fillsItsPlace() const;

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    Options options_;
    uint64_t openedAt_ = 0;
    bool fitted_ = false;
};

}  // namespace tavvy
