#pragma once

#include <map>
#include <string>

namespace tavvy {

/// One row of an XML table. An attribute that is missing converts to "", 0 or false.
class XmlTableAttributes {
public:
    /// The first value given for a name stays.
    void add(const std::string& name, const std::string& value);

    std::string convertToString(const std::string& name) const;
    /// The number at the start of the value: "12px" is 12.
    int convertToInt(const std::string& name) const;
    float convertToFloat(const std::string& name) const;
    /// True for "true" and for any whole number but 0.
    bool convertToBool(const std::string& name) const;

private:
    std::map<std::string, std::string> values_;
};

/// The children of a file's XML_TABLE element as rows, each keyed by the value of its first attribute.
class XmlTable {
public:
    /// Adds the rows of an asset, bar those whose key is taken or that have no attribute. A bad file adds none.
    void parse(const std::string& fileName);

    const std::map<std::string, XmlTableAttributes>& queryAttributes() const { return rows_; }
    /// Null when no row has the key.
    const XmlTableAttributes* queryAttribute(const std::string& key) const;

private:
    std::map<std::string, XmlTableAttributes> rows_;
};

}  // namespace tavvy
