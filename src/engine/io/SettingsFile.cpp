#include "engine/io/SettingsFile.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

using Statement = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

Statement prepare(sqlite3* database, const char* sql) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(database, sql, -1, &statement, nullptr);
    return {statement, sqlite3_finalize};
}

void bindText(const Statement& statement, int index, const std::string& text) {
    sqlite3_bind_text(statement.get(), index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}

std::string columnText(const Statement& statement, int index) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), index));
    return text ? std::string(text, sqlite3_column_bytes(statement.get(), index)) : std::string();
}

bool execute(sqlite3* database, const char* sql) {
    return sqlite3_exec(database, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

/// Never through a link: a link could lead anywhere, outside the data folder too.
constexpr int kWritable = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW;
constexpr int kReadOnly = SQLITE_OPEN_READONLY | SQLITE_OPEN_NOFOLLOW;

// By named columns, and changing only the value of a row that is there: a later version may have widened either table,
// and what it keeps in its own columns stays.
constexpr const char* kWriteSetting =
    "INSERT INTO settings (key, value) VALUES (?, ?) ON CONFLICT (key) DO UPDATE SET value = excluded.value";
constexpr const char* kWriteCheck =
    "INSERT INTO checks (key, value) VALUES (?, ?) ON CONFLICT (key) DO UPDATE SET value = excluded.value";

/// The row that holds the checksum of all the others; the game never sees it.
constexpr const char* kChecksumKey = "_checksum";

bool isLocked(int errorCode) { return errorCode == SQLITE_BUSY || errorCode == SQLITE_LOCKED; }

// As opposed to a sound file that is out of reach for now: locked, read-only or on a full disk.
bool meansDamage(int errorCode) {
    return errorCode == SQLITE_CORRUPT || errorCode == SQLITE_NOTADB || errorCode == SQLITE_ERROR;
}

enum class Found { Nothing, File, SomethingElse, Unreachable };

/// What lies at a path, looked at without following a link or waiting for a pipe; `what` says what is wrong, as in
/// "it is a folder".
Found look(const std::string& path, std::string& what) {
    const int descriptor = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    struct stat status {};
    if (descriptor < 0) {
        const int error = errno;
        if (error == ENOENT || error == ENOTDIR) return Found::Nothing;
        if (error == ELOOP) {
            what = "is a link";
            return Found::SomethingElse;
        }
        // A file or a folder without rights, or a socket, is no usable file; a lack of descriptors says nothing of it.
        const bool unusable =
            lstat(path.c_str(), &status) == 0 && (error == EACCES || error == EPERM || error == ENXIO);
        what = std::string(unusable ? "can't be opened: " : "is out of reach: ") + std::strerror(error);
        return unusable ? Found::SomethingElse : Found::Unreachable;
    }
    const bool isFile = fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode);
    close(descriptor);
    if (isFile) return Found::File;
    what = S_ISDIR(status.st_mode) ? "is a folder" : S_ISFIFO(status.st_mode) ? "is a pipe" : "is no plain file";
    return Found::SomethingElse;
}

bool lies(const std::string& path) {
    struct stat status {};
    return lstat(path.c_str(), &status) == 0;
}

/// How many of the files set aside in a path's place are kept, the newest.
constexpr int kDamagedKept = 3;
/// Past any count of launches; a higher number is another's file.
constexpr int kMostSetAside = 1'000'000'000;

/// The numbers of what was set aside in a path's place and lies there still: 1 for "<path>.damaged", 2 for
/// "<path>.damaged2" and on.
std::vector<int> setAsideNumbers(const std::string& path) {
    const std::filesystem::path whole(path);
    const std::string stem = whole.filename().string() + ".damaged";
    std::vector<int> numbers;
    std::error_code error;
    const std::filesystem::path folder = whole.has_parent_path() ? whole.parent_path() : ".";
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        if (!name.starts_with(stem)) continue;
        const std::string_view digits = std::string_view(name).substr(stem.size());
        int number = 1;
        const auto [last, fault] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
        const bool numbered = fault == std::errc() && last == digits.data() + digits.size() && number >= 2 &&
                              number < kMostSetAside && digits.front() != '0';
        if (digits.empty() || numbered) numbers.push_back(digits.empty() ? 1 : number);
    }
    std::ranges::sort(numbers);
    return numbers;
}

