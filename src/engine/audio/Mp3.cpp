/*
 * Opens the file with mpg123 and divides its length by its sample rate; the handle is freed on
 * every way out.
 */
#include "engine/audio/Mp3.h"

#include <mpg123.h>

#include <memory>

namespace engine {

std::optional<double> mp3Seconds(const std::string& fullPath) {
    const std::unique_ptr<mpg123_handle, decltype(&mpg123_delete)> reader(mpg123_new(nullptr, nullptr), mpg123_delete);
    if (!reader) return std::nullopt;
    mpg123_param(reader.get(), MPG123_ADD_FLAGS, MPG123_QUIET, 0);

    long rate = 0;
    if (mpg123_open(reader.get(), fullPath.c_str()) != MPG123_OK) return std::nullopt;
    if (mpg123_getformat(reader.get(), &rate, nullptr, nullptr) != MPG123_OK) return std::nullopt;
    const off_t samples = mpg123_length(reader.get());
    // A failed length is negative. Samples count per channel, so 441000 at 44100 Hz last 10 s,
    // mono or stereo.
    if (samples <= 0 || rate <= 0) return std::nullopt;
    return static_cast<double>(samples) / static_cast<double>(rate);
}

}  // namespace engine
