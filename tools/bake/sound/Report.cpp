/*
 * Checks the finished MP3 files by decoding and measuring them in parallel, then prints one row
 * for each and a total. The result works as an exit status: 0 if no sound is clipped or silent,
 * otherwise 1.
 */
#include "sound/Sound.h"

#include "core/Error.h"
#include "core/Files.h"
#include "core/Parallel.h"
#include "sound/Mp3.h"

#include <cstdio>

namespace bake {
namespace {

using namespace sound;

constexpr double kSilentLoudness = -45;
constexpr double kClippedDecibels = -0.1;
constexpr const char* kMeantToBeSilent = "empty.mp3";

struct Measures {
    double seconds = 0;
    double loudness = 0;
    double peak = 0;
};

// Returns null for a sound without fault. Clipping is tested first, so the file that may be silent
// is excused from the second test only.
const char* faultOf(const std::string& name, const Measures& measures) {
    if (measures.peak > kClippedDecibels) return "CLIPPED";
    return measures.loudness < kSilentLoudness && name != kMeantToBeSilent ? "SILENT" : nullptr;
}

}  // namespace

int runSoundReport(const fs::path& assetDir) {
    const std::vector<fs::path> files = listFiles(assetDir / "sound");
    std::vector<Measures> measures(files.size());
    // Each thread fills only its own slot, and printing waits until all are done, so the rows keep
    // the order of the files. A file that can't be decoded throws and isn't counted as a fault.
    parallelFor(files.size(), [&](size_t i) {
        const Clip clip = at(files[i].string(), [&] { return decodeMp3(readFile(files[i])); });
        measures[i] = {clip.seconds(), clip.loudness(), decibelsOf(clip.peak())};
    });

    int faults = 0;
    std::printf("%-28s %8s %7s %8s\n", "file", "seconds", "LUFS", "peak dB");
    for (size_t i = 0; i < files.size(); ++i) {
        const std::string name = files[i].filename();
        const char* fault = faultOf(name, measures[i]);
        faults += fault ? 1 : 0;
        std::printf("%-28s %8.2f %7.1f %8.1f %s\n", name.c_str(), measures[i].seconds, measures[i].loudness,
                    measures[i].peak, fault ? fault : "");
    }
    std::printf("%zu sounds, %d clipped or silent\n", files.size(), faults);
    return faults == 0 ? 0 : 1;
}

}  // namespace bake