std::string setAsideName(const std::string& path, int number) {
    return path + ".damaged" + (number > 1 ? std::to_string(number) : "");
}

/// Moves a damaged file, or whatever stands in its place, out of the way as "<path>.damaged", numbered after the first
/// ("<path>.damaged2" and on), and lets go of the oldest of them but a few. A folder is never taken apart: it stays.
bool setAside(const std::string& path) {
    std::vector<int> numbers = setAsideNumbers(path);
    const int number = numbers.empty() ? 1 : numbers.back() + 1;
    std::string target = setAsideName(path, number);
    if (lies(target) || std::rename(path.c_str(), target.c_str()) != 0) {
        logError("Cannot move %s aside: %s", path.c_str(), std::strerror(lies(target) ? EEXIST : errno));
        return false;
    }
    logNote("Kept what stood at %s as %s", path.c_str(), target.c_str());
    numbers.push_back(number);
    for (size_t old = 0; old + kDamagedKept < numbers.size(); ++old) {
        const std::string oldest = setAsideName(path, numbers[old]);
        struct stat status {};
        if (lstat(oldest.c_str(), &status) == 0 && !S_ISDIR(status.st_mode) && unlink(oldest.c_str()) == 0) {
            logNote("Deleted %s, the oldest of what was set aside in place of %s", oldest.c_str(), path.c_str());
        }
    }
    return true;
}

/// Moves whatever stands at a path and is no plain file out of the way; nothing that lies there is lost.
void clearForFile(const std::string& path, const char* role) {
    std::string what;
    if (look(path, what) != Found::SomethingElse) return;
    logError("The %s %s can't be used: it %s", role, path.c_str(), what.c_str());
    setAside(path);
}

/// Opens a database, never through a link. SQLite also opens the files beside it: the journal, to undo a write that
/// was cut short, and a write-ahead log with its index whenever a log lies there. Any of them that is no plain file is
/// moved aside first: a pipe would keep SQLite waiting for ever, and a folder makes every read or write fail.
int openDatabase(const std::string& path, int flags, sqlite3*& database) {
    clearForFile(path + "-journal", "journal");
    clearForFile(path + "-wal", "write-ahead log");
    clearForFile(path + "-shm", "index of the write-ahead log");
    return sqlite3_open_v2(path.c_str(), &database, flags, nullptr);
}

/// A 64-bit hash of texts, written as 16 hex digits.
class Hash {
public:
    void add(std::string_view text) {
        for (const char letter : text) hash_ = (hash_ ^ static_cast<uint8_t>(letter)) * kPrime;
        hash_ = (hash_ ^ 0) * kPrime;  // Parts "ab" + "c" from "a" + "bc".
    }

    std::string text() const {
        std::array<char, 17> text{};
        std::snprintf(text.data(), text.size(), "%016llx", static_cast<unsigned long long>(hash_));
        return text.data();
    }

private:
    static constexpr uint64_t kBasis = 14695981039346656037ULL;
    static constexpr uint64_t kPrime = 1099511628211ULL;

    uint64_t hash_ = kBasis;
};

/// Over every key and value, in order, so that a changed byte anywhere shows.
std::string checksumOf(const SettingsFile::Values& values) {
    Hash hash;
    for (const auto& [key, value] : values) {
        hash.add(key);
        hash.add(value);
    }
    return hash.text();
}

std::string rowCheckOf(const std::string& key, const std::string& value) {
    Hash hash;
    hash.add(key);
    hash.add(value);
    return hash.text();
}

/// What a file holds, as far as it can be read.
struct Rows {
    SettingsFile::Values values;
    /// The check of each row, by its key; none in a file from before checks of single rows.
    SettingsFile::Values checks;
    /// Rows with a key and no value, or with no key.
    std::set<std::string> incomplete;
    bool stamped = false;
};

