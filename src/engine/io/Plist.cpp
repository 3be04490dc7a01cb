/*
 * Parses an XML property list into a tree of `Plist` values and converts their texts on demand.
 * `load` reads the file and `parse` finds the root element; `PlistReader` then descends through
 * the elements, with `read` and `readChildren` calling each other for nested containers. Scalars
 * stay text until an `as` method asks for a type.
 */
#include "engine/io/Plist.h"

#include <tinyxml2.h>

#include <algorithm>
#include <array>

#include "engine/core/Log.h"
#include "engine/io/FileSystem.h"
#include "engine/io/Scalar.h"

namespace engine {
namespace {

const Plist& nullValue() {
    static const Plist value;
    return value;
}

// `GetText` gives null for an element without text, from which no string may be made.
std::string textOf(const tinyxml2::XMLElement& element) { return element.GetText() ? element.GetText() : ""; }

// The numbers of "{1,2}" or "{{1,2},{3,4}}"; those that are missing are 0.
template <size_t Count>
std::array<float, Count> bracedNumbers(std::string_view text) {
    std::array<float, Count> numbers{};
    for (float& number : numbers) {
        // In "{{1,2},{3,4}}" this drops "{{" before the 1; the last line of the loop then cuts to
        // ",2},{3,4}}", and the next round drops that comma. `min` turns "not found" into the end
        // of the text, so the remaining rounds see empty text.
        text.remove_prefix(std::min(text.find_first_not_of("{}, "), text.size()));
        number = scalarValue<float>(text);
        text.remove_prefix(std::min(text.find(','), text.size()));
    }
    return numbers;
}

}  // namespace

struct PlistReader {
    static Plist read(const tinyxml2::XMLElement& element) {
        const std::string_view name = element.Name();
        Plist value;
        if (name == "dict" || name == "array") {
            value.type_ = name == "dict" ? Plist::Type::Dictionary : Plist::Type::Array;
            readChildren(element, value);
        } else {
            value.type_ = Plist::Type::Scalar;
            // These two elements carry their value in their name and have no text.
            value.text_ = name == "true" || name == "false" ? std::string(name) : textOf(element);
        }
        return value;
    }

    static void readChildren(const tinyxml2::XMLElement& element, Plist& container) {
        std::string key;
        for (auto* child = element.FirstChildElement(); child; child = child->NextSiblingElement()) {
            if (std::string_view(child->Name()) == "key") {
                key = textOf(*child);
            } else {
                // The swap gives the key to the new value and leaves `key` empty, so a key serves
                // one value only. Elements of an array normally have none.
                container.children_.emplace_back(read(*child)).key_.swap(key);
            }
        }
    }
};

Plist Plist::load(std::string_view path) {
    const auto xml = FileSystem::readAsset(path);
    if (!xml) return {};
    Plist root = parse(*xml);
    if (!root) logError("Damaged property list: %s", std::string(path).c_str());
    return root;
}

Plist Plist::parse(std::string_view xml) {
    tinyxml2::XMLDocument document;
    if (document.Parse(xml.data(), xml.size()) != tinyxml2::XML_SUCCESS) return {};
    const tinyxml2::XMLElement* plist = document.FirstChildElement("plist");
    // The first element inside `plist` is the root; a document without either gives a null value.
    const tinyxml2::XMLElement* root = plist ? plist->FirstChildElement() : nullptr;
    return root ? PlistReader::read(*root) : Plist();
}

const Plist& Plist::operator[](std::string_view key) const {
    const auto found = std::ranges::find(children_, key, &Plist::key_);
    // Array elements lie in `children_` too, so the type is checked before a match counts. The
    // first of repeated keys wins, and case matters.
    return type_ == Type::Dictionary && found != children_.end() ? *found : nullValue();
}

const Plist& Plist::at(size_t index) const { return index < children_.size() ? children_[index] : nullValue(); }

int Plist::asInt() const { return scalarValue<int>(text_); }

float Plist::asFloat() const { return scalarValue<float>(text_); }

// Goes through the float, so that a fraction such as 0.5 is true where `asInt` could lose it.
bool Plist::asBool() const { return asFloat() != 0; }

Vec2 Plist::asVec2() const {
    const auto [x, y] = bracedNumbers<2>(text_);
    return {x, y};
}

Size Plist::asSize() const {
    const auto [width, height] = bracedNumbers<2>(text_);
    return {width, height};
}

Rect Plist::asRect() const {
    // The origin comes first, then the size: "{{1,2},{3,4}}" gives x 1, y 2, width 3 and height 4.
    const auto [x, y, width, height] = bracedNumbers<4>(text_);
    return {x, y, width, height};
}

}  // namespace engine
