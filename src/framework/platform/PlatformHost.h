#pragma once

#include <string>

#include "framework/platform/PlatformAction.h"

namespace tavvy {

/// The far end of the action bridge: a phone's Java side, or the desktop program.
/// Install it with KXUtils::setHost; it speaks back through KXUtils::onPlatformCallback, on the engine thread.
class PlatformHost {
public:
    virtual ~PlatformHost() = default;

    /// An action that needs no answer.
    virtual void perform(PlatformAction action, const std::string& text) = 0;
    /// An action whose answer is a callback carrying `value`, inside this call or at any later time.
    virtual void request(PlatformAction action, int value, const std::string& text) = 0;
    /// A question; the empty text means "no" or "unknown".
    virtual std::string query(PlatformAction action, const std::string& text) = 0;
};

}  // namespace tavvy
