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
    const bool printsDebug = std::getenv("TAVVY_DEBUG") != nullptr;
    /// While a `HeldErrors` lives: the lines not yet printed, in their order.
    std::optional<std::vector<std::pair<LogLevel, std::string>>> held;
    bool demotesErrors = false;
};

// Never destroyed: worker threads and static destructors may log while the process exits.
Destination& destination() {
    static auto* destination = new Destination;
    return *destination;
}

std::string formatList(const char* pattern, va_list arguments) {
    va_list measured;
    va_copy(measured, arguments);
    const int length = std::vsnprintf(nullptr, 0, pattern, measured);
    va_end(measured);
    std::string text(length > 0 ? length : 0, '\0');
    std::vsnprintf(text.data(), text.size() + 1, pattern, arguments);
    return text;
}

/// With the destination's mutex held.
void print(Destination& to, LogLevel level, const std::string& line) {
    if (to.sink) {
        to.sink(level, line);
    } else if (level != LogLevel::Debug || to.printsDebug) {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
}

void write(LogLevel level, const std::string& line) {
    Destination& to = destination();
    const std::lock_guard lock(to.mutex);
    if (level == LogLevel::Error && to.demotesErrors) level = LogLevel::Debug;
    if (to.held) {
        to.held->emplace_back(level, line);
    } else {
        print(to, level, line);
    }
}

/// Prints what was held, in its order, the errors among it as developer's notes when `demotesErrors`; from now on
/// lines are printed as they come, and errors are demoted the same way.
void letGo(bool demotesErrors) {
    Destination& to = destination();
    const std::lock_guard lock(to.mutex);
    if (const auto held = std::exchange(to.held, std::nullopt)) {
        for (const auto& [level, line] : *held) {
            print(to, demotesErrors && level == LogLevel::Error ? LogLevel::Debug : level, line);
        }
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
    const std::lock_guard lock(destination().mutex);
    destination().held.emplace();
}

HeldErrors::~HeldErrors() { letGo(false); }

void HeldErrors::demote() { letGo(true); }

LogSink setLogSink(LogSink sink) {
    const std::lock_guard lock(destination().mutex);
    return std::exchange(destination().sink, std::move(sink));
}

}  // namespace engine
