#pragma once

#include <cmath>
#include <string>

namespace engine {

/// The bytes of a silent MP3 file, as long as asked to within 15 ms.
inline std::string silentMp3(double seconds) {
    constexpr double kFrameSeconds = 1152 / 44100.0;
    constexpr size_t kFrameBytes = 104;
    std::string frame = "\xFF\xFB\x10\xC0";  // 32 kbit/s, 44.1 kHz, mono
    frame.resize(kFrameBytes);

    std::string bytes;
    for (long frames = std::lround(seconds / kFrameSeconds); frames > 0; --frames) bytes += frame;
    return bytes;
}

}  // namespace engine
