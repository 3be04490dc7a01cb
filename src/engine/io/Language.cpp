/*
 * Maps the language part of a locale name to a `Language`, and asks SDL for the user's locale.
 */
#include "engine/io/Language.h"

#include <SDL_locale.h>

#include <utility>

namespace engine {

Language languageOfLocale(std::string_view locale) {
    constexpr std::pair<std::string_view, Language> kCodes[] = {
        {"zh", Language::Chinese},    {"fr", Language::French},   {"it", Language::Italian},
        {"de", Language::German},     {"es", Language::Spanish},  {"ru", Language::Russian},
        {"ko", Language::Korean},     {"ja", Language::Japanese}, {"hu", Language::Hungarian},
        {"pt", Language::Portuguese}, {"ar", Language::Arabic},
    };
    // "pt_BR.UTF-8" is cut to "pt"; without a separator the whole name is kept. The comparison
    // minds case.
    const std::string_view wanted = locale.substr(0, locale.find_first_of("_-.@"));
    for (const auto& [code, language] : kCodes) {
        if (code == wanted) return language;
    }
    return Language::English;
}

Language systemLanguage() {
    SDL_Locale* locales = SDL_GetPreferredLocales();
    // Only the first preference counts; without one the result is English. The name must be read
    // before the list is freed.
    const Language language = languageOfLocale(locales && locales->language ? locales->language : "");
    SDL_free(locales);
    return language;
}

}  // namespace engine
