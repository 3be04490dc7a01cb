#pragma once

namespace tavvy {

/// Runs a stored callback, if it is set. It runs as a copy, so it may replace or clear itself.
template <class Callback, class... Args>
void notify(Callback callback, Args... args) {
    if (callback) callback(args...);
}

}  // namespace tavvy
