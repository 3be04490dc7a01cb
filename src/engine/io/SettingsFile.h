#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>

struct sqlite3;

namespace engine {

/// The SQLite database behind `Settings`, with a last good copy beside it ("<path>.good"). Each save also writes a
/// checksum of all the values, since SQLite reads a row with a changed byte as if nothing were wrong.
class SettingsFile {
public:
    using Values = std::map<std::string, std::string, std::less<>>;

    enum class Outcome {
        Read,
        /// Another program holds the file; nothing was read, and nothing may be written over it.
        Locked,
        /// The file was damaged and is set aside; the values are those of the last good copy, or none.
        Recovered,
        /// The file can't be opened or read for another reason (a folder that can't be reached, say).
        Unread,
    };

    explicit SettingsFile(std::string path) : path_(std::move(path)) {}

    /// Reads the file, after checking it page by page. A damaged file is set aside as "<path>.damaged" and the last
    /// good copy takes its place; a file read whole becomes the new last good copy.
    Outcome load(Values& values);
    /// Writes the values of some keys in one transaction, and deletes those keys that have none.
    bool save(const std::set<std::string>& keys, const Values& values);

    const std::string& path() const { return path_; }
    std::string goodCopyPath() const { return path_ + ".good"; }

private:
    struct Closer {
        void operator()(sqlite3* database) const;
    };
    using Database = std::unique_ptr<sqlite3, Closer>;

    bool connect();
    void setAside();
    bool keepGoodCopy();
    Outcome recover(Values& values);

    std::string path_;
    Database database_;
    /// The game runs on defaults then, and what it makes of them must not replace the player's real values.
    bool holdsUnreadValues_ = false;
};

}  // namespace engine
