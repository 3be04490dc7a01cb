#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Geometry.h"

namespace engine {

/// One value of an XML property list: a dictionary, an array or a scalar.
///
/// Lookups never fail: what is missing is a null value, which reads 0, false or empty and has no children.
class Plist {
public:
    enum class Type { Null, Scalar, Array, Dictionary };

    /// The root value. A missing or damaged file gives a null value and a log line.
    static Plist load(std::string_view path);
    /// The root value; null for bad text.
    static Plist parse(std::string_view xml);

    Type type() const { return type_; }
    explicit operator bool() const { return type_ != Type::Null; }
    /// This value's key in its dictionary.
    const std::string& key() const { return key_; }

    const Plist& operator[](std::string_view key) const;
    const Plist& at(size_t index) const;
    bool contains(std::string_view key) const { return static_cast<bool>((*this)[key]); }
    size_t size() const { return children_.size(); }
    /// The children of an array or a dictionary, in file order.
    const Plist* begin() const { return children_.data(); }
    const Plist* end() const { return children_.data() + children_.size(); }

    /// Scalars convert freely: "3" reads 3, and a true reads 1.
    const std::string& asString() const { return text_; }
    int asInt() const;
    float asFloat() const;
    bool asBool() const;
    /// From "{x,y}".
    Vec2 asVec2() const;
    /// From "{w,h}".
    Size asSize() const;
    /// From "{{x,y},{w,h}}".
    Rect asRect() const;

private:
    friend struct PlistReader;

    Type type_ = Type::Null;
    std::string key_;
    std::string text_;
    std::vector<Plist> children_;
};

}  // namespace engine
