#pragma once

#include <GLES2/gl2.h>
#include <SDL.h>
#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>

/// A probe is preloaded into a program and defines `SDL_GL_SwapWindow`, so that it is called for every picture, or
/// `SDL_PollEvent`, for every turn of the main loop.
namespace tavvy::bench::probe {

/// SDL's own function. Off screen that does nothing, so this also waits for the picture, as showing it would.
inline void swapWindow(SDL_Window* window) {
    reinterpret_cast<decltype(&SDL_GL_SwapWindow)>(dlsym(RTLD_NEXT, "SDL_GL_SwapWindow"))(window);
    glFinish();
}

/// SDL's own function; `onTurn` runs when it finds no event left, which is once a turn of the main loop.
template <class OnTurn>
int pollEvent(SDL_Event* event, OnTurn onTurn) {
    static const auto poll = reinterpret_cast<decltype(&SDL_PollEvent)>(dlsym(RTLD_NEXT, "SDL_PollEvent"));
    const int polled = poll(event);
    if (!polled) onTurn();
    return polled;
}

/// Hands the figure to `ProbedProgram::await`, and ends the program.
[[noreturn]] inline void finish(const char* name, double value) {
    dprintf(STDOUT_FILENO, "%s %g\n", name, value);
    _exit(EXIT_SUCCESS);
}

}  // namespace tavvy::bench::probe
