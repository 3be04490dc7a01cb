#pragma once

#include <memory>
#include <string>

namespace tavvy {

/// The interface language: a code as the platform reports it, and the name by which tables choose their variant.
class ConfigLanguageSetting {
public:
    static constexpr int kFollowDevice = -1;
    static constexpr int kEnglish = 0;
    static constexpr int kChinese = 1;

    static ConfigLanguageSetting* instance();
    /// Destroys the instance; the next one reads the stored choice again.
    static void release();
    /// "Default" for a code that has no name of its own.
    static std::string calcLanguageName(int code);

    /// Takes the stored choice or, without one, the device's language. Stores nothing.
    int queryUsedLanguage();
    int getCurLanguage() const { return code_; }
    std::string getCurLanguageName() const { return name_; }
    /// Stores the choice. Each table follows at its own next lookup.
    void setCurLanguage(int code);

private:
    ConfigLanguageSetting() = default;
    void use(int code);

    static std::unique_ptr<ConfigLanguageSetting> s_pInstance;

    std::string name_;
    int code_ = kEnglish;
};

}  // namespace tavvy
