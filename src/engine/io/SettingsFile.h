#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>

struct sqlite3;

namespace engine {

/// The SQLite database behind `Settings`.
class SettingsFile {
public:
    using Values = std::map<std::string, std::string, std::less<>>;

    explicit SettingsFile(std::string path) : path_(std::move(path)) {}

    /// What the file holds. A damaged file is set aside and gives nothing.
    Values load();
    /// Writes the values of some keys in one transaction, and deletes those keys that have none.
    bool save(const std::set<std::string>& keys, const Values& values);

private:
    struct Closer {
        void operator()(sqlite3* database) const;
    };

    bool connect();
    bool execute(const char* sql);
    bool readAll(Values& values);
    bool writeKey(const std::string& key, const Values& values);
    void setAside();

    std::string path_;
    std::unique_ptr<sqlite3, Closer> database_;
    /// The game runs on defaults then, and what it makes of them must not replace the player's real values.
    bool holdsUnreadValues_ = false;
};

}  // namespace engine
