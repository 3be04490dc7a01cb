/*
 * Keeps the settings as text in a map and saves them to a SQLite file. Setters change the map, its
 * byte count and the set of unflushed keys; flush hands those keys and the map to the file and
 * empties the set once they are written. Getters convert the text on each call. open drops
 * whatever was set before it.
 */
#include "engine/io/Settings.h"

#include <array>
#include <charconv>
#include <chrono>
#include <thread>

#include "engine/core/Log.h"
#include "engine/io/Scalar.h"
#include "engine/io/SettingsFile.h"

namespace engine {

Settings& Settings::instance() {
    static Settings settings;
    return settings;
}

// The count drops first, because flush refuses while it is above 0. With two nested transactions
// the inner end leaves 1 and saves nothing; the outer leaves 0 and saves the changes of both.
Settings::Transaction::~Transaction() {
    --instance().openTransactions_;
    instance().flush();
}

Settings::Settings() = default;

Settings::~Settings() { flush(); }

void Settings::open(const std::string& path) {
    constexpr auto kPauseBetweenTries = std::chrono::milliseconds(100);
    // Long enough for another program that only looks at the file, too short for a player to think the game stuck.
    constexpr auto kPatience = std::chrono::seconds(5);
    close();
    toldSavingFails_ = false;
    // Whoever is told that saving fails says so plainly; what the file says of it is then the developer's.
    HeldErrors held;
    file_ = std::make_unique<SettingsFile>(path);
    SettingsFile::Outcome outcome = file_->load(values_);
    // A game played on a fresh save that can never be written would be lost whole; so the game waits, or gives up.
    if (outcome == SettingsFile::Outcome::Locked) logNote("Waiting for another program to let go of %s", path.c_str());
    for (const auto giveUp = std::chrono::steady_clock::now() + kPatience;
         outcome == SettingsFile::Outcome::Locked && std::chrono::steady_clock::now() < giveUp;) {
        std::this_thread::sleep_for(kPauseBetweenTries);
        outcome = file_->load(values_);
    }
    heldElsewhere_ = outcome == SettingsFile::Outcome::Locked;
    if (heldElsewhere_) {
        logError("Another program still holds %s, so the settings are neither read nor saved", path.c_str());
        return;
    }
    // load fills the map directly, past setString, so the count that close set to 0 is made up
    // here.
    for (const auto& [key, value] : values_) bytesTaken_ += SettingsFile::bytesTaken(key, value);
    recovered_ = outcome == SettingsFile::Outcome::Recovered;
    if (recovered_) {
        // The recovered values are not in a file at this path yet, so every key is marked for
        // writing.
        for (const auto& [key, value] : values_) unflushedKeys_.insert(key);
    }
    // A file read whole has just been saved; any other is saved now, which shows whether saving works at all.
    if (outcome == SettingsFile::Outcome::Read ? !file_->saveError().empty() : !file_->save(unflushedKeys_, values_)) {
        if (tellSavingFails()) held.demote();
    } else {
        unflushedKeys_.clear();
    }
}

void Settings::close() {
    // Has to come first: it needs the file, the map and the marks dropped below.
    flush();
    file_.reset();
    recovered_ = false;
    heldElsewhere_ = false;
    values_.clear();
    bytesTaken_ = 0;
    unflushedKeys_.clear();
}

bool Settings::flush() {
    if (unflushedKeys_.empty()) return true;
    if (openTransactions_ > 0 || !file_) return false;
    HeldErrors held;
    if (!file_->save(unflushedKeys_, values_)) {
        if (tellSavingFails()) held.demote();
        return false;
    }
    // A save that fails keeps every mark, since its database transaction wrote none of the rows.
    unflushedKeys_.clear();
    return true;
}

// flush is also true with no file and no changes, hence the test of file_.
bool Settings::refreshGoodCopy() { return flush() && file_ && file_->refreshGoodCopy(values_); }

bool Settings::tellSavingFails() {
    if (toldSavingFails_ || !onSavingFails_ || !file_) return false;
    // Set before the call, so that a callback which itself flushes and fails isn't called again.
    toldSavingFails_ = true;
    onSavingFails_(file_->saveError());
    return true;
}

const std::string* Settings::find(std::string_view key) const {
    const auto entry = values_.find(key);
    return entry != values_.end() ? &entry->second : nullptr;
}

bool Settings::contains(std::string_view key) const { return find(key) != nullptr; }

template <class Number>
Number Settings::getNumber(std::string_view key, Number fallback) const {
    const std::string* text = find(key);
    if (!text) return fallback;
    // The fallback stands in for a missing key, not for a bad text: "abc" with a fallback of 5 is
    // logged and gives 0. As an int, "99999999999" passes this check and gives 0 too, since
    // from_chars leaves the value alone on overflow.
    if (!isScalar<Number>(*text)) {
        logError("The setting %s should be a number, and is \"%s\"", std::string(key).c_str(), text->c_str());
    }
    return scalarValue<Number>(*text);
}

int Settings::getInt(std::string_view key, int fallback) const { return getNumber(key, fallback); }

float Settings::getFloat(std::string_view key, float fallback) const { return getNumber(key, fallback); }

bool Settings::getBool(std::string_view key, bool fallback) const { return getFloat(key, fallback) != 0; }

std::string Settings::getString(std::string_view key, std::string_view fallback) const {
    const std::string* text = find(key);
    return text ? *text : std::string(fallback);
}

void Settings::setInt(std::string_view key, int value) { setString(key, std::to_string(value)); }

void Settings::setFloat(std::string_view key, float value) {
    std::array<char, 64> text{};
    // Without the fixed form 1000000 could become "1e+06", which getInt would read as 1. The last
    // char is left out of the range, so that the text ends in a null.
    std::to_chars(text.data(), text.data() + text.size() - 1, value, std::chars_format::fixed);
    setString(key, text.data());
}

void Settings::setBool(std::string_view key, bool value) { setString(key, value ? "true" : "false"); }

void Settings::setString(std::string_view key, std::string_view value) {
    const std::string* old = find(key);
    if (old && *old == value) return;
    const long long taken = SettingsFile::bytesTaken(key, value);
    const long long given = old ? SettingsFile::bytesTaken(key, *old) : 0;
    // Growth alone is checked, so a row may still shrink when the total is over the limit.
    if (taken > given && bytesTaken_ - given + taken > SettingsFile::kMostBytesTaken) {
        logError("Not saving the setting %s: its %zu bytes would make the settings more than a launch reads",
                 std::string(key).c_str(), value.size());
        return;
    }
    bytesTaken_ += taken - given;
    values_.insert_or_assign(std::string(key), std::string(value));
    unflushedKeys_.emplace(key);
}

void Settings::remove(std::string_view key) {
    const auto entry = values_.find(key);
    if (entry == values_.end()) return;
    bytesTaken_ -= SettingsFile::bytesTaken(entry->first, entry->second);
    values_.erase(entry);
    // Marked though it is gone: the save finds no value for the key and deletes its row.
    unflushedKeys_.emplace(key);
}

}  // namespace engine
