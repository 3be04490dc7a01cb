/*
 * Parses JSON text into a tree of values and answers lookups in it. `load` reads the file and
 * hands it to `parse`, which runs the RapidJSON reader over the text; the reader calls
 * `JsonBuilder` for each event, and the builder assembles the tree bottom up. Lookups that find
 * nothing return a reference to one shared null value, so chained lookups stay valid.
 */
#include "engine/io/Json.h"

#include <rapidjson/error/en.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>
#include <strings.h>

#include <algorithm>
#include <climits>
#include <iterator>
#include <unordered_map>
#include <utility>

#include "engine/core/Log.h"
#include "engine/io/FileSystem.h"

namespace engine {
namespace {

const Json& nullValue() {
    static const Json value;
    return value;
}

}  // namespace

/// Turns the reader's events into values. Finished values wait on one stack until their container ends, so that each
/// container allocates once.
class JsonBuilder : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, JsonBuilder> {
public:
    // Only for a parse that succeeded: the stack then holds just the root, while after an error it
    // may be empty.
    Json takeRoot() { return std::move(stack_.front()); }

    bool Null() { return push(Json::Type::Null); }
    bool Bool(bool value) { return push(Json::Type::Bool, value); }
    // All numbers are kept as doubles, so integers beyond 2^53 may be rounded: 9007199254740993
    // becomes 9007199254740992.
    bool Int(int value) { return Double(value); }
    bool Uint(unsigned value) { return Double(value); }
    bool Int64(int64_t value) { return Double(static_cast<double>(value)); }
    bool Uint64(uint64_t value) { return Double(static_cast<double>(value)); }
    bool Double(double value) { return push(Json::Type::Number, value); }
    bool String(const char* text, rapidjson::SizeType length, bool /*copy*/) {
        return push(Json::Type::String, 0, {text, length});
    }
    bool Key(const char* text, rapidjson::SizeType length, bool /*copy*/) {
        // The key waits here for the next `push`, which takes it for the value that follows, be it
        // a scalar or a container.
        key_.assign(text, length);
        return true;
    }
    bool StartObject() { return open(Json::Type::Object); }
    bool EndObject(rapidjson::SizeType count) { return close(count); }
    bool StartArray() { return open(Json::Type::Array); }
    bool EndArray(rapidjson::SizeType count) { return close(count); }

private:
    // Parsing and destroying both recurse, so depth must not be the file's to choose.
    static constexpr int kMaxDepth = 256;

    bool push(Json::Type type, double number = 0, std::string_view text = {}) {
        Json& value = stack_.emplace_back();
        value.type_ = type;
        value.number_ = number;
        // With neither key nor text `texts_` stays null, and `texts()` stands in empty ones.
        if (key_.empty() && text.empty()) return true;
        value.texts_ = shared(text);
        key_.clear();
        return true;
    }

    /// The texts of the value to come, made once for all the values that repeat them.
    const std::shared_ptr<const Json::Texts>& shared(std::string_view text) {
        // Led by the key's length, since either may hold any character.
        lookup_.assign(std::to_string(key_.size())).append(1, ':').append(key_).append(text);
        // The length keeps different splits apart: key "ab" with text "c" looks up "2:abc", key
        // "a" with text "bc" looks up "1:abc".
        auto found = texts_.find(lookup_);
        if (found == texts_.end()) {
            found = texts_.emplace(lookup_, std::make_shared<const Json::Texts>(Json::Texts{key_, std::string(text)}))
                        .first;
        }
        return found->second;
    }

    // Returning false makes the reader stop with an error, so the 257th nested level fails the
    // whole parse.
    bool open(Json::Type type) { return ++depth_ <= kMaxDepth && push(type); }

    bool close(rapidjson::SizeType count) {
        --depth_;
        // The last `count` values are the children, and the container lies right below them. For
        // [1,[2,3]] the stack is outer, 1, inner, 2, 3; closing the inner array with 2 moves the
        // last two into it and leaves outer, 1, inner.
        const auto first = stack_.end() - count;
        std::prev(first)->children_.assign(std::make_move_iterator(first), std::make_move_iterator(stack_.end()));
        stack_.erase(first, stack_.end());
        return true;
    }

    std::vector<Json> stack_;
    std::string key_;
    /// Each key and text, joined, to what they make.
    std::unordered_map<std::string, std::shared_ptr<const Json::Texts>> texts_;
    // A member so that its buffer is used again from value to value.
    std::string lookup_;
    int depth_ = 0;
};

Json Json::load(std::string_view path) {
    const auto text = FileSystem::readAsset(path);
    if (!text) return {};
    std::string error;
    Json root = parse(*text, &error);
    // `parse` writes to `error` only on failure, so an empty string means success, even for a file
    // whose root is null.
    if (!error.empty()) logError("Bad JSON in %s: %s", std::string(path).c_str(), error.c_str());
    return root;
}

Json Json::parse(std::string_view text, std::string* error) {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());

    rapidjson::MemoryStream stream(text.data(), text.size());
    JsonBuilder builder;
    const rapidjson::ParseResult result = rapidjson::Reader().Parse(stream, builder);
    if (!result.IsError()) return builder.takeRoot();
    if (error) *error = "byte " + std::to_string(result.Offset()) + ": " + rapidjson::GetParseError_En(result.Code());
    return {};
}

const Json::Texts& Json::texts() const {
    static const Texts none;
    return texts_ ? *texts_ : none;
}

const Json* Json::find(std::string_view key) const {
    if (!isObject()) return nullptr;
    for (const Json& child : children_) {
        // The lengths are compared first, since `strncasecmp` looks at no more than the given
        // count and would take "name" for "names".
        if (child.key().size() == key.size() && strncasecmp(child.key().data(), key.data(), key.size()) == 0) {
            return &child;
        }
    }
    return nullptr;
}

const Json& Json::operator[](std::string_view key) const {
    const Json* child = find(key);
    return child ? *child : nullValue();
}

const Json& Json::at(size_t index) const { return index < children_.size() ? children_[index] : nullValue(); }

int Json::asInt(int fallback) const {
    // Clamped while still a double, because converting one outside the range of `int` is
    // undefined: 3e9 gives 2147483647, and -2.9 gives -2.
    return static_cast<int>(std::clamp<double>(asDouble(fallback), INT_MIN, INT_MAX));
}

}  // namespace engine
