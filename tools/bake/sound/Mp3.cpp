/*
 * Converts clips to MP3 with LAME and back with mpg123, both held in memory as a whole. Encoding
 * writes the audio, flushes the encoder and then fills in the header at the front; decoding relies
 * on that header to drop the samples that the encoder added.
 */
#include "sound/Mp3.h"

#include "core/Error.h"

#include <lame/lame.h>
#include <mpg123.h>

#include <memory>
#include <mutex>

namespace bake::sound {
namespace {

/// From 0, the best, to 9.
constexpr float kQuality = 4;

// The lock is held until the encoder is returned, so it covers `lame_init_params` as well.
// Encoding itself runs without it, one encoder per call.
auto makeEncoder() {
    // Setting an encoder up fills tables that all encoders share.
    static std::mutex mutex;
    const std::lock_guard lock(mutex);
    std::unique_ptr<lame_global_flags, decltype(&lame_close)> encoder(lame_init(), lame_close);
    lame_set_in_samplerate(encoder.get(), kSampleRate);
    lame_set_out_samplerate(encoder.get(), kSampleRate);
    lame_set_num_channels(encoder.get(), kChannels);
    lame_set_VBR(encoder.get(), vbr_default);
    lame_set_VBR_quality(encoder.get(), kQuality);
    if (lame_init_params(encoder.get()) < 0) throw Error("can't set up the MP3 encoder");
    return encoder;
}

}  // namespace

std::string encodeMp3(const Clip& clip) {
    const auto encoder = makeEncoder();
    const int frames = static_cast<int>(clip.frames());
    constexpr int kFlushBytes = 7200;
    // For 44100 frames this is 44100 + 11025 + 14400 = 69525 bytes; the second 7200 leaves room
    // for the flush.
    const int room = frames + frames / 4 + 2 * kFlushBytes;  // The encoder's documented worst case.
    std::vector<unsigned char> bytes(room);
    const int body =
        lame_encode_buffer_interleaved_ieee_float(encoder.get(), clip.samples.data(), frames, bytes.data(), room);
    // A negative `body` is an error code and is passed on, so one check below covers both calls.
    const int rest = body < 0 ? body : lame_encode_flush(encoder.get(), bytes.data() + body, room - body);
    if (rest < 0) throw Error("MP3 encoding failed");
    // Must follow the flush, since only then are the final counts known. It overwrites the frame
    // that LAME reserved at the start, so the length stays `body + rest`.
    lame_get_lametag_frame(encoder.get(), bytes.data(), bytes.size());
    return {bytes.begin(), bytes.begin() + body + rest};
}

Clip decodeMp3(const std::string& bytes) {
    const std::unique_ptr<mpg123_handle, decltype(&mpg123_delete)> decoder(mpg123_new(nullptr, nullptr), mpg123_delete);
    mpg123_param(decoder.get(), MPG123_ADD_FLAGS, MPG123_QUIET | MPG123_GAPLESS, 0);
    // Clears all output formats so that the next call leaves just one, and the bytes read are sure
    // to be interleaved stereo floats.
    mpg123_format_none(decoder.get());
    mpg123_format(decoder.get(), kSampleRate, MPG123_STEREO, MPG123_ENC_FLOAT_32);
    mpg123_open_feed(decoder.get());
    mpg123_feed(decoder.get(), reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());

    Clip clip;
    std::vector<float> block(kSampleRate);
    // A new format is announced before the first samples and is no reason to stop. Running out of
    // input ends the loop, as does an error; what the last read returned is still appended first.
    for (int status = MPG123_OK; status == MPG123_OK || status == MPG123_NEW_FORMAT;) {
        std::size_t size = 0;
        status = mpg123_read(decoder.get(), block.data(), block.size() * sizeof(float), &size);
        clip.samples.insert(clip.samples.end(), block.data(), block.data() + size / sizeof(float));
    }
    if (clip.samples.empty()) throw Error("not an MP3 file");
    return clip;
}

}  // namespace bake::sound
