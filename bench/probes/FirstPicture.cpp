// Reports when the first picture has been drawn to its last pixel.

#include "Probe.h"

void SDL_GL_SwapWindow(SDL_Window* window) {
    tavvy::bench::probe::swapWindow(window);
    tavvy::bench::probe::finish("pictures", 1);
}
