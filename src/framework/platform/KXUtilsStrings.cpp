/*
 * Edits and parses short strings: replacement, padded numbers, file name suffixes, and lists of
 * numbers, positions and colours. Most editing functions take a view and return a new string, and
 * some also have a form that changes its argument in place, on which the copying form is built.
 * Parsers report no errors: they fall back to a default or leave the output as it was. No state is
 * kept between calls.
 */
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/io/FileSystem.h"
#include "framework/platform/BridgeText.h"
#include "framework/platform/KXUtils.h"

namespace tavvy {
namespace {

constexpr size_t kNotFound = std::string::npos;

// `strtof` needs a terminated string, which a view doesn't promise, hence the copy. Text that
// doesn't start with a number gives 0.
float toFloat(std::string_view text) { return std::strtof(std::string(text).c_str(), nullptr); }

}  // namespace

// Replaces the first match only and tells whether there was one.
bool KXUtils::replace(std::string& text, std::string_view from, std::string_view to) {
    const size_t position = text.find(from);
    if (position == kNotFound) return false;
    text.replace(position, from.size(), to);
    return true;
}

std::string KXUtils::replace(std::string_view text, std::string_view from, std::string_view to) {
    std::string copy(text);
    replace(copy, from, to);
    return copy;
}

bool KXUtils::replaceAll(std::string& text, std::string_view from, std::string_view to) {
    // An empty `from` matches at every position, so the loop below would never end.
    if (from.empty()) return true;
    // A replacement may form a new match with its neighbours, so the search starts over, unless that would never end.
    const bool endless = to.find(from) != kNotFound;
    // With "a" to "aa", "aba" becomes "aaba", then "aabaa", each search starting behind the
    // inserted text. With "ab" to nothing, "aabb" becomes "ab" and then empty, because the search
    // returns to 0.
    for (size_t at = text.find(from); at != kNotFound; at = text.find(from, endless ? at + to.size() : 0)) {
        text.replace(at, from.size(), to);
    }
    return true;
}

std::string KXUtils::replaceAll(std::string_view text, std::string_view from, std::string_view to) {
    std::string copy(text);
    replaceAll(copy, from, to);
    return copy;
}

// The width is a minimum that is filled with zeros: 7 at width 3 appends "007", 1234 appends
// "1234".
void KXUtils::stringAddInt(std::string& text, int number, int width) { text += format("%0*d", width, number); }

std::string KXUtils::stringAddInt(std::string_view text, int number, int width) {
    std::string copy(text);
    stringAddInt(copy, number, width);
    return copy;
}

// Cuts from the last `suffix` up to the last dot, so "img/hero-hd.png" without "-hd" is
// "img/hero.png". If the last dot comes before the suffix, everything from the suffix on goes. A
// name without a dot, or a match in the folder part, is returned unchanged.
std::string KXUtils::removeFileSuffix(std::string_view file, std::string_view suffix) {
    std::string result(file);
    const size_t start = file.rfind(suffix);
    const size_t dot = file.rfind('.');
    const size_t slash = file.rfind('/');
    if (start == kNotFound || dot == kNotFound || (slash != kNotFound && start <= slash)) return result;
    return result.erase(start, dot < start ? kNotFound : dot - start);
}

// An earlier suffix is removed first, so "hero-1.png" with "-" and "2" becomes "hero-2.png" and
// not "hero-1-2.png". A name without a dot gets no suffix.
std::string KXUtils::addFileSuffix(std::string_view file, std::string_view separator, std::string_view suffix) {
    std::string result = removeFileSuffix(file, separator);
    if (const size_t dot = result.rfind('.'); dot != kNotFound)
        result.insert(dot, std::string(separator).append(suffix));
    return result;
}

std::string KXUtils::addFileSuffix(std::string_view file, std::string_view separator, int suffix) {
    return addFileSuffix(file, separator, std::to_string(suffix));
}

std::string KXUtils::getFilePath(std::string_view path) { return directoryOf(path); }

std::string KXUtils::getFileName(std::string_view path) { return fileNameOf(path); }

// Needs both a slash and a dot in the path, otherwise the answer is -1.
int KXUtils::getFileNameNo(std::string_view path) {
    if (path.find('/') == kNotFound || path.find('.') == kNotFound) return -1;
    return bridge::toInt(fileNameOf(path));
}

// Appends to `out` without clearing it. A run of separators counts as one, so "a,,b" gives "a" and
// "b"; a leading one gives an empty first field, a trailing one adds nothing. An empty separator
// yields the whole text.
void KXUtils::split(std::string_view text, std::string_view separator, std::vector<std::string>& out) {
    for (size_t start = 0; start != kNotFound;) {
        const size_t match = separator.empty() ? kNotFound : text.find(separator, start);
        out.emplace_back(text.substr(start, match - start));
        start = text.find_first_not_of(separator, match);
    }
}

// Appends to `out`. Empty text adds nothing, and neither does a comma at the end: "3,14," gives 3
// and 14.
void KXUtils::parseIntString(std::string_view text, std::vector<int>& out) {
    while (!text.empty()) {
        const size_t comma = text.find(',', 1);
        out.push_back(bridge::toInt(text.substr(0, comma)));
        text.remove_prefix(comma == kNotFound ? text.size() : comma + 1);
    }
}

// Drops the first and last character as brackets, whatever they are: "{12,34}" gives 12 and 34.
// Without a comma, `x` and `y` keep their values.
void KXUtils::parsePositionString(std::string_view text, float& x, float& y) {
    const size_t comma = text.find(',');
    if (comma == kNotFound) return;
    const std::string_view after = text.substr(comma + 1);
    // With the comma at 0, `comma - 1` would wrap round to a huge length and read past the comma.
    x = comma == 0 ? 0 : toFloat(text.substr(1, comma - 1));
    y = after.empty() ? 0 : toFloat(after.substr(0, after.size() - 1));
}

// Fewer than three fields give black, and further fields are ignored. Channels should lie within 0
// to 255, as the cast keeps only the low eight bits: 300 becomes 44.
Color3B KXUtils::parseColorString(std::string_view text) {
    const std::vector<std::string> fields = bridge::fieldsOf(text, bridge::kBar);
    if (fields.size() < 3) return {0, 0, 0};
    const auto channel = [&](size_t index) { return static_cast<uint8_t>(bridge::toInt(fields[index])); };
    return {channel(0), channel(1), channel(2)};
}

}  // namespace tavvy
