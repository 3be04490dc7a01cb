/*
 * Converts parsed XML into a plain tree of `Element` values, and writes that tree out again in two
 * ways. `toMarkup` drops the instructions and is meant for rendering, whereas `toFingerprint`
 * keeps them and is meant for comparing. The attributes are a list in source order, searched from
 * the front; as `set` removes before it appends, a name set through it occurs once.
 */
#include "svg/Element.h"

#include "core/Error.h"

#include <tinyxml2.h>

#include <algorithm>

namespace bake {
namespace {

Element convert(const tinyxml2::XMLNode& node, const std::string& file, int firstLine) {
    Element element;
    element.file = file;
    element.line = firstLine - 1 + node.GetLineNum();
    if (node.ToText()) {
        element.text = node.Value();
        return element;
    }
    element.name = node.Value();
    for (const auto* attribute = node.ToElement()->FirstAttribute(); attribute; attribute = attribute->Next()) {
        const std::string name = attribute->Name();
        if (!name.starts_with("xmlns")) {
            // Both spellings of a reference become `href`, so that lookups need just one name.
            element.attributes.emplace_back(name == "xlink:href" ? "href" : name, attribute->Value());
        }
    }
    for (const auto* child = node.FirstChild(); child; child = child->NextSibling()) {
        // Comments and other nodes are left out here, which also guarantees that the conversion to
        // an element above isn't null.
        if (child->ToElement() || child->ToText()) {
            element.children.push_back(convert(*child, file, firstLine));
            // Set by the parent, as a child doesn't know where it sits. Deeper descendants of a
            // `<defs>` don't get it.
            element.children.back().isInDefs = element.name == "defs";
        }
    }
    return element;
}

}  // namespace

Element Element::parse(const std::string& xml, const std::filesystem::path& file, int firstLine) {
    tinyxml2::XMLDocument document;
    if (document.Parse(xml.data(), xml.size()) != tinyxml2::XML_SUCCESS || !document.RootElement()) {
        // The parser's line can be 0 when the error belongs to no line; it is then reported as the
        // first.
        throw Error(file.string() + ":" + std::to_string(firstLine - 1 + std::max(1, document.ErrorLineNum())),
                    std::string("malformed SVG: ") + document.ErrorStr());
    }
    if (const auto* stray = document.RootElement()->NextSiblingElement()) {
        throw Error(file.string() + ":" + std::to_string(stray->GetLineNum()), "malformed SVG: a second root element");
    }
    return convert(*document.RootElement(), file.string(), firstLine);
}

const std::string* Element::find(std::string_view attribute) const {
    const auto found = std::ranges::find(attributes, attribute, &Members::value_type::first);
    return found == attributes.end() ? nullptr : &found->second;
}

std::string Element::get(std::string_view attribute, std::string_view fallback) const {
    const std::string* value = find(attribute);
    return value ? *value : std::string(fallback);
}

double Element::number(std::string_view attribute, double fallback) const {
    const std::string* value = find(attribute);
    // The fallback is for an absent attribute only; an empty one is still parsed.
    return value ? toNumber(*value) : fallback;
}

void Element::set(const std::string& attribute, std::string value) {
    // A replaced attribute moves to the end of the list, and so changes its place in the markup
    // and the fingerprint.
    take(attribute);
    attributes.emplace_back(attribute, std::move(value));
}

std::optional<std::string> Element::take(std::string_view attribute) {
    const auto found = std::ranges::find(attributes, attribute, &Members::value_type::first);
    if (found == attributes.end()) {
        return std::nullopt;
    }
    // Moved out before the erase, which invalidates `found`.
    std::string value = std::move(found->second);
    attributes.erase(found);
    return value;
}

bool Element::anyOf(const std::function<bool(const Element&)>& test) const {
    return test(*this) || std::ranges::any_of(children, [&](const Element& child) { return child.anyOf(test); });
}

std::string Element::allText() const {
    std::string all = text;
    for (const Element& child : children) {
        all += child.allText();
    }
    return all;
}

// Reads the first character, so the name must not be empty. "viewBox" is no layout key, since only
// the first letter counts.
bool isLayoutKey(std::string_view attribute) { return attribute[0] >= 'A' && attribute[0] <= 'Z'; }

bool isInstruction(std::string_view attribute) { return attribute.starts_with("data-") || isLayoutKey(attribute); }

std::string openTag(const Element& element) {
    std::string tag = "<" + element.name;
    for (const auto& [name, value] : element.attributes) {
        if (!isInstruction(name)) {
            tag += " " + name + "=\"" + escapeXml(value) + "\"";
        }
    }
    // Never self-closing: the caller has to add the end tag, even without content.
    return tag + ">";
}

std::string toMarkup(const Element& element, const std::function<bool(const Element&)>& omit) {
    if (element.name.empty()) {
        return escapeXml(element.text);
    }
    std::string markup = openTag(element);
    for (const Element& child : element.children) {
        // `omit` is asked about children at every depth, but not about the element that the call
        // starts from.
        if (!omit || !omit(child)) {
            markup += toMarkup(child, omit);
        }
    }
    return markup + "</" + element.name + ">";
}

std::string toFingerprint(const Element& element) {
    std::string text = "<" + element.name + escapeXml(element.text);
    for (const auto& [name, value] : element.attributes) {
        // Escaping keeps a quote inside a value from looking like its end. File and line are left
        // out, so moving an element within its source alone doesn't alter the text.
        text += " " + name + "=\"" + escapeXml(value) + "\"";
    }
    for (const Element& child : element.children) {
        text += toFingerprint(child);
    }
    return text + ">";
}

}  // namespace bake
