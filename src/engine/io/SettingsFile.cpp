#include "engine/io/SettingsFile.h"

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>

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

/// The row that holds the checksum of all the others; the game never sees it.
constexpr const char* kChecksumKey = "_checksum";

bool isLocked(int errorCode) { return errorCode == SQLITE_BUSY || errorCode == SQLITE_LOCKED; }

// As opposed to a sound file that is out of reach for now: locked, read-only or on a full disk.
bool meansDamage(int errorCode) {
    return errorCode == SQLITE_CORRUPT || errorCode == SQLITE_NOTADB || errorCode == SQLITE_ERROR;
}

/// SQLITE_OK once SQLite's own check finds every page sound, else why not. A damaged page may otherwise read as rows
/// with keys and values missing.
int checkPages(sqlite3* database, const std::string& path) {
    const Statement check = prepare(database, "PRAGMA quick_check");
    if (!check) return sqlite3_errcode(database);
    const int result = sqlite3_step(check.get());
    if (result != SQLITE_ROW) return result == SQLITE_DONE ? SQLITE_CORRUPT : result;
    if (const std::string verdict = columnText(check, 0); verdict != "ok") {
        logError("The settings in %s are damaged: %s", path.c_str(), verdict.c_str());
        return SQLITE_CORRUPT;
    }
    return SQLITE_OK;
}

/// Over every key and value, in order, so that a changed byte anywhere shows.
std::string checksumOf(const SettingsFile::Values& values) {
    constexpr uint64_t kBasis = 14695981039346656037ULL;
    constexpr uint64_t kPrime = 1099511628211ULL;
    uint64_t hash = kBasis;
    const auto add = [&hash](std::string_view text) {
        for (const char letter : text) hash = (hash ^ static_cast<uint8_t>(letter)) * kPrime;
        hash = (hash ^ 0) * kPrime;  // Parts "ab" + "c" from "a" + "bc".
    };
    for (const auto& [key, value] : values) {
        add(key);
        add(value);
    }
    std::array<char, 17> text{};
    std::snprintf(text.data(), text.size(), "%016llx", static_cast<unsigned long long>(hash));
    return text.data();
}

/// SQLITE_OK with every row, or the reason that the file can't be trusted: pages that SQLite finds unsound, a row
/// without a key or a value, or rows that don't match their checksum. A file without one passes unless it must have
/// one; `stamped` tells which.
int readRows(sqlite3* database, const std::string& path, SettingsFile::Values& values, bool needsChecksum,
             bool& stamped) {
    if (const int check = checkPages(database, path); check != SQLITE_OK) return check;
    const Statement select = prepare(database, "SELECT key, value FROM settings");
    if (!select) return sqlite3_errcode(database);
    int result = SQLITE_OK;
    while ((result = sqlite3_step(select.get())) == SQLITE_ROW) {
        if (sqlite3_column_type(select.get(), 0) == SQLITE_NULL ||
            sqlite3_column_type(select.get(), 1) == SQLITE_NULL) {
            logError("The settings in %s hold a row without a key or a value", path.c_str());
            return SQLITE_CORRUPT;
        }
        values[columnText(select, 0)] = columnText(select, 1);
    }
    if (result != SQLITE_DONE) return result;
    const auto checksum = values.extract(kChecksumKey);
    stamped = !checksum.empty();
    if (stamped ? checksum.mapped() == checksumOf(values) : !needsChecksum) return SQLITE_OK;
    logError("The settings in %s %s", path.c_str(),
             stamped ? "don't match their checksum" : "have lost their checksum");
    return SQLITE_CORRUPT;
}

}  // namespace

void SettingsFile::Closer::operator()(sqlite3* database) const { sqlite3_close(database); }

SettingsFile::Outcome SettingsFile::load(Values& values) {
    values.clear();
    // Only a file from before checksums, which has had no copy made of it yet, may lack one.
    const bool needsChecksum = access(goodCopyPath().c_str(), F_OK) == 0;
    bool stamped = false;
    const int status =
        connect() ? readRows(database_.get(), path_, values, needsChecksum, stamped) : sqlite3_errcode(database_.get());
    if (status == SQLITE_OK) {
        holdsUnreadValues_ = false;
        if (stamped || save({}, values)) keepGoodCopy();
        return Outcome::Read;
    }
    values.clear();
    database_.reset();
    if (isLocked(status)) {
        holdsUnreadValues_ = true;
        return Outcome::Locked;
    }
    logError("Cannot read the settings in %s: %s", path_.c_str(), sqlite3_errstr(status));
    if (meansDamage(status)) return recover(values);
    holdsUnreadValues_ = access(path_.c_str(), F_OK) == 0;
    return Outcome::Unread;
}

