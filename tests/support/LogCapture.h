#pragma once

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace tavvy::test {

/// Collects the log while it lives, in place of printing it.
class LogCapture {
public:
    LogCapture() {
        former_ = engine::setLogSink([this](engine::LogLevel level, const std::string& line) {
            const std::lock_guard lock(mutex_);
            lines_.push_back(line);
            if (level == engine::LogLevel::Error) errors_.push_back(line);
        });
    }
    ~LogCapture() { engine::setLogSink(former_); }

    /// How many lines of any level contain the text.
    int count(const std::string& text) const {
        const std::lock_guard lock(mutex_);
        return std::ranges::count_if(lines_, [&](const std::string& line) { return line.find(text) != line.npos; });
    }
    std::vector<std::string> errors() const {
        const std::lock_guard lock(mutex_);
        return errors_;
    }

private:
    mutable std::mutex mutex_;
    engine::LogSink former_;
    std::vector<std::string> lines_;
    std::vector<std::string> errors_;
};

}  // namespace tavvy::test
