/*
 * Drives the game from one thread: each round sleeps until a step is due, handles the waiting
 * events, makes the due steps and draws once. Window events are dealt with here and the rest go to
 * the input. Minimising or hiding the window switches the loop to waiting for events, with no
 * steps or drawing, until the window is back. Closing it ends the director, which the loop's
 * condition then notices.
 */
#include "host/desktop/MainLoop.h"

#include <SDL.h>

#include <chrono>
#include <thread>

#include "engine/core/Clock.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Application.h"
#include "engine/scene/Director.h"
#include "host/desktop/StepPacer.h"
#include "host/desktop/Window.h"
#include "host/desktop/overlay/Overlay.h"

namespace tavvy {

void MainLoop::drawFrame() {
    Director::instance().getView().setFrameSize(window_.getPixelSize());
    // Nothing is presented when the overlay reports that nothing was drawn; the window goes on
    // showing its last picture.
    if (overlay_.drawOverGame()) window_.present();
}

void MainLoop::run() {
    Director& director = Director::instance();
    // Most of a frame is as it was: the window shows the last one, and often keeps it in the buffer drawn into too.
    director.getRenderer().setFrameReuse(window_.keepsPictureAfterPresent() ? Renderer::FrameReuse::Changes
                                                                            : Renderer::FrameReuse::Unchanged);
    StepPacer pacer(director.getAnimationInterval(), Clock::seconds());
    while (!director.hasEnded()) {
        SDL_Event event;
        if (inBackground_) {
            // Blocks until something happens, so a hidden game takes next to no processor time.
            if (SDL_WaitEvent(&event)) handle(event);
            continue;
        }
        std::this_thread::sleep_for(std::chrono::duration<double>(pacer.secondsUntilDue(Clock::seconds())));
        while (SDL_PollEvent(&event)) handle(event);
        window_.fitToFrame();
        // Late rounds make several steps for one drawing. With steps 0.02 s apart and one due at
        // 0, waking at 0.05 makes three, and the next is due at 0.06.
        for (int steps = pacer.takeDueSteps(Clock::seconds()); steps > 0; --steps) director.step();
        drawFrame();
    }
}

void MainLoop::handle(const SDL_Event& event) {
    if (event.type == SDL_QUIT) return Director::instance().end();
    // The window's own units are passed, not its pixels, since mouse positions come in those.
    if (event.type != SDL_WINDOWEVENT) return input_.handle(event, window_.getSize());
    switch (event.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN: return setInBackground(true);
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN: return setInBackground(false);
        case SDL_WINDOWEVENT_SIZE_CHANGED: return Director::instance().getView().setFrameSize(window_.getPixelSize());
        case SDL_WINDOWEVENT_EXPOSED: return Director::instance().getRenderer().redrawWhole();
        default: return;
    }
}

void MainLoop::setInBackground(bool inBackground) {
    // Several events can tell of one change, as when a window is minimised and then hidden; the
    // application must hear of it once.
    if (std::exchange(inBackground_, inBackground) == inBackground) return;
    // Frame reuse would otherwise redraw too little after the window has been away.
    if (!inBackground) Director::instance().getRenderer().redrawWhole();
    overlay_.setPaused(inBackground);
    inBackground ? application_.enterBackground() : application_.enterForeground();
}

}  // namespace tavvy
