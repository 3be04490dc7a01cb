#include "engine/core/Ref.h"

#include <atomic>
#include <vector>

namespace engine {
namespace {

std::atomic<int> liveObjects{0};

std::vector<const Ref*>& autoreleasePool() {
    static auto* pool = new std::vector<const Ref*>;
    return *pool;
}

}  // namespace

Ref::Ref() { liveObjects.fetch_add(1, std::memory_order_relaxed); }

Ref::Ref(const Ref&) : Ref() {}

Ref::~Ref() {
    if (lifeline_) lifeline_->alive = false;
    WeakPtr<Ref>::letGo(lifeline_);
    liveObjects.fetch_sub(1, std::memory_order_relaxed);
}

void Ref::retain() const { std::atomic_ref(count_).fetch_add(1, std::memory_order_relaxed); }

void Ref::release() const {
    if (std::atomic_ref(count_).fetch_sub(1, std::memory_order_acq_rel) != 1) return;
    if (lifeline_) lifeline_->alive = false;
    count_ = 1;  // A destructor that holds its own object for a moment must not destroy it again.
    delete this;
}

void Ref::autorelease() const { autoreleasePool().push_back(this); }

int Ref::getReferenceCount() const { return std::atomic_ref(count_).load(std::memory_order_acquire); }

void Ref::drainAutoreleased() {
    auto& pool = autoreleasePool();
    // Destructors may add to the pool, so no iterators.
    for (std::size_t i = 0; i < pool.size(); ++i) pool[i]->release();
    pool.clear();
}

int Ref::liveCount() { return liveObjects.load(std::memory_order_relaxed); }

Ref::Lifeline* Ref::lifeline() const {
    if (!lifeline_) lifeline_ = new Lifeline;
    return lifeline_;
}

}  // namespace engine
