#pragma once

#include "host/desktop/Input.h"

namespace engine {
class Application;
}

namespace tavvy {

class Overlay;
class Window;

/// Steps and draws the game in its window, sleeping between steps and for as long as the window is minimised.
class MainLoop {
public:
    MainLoop(Window& window, Application& application, Overlay& overlay)
        : window_(window), application_(application), overlay_(overlay) {}

    /// Returns when the game has ended or the window was closed.
    void run();

private:
    void drawFrame();
    void handle(const SDL_Event& event);
    void setInBackground(bool inBackground);

    Window& window_;
    Application& application_;
    Overlay& overlay_;
    Input input_;
    bool inBackground_ = false;
};

}  // namespace tavvy
