/*
 * Sets SDL's global GL attributes, which stay until they are changed. It has to run before the
 * window is created, because SDL chooses the window's pixel format then.
 */
#pragma once

#include <SDL.h>

#include "engine/scene/Application.h"

namespace tavvy {

/// Makes SDL's next windows and contexts OpenGL ES 2 in this format.
inline void askForSurface(const engine::SurfaceFormat& format) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    // These are the fewest bits to accept; the surface may get more.
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, format.red);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, format.green);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, format.blue);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, format.alpha);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, format.depth);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, format.stencil);
}

}  // namespace tavvy
