#pragma once

#include <string_view>

namespace engine {

/// The numbers are stored in settings.
enum class Language {
    English = 0,
    Chinese = 1,
    French = 2,
    Italian = 3,
    German = 4,
    Spanish = 5,
    Russian = 7,
    Korean = 8,
    Japanese = 9,
    Hungarian = 10,
    Portuguese = 11,
    Arabic = 12,
};

/// From a locale name such as "fr" or "pt_BR.UTF-8"; English for any language not listed.
Language languageOfLocale(std::string_view locale);
/// The user's preferred language.
Language systemLanguage();

}  // namespace engine
