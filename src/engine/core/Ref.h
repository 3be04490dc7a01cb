#pragma once

#include <cstddef>
#include <type_traits>
#include <utility>

namespace engine {

/// Base of every shared object. The count starts at 1; retaining and releasing are safe on any thread.
class Ref {
public:
    /// Outlives its object for as long as a WeakPtr looks at it.
    struct Lifeline {
        int holders = 1;
        bool alive = true;
    };

    Ref();
    /// A copy is a new object with a count of its own.
    Ref(const Ref&);
    Ref& operator=(const Ref&) { return *this; }  // NOLINT(bugprone-unhandled-self-assignment): copies nothing
    virtual ~Ref();

    void retain() const;
    void release() const;
    /// Releases once when the current frame ends. Engine thread only.
    void autorelease() const;
    int getReferenceCount() const;

    static void drainAutoreleased();
    /// How many objects exist, for leak checks.
    static int liveCount();

private:
    template <class>
    friend class WeakPtr;
    Lifeline* lifeline() const;

    mutable int count_ = 1;
    mutable Lifeline* lifeline_ = nullptr;
};

/// Retains its object. T may be incomplete wherever no raw pointer is assigned.
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    RefPtr(T* object) : RefPtr(object, object) {}
    /// Points at `part`, such as a mix-in base, and keeps `owner` alive.
    RefPtr(T* part, const Ref* owner) : object_(part), owner_(owner) {
        if (owner_) owner_->retain();
    }
    RefPtr(const RefPtr& other) : RefPtr(other.object_, other.owner_) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> RefPtr(const RefPtr<U>& other) : RefPtr(other.object_, other.owner_) {}
    RefPtr(RefPtr&& other) noexcept { swap(other); }
    ~RefPtr() {
        if (owner_) owner_->release();
    }

    RefPtr& operator=(RefPtr other) noexcept {
        swap(other);
        return *this;
    }

    /// Takes over the reference that `new` gave.
    static RefPtr adopt(T* object) {
        RefPtr adopted;
        adopted.object_ = object;
        adopted.owner_ = object;
        return adopted;
    }

    T* get() const { return object_; }
    T* operator->() const { return object_; }
    T& operator*() const { return *object_; }
    operator T*() const { return object_; }
    void reset() { *this = nullptr; }

private:
    template <class>
    friend class RefPtr;
    void swap(RefPtr& other) noexcept {
        std::swap(object_, other.object_);
        std::swap(owner_, other.owner_);
    }

    T* object_ = nullptr;
    const Ref* owner_ = nullptr;
};

/// Reads null from the moment its object starts to die. Engine thread only.
template <class T>
class WeakPtr {
public:
    WeakPtr() = default;
    WeakPtr(std::nullptr_t) {}
    WeakPtr(T* object) : WeakPtr(object, object) {}
    WeakPtr(const RefPtr<T>& object) : WeakPtr(object.get()) {}
    /// Points at `part`, such as a mix-in base, for as long as `owner` lives.
    WeakPtr(T* part, const Ref* owner) : object_(part), lifeline_(owner ? owner->lifeline() : nullptr) { hold(); }
    WeakPtr(const WeakPtr& other) : object_(other.object_), lifeline_(other.lifeline_) { hold(); }
    ~WeakPtr() { letGo(lifeline_); }

    WeakPtr& operator=(WeakPtr other) noexcept {
        std::swap(object_, other.object_);
        std::swap(lifeline_, other.lifeline_);
        return *this;
    }

    T* get() const { return lifeline_ && lifeline_->alive ? object_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    operator T*() const { return get(); }
    void reset() { *this = nullptr; }

private:
    friend class Ref;
    void hold() {
        if (lifeline_) ++lifeline_->holders;
    }
    [[gnu::noinline]] static void letGo(Ref::Lifeline* lifeline) {
        if (lifeline && --lifeline->holders == 0) delete lifeline;
    }

    T* object_ = nullptr;
    Ref::Lifeline* lifeline_ = nullptr;
};

/// Constructs an object that the result alone owns. Touches no pool, so it works on any thread.
template <class T, class... Args>
RefPtr<T> makeRef(Args&&... args) {
    return RefPtr<T>::adopt(new T(std::forward<Args>(args)...));
}

/// Keeps an object alive until the frame ends, and hands it on.
template <class T>
T* autoreleased(const RefPtr<T>& object) {
    if (object) {
        object->retain();
        object->autorelease();
    }
    return object;
}

/// Two-step construction: an autoreleased T, or null when `T::init(args...)` refuses.
template <class T, class... Args>
T* create(Args&&... args) {
    const RefPtr<T> object = makeRef<T>();
    return object->init(std::forward<Args>(args)...) ? autoreleased(object) : nullptr;
}

}  // namespace engine
