#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

namespace engine {

class SettingsFile;

/// The persistent key-value store. Engine thread only.
///
/// Values read back at once and reach the disk, all together or not at all, at `flush`. Types convert freely: a value
/// set as the text "3" reads as the integer 3. Without a usable file the values last as long as the process.
class Settings {
public:
    /// Holds back every `flush` while it lives and flushes as it ends, so that a kill can't part what belongs together.
    class Transaction {
    public:
        Transaction() { ++instance().openTransactions_; }
        Transaction(const Transaction&) = delete;
        ~Transaction();
    };

    static Settings& instance();

    Settings();
    ~Settings();

    /// Closes the present file and takes its values from another, waiting a few seconds at most while another
    /// program holds it. A damaged one is set aside as "<path>.damaged", and the values come from the copy kept at the
    /// last clean opening or, if that is damaged too, from the rows of the two that pass their checks.
    void open(const std::string& path);
    /// True when the file opened was damaged: what was saved since its last good copy may lie about unreferenced.
    bool wasRecovered() const { return recovered_; }
    /// True when another program held the file for longer than `open` waits: nothing was read, nothing will be saved.
    bool isHeldElsewhere() const { return heldElsewhere_; }
    /// Called once for each opened file, with the reason, when the file can't be read or saved: at the opening, which
    /// tries a save, or at the first flush that fails. It tells of the fault plainly, so the file's own errors about
    /// that save are then the developer's notes.
    void setOnSavingFails(std::function<void(const std::string& reason)> onSavingFails) {
        onSavingFails_ = std::move(onSavingFails);
    }
    /// Flushes, then reads the file back and, when it is whole, makes it the last good copy; true when the copy is
    /// up to date. A file that nothing was saved in since its last copy is left as it is.
    bool refreshGoodCopy();
    /// Flushes, then forgets the file and every value.
    void close();
    /// True once all is on the disk. A failure (a full or read-only disk) is logged; the changes await the next flush.
    bool flush();

    bool contains(std::string_view key) const;
    /// A text that is no number is logged, and reads as the number it starts with ("12abc" as 12), or 0.
    int getInt(std::string_view key, int fallback = 0) const;
    float getFloat(std::string_view key, float fallback = 0) const;
    bool getBool(std::string_view key, bool fallback = false) const;
    std::string getString(std::string_view key, std::string_view fallback = {}) const;

    void setInt(std::string_view key, int value);
    void setFloat(std::string_view key, float value);
    void setBool(std::string_view key, bool value);
    /// A value that would make the file more than a launch reads is not taken, and is logged; the old one stays.
    void setString(std::string_view key, std::string_view value);
    void remove(std::string_view key);

private:
    const std::string* find(std::string_view key) const;
    template <class Number>
    Number getNumber(std::string_view key, Number fallback) const;
    /// True when it has told, just now.
    bool tellSavingFails();

    std::map<std::string, std::string, std::less<>> values_;
    std::set<std::string> unflushedKeys_;
    /// Of the file, by `SettingsFile::bytesTaken`, once all is saved.
    long long bytesTaken_ = 0;
    std::unique_ptr<SettingsFile> file_;
    int openTransactions_ = 0;
    bool recovered_ = false;
    bool heldElsewhere_ = false;
    bool toldSavingFails_ = false;
    std::function<void(const std::string& reason)> onSavingFails_;
};

}  // namespace engine
