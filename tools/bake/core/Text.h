#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bake {

using Strings = std::vector<std::string>;

/// The non-empty pieces between any of the separators.
Strings split(std::string_view text, std::string_view separators = " \t\r\n");
std::string join(const Strings& pieces, std::string_view separator);
std::string trim(std::string_view text);
/// Appends `ending` unless the text has it already.
std::string withEnding(const std::string& text, std::string_view ending);

std::optional<double> parseNumber(std::string_view text);
/// Throws `Error` for anything but a number.
double toNumber(std::string_view text);
/// Numbers separated by blanks or commas. Throws `Error` unless there are `least` to `most` of them.
std::vector<double> toNumbers(std::string_view text, size_t least, size_t most);
/// The shortest form with at most `decimals` decimals.
std::string toText(double number, int decimals = 4);

std::string escapeXml(std::string_view text);
/// SHA-256, in hexadecimal.
std::string digest(std::string_view bytes);

}  // namespace bake
