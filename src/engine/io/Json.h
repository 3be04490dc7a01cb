#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// One value of a parsed JSON text, read-only and safe to make on any thread.
///
/// Children keep their order and repeated keys. Lookups never fail: what is missing is a null value without children,
/// so `json["a"]["b"].asFloat(1)` needs no checks.
class Json {
public:
    enum class Type : unsigned char { Null, Bool, Number, String, Array, Object };

    /// The root value. A missing or damaged file gives a null value and a log line.
    static Json load(std::string_view path);
    /// The root value. Bad text gives a null value, and the reason in `error`.
    static Json parse(std::string_view text, std::string* error = nullptr);

    Type type() const { return type_; }
    explicit operator bool() const { return type_ != Type::Null; }
    bool isBool() const { return type_ == Type::Bool; }
    bool isNumber() const { return type_ == Type::Number; }
    bool isString() const { return type_ == Type::String; }
    bool isArray() const { return type_ == Type::Array; }
    bool isObject() const { return type_ == Type::Object; }
    /// This value's key in its object.
    const std::string& key() const { return texts().key; }

    /// The first child with that key, whatever its case.
    const Json& operator[](std::string_view key) const;
    /// As `operator[]`, but tells a missing key (null pointer) from a JSON null.
    const Json* find(std::string_view key) const;
    bool contains(std::string_view key) const { return find(key) != nullptr; }
    const Json& at(size_t index) const;
    size_t size() const { return children_.size(); }
    const Json* begin() const { return children_.data(); }
    const Json* end() const { return children_.data() + children_.size(); }

    /// Numbers and booleans read as each other (true is 1); any other type gives the fallback.
    double asDouble(double fallback = 0) const { return isNumber() || isBool() ? number_ : fallback; }
    float asFloat(float fallback = 0) const { return static_cast<float>(asDouble(fallback)); }
    /// Truncates, and saturates at the ends of the range.
    int asInt(int fallback = 0) const;
    bool asBool(bool fallback = false) const { return asDouble(fallback) != 0; }
    /// Empty for any other type.
    const std::string& asString() const { return texts().text; }
    std::string asString(std::string_view fallback) const { return isString() ? asString() : std::string(fallback); }

private:
    friend class JsonBuilder;

    struct Texts {
        std::string key;
        std::string text;
    };

    const Texts& texts() const;

    Type type_ = Type::Null;
    double number_ = 0;
    /// Null for a value with neither. Most values of a large file are bare or keyed numbers, which this keeps small:
    /// the values of one parse that have the same key and text share them.
    std::shared_ptr<const Texts> texts_;
    std::vector<Json> children_;
};

}  // namespace engine
