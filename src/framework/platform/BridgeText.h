#pragma once

#include <string>
#include <string_view>
#include <vector>

/// How the texts that cross the action bridge are put together and taken apart.
namespace tavvy::bridge {

inline constexpr char kBar = '|';
inline constexpr char kComma = ',';
/// The positive answer to most questions.
inline constexpr const char* kYes = "Y";

constexpr const char* flag(bool on) { return on ? "1" : "0"; }

std::string join(char separator, const std::vector<std::string>& fields);
/// Keeps empty fields: n separators give n + 1 fields.
std::vector<std::string> fieldsOf(std::string_view text, char separator);
/// The leading decimal number; 0 if there is none.
int toInt(std::string_view text);

}  // namespace tavvy::bridge
