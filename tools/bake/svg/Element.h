#pragma once

#include "core/Formats.h"

#include <filesystem>
#include <functional>

namespace bake {

/// An XML element, or a run of text if it has no name.
struct Element {
    /// Throws `Error` for malformed XML.
    static Element parse(const std::string& xml, const std::filesystem::path& file, int firstLine = 1);

    /// Null if the attribute is absent.
    const std::string* find(std::string_view attribute) const;
    bool has(std::string_view attribute) const { return find(attribute) != nullptr; }
    std::string get(std::string_view attribute, std::string_view fallback = "") const;
    double number(std::string_view attribute, double fallback = 0) const;
    void set(const std::string& attribute, std::string value);
    /// Removes an attribute, and returns its value if there was one.
    std::optional<std::string> take(std::string_view attribute);

    bool isGroup() const { return name == "g"; }
    /// Whether `test` holds for this element or any inside it.
    bool anyOf(const std::function<bool(const Element&)>& test) const;
    std::string allText() const;
    std::string place() const { return file + ":" + std::to_string(line); }

    std::string name;
    std::string text;
    Members attributes;
    std::vector<Element> children;
    std::string file;
    int line = 0;
    bool isInDefs = false;  ///< Its parent is a `<defs>`.
};

/// Whether an attribute is a raw layout key, which is told by its capital.
bool isLayoutKey(std::string_view attribute);
/// Whether an attribute speaks to the baker, and not to the renderer.
bool isInstruction(std::string_view attribute);

/// The start tag, without instructions.
std::string openTag(const Element& element);
/// The element as the renderer needs it: without instructions, nor the parts inside for which `omit` holds.
std::string toMarkup(const Element& element, const std::function<bool(const Element&)>& omit = nullptr);
/// All that the element says, instructions too.
std::string toFingerprint(const Element& element);

}  // namespace bake
