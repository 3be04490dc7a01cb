/*
 * Splits, joins and escapes text, and converts numbers both ways. The readers build on each other:
 * `parseNumber` reports failure as an empty result, `toNumber` trims and throws instead, and
 * `toNumbers` applies that to a list and checks its length.
 */
#include "core/Text.h"

#include "core/Error.h"

#include <glib.h>

#include <charconv>
#include <cmath>

namespace bake {

Strings split(std::string_view text, std::string_view separators) {
    Strings pieces;
    for (size_t start = text.find_first_not_of(separators); start != text.npos;) {
        const size_t end = text.find_first_of(separators, start);
        // For the last piece `end` is `npos`; `substr` then stops at the end of the text, and the
        // next search finds nothing, which ends the loop.
        pieces.emplace_back(text.substr(start, end - start));
        start = text.find_first_not_of(separators, end);
    }
    return pieces;
}

std::string join(const Strings& pieces, std::string_view separator) {
    std::string text;
    for (size_t i = 0; i < pieces.size(); ++i) {
        text.append(i > 0 ? separator : "").append(pieces[i]);
    }
    return text;
}

std::string trim(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\r\n";
    const size_t first = text.find_first_not_of(kBlanks);
    return first == text.npos ? "" : std::string(text.substr(first, text.find_last_not_of(kBlanks) - first + 1));
}

std::string withEnding(const std::string& text, std::string_view ending) {
    return text.ends_with(ending) ? text : text + std::string(ending);
}

std::optional<double> parseNumber(std::string_view text) {
    // `from_chars` takes no leading plus.
    if (text.starts_with('+')) {
        text.remove_prefix(1);
    }
    double number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The whole text has to be used up, so "12px" is no number. `from_chars` also reads "inf" and
    // "nan", which the last test refuses.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(number)) {
        return std::nullopt;
    }
    return number;
}

double toNumber(std::string_view text) {
    if (const auto number = parseNumber(trim(text))) {
        return *number;
    }
    throw Error("'" + std::string(text) + "' is not a number");
}

std::vector<double> toNumbers(std::string_view text, size_t least, size_t most) {
    std::vector<double> numbers;
    // Runs of separators count as one, so "1,,2" is two numbers.
    for (const std::string& word : split(text, " ,\t\r\n")) {
        numbers.push_back(toNumber(word));
    }
    if (numbers.size() < least || numbers.size() > most) {
        const std::string range = std::to_string(least) + (most > least ? " to " + std::to_string(most) : "");
        throw Error("'" + std::string(text) + "' should be " + range + " numbers");
    }
    return numbers;
}

std::string toText(double number, int decimals) {
    char buffer[64];
    const auto [end, error] = std::to_chars(buffer, std::end(buffer), number, std::chars_format::fixed, decimals);
    // A number too long for the buffer sets the error, but infinity and NaN are written as words
    // without one and need their own test.
    if (error != std::errc() || !std::isfinite(number)) {
        throw Error("a number is out of range");
    }
    std::string text(buffer, end);
    // 2.5 comes as "2.5000" and is cut to "2.5"; 3 comes as "3.0000" and loses its point as well.
    // With no decimals the zeros belong to the number: 100 would shrink to 1.
    if (decimals > 0) {
        text.erase(text.find_last_not_of('0') + 1);
        if (text.ends_with('.')) {
            text.pop_back();
        }
    }
    // A tiny negative number such as -0.00001 rounds to "-0.0000" and is cut to "-0".
    return text == "-0" ? "0" : text;
}

// Works on raw text; text that is already escaped would be escaped again. Single quotes stay, so
// an attribute value has to stand in double quotes.
std::string escapeXml(std::string_view text) {
    std::string escaped;
    for (const char c : text) {
        switch (c) {
            case '&': escaped += "&amp;"; break;
            case '<': escaped += "&lt;"; break;
            case '>': escaped += "&gt;"; break;
            case '"': escaped += "&quot;"; break;
            default: escaped += c;
        }
    }
    return escaped;
}

std::string digest(std::string_view bytes) {
    char* sum =
        g_compute_checksum_for_data(G_CHECKSUM_SHA256, reinterpret_cast<const guchar*>(bytes.data()), bytes.size());
    std::string text = sum;
    // GLib allocates the sum and leaves it to the caller to free.
    g_free(sum);
    return text;
}

}  // namespace bake
