#pragma once

#include <functional>
#include <string>

namespace engine {

/// printf into a string of any length.
[[gnu::format(printf, 1, 2)]] std::string format(const char* pattern, ...);

enum class LogLevel { Debug, Note, Error };

/// A developer's note; printed only when the environment variable TAVVY_DEBUG is set. Any thread.
[[gnu::format(printf, 2, 3)]] void logDebug(const char* tag, const char* pattern, ...);
/// Something that the player's grown-up may want to know and that is no fault, such as a save put right; always
/// printed, as it stands. Any thread.
[[gnu::format(printf, 1, 2)]] void logNote(const char* pattern, ...);
/// Something went wrong and the game goes on; always printed. Any thread.
[[gnu::format(printf, 1, 2)]] void logError(const char* pattern, ...);

/// While it lives, errors from every thread are held back. As it ends they are printed as they came, unless a plainer
/// word about the fault has been said meanwhile (`demote`): then they are the developer's notes. One made while another
/// lives joins that one.
class HeldErrors {
public:
    HeldErrors();
    HeldErrors(const HeldErrors&) = delete;
    HeldErrors& operator=(const HeldErrors&) = delete;
    ~HeldErrors();

    /// Makes the errors held, and those that come until the outermost ends, the developer's notes.
    void demote();

private:
    bool outermost_ = false;
};

using LogSink = std::function<void(LogLevel, const std::string& line)>;
/// Sends all lines to `sink` in place of standard error; an empty sink undoes that. Returns the former sink.
LogSink setLogSink(LogSink sink);

}  // namespace engine
