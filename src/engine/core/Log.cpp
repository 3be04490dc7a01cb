/*
 * Formats printf-style messages and hands each finished line to one process-wide destination: the
 * sink if there is one, otherwise standard error. Every line goes through `write`, which decides
 * under the mutex whether an error is held, demoted or printed. The outermost `HeldErrors` starts
 * the holding, and `letGo` ends it by printing the queue. The same mutex guards the sink, the
 * queue and the flag.
 */
#include "engine/core/Log.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

namespace engine {
namespace {

struct Destination {
    std::mutex mutex;
    LogSink sink;
    // Read once, when the destination is first used; a later change to the environment has no
    // effect.
    const bool printsDebug = std::getenv("TAVVY_DEBUG") != nullptr;
    /// While a `HeldErrors` lives: the errors not yet printed, in their order.
    std::optional<std::vector<std::string>> heldErrors;
    bool demotesErrors = false;
};

// Never destroyed: worker threads and static destructors may log while the process exits.
Destination& destination() {
    static auto* destination = new Destination;
    return *destination;
}

std::string formatList(const char* pattern, va_list arguments) {
    // Measuring uses up an argument list, so it works on a copy and leaves the original for the
    // second pass.
    va_list measured;
    va_copy(measured, arguments);
    const int length = std::vsnprintf(nullptr, 0, pattern, measured);
    va_end(measured);
    // A failed measurement is negative and gives an empty text. The terminator needs no room here:
    // it lands on the string's own.
    std::string text(length > 0 ? length : 0, '\0');
    std::vsnprintf(text.data(), text.size() + 1, pattern, arguments);
    return text;
}

/// With the destination's mutex held.
void print(Destination& to, LogLevel level, const std::string& line) {
    if (to.sink) {
        // Runs with the mutex held, so a sink gets one line at a time and must neither log nor
        // call `setLogSink`, which would lock the mutex again. It gets debug lines whatever the
        // environment says.
        to.sink(level, line);
    } else if (level != LogLevel::Debug || to.printsDebug) {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
}

void write(LogLevel level, const std::string& line) {
    Destination& to = destination();
    const std::lock_guard lock(to.mutex);
    if (level == LogLevel::Error && to.demotesErrors) {
        print(to, LogLevel::Debug, line);
    } else if (level == LogLevel::Error && to.heldErrors) {
        to.heldErrors->push_back(line);
    } else {
        print(to, level, line);
    }
}

/// Prints the errors held, in their order, as developer's notes when `demotesErrors`; from now on errors are printed
/// as they come, and demoted the same way.
void letGo(bool demotesErrors) {
    Destination& to = destination();
    const std::lock_guard lock(to.mutex);
    // Emptied and printed under one lock, so no other thread's error can slip in ahead of the held
    // ones.
    if (const auto held = std::exchange(to.heldErrors, std::nullopt)) {
        for (const std::string& line : *held) print(to, demotesErrors ? LogLevel::Debug : LogLevel::Error, line);
    }
    to.demotesErrors = demotesErrors;
}

}  // namespace

std::string format(const char* pattern, ...) {
    va_list arguments;
    va_start(arguments, pattern);
    std::string text = formatList(pattern, arguments);
    va_end(arguments);
    return text;
}

void logDebug(const char* tag, const char* pattern, ...) {
    va_list arguments;
    va_start(arguments, pattern);
    write(LogLevel::Debug, std::string(tag) + ": " + formatList(pattern, arguments));
    va_end(arguments);
}

void logNote(const char* pattern, ...) {
    va_list arguments;
    va_start(arguments, pattern);
    write(LogLevel::Note, formatList(pattern, arguments));
    va_end(arguments);
}

void logError(const char* pattern, ...) {
    va_list arguments;
    va_start(arguments, pattern);
    write(LogLevel::Error, "error: " + formatList(pattern, arguments));
    va_end(arguments);
}

HeldErrors::HeldErrors() {
    Destination& to = destination();
    const std::lock_guard lock(to.mutex);
    // The flag counts too: after `demote` the queue is gone while the outermost still lives, and
    // one made then must join it, not start a new queue.
    outermost_ = !to.heldErrors && !to.demotesErrors;
    if (outermost_) to.heldErrors.emplace();
}

HeldErrors::~HeldErrors() {
    // After a `demote` nothing is left to print, and this just ends the demotion.
    if (outermost_) letGo(false);
}

void HeldErrors::demote() { letGo(true); }

LogSink setLogSink(LogSink sink) {
    const std::lock_guard lock(destination().mutex);
    return std::exchange(destination().sink, std::move(sink));
}

}  // namespace engine
