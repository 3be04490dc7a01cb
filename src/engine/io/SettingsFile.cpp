#include "engine/io/SettingsFile.h"

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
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

// As opposed to a sound file that is out of reach for now: locked, read-only or on a full disk.
bool meansDamage(int errorCode) {
    return errorCode == SQLITE_CORRUPT || errorCode == SQLITE_NOTADB || errorCode == SQLITE_ERROR;
}

}  // namespace

void SettingsFile::Closer::operator()(sqlite3* database) const { sqlite3_close(database); }

SettingsFile::Values SettingsFile::load() {
    Values values;
    if (connect() && readAll(values)) return values;
    logError("Cannot read the settings in %s: %s", path_.c_str(), sqlite3_errmsg(database_.get()));
    const bool damaged = meansDamage(sqlite3_errcode(database_.get()));
    database_.reset();
    if (damaged) setAside();
    holdsUnreadValues_ = access(path_.c_str(), F_OK) == 0;
    return {};
}

bool SettingsFile::save(const std::set<std::string>& keys, const Values& values) {
    if (holdsUnreadValues_) {
        logError("Not saving over the unread settings in %s", path_.c_str());
        return false;
    }
    const auto write = [&](const std::string& key) { return writeKey(key, values); };
    if ((database_ || connect()) && execute("BEGIN") && std::ranges::all_of(keys, write) && execute("COMMIT")) {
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
    return execute("CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY, value TEXT NOT NULL) WITHOUT ROWID");
}

bool SettingsFile::execute(const char* sql) {
    return sqlite3_exec(database_.get(), sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool SettingsFile::readAll(Values& values) {
    const Statement select = prepare(database_.get(), "SELECT key, value FROM settings");
    if (!select) return false;
    int result = SQLITE_OK;
    while ((result = sqlite3_step(select.get())) == SQLITE_ROW) values[columnText(select, 0)] = columnText(select, 1);
    return result == SQLITE_DONE;
}

bool SettingsFile::writeKey(const std::string& key, const Values& values) {
    const auto entry = values.find(key);
    const bool hasValue = entry != values.end();
    const Statement statement = prepare(
        database_.get(), hasValue ? "REPLACE INTO settings VALUES (?, ?)" : "DELETE FROM settings WHERE key = ?");
    if (!statement) return false;
    bindText(statement, 1, key);
    if (hasValue) bindText(statement, 2, entry->second);
    return sqlite3_step(statement.get()) == SQLITE_DONE;
}

void SettingsFile::setAside() {
    std::string target = path_ + ".damaged";
    for (int number = 2; access(target.c_str(), F_OK) == 0; ++number) {
        target = path_ + ".damaged" + std::to_string(number);
    }
    if (std::rename(path_.c_str(), target.c_str()) == 0) logError("Kept the damaged settings as %s", target.c_str());
}

}  // namespace engine
