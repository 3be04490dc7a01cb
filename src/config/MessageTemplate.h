#pragma once

#include <string>

namespace tavvy {

/// A message text in the current language, read from the XML files under configXml/.
struct MessageTemplate {
    std::string Key;
    std::string Text;

    static void InitData();
    static const MessageTemplate* find(const std::string& key);
};

}  // namespace tavvy
