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

}  // namespace engine
