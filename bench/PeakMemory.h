#pragma once

#include <fstream>
#include <string>

namespace tavvy::bench {

/// The most that this process has had resident so far.
inline double peakResidentMebibytes() {
    constexpr double kKibibytesPerMebibyte = 1024;
    std::ifstream status("/proc/self/status");
    double kibibytes = 0;
    for (std::string word; status >> word;) {
        if (word == "VmHWM:") status >> kibibytes;
    }
    return kibibytes / kKibibytesPerMebibyte;
}

}  // namespace tavvy::bench
