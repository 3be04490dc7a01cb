/*
 * Builds JSON and property list text from the inside out: leaf functions turn text and numbers
 * into encoded values, and the containers join these as they are. A raw string passed to a
 * container as a value would therefore be neither quoted nor escaped. Members keep their order,
 * and duplicate names are not merged.
 */
#include "core/Formats.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace bake {

std::string json::string(std::string_view text) {
    rapidjson::StringBuffer buffer;
    // An empty view may hold a null pointer, so the writer gets a literal instead. It adds the
    // quotes and escapes control characters, so no zero byte can cut the returned text short.
    rapidjson::Writer(buffer).String(text.empty() ? "" : text.data(), static_cast<rapidjson::SizeType>(text.size()));
    return buffer.GetString();
}

std::string json::numbers(const std::vector<double>& values) {
    Strings texts;
    for (const double value : values) {
        texts.push_back(toText(value));
    }
    return array(texts);
}

std::string json::array(const Strings& values) {
    // The first value decides for the whole array: objects go on lines of their own, other values
    // stay on one.
    const bool ofObjects = !values.empty() && values[0].starts_with('{');
    return "[" + join(values, ofObjects ? ",\n" : ",") + "]";
}

std::string json::object(const Members& members) {
    Strings texts;
    for (const auto& [name, value] : members) {
        texts.push_back(string(name) + ":" + value);
    }
    return "{" + join(texts, ",") + "}";
}

std::string plist::string(std::string_view text) { return "<string>" + escapeXml(text) + "</string>"; }

std::string plist::real(double value) { return "<real>" + toText(value) + "</real>"; }

// With no decimals `toText` rounds, so 2.6 becomes 3.
std::string plist::integer(double value) { return "<integer>" + toText(value, 0) + "</integer>"; }

std::string plist::array(const Strings& values) { return "<array>" + join(values, "\n") + "</array>"; }

std::string plist::dict(const Members& members) {
    std::string text = "<dict>\n";
    for (const auto& [name, value] : members) {
        text += "<key>" + escapeXml(name) + "</key>" + value + "\n";
    }
    return text + "</dict>";
}

std::string plist::file(const Members& root) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n" + dict(root) + "\n</plist>\n";
}

std::string plist::point(Point value) { return "{" + toText(value.x, 2) + "," + toText(value.y, 2) + "}"; }

}  // namespace bake
