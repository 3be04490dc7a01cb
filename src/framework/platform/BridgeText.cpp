/*
 * Joins fields into one separated text and splits such a text back; nothing is escaped, so a field
 * that contains the separator comes back as two.
 */
#include "framework/platform/BridgeText.h"

#include <cstdlib>

namespace tavvy::bridge {

std::string join(char separator, const std::vector<std::string>& fields) {
    std::string text;
    for (const std::string& field : fields) {
        // Compares addresses, not values, so a later field equal to the first still gets its
        // separator.
        if (&field != &fields.front()) text += separator;
        text += field;
    }
    return text;
}

std::vector<std::string> fieldsOf(std::string_view text, char separator) {
    std::vector<std::string> fields;
    for (size_t end = text.find(separator); end != std::string_view::npos; end = text.find(separator)) {
        fields.emplace_back(text.substr(0, end));
        text.remove_prefix(end + 1);
    }
    fields.emplace_back(text);
    return fields;
}

int toInt(std::string_view text) { return static_cast<int>(std::strtol(std::string(text).c_str(), nullptr, 10)); }

}  // namespace tavvy::bridge