/// Every row that can be read, up to the first page that can't; SQLITE_DONE when all could.
int readAll(sqlite3* database, Rows& rows) {
    const Statement select = prepare(database, "SELECT key, value FROM settings");
    if (!select) return sqlite3_errcode(database);
    int result = SQLITE_OK;
    while ((result = sqlite3_step(select.get())) == SQLITE_ROW) {
        const bool hasKey = sqlite3_column_type(select.get(), 0) != SQLITE_NULL;
        if (!hasKey || sqlite3_column_type(select.get(), 1) == SQLITE_NULL) {
            rows.incomplete.insert(hasKey ? columnText(select, 0) : "");
            continue;
        }
        rows.values[columnText(select, 0)] = columnText(select, 1);
    }
    if (const Statement checks = prepare(database, "SELECT key, value FROM checks")) {
        while (sqlite3_step(checks.get()) == SQLITE_ROW) rows.checks[columnText(checks, 0)] = columnText(checks, 1);
    }
    return result;
}

long long pragmaNumber(sqlite3* database, const char* sql) {
    const Statement pragma = prepare(database, sql);
    return pragma && sqlite3_step(pragma.get()) == SQLITE_ROW ? sqlite3_column_int64(pragma.get(), 0) : 0;
}

/// An identifier as SQL quotes it: "a ""b""".
std::string quoted(std::string_view name) {
    std::string text = "\"";
    for (const char letter : name) text += letter == '"' ? std::string("\"\"") : std::string(1, letter);
    return text + "\"";
}

/// True when the check's verdict is that a column which may hold no NULL holds one, and asking for the NULLs finds
/// none. Some versions of SQLite say so of a sound table without row ids whose primary key is not its first column.
bool isDisprovedNull(sqlite3* database, const std::string& verdict) {
    constexpr std::string_view kNullInColumn = "NULL value in ";
    if (!verdict.starts_with(kNullInColumn)) return false;
    const std::string_view column = std::string_view(verdict).substr(kNullInColumn.size());
    // A dot may stand in a table's name as well as in a column's: any split that names a column with no NULL will do.
    for (size_t dot = column.find('.'); dot != std::string_view::npos; dot = column.find('.', dot + 1)) {
        // Not "IS NULL", which SQLite takes to be false at once of a column that may hold none.
        const std::string sql = "SELECT count(*) FROM " + quoted(column.substr(0, dot)) + " WHERE typeof(" +
                                quoted(column.substr(dot + 1)) + ") = 'null'";
        const Statement count = prepare(database, sql.c_str());
        if (count && sqlite3_step(count.get()) == SQLITE_ROW && sqlite3_column_int64(count.get(), 0) == 0 &&
            sqlite3_step(count.get()) == SQLITE_DONE) {
            return true;
        }
    }
    return false;
}

/// SQLITE_OK once SQLite's own check finds every page sound, else why not. A damaged page may otherwise read as rows
/// with keys and values missing. The pages are counted first: the database's header, not the file's length, says how
/// many SQLite reads and copies, and a file may be longer than its pages.
int checkPages(sqlite3* database, const std::string& path) {
    const long long pages = pragmaNumber(database, "PRAGMA page_count");
    if (const long long pageSize = pragmaNumber(database, "PRAGMA page_size");
        pages * pageSize > SettingsFile::kLargestFile) {
        logError("The settings in %s are damaged: their %lld pages of %lld bytes are more than any settings hold",
                 path.c_str(), pages, pageSize);
        return SQLITE_CORRUPT;
    }
    const Statement check = prepare(database, "PRAGMA quick_check");
    if (!check) return sqlite3_errcode(database);
    int result = sqlite3_step(check.get());
    if (result != SQLITE_ROW) return result == SQLITE_DONE ? SQLITE_CORRUPT : result;
    for (; result == SQLITE_ROW; result = sqlite3_step(check.get())) {
        if (const std::string verdict = columnText(check, 0); verdict != "ok" && !isDisprovedNull(database, verdict)) {
            logError("The settings in %s are damaged: %s", path.c_str(), verdict.c_str());
            return SQLITE_CORRUPT;
        }
    }
    return result == SQLITE_DONE ? SQLITE_OK : result;
}

