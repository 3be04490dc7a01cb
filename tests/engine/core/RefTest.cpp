/*
 * Checks reference counting: when created objects die, and what weak pointers read meanwhile.
 */
#include "engine/core/Ref.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

struct Thing : Ref {
    bool init(bool succeeds) { return succeeds; }
    ~Thing() override {
        if (seenWhileDying) *seenWhileDying = self.get() != nullptr;
    }
    // Weak, so that the object doesn't keep itself alive.
    WeakPtr<Thing> self;
    bool* seenWhileDying = nullptr;
};

TEST(Ref, CreatedObjectsLiveUntilThePoolDrainsUnlessRetained) {
    const int before = Ref::liveCount();
    const WeakPtr<Thing> dropped = create<Thing>(true);
    RefPtr<Thing> kept = create<Thing>(true);
    EXPECT_EQ(create<Thing>(false), nullptr);
    EXPECT_TRUE(dropped);

    Ref::drainAutoreleased();
    EXPECT_FALSE(dropped);
    // The pool has given up its reference, which leaves only the one in kept.
    EXPECT_EQ(kept->getReferenceCount(), 1);
    kept = nullptr;
    // This also counts the object whose init failed, so that one must be gone too.
    EXPECT_EQ(Ref::liveCount(), before);
}

TEST(Ref, WeakPointersReadNullBeforeTheDestructorRuns) {
    bool seen = true;
    RefPtr<Thing> thing = makeRef<Thing>();
    thing->self = thing;
    thing->seenWhileDying = &seen;
    thing = nullptr;
    // It began as true, so false also proves that the destructor ran, without any draining of the
    // pool.
    EXPECT_FALSE(seen);
}

}  // namespace
}  // namespace engine
