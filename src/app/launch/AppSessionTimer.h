#pragma once

#include "engine/core/Ref.h"
#include "framework/Prelude.h"

namespace tavvy {

/// Shortly after a session begins, lets the host update its list of other games and ask for a rating.
class AppSessionTimer : public Ref {
public:
    ~AppSessionTimer() override;

    void sessionStart();
    void sessionResume();

private:
    static void onSessionStartTimer(float);
    static void onSessionResumeTimer(float seconds) { onSessionStartTimer(seconds); }
};

}  // namespace tavvy