/// SQLITE_OK with every row, or the reason that the file can't be trusted: pages that SQLite finds unsound, a row
/// without a key or a value, or rows that don't match their checksum. A file without one passes unless it must have
/// one.
int readRows(sqlite3* database, const std::string& path, Rows& rows, bool needsChecksum) {
    if (const int check = checkPages(database, path); check != SQLITE_OK) return check;
    const int result = readAll(database, rows);
    if (!rows.incomplete.empty()) {
        logError("The settings in %s hold a row without a key or a value", path.c_str());
        return SQLITE_CORRUPT;
    }
    if (result != SQLITE_DONE) return result;
    const auto checksum = rows.values.extract(kChecksumKey);
    rows.stamped = !checksum.empty();
    if (rows.stamped ? checksum.mapped() == checksumOf(rows.values) : !needsChecksum) return SQLITE_OK;
    logError("The settings in %s %s", path.c_str(),
             rows.stamped ? "don't match their checksum" : "have lost their checksum");
    return SQLITE_CORRUPT;
}

/// Of a file that can't be trusted whole, the rows that can be read and pass their own checks. The keys of the
/// others go into `lost`.
SettingsFile::Values salvage(sqlite3* database, std::set<std::string>& lost) {
    Rows rows;
    readAll(database, rows);
    rows.values.erase(kChecksumKey);
    SettingsFile::Values kept;
    for (auto& [key, value] : rows.values) {
        const auto check = rows.checks.find(key);
        if (check != rows.checks.end() && check->second == rowCheckOf(key, value)) {
            kept.emplace(key, std::move(value));
        } else {
            lost.insert(key);
        }
    }
    for (const std::string& key : rows.incomplete) {
        if (!key.empty()) lost.insert(key);
    }
    return kept;
}

std::string joined(const std::set<std::string>& keys) {
    std::string list;
    for (const std::string& key : keys) list += (list.empty() ? "" : ", ") + key;
    return list;
}

}  // namespace

void SettingsFile::Closer::operator()(sqlite3* database) const { sqlite3_close(database); }

SettingsFile::Outcome SettingsFile::load(Values& values) {
    values.clear();
    database_.reset();
    holdsUnreadValues_ = false;
    blocked_ = false;
    copyIsCurrent_ = false;
    std::string what;
    switch (look(path_, what)) {
        case Found::SomethingElse:
            logError("The settings file %s can't be used: it %s", path_.c_str(), what.c_str());
            return recover(values, {}, {});
        case Found::Unreachable:
            logError("The settings file %s can't be read: it %s", path_.c_str(), what.c_str());
            holdsUnreadValues_ = true;
            return Outcome::Unread;
        case Found::Nothing:
        case Found::File: break;
    }
    // Only a file from before checksums, which has had no copy made of it yet, may lack one.
    const bool needsChecksum = lies(goodCopyPath());
    Rows rows;
    const int status =
        connect() ? readRows(database_.get(), path_, rows, needsChecksum) : sqlite3_errcode(database_.get());
    if (status == SQLITE_OK) {
        values = std::move(rows.values);
        // A file from before the checks of single rows gets them now, and each launch finds out whether saving works.
        std::set<std::string> unchecked;
        for (const auto& [key, value] : values) {
            if (rows.checks[key] != rowCheckOf(key, value)) unchecked.insert(key);
        }
        const int saved = write(unchecked, values);
        if (isLocked(saved)) {  // Another program reads it, and no one may write while it does.
            values.clear();
            holdsUnreadValues_ = true;
            return Outcome::Locked;
        }
        if (saved == SQLITE_OK || rows.stamped) keepGoodCopy();
        return Outcome::Read;
    }
    if (isLocked(status)) {
        database_.reset();
        holdsUnreadValues_ = true;
        return Outcome::Locked;
    }
    logError("Cannot read the settings in %s: %s", path_.c_str(), sqlite3_errstr(status));
    if (meansDamage(status)) {
        std::set<std::string> lost;
        const Values salvaged = database_ ? salvage(database_.get(), lost) : Values();
        database_.reset();
        return recover(values, salvaged, lost);
    }
    database_.reset();
    holdsUnreadValues_ = lies(path_);
    return Outcome::Unread;
}

