/*
 * Sends touches and notifications through the shared dispatcher and center and checks who hears
 * them. Listeners append letters to trace, small for a touch that begins and capital for its end,
 * so the string shows the order and who had claimed the touch. Several tests remove nodes or
 * listeners during a touch or a post, when delivery must go on without them.
 */
#include "engine/core/Boxed.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/NotificationCenter.h"
#include "support/EngineTest.h"

namespace tavvy::test {
namespace {

struct EventsTest : EngineTest {
    /// Notes its letter when a touch begins, and the capital when it ends.
    TouchListener* listen(Node* node, char letter, bool claims = true, bool swallows = false) {
        TouchListener* listener = TouchListener::create();
        listener->setSwallowTouches(swallows);
        listener->onTouchBegan = [=, this](Touch*, Event*) {
            trace += letter;
            return claims;
        };
        listener->onTouchEnded = [=, this](Touch*, Event*) { trace += static_cast<char>(std::toupper(letter)); };
        dispatcher.addListener(listener, node);
        return listener;
    }

    EventDispatcher& dispatcher = EventDispatcher::instance();
    std::string trace;
};

TEST_F(EventsTest, TouchesGoFrontToBackUntilAClaimerSwallowsThem) {
    Node* parent = add(Node::create(), 1);
    Node* behind = Node::create();
    parent->addChild(behind, -1);
    Node* raised = add(Node::create(), -5);
    // The global order outranks the local -5, so this node comes first.
    raised->setGlobalZOrder(1);
    listen(add(Node::create()), 'x');
    listen(behind, 'b', true, true);
    listen(raised, 'r');
    listen(parent, 'p', false, true);
    listen(Node::create(), 'x');

    tap({10, 10});
    // The p listener doesn't claim the touch, so its swallowing has no effect and it hears no end.
    // The b listener claims and swallows it, which keeps it from the node at the back. The last
    // listener's node is not on the stage.
    EXPECT_EQ(trace, "rpbRB");
}

TEST_F(EventsTest, MultiTouchListenersGetOnlyUnswallowedTouchesWithTheLowestFreeId) {
    MultiTouchListener* all = MultiTouchListener::create();
    all->onTouchesBegan = [this](const std::vector<Touch*>& touches, Event*) {
        trace += std::to_string(touches[0]->getId());
    };
    dispatcher.addListener(all, stage());
    touchDown({1, 1}, 4);
    touchDown({2, 2}, 7);
    touchUp(4);
    touchDown({3, 3}, 9);
    listen(stage(), 's', true, true);
    touchDown({4, 4}, 2);
    // Touches 4 and 7 get ids 0 and 1. Lifting 4 frees 0, which touch 9 takes. The last touch is
    // swallowed by the single-touch listener, which goes first although it was added later.
    EXPECT_EQ(trace, "010s");
}

TEST_F(EventsTest, AClaimSurvivesReparentingButNotRemovalOfTheListener) {
    Node* mover = add(Node::create());
    listen(mover, 'm');
    TouchListener* removed = listen(add(Node::create()), 'r');
    touchDown({10, 10});
    mover->removeFromParent();
    add(mover);
    // Both listeners have claimed the touch, but only the one still registered may hear its end.
    dispatcher.removeListener(removed);
    touchUp();
    EXPECT_EQ(trace, "rmM");
}

TEST_F(EventsTest, ACallbackMayDestroyItsOwnNodeAndThoseBehindIt) {
    listen(add(Node::create()), 'x');
    const WeakPtr<Node> front = add(Node::create());
    listen(front, 'f')->onTouchBegan = [&](Touch*, Event*) {
        stage()->removeAllChildren();
        // The node has just left the stage, yet it must stay usable until its callback returns.
        front->setName("still usable");
        return true;
    };
    step();
    tap({10, 10});
    EXPECT_FALSE(front);
    // Nothing is noted: neither the listener behind nor the end of the touch on the destroyed node
    // may be called.
    EXPECT_EQ(trace, "");
}

TEST_F(EventsTest, NotificationsReachOnlyLivingSubscribers) {
    NotificationCenter& center = NotificationCenter::instance();
    Node* first = add(Node::create());
    Node* unsubscribed = add(Node::create());
    // Nothing owns this node, so it is gone by the time of the post.
    center.addObserver(Node::create(), "news", [&](Ref*) { trace += 'x'; });
    center.addObserver(first, "news", [&](Ref* object) {
        trace += static_cast<BoxedString*>(object)->getValue();
        // This unsubscribes a node whose turn is still to come in the same post, so its callback
        // must be skipped.
        center.removeObserver(unsubscribed, "news");
    });
    // The same node already observes this name, so this second callback is not taken.
    center.addObserver(first, "news", [&](Ref*) { trace += 'x'; });
    center.addObserver(unsubscribed, "news", [&](Ref*) { trace += 'x'; });
    step();
    center.postNotification("news", BoxedString::create("hello"));
    EXPECT_EQ(trace, "hello");
}

}  // namespace
}  // namespace tavvy::test
