#pragma once

#include <memory>
#include <string>

#include "engine/core/Geometry.h"

struct SDL_Surface;

namespace tavvy {

/// What the window shows while the game's library loads, drawn without the engine. The overlay takes over from it.
class LaunchPicture {
public:
    static constexpr const char* kFile = "launch.bmp";

    /// A missing or damaged file draws as black; the overlay reports it.
    explicit LaunchPicture(const std::string& path);

    /// Covers a window of this many pixels, and leaves nothing behind in the current GL context. Where GL
    /// can't copy between frame buffers, the window stays black until the overlay comes.
    void draw(engine::Size window) const;

private:
    /// Its bytes are BGRA, the usual order of a window's.
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> picture_;
};

}  // namespace tavvy