bool SettingsFile::save(const std::set<std::string>& keys, const Values& values) {
    // A save that fails as the one before it did says nothing new, and is not logged again.
    const std::string lastError = saveError_;
    if (holdsUnreadValues_ || blocked_) {
        saveError_ = blocked_ ? "the damaged file, or what stands in its place, can't be moved aside"
                              : "what it holds was never read";
        if (saveError_ != lastError) logError("Not saving the settings in %s: %s", path_.c_str(), saveError_.c_str());
        return false;
    }
    const int result = write(keys, values);
    if (isLocked(result) && saveError_ != lastError) {
        logError("Cannot save the settings in %s: %s", path_.c_str(), saveError_.c_str());
    }
    return result == SQLITE_OK;
}

int SettingsFile::write(const std::set<std::string>& keys, const Values& values) {
    const auto run = [&](const char* sql, const std::string& key, const std::string* value) {
        const Statement statement = prepare(database_.get(), sql);
        if (!statement) return false;
        bindText(statement, 1, key);
        if (value) bindText(statement, 2, *value);
        return sqlite3_step(statement.get()) == SQLITE_DONE;
    };
    const auto writeRow = [&](const std::string& key) {
        const auto entry = values.find(key);
        if (entry == values.end()) {
            return run("DELETE FROM settings WHERE key = ?", key, nullptr) &&
                   run("DELETE FROM checks WHERE key = ?", key, nullptr);
        }
        const std::string check = rowCheckOf(key, entry->second);
        return run(kWriteSetting, key, &entry->second) && run(kWriteCheck, key, &check);
    };
    // Shorter rows first, so that the pages that a row gives up as it shrinks are there for those that grow.
    std::vector<std::string> inOrder(keys.begin(), keys.end());
    std::ranges::stable_sort(inOrder, {}, [&](const std::string& key) {
        const auto entry = values.find(key);
        return entry == values.end() ? 0 : entry->second.size();
    });
    // What a launch would not read is not written.
    std::string tooLarge;
    const auto fits = [&] {
        const long long bytes =
            pragmaNumber(database_.get(), "PRAGMA page_count") * pragmaNumber(database_.get(), "PRAGMA page_size");
        if (bytes <= kLargestFile) return true;
        tooLarge = "they would fill " + std::to_string(bytes) + " bytes, more than a launch reads";
        return false;
    };
    const std::string checksum = checksumOf(values);
    if ((database_ || connect()) && execute(database_.get(), "BEGIN") &&
        execute(database_.get(),
                "CREATE TABLE IF NOT EXISTS checks (key TEXT PRIMARY KEY, value TEXT NOT NULL) WITHOUT ROWID") &&
        std::ranges::all_of(inOrder, writeRow) && run(kWriteSetting, kChecksumKey, &checksum) && fits() &&
        execute(database_.get(), "COMMIT")) {
        saveError_.clear();
        copyIsCurrent_ = false;
        return SQLITE_OK;
    }
    const int result = tooLarge.empty() ? std::max(sqlite3_errcode(database_.get()), SQLITE_ERROR) : SQLITE_FULL;
    const std::string error = tooLarge.empty() ? sqlite3_errmsg(database_.get()) : tooLarge;
    if (!isLocked(result) && error != saveError_) {
        logError("Cannot save the settings in %s: %s", path_.c_str(), error.c_str());
    }
    saveError_ = error;
    database_.reset();  // Rolls back; the next save starts afresh.
    return result;
}

