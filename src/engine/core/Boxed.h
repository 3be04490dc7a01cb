#pragma once

#include <string>

#include "engine/core/Ref.h"

namespace engine {

/// A plain value dressed as an object, to travel with a notification or as a node's user object.
template <class T>
class Boxed : public Ref {
public:
    explicit Boxed(T value) : value_(std::move(value)) {}
    static Boxed* create(T value) { return autoreleased(makeRef<Boxed>(std::move(value))); }
    const T& getValue() const { return value_; }

private:
    T value_;
};

using BoxedInt = Boxed<int>;
using BoxedString = Boxed<std::string>;

}  // namespace engine
