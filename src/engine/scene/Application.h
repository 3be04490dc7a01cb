#pragma once

namespace engine {

inline constexpr const char* kEventComeToForeground = "event_come_to_foreground";
inline constexpr const char* kEventComeToBackground = "event_come_to_background";
inline constexpr const char* kEventRendererRecreated = "event_renderer_recreated";

/// Bits per channel of the GL surface that a host must give the game.
struct SurfaceFormat {
    int red = 8;
    int green = 8;
    int blue = 8;
    int alpha = 8;
    int depth = 24;
    int stencil = 8;
};

/// A game as its host sees it. The host opens the director, calls `launch`, then steps and draws until the end.
class Application {
public:
    virtual ~Application() = default;

    bool launch() { return applicationDidFinishLaunching(); }
    /// Cancels the touches that are down first.
    void enterBackground();
    void enterForeground();

    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
};

}  // namespace engine