bool SettingsFile::save(const std::set<std::string>& keys, const Values& values) {
    if (holdsUnreadValues_) {
        logError("Not saving over the unread settings in %s", path_.c_str());
        return false;
    }
    const auto write = [&](const std::string& key) {
        const auto entry = values.find(key);
        const bool hasValue = entry != values.end();
        const Statement statement = prepare(
            database_.get(), hasValue ? "REPLACE INTO settings VALUES (?, ?)" : "DELETE FROM settings WHERE key = ?");
        if (!statement) return false;
        bindText(statement, 1, key);
        if (hasValue) bindText(statement, 2, entry->second);
        return sqlite3_step(statement.get()) == SQLITE_DONE;
    };
    const auto stamp = [&] {
        const Statement statement = prepare(database_.get(), "REPLACE INTO settings VALUES (?, ?)");
        if (!statement) return false;
        const std::string key = kChecksumKey;
        const std::string checksum = checksumOf(values);
        bindText(statement, 1, key);
        bindText(statement, 2, checksum);
        return sqlite3_step(statement.get()) == SQLITE_DONE;
    };
    if ((database_ || connect()) && execute(database_.get(), "BEGIN") && std::ranges::all_of(keys, write) && stamp() &&
        execute(database_.get(), "COMMIT")) {
        return true;
    }
    logError("Cannot save the settings in %s: %s", path_.c_str(), sqlite3_errmsg(database_.get()));
    database_.reset();  // Rolls back; the next save starts afresh.
    return false;
}

bool SettingsFile::connect() {
    constexpr int kLockWaitMilliseconds = 250;
    sqlite3* database = nullptr;
    const int result = sqlite3_open(path_.c_str(), &database);
    database_.reset(database);
    if (result != SQLITE_OK) return false;
    sqlite3_busy_timeout(database, kLockWaitMilliseconds);
    return execute(database,
                   "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY, value TEXT NOT NULL) WITHOUT ROWID");
}

void SettingsFile::setAside() {
    std::string target = path_ + ".damaged";
    for (int number = 2; access(target.c_str(), F_OK) == 0; ++number) {
        target = path_ + ".damaged" + std::to_string(number);
    }
    if (std::rename(path_.c_str(), target.c_str()) == 0) logError("Kept the damaged settings as %s", target.c_str());
}

// Copied page by page under SQLite's own lock, then put in place in one step, so that a kill leaves the old copy.
bool SettingsFile::keepGoodCopy() {
    const std::string fresh = goodCopyPath() + "-new";
    std::remove(fresh.c_str());
    sqlite3* opened = nullptr;
    sqlite3_open(fresh.c_str(), &opened);
    const Database copy(opened);
    sqlite3_backup* backup = copy ? sqlite3_backup_init(copy.get(), "main", database_.get(), "main") : nullptr;
    const bool copied = backup && sqlite3_backup_step(backup, -1) == SQLITE_DONE;
    if (backup) sqlite3_backup_finish(backup);
    if (copied && std::rename(fresh.c_str(), goodCopyPath().c_str()) == 0) return true;
    logError("Cannot keep a copy of the settings as %s", goodCopyPath().c_str());
    std::remove(fresh.c_str());
    return false;
}

SettingsFile::Outcome SettingsFile::recover(Values& values) {
    setAside();
    holdsUnreadValues_ = false;
    const std::string good = goodCopyPath();
    if (access(good.c_str(), F_OK) != 0) {
        logError("There is no good copy of the settings to start from; the game starts afresh");
        return Outcome::Recovered;
    }
    sqlite3* opened = nullptr;
    sqlite3_open_v2(good.c_str(), &opened, SQLITE_OPEN_READONLY, nullptr);
    const Database copy(opened);
    bool stamped = false;
    if (!copy || readRows(copy.get(), good, values, true, stamped) != SQLITE_OK) {
        values.clear();
        logError("The good copy %s can't be read either; the game starts afresh", good.c_str());
        return Outcome::Recovered;
    }
    logError("Started from the last good copy of the settings, %s", good.c_str());
    return Outcome::Recovered;
}

}  // namespace engine
