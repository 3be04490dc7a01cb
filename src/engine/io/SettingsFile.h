#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

struct sqlite3;

namespace engine {

/// The SQLite database behind `Settings`, with a last good copy beside it ("<path>.good"). Each save also writes a
/// checksum of all the values, since SQLite reads a row with a changed byte as if nothing were wrong, and one of each
/// row, so that the rows that are whole can be told from the others when both copies are damaged. Only a regular file
/// is ever opened, never one behind a link.
class SettingsFile {
public:
    using Values = std::map<std::string, std::string, std::less<>>;

    enum class Outcome {
        Read,
        /// Another program holds the file; nothing was read, and nothing may be written over it.
        Locked,
        /// The file was damaged, or something else stood in its place, and is set aside; the values are those of the
        /// last good copy, or those rows of the two that passed their checks, or none.
        Recovered,
        /// The file can't be opened or read for another reason (a folder that can't be reached, say).
        Unread,
    };

    /// The game keeps a few hundred short values, which with their checks fill some tens of kilobytes; a file of more
    /// pages than this is taken for damage.
    static constexpr long long kLargestFile = 16LL << 20;
    /// What the rows may take together, by `bytesTaken`, so that the file stays short of `kLargestFile`: what is saved
    /// is read back.
    static constexpr long long kMostBytesTaken = 15LL << 20;
    /// At least what a row takes of the file with its check, on pages of 4 KiB: a long value fills pages of its own,
    /// all but the last, and what stays on the shared pages may find them no more than a third full.
    static constexpr long long bytesTaken(std::string_view key, std::string_view value) {
        constexpr long long kPage = 4096;
        constexpr long long kOnAPage = kPage - 4;
        constexpr long long kMostOnASharedPage = 1002;
        constexpr long long kRowHeader = 16;
        constexpr long long kEmptiness = 3;
        const auto keyLength = static_cast<long long>(key.size());
        const long long row = keyLength + static_cast<long long>(value.size()) + kRowHeader;
        const long long check = kEmptiness * (keyLength + 16 + kRowHeader);
        if (row <= kMostOnASharedPage) return kEmptiness * row + check;
        return (row / kOnAPage + 1) * kPage + kEmptiness * kMostOnASharedPage + check;
    }

    explicit SettingsFile(std::string path) : path_(std::move(path)) {}

    /// Reads the file, after checking it page by page, and tries a save. A damaged file is set aside as
    /// "<path>.damaged" and the last good copy takes its place; a file read whole becomes the new last good copy.
    Outcome load(Values& values);
    /// Writes the values of some keys in one transaction, and deletes those keys that have none.
    bool save(const std::set<std::string>& keys, const Values& values);
    /// Reads the file back and, when it holds exactly these values and is whole, makes it the new last good copy;
    /// nothing to do when nothing was saved since the last copy.
    bool refreshGoodCopy(const Values& values);

    const std::string& path() const { return path_; }
    std::string goodCopyPath() const { return path_ + ".good"; }
    /// Why the last save failed; "" after one that worked.
    const std::string& saveError() const { return saveError_; }

private:
    struct Closer {
        void operator()(sqlite3* database) const;
    };
    using Database = std::unique_ptr<sqlite3, Closer>;

    bool connect();
    /// Saves in one transaction; SQLITE_OK or why not, as also told in `saveError_`. Logs all but a lock, and a
    /// failure only when it differs from the last.
    int write(const std::set<std::string>& keys, const Values& values);
    bool keepGoodCopy();
    Outcome recover(Values& values, const Values& salvaged, const std::set<std::string>& lostRows);

    std::string path_;
    Database database_;
    /// The game runs on defaults then, and what it makes of them must not replace the player's real values.
    bool holdsUnreadValues_ = false;
    /// The damaged file, or something that is no file in its place, could not be moved away.
    bool blocked_ = false;
    /// Nothing was saved since the last good copy was made, which so holds what the file holds.
    bool copyIsCurrent_ = false;
    std::string saveError_;
};

}  // namespace engine
