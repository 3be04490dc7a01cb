#pragma once

#include <cstdint>
#include <optional>

#include "app/launch/AppSessionTimer.h"
#include "engine/scene/Application.h"

namespace tavvy {

/// The game's launch, and its goings to the background and back.
class GameApplication : public Application {
public:
    ~GameApplication() override;

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

private:
    bool wasAwayForASession() const;

    /// By the wall clock; empty while the game is in front.
    std::optional<std::int64_t> backgroundTime_;
    AppSessionTimer sessionTimer_;
    RefPtr<CustomListener> moreGameListener_;
};

}  // namespace tavvy
