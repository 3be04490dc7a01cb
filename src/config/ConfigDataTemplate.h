#pragma once

#include "config/ConfigLanguageSetting.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace tavvy {

/// The rows of one keyed table. They are built at the first lookup, and again at the first lookup after the language
/// has changed: a row pointer lasts only until then, so copy a row to keep it. Engine thread only.
///
/// A row type has a static `InitData()` that starts with `beginFill()` and then adds its rows.
template <class Row>
class ConfigDataTemplate {
public:
    static inline std::map<std::string, Row> mapdata;
    /// The latest result of `Lis`.
    static inline std::vector<const Row*> arr;
    static inline std::string lastLoadLanguage;
    static inline bool isInstance = false;

    /// Null when the table has no such key.
    static const Row* find(const std::string& key) {
        Row::InitData();
        const auto entry = mapdata.find(key);
        return entry == mapdata.end() ? nullptr : &entry->second;
    }

    /// The rows of a group ("Common" or "Common:") in key order. The next call overwrites the list.
    static const std::vector<const Row*>& Lis(std::string prefix) {
        Row::InitData();
        arr.clear();
        if (!prefix.ends_with(':')) prefix += ':';
        for (const auto& [key, row] : mapdata) {
            if ((key + ':').starts_with(prefix)) arr.push_back(&row);
        }
        return arr;
    }

    /// False while the rows are up to date; otherwise empties the table for the caller to fill.
    static bool beginFill() {
        std::string language = ConfigLanguageSetting::instance()->getCurLanguageName();
        if (isInstance && language == lastLoadLanguage) return false;
        clear();
        lastLoadLanguage = std::move(language);
        isInstance = true;
        return true;
    }

    /// Whether the fill under way is to build the Chinese variant.
    static bool isChinese() { return lastLoadLanguage == "Chinese"; }

    /// The first row added under a key stays.
    static void add(const std::string& key, const Row& row) { mapdata.try_emplace(key, row); }

protected:
    static void clear() {
        mapdata.clear();
        arr.clear();
        isInstance = false;
    }
};

/// A keyed table that is read from an XML file.
template <class Row>
class ConfigDataTemplateXml : public ConfigDataTemplate<Row> {
public:
    /// Frees the rows; the next lookup reads the file again.
    static void Release() { ConfigDataTemplate<Row>::clear(); }
};

}  // namespace tavvy
