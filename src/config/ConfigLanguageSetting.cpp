/*
 * Keeps one lazily made object holding the current language code and its name. Queries and choices
 * both end in `use`, which sets the two together so that they can't disagree.
 */
#include "config/ConfigLanguageSetting.h"

#include "engine/io/Language.h"
#include "engine/io/Settings.h"

#include <iterator>

namespace tavvy {
namespace {

constexpr const char* kLanguageKey = "LanguageType";
constexpr const char* kDefaultName = "Default";
// The index is the code: 1 gives "Chinese", while 6, 13 and -1 all give "Default". A new name goes
// at the end, or later codes shift.
constexpr const char* kNamesByCode[] = {"English",   "Chinese",    "French",  "Italian", "German",
                                        "Spanish",   kDefaultName, "Russian", "Korean",  "Japanese",
                                        "Hungarian", "Portuguese", "Arabic"};

}  // namespace

std::unique_ptr<ConfigLanguageSetting> ConfigLanguageSetting::s_pInstance;

ConfigLanguageSetting* ConfigLanguageSetting::instance() {
    if (!s_pInstance) {
        s_pInstance.reset(new ConfigLanguageSetting);
        // Without this the new object would report English with an empty name.
        s_pInstance->queryUsedLanguage();
    }
    return s_pInstance.get();
}

// Pointers taken from `instance()` dangle after this, so fetch it anew.
void ConfigLanguageSetting::release() { s_pInstance.reset(); }

std::string ConfigLanguageSetting::calcLanguageName(int code) {
    return code >= 0 && code < std::ssize(kNamesByCode) ? kNamesByCode[code] : kDefaultName;
}

int ConfigLanguageSetting::queryUsedLanguage() {
    const int stored = engine::Settings::instance().getInt(kLanguageKey, kFollowDevice);
    use(stored == kFollowDevice ? static_cast<int>(engine::systemLanguage()) : stored);
    return code_;
}

void ConfigLanguageSetting::setCurLanguage(int code) {
    engine::Settings::instance().setInt(kLanguageKey, code);
    engine::Settings::instance().flush();
    use(code);
}

void ConfigLanguageSetting::use(int code) {
    code_ = code;
    name_ = calcLanguageName(code);
}

}  // namespace tavvy
