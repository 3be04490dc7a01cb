#pragma once

#include <charconv>
#include <string_view>

namespace engine {

/// The number that a text starts with, whatever the locale; "true" is 1, and any other text 0.
template <typename Number>
Number scalarValue(std::string_view text) {
    if (text == "true") return 1;
    Number value = 0;
    if (const size_t start = text.find_first_not_of(" \t\r\n+"); start != std::string_view::npos) {
        std::from_chars(text.data() + start, text.data() + text.size(), value);
    }
    return value;
}

/// True when the whole text is a number of this type, however large, or "true" or "false": "12abc" and, for a whole
/// number, "1e30" are not, though `scalarValue` reads them as the number they start with.
template <typename Number>
bool isScalar(std::string_view text) {
    if (text == "true" || text == "false") return true;
    const size_t start = text.find_first_not_of(" \t\r\n+");
    if (start == std::string_view::npos) return false;
    Number value = 0;
    const auto [end, error] = std::from_chars(text.data() + start, text.data() + text.size(), value);
    return error != std::errc::invalid_argument && end == text.data() + text.size();
}

}  // namespace engine
