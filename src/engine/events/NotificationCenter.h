#pragma once

#include <functional>
#include <string>

#include "engine/core/RefVector.h"

namespace engine {

/// Synchronous messages by name, delivered in the order of subscription.
/// An observer isn't owned; its subscriptions end when it dies.
class NotificationCenter {
public:
    using Callback = std::function<void(Ref* object)>;

    static NotificationCenter& instance();

    /// Subscribing to the same name again changes nothing.
    void addObserver(Ref* observer, const std::string& name, Callback callback);
    void removeObserver(const Ref* observer, const std::string& name);
    void removeAllObservers(const Ref* observer);
    void postNotification(const std::string& name, Ref* object = nullptr);

private:
    struct Subscription;

    NotificationCenter() = default;
    void removeIf(const std::function<bool(const Subscription&)>& doomed);

    RefVector<Subscription> subscriptions_;
};

}  // namespace engine
