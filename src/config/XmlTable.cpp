/*
 * Reads an XML table into string rows, which are converted to numbers or flags only when asked
 * for. Since a missing attribute reads as an empty string, the conversions need no case of their
 * own for it.
 */
#include "config/XmlTable.h"

#include "engine/io/FileSystem.h"

#include <tinyxml2.h>

#include <cstdlib>

namespace tavvy {

void XmlTableAttributes::add(const std::string& name, const std::string& value) { values_.try_emplace(name, value); }

std::string XmlTableAttributes::convertToString(const std::string& name) const {
    const auto entry = values_.find(name);
    return entry == values_.end() ? std::string() : entry->second;
}

int XmlTableAttributes::convertToInt(const std::string& name) const {
    return static_cast<int>(std::strtol(convertToString(name).c_str(), nullptr, 10));
}

float XmlTableAttributes::convertToFloat(const std::string& name) const {
    return std::strtof(convertToString(name).c_str(), nullptr);
}

bool XmlTableAttributes::convertToBool(const std::string& name) const {
    // "true" has no leading digits and counts as 0, so it needs the second test. That test is
    // exact: "True" is false.
    return convertToInt(name) != 0 || convertToString(name) == "true";
}

void XmlTable::parse(const std::string& fileName) {
    const std::string bytes = engine::FileSystem::read(fileName);
    tinyxml2::XMLDocument document;
    document.Parse(bytes.data(), bytes.size());
    const tinyxml2::XMLElement* table = document.FirstChildElement("XML_TABLE");
    // A document that failed to parse has no such element either, so it ends here as well.
    if (!table) return;

    for (const auto* element = table->FirstChildElement(); element; element = element->NextSiblingElement()) {
        const tinyxml2::XMLAttribute* key = element->FirstAttribute();
        if (!key) continue;
        XmlTableAttributes row;
        // Starts at the key itself, so the key can also be read as an ordinary attribute of its
        // row.
        for (const auto* attribute = key; attribute; attribute = attribute->Next())
            row.add(attribute->Name(), attribute->Value());
        rows_.try_emplace(key->Value(), std::move(row));
    }
}

const XmlTableAttributes* XmlTable::queryAttribute(const std::string& key) const {
    const auto entry = rows_.find(key);
    return entry == rows_.end() ? nullptr : &entry->second;
}

}  // namespace tavvy