bool SettingsFile::refreshGoodCopy(const Values& values) {
    if (copyIsCurrent_) return true;
    if (holdsUnreadValues_ || blocked_ || !(database_ || connect())) return false;
    Rows rows;
    if (readRows(database_.get(), path_, rows, true) != SQLITE_OK || rows.values != values) {
        logError("The settings in %s don't read back as they were saved; the good copy stays as it was", path_.c_str());
        return false;
    }
    return keepGoodCopy();
}

bool SettingsFile::connect() {
    constexpr int kLockWaitMilliseconds = 250;
    sqlite3* database = nullptr;
    const int result = openDatabase(path_, kWritable, database);
    database_.reset(database);
    if (result != SQLITE_OK) return false;
    sqlite3_busy_timeout(database, kLockWaitMilliseconds);
    return execute(database,
                   "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY, value TEXT NOT NULL) WITHOUT ROWID");
}

// Copied page by page under SQLite's own lock, then put in place in one step, so that a kill leaves the old copy.
bool SettingsFile::keepGoodCopy() {
    if (!database_ && !connect()) return false;  // A failed save lets go of it.
    const std::string fresh = goodCopyPath() + "-new";
    clearForFile(fresh, "unfinished copy of the settings");
    std::remove(fresh.c_str());
    sqlite3* opened = nullptr;
    openDatabase(fresh, kWritable, opened);
    const Database copy(opened);
    sqlite3_backup* backup = copy ? sqlite3_backup_init(copy.get(), "main", database_.get(), "main") : nullptr;
    const bool copied = backup && sqlite3_backup_step(backup, -1) == SQLITE_DONE;
    if (backup) sqlite3_backup_finish(backup);
    // A folder there, say, would stop every copy from taking its place.
    if (copied) clearForFile(goodCopyPath(), "good copy");
    copyIsCurrent_ = copied && std::rename(fresh.c_str(), goodCopyPath().c_str()) == 0;
    if (copyIsCurrent_) return true;
    logError("Cannot keep a copy of the settings as %s", goodCopyPath().c_str());
    std::remove(fresh.c_str());
    return false;
}

SettingsFile::Outcome SettingsFile::recover(Values& values, const Values& salvaged,
                                            const std::set<std::string>& lostRows) {
    // Saving over what stands in the way would lose it, or write wherever a link leads.
    blocked_ = !setAside(path_);
    const std::string good = goodCopyPath();
    std::string what;
    const Found found = look(good, what);
    Values fromGood;
    std::set<std::string> lost = lostRows;
    if (found == Found::File) {
        sqlite3* opened = nullptr;
        openDatabase(good, kReadOnly, opened);
        const Database copy(opened);
        Rows rows;
        if (copy && readRows(copy.get(), good, rows, true) == SQLITE_OK) {
            values = std::move(rows.values);
            logNote("Started from the last good copy of the settings, %s", good.c_str());
            return Outcome::Recovered;
        }
        logError("The good copy %s can't be read either", good.c_str());
        if (copy) fromGood = salvage(copy.get(), lost);
    } else if (found == Found::Nothing) {
        logError("There is no good copy of the settings to start from");
    } else {
        logError("The good copy %s can't be used: it %s", good.c_str(), what.c_str());
    }
    if (found == Found::File || found == Found::SomethingElse) setAside(good);

    // The rows of the newer file win over those of the older copy.
    values = std::move(fromGood);
    for (const auto& [key, value] : salvaged) values.insert_or_assign(key, value);
    std::erase_if(lost, [&](const std::string& key) { return values.contains(key); });
    if (values.empty()) {
        logError("None of the damaged settings passed their checks; the game starts afresh");
    } else {
        logNote("Kept the %zu damaged settings that passed their checks", values.size());
    }
    if (!lost.empty()) logError("Lost the settings that failed their checks: %s", joined(lost).c_str());
    return Outcome::Recovered;
}

}  // namespace engine
