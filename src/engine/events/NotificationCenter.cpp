/*
 * Keeps a list of subscriptions, each tying a name and a callback to a weakly held observer, and
 * calls the matching ones synchronously on a post. An empty observer marks a subscription as dead:
 * removal first resets it and then erases, which also silences the subscription in a post already
 * under way.
 */
#include "engine/events/NotificationCenter.h"

#include <algorithm>

namespace engine {

struct NotificationCenter::Subscription : Ref {
    WeakPtr<Ref> observer;
    std::string name;
    Callback callback;
};

NotificationCenter& NotificationCenter::instance() {
    static auto* center = new NotificationCenter;
    return *center;
}

void NotificationCenter::addObserver(Ref* observer, const std::string& name, Callback callback) {
    removeAllObservers(nullptr);  // Sweeps out the dead.
    const auto isSame = [&](const Subscription* old) { return old->observer == observer && old->name == name; };
    if (std::ranges::any_of(subscriptions_, isSame)) return;
    const auto subscription = makeRef<Subscription>();
    subscription->observer = observer;
    subscription->name = name;
    subscription->callback = std::move(callback);
    subscriptions_.push_back(subscription);
}

void NotificationCenter::removeObserver(const Ref* observer, const std::string& name) {
    removeIf([&](const Subscription& s) { return s.observer == observer && s.name == name; });
}

void NotificationCenter::removeAllObservers(const Ref* observer) {
    removeIf([&](const Subscription& s) { return s.observer == observer; });
}

void NotificationCenter::removeIf(const std::function<bool(const Subscription&)>& doomed) {
    // The copy outlives the erasure, so callbacks and whatever they captured are destroyed only
    // when the list is whole again.
    const RefVector<Subscription> before = subscriptions_;
    for (const auto& subscription : before) {
        if (doomed(*subscription)) subscription->observer.reset();
    }
    std::erase_if(subscriptions_, [](const Subscription* subscription) { return !subscription->observer; });
}

void NotificationCenter::postNotification(const std::string& name, Ref* object) {
    for (const auto& subscription : RefVector<Subscription>(subscriptions_)) {
        if (subscription->name != name) continue;
        // Null if the observer died or was removed since the post began; otherwise held until its
        // callback returns.
        if (const RefPtr<Ref> held = subscription->observer.get()) subscription->callback(object);
    }
}

}  // namespace engine
