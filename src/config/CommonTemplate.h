#pragma once

#include <string>

namespace tavvy {

/// A platform setting: store links, advertisement units and mail texts. The values are options of the build.
struct CommonTemplate {
    /// The platform word, ':' and the setting's name, as in "Google:EMAIL_SHARE".
    std::string Key;
    std::string Value;

    static void InitData();
    static const CommonTemplate* find(const std::string& key);
    /// The value of this platform's setting `name` ("EMAIL_SHARE"); empty when there is none.
    static std::string valueOf(const std::string& name);
};

}  // namespace tavvy
