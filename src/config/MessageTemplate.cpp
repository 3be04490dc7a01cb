/*
 * Fills a keyed table of message texts from the XML file for the table's language, which `find`
 * then searches.
 */
#include "config/MessageTemplate.h"

#include "config/ConfigDataTemplate.h"
#include "config/XmlTable.h"

namespace tavvy {
namespace {

using Table = ConfigDataTemplateXml<MessageTemplate>;

std::string fileOf(const std::string& language) {
    // Only these two have a file of their own, as in "configXml/MessageTemplate_Chinese.xml". Any
    // other name, "Default" included, reads the plain file.
    const bool translated = language == "Chinese" || language == "Korean";
    return "configXml/MessageTemplate" + (translated ? "_" + language : "") + ".xml";
}

}  // namespace

void MessageTemplate::InitData() {
    if (!Table::beginFill()) return;
    XmlTable xml;
    xml.parse(fileOf(Table::lastLoadLanguage));
    for (const auto& [firstValue, attributes] : xml.queryAttributes()) {
        const std::string key = attributes.convertToString("Key");
        Table::add(key, {key, attributes.convertToString("Text")});
    }
}

const MessageTemplate* MessageTemplate::find(const std::string& key) { return Table::find(key); }

}  // namespace tavvy
