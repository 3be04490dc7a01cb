/*
 * Checks how well the baked speech can be understood: it gathers the distinct spoken lines,
 * decodes and measures each one, has pocketsphinx transcribe them and compares the words. A line's
 * index in the list ties the steps together, as it names the wave file, the entry in the
 * recogniser's list and the id that comes back with the transcript. The list must therefore keep
 * its order and size from preparation to the report. Every wave, the dictionary and the language
 * model must be written before the recogniser starts, and they share one temporary folder.
 * Parallel work touches only its own lines, and the totals are added up afterwards in a single
 * thread.
 */
#include "sound/Hearing.h"

#include "core/Error.h"
#include "core/Files.h"
#include "core/Parallel.h"
#include "core/Process.h"
#include "core/Text.h"
#include "core/Yaml.h"
#include "sound/Mp3.h"
#include "sound/Pitch.h"
#include "sound/Sound.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <numbers>
#include <set>
#include <thread>

namespace bake {
namespace {

using namespace sound;

// Sox resamples to this rate for the recogniser, and the pitch and brightness are measured on
// sound at the same rate.
constexpr int kHearingRate = 16000;
constexpr const char* kModels = "/usr/share/pocketsphinx/model/en-us/";
constexpr double kSecondsPerMinute = 60;
/// The brightness is measured over frames of this many samples.
constexpr size_t kSpectrumFrame = 512;
/// Frames this far below the loudest are left out of the brightness.
constexpr double kQuietDecibels = -30;
constexpr double kPercent = 100;

// The first four fields come from the recipe. A limit of 0 means that the line may take any time.
struct Line {
    std::string name;
    std::string voice;
    std::string words;
    double limit = 0;

    // What was heard and measured.
    std::string heard;
    // Words wrong, counted by `distance`. If the recogniser returns nothing, `heard` stays empty
    // and every word of the line counts.
    size_t errors = 0;
    double seconds = 0;
    double brightness = 0;
    PitchTrack pitch;
};

/// Each line of every source once: the same words in the same voice bake to the same sound.
std::vector<Line> linesIn(const fs::path& content) {
    std::vector<Line> lines;
    std::set<std::pair<std::string, std::string>> seen;
    for (const fs::path& file : listFiles(content)) {
        if (!file.filename().string().ends_with(".sound.yaml")) continue;
        const Yaml yaml = Yaml::load(file);
        for (const auto& row : yaml.root["lines"]) {
            const YAML::Node& line = row.second;
            if (!line.IsSequence() || line.size() < 2) throw Error(yaml.place(row.first), "not a line");
            // The first line with this voice and these words gives the name and the limit; those
            // of later repeats are ignored.
            if (!seen.insert({line[0].Scalar(), line[1].Scalar()}).second) continue;
            lines.push_back({row.first.Scalar(), line[0].Scalar(), line[1].Scalar(),
                             line.size() > 2 ? toNumber(line[2].Scalar()) : 0});
        }
    }
    return lines;
}

/// Lower case, without punctuation.
Strings wordsOf(const std::string& text) {
    std::string plain;
    for (const char c : text) {
        // Punctuation turns into a blank instead of vanishing, so "well-known" becomes two words,
        // while the apostrophe keeps "don't" as one. The cast is needed because `isalnum` is
        // undefined for negative characters.
        plain += std::isalnum(static_cast<unsigned char>(c)) || c == '\'' ? static_cast<char>(std::tolower(c)) : ' ';
    }
    return split(plain);
}

/// The fewest words put in, left out or changed that make one text the other.
size_t distance(const Strings& said, const Strings& heard) {
    // One row of the edit distance table, reused for each word said. It starts as the cost of
    // hearing words when none were said. For "the red fox" heard as "the fox" it goes from 0 1 2
    // to 1 0 1, then 2 1 1, then 3 2 1, so the distance is 1.
    std::vector<size_t> row(heard.size() + 1);
    for (size_t j = 0; j < row.size(); ++j) row[j] = j;
    for (size_t i = 0; i < said.size(); ++i) {
        size_t diagonal = row[0];
        row[0] = i + 1;
        for (size_t j = 0; j < heard.size(); ++j) {
            // The old value must be saved before it is overwritten, as it is the diagonal for the
            // next column.
            const size_t above = row[j + 1];
            // In order: the word said was left out, a word was heard that wasn't said, or the two
            // are paired, which is free if they are equal.
            row[j + 1] = std::min({above + 1, row[j] + 1, diagonal + (said[i] == heard[j] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row.back();
}

/// The centre of gravity of the spectrum of the louder frames, in hertz: it rises with the resonances of the throat.
double brightnessOf(const std::vector<float>& mono) {
    // The windowed waves are worked out once and reused for every frame; each bin has a row of
    // `kSpectrumFrame` values. Only the bins below half the sample rate are needed, since the
    // upper half mirrors them for real input.
    std::vector<double> cosines(kSpectrumFrame * kSpectrumFrame / 2);
    std::vector<double> sines(cosines.size());
    for (size_t bin = 0; bin < kSpectrumFrame / 2; ++bin) {
        for (size_t i = 0; i < kSpectrumFrame; ++i) {
            const double angle = 2 * std::numbers::pi * double(bin * i) / kSpectrumFrame;
            // A Hann window keeps one band from spilling into the others.
            const double window = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * double(i) / kSpectrumFrame);
            cosines[bin * kSpectrumFrame + i] = window * std::cos(angle);
            sines[bin * kSpectrumFrame + i] = window * std::sin(angle);
        }
    }
    std::vector<std::pair<double, double>> frames;  // Energy and centre.
    // Frames don't overlap, and a rest shorter than a frame is left out. A sound of fewer than 512
    // samples, or 32 ms, has no frame at all and gives 0.
    for (size_t start = 0; start + kSpectrumFrame <= mono.size(); start += kSpectrumFrame) {
        double energy = 0;
        double moment = 0;
        // Bin 0 is a constant offset, not a tone, and would pull the centre down.
        for (size_t bin = 1; bin < kSpectrumFrame / 2; ++bin) {
            double re = 0;
            double im = 0;
            for (size_t i = 0; i < kSpectrumFrame; ++i) {
                re += mono[start + i] * cosines[bin * kSpectrumFrame + i];
                im += mono[start + i] * sines[bin * kSpectrumFrame + i];
            }
            const double power = re * re + im * im;
            energy += power;
            // Bins are 16000 / 512 = 31.25 Hz apart, so bin 32 stands for 1000 Hz.
            moment += power * double(bin) * kHearingRate / kSpectrumFrame;
        }
        frames.emplace_back(energy, energy > 0 ? moment / energy : 0);
    }
    if (frames.empty()) return 0;
    // Pairs compare by their first member, so this finds the greatest energy.
    const double loudest = std::max_element(frames.begin(), frames.end())->first;
    double weight = 0;
    double sum = 0;
    for (const auto& [energy, centre] : frames) {
        // Energy is a power, so decibels are divided by 10 and not 20: -30 dB is a thousandth. The
        // loudest frame always passes, even in silence, so the weight below is never 0.
        if (energy < loudest * std::pow(10, kQuietDecibels / 10)) continue;
        weight += 1;
        // Each frame that passes counts the same, however loud it is, so that a few strong vowels
        // don't decide the result.
        sum += centre;
    }
    return sum / weight;
}

/// Writes the line as the recogniser hears it, and measures it.
void prepare(Line& line, const fs::path& assets, const fs::path& wave) {
    const Clip clip = decodeMp3(readFile(assets / assetPathOfSound(line.name)));
    // Taken from the decoded sound itself, before any resampling.
    line.seconds = clip.seconds();
    std::vector<float> mono(clip.frames());
    for (size_t i = 0; i < mono.size(); ++i) mono[i] = (clip.samples[2 * i] + clip.samples[2 * i + 1]) / 2;
    const fs::path raw = wave.string() + ".raw";
    // Bare floats without a header, which is why sox must be told the format, channel count and
    // rate.
    writeFile(raw, {reinterpret_cast<const char*>(mono.data()), mono.size() * sizeof(float)});
    const std::string common =
        "-R -t f32 -c 1 -r " + toText(kSampleRate) + " " + raw.string() + " -r " + toText(kHearingRate);
    // The command is split at blanks, so the path of the temporary folder must not contain any.
    // The recogniser gets a 16-bit file; the second run sends the same sound back as floats for
    // measuring.
    runProgram(split("sox " + common + " -b 16 " + wave.string()));
    const std::string bytes = runProgram(split("sox " + common + " -t f32 -"));
    std::vector<float> heard(bytes.size() / sizeof(float));
    // Copied rather than cast, since the bytes of a string needn't be aligned for floats. The
    // count above is rounded down to whole floats.
    std::memcpy(heard.data(), bytes.data(), heard.size() * sizeof(float));
    line.pitch = trackPitch(heard, kHearingRate);
    line.brightness = brightnessOf(heard);
}

/// The recogniser's dictionary with our own words added.
fs::path writeDictionary(const TempDir& folder) {
    fs::path path = folder / "words.dict";
    writeFile(path, readFile(std::string(kModels) + "cmudict-en-us.dict") + readFile(BAKE_WORDS_FILE));
    return path;
}

/// The recogniser's language model with our own words added, so that it can hear them at all: they make up a class
/// that it adds as a word of its own, with the chance of a word picked at random.
fs::path writeLanguageModel(const TempDir& folder) {
    std::string classes = "LMCLASS [ours]\n";
    for (const std::string& row : split(readFile(BAKE_WORDS_FILE), "\n")) {
        // The first word of a row is the spelling and the rest its pronunciation, which belongs
        // only in the dictionary. Both files are built from the same list, so each word of the
        // class can also be pronounced.
        if (const Strings word = split(row); !word.empty()) classes += word[0] + " 1\n";
    }
    writeFile(folder / "words.classes", classes + "END [ours]\n");
    fs::path path = folder / "words.lmctl";
    // The control file names the class file, then the model, the name that `hear` selects it by,
    // and the class to be added to it.
    writeFile(path, "{ " + (folder / "words.classes").string() + " }\n" + kModels + "en-us.lm.bin ours { [ours] }\n");
    return path;
}

/// Runs the recogniser over a share of the lines; it loads its models once for them all.
void hear(std::vector<Line>& lines, size_t first, size_t end, const TempDir& folder, const fs::path& dictionary,
          const fs::path& languageModel) {
    std::string list;
    // An entry is just the index; the recogniser puts the folder before it and the extension after
    // it, so 17 is read from 17.wav.
    for (size_t i = first; i < end; ++i) list += std::to_string(i) + "\n";
    // Shares run at the same time in one folder, so their list and result files are told apart by
    // the first index, which no two shares have in common.
    const std::string tag = std::to_string(first);
    writeFile(folder / ("list" + tag), list);
    runProgram({"pocketsphinx_batch",
                "-ctl",
                folder / ("list" + tag),
                "-cepdir",
                folder.path(),
                "-cepext",
                ".wav",
                "-adcin",
                "yes",
                "-hyp",
                folder / ("heard" + tag),
                "-logfn",
                "/dev/null",
                "-hmm",
                std::string(kModels) + "en-us",
                "-lmctl",
                languageModel,
                "-lmname",
                "ours",
                "-dict",
                dictionary});
    for (const std::string& row : split(readFile(folder / ("heard" + tag)), "\n")) {
        // A row looks like "the red fox (17 -2345)", the text followed by the id and a score.
        // Searching from the end finds the bracket of the id: 17 picks the line, and the text
        // before it is what was heard.
        const size_t open = row.rfind('(');
        if (open == std::string::npos) continue;
        const Strings id = split(row.substr(open + 1));
        if (id.empty()) continue;
        // Shares cover separate ranges, so no two threads write to the same line and no lock is
        // needed.
        Line& line = lines.at(static_cast<size_t>(toNumber(id[0])));
        line.heard = trim(row.substr(0, open));
    }
}

/// The words of the lines that the dictionary lacks: the recogniser can never hear those.
Strings unknownWords(const std::vector<Line>& lines, const fs::path& dictionary) {
    std::set<std::string> known;
    // A row starts with its word, up to the first blank. The words looked up are in lower case, so
    // the dictionary's must be too.
    for (const std::string& row : split(readFile(dictionary), "\n")) known.insert(row.substr(0, row.find(' ')));
    std::set<std::string> unknown;
    for (const Line& line : lines) {
        for (const std::string& word : wordsOf(line.words)) {
            if (!known.contains(word)) unknown.insert(word);
        }
    }
    return {unknown.begin(), unknown.end()};
}

// Keeps plain sums and forms the ratios only when printing, so that long lines weigh more than
// short ones in the error rate and pace.
struct Totals {
    size_t lines = 0;
    size_t words = 0;
    size_t errors = 0;
    double seconds = 0;
    double brightness = 0;
    size_t overTime = 0;
    // The pitch values of all lines together, so that the median and spread describe the whole
    // voice and aren't averages of each line's own.
    std::vector<double> hertz;

    void add(const Line& line) {
        ++lines;
        words += wordsOf(line.words).size();
        errors += line.errors;
        seconds += line.seconds;
        brightness += line.brightness;
        overTime += line.limit > 0 && line.seconds > line.limit ? 1 : 0;
        for (const double value : line.pitch.hertz) hertz.push_back(value);
    }

    void print(const std::string& name) const {
        const PitchTrack pitch{hertz};
        // With 40 words in 16 s and 5 errors this prints 12.5 % and 150 words a minute. Extra
        // words heard count as errors too, so the share can exceed 100 %. Brightness is averaged
        // per line, whatever its length.
        std::printf("%-9s %5zu %6zu %7.1f %6.0f %7.1f %6.0f %7.0f %5zu\n", name.c_str(), lines, words,
                    kPercent * double(errors) / double(std::max<size_t>(words, 1)), pitch.median(), pitch.spread(),
                    kSecondsPerMinute * double(words) / seconds, brightness / double(lines), overTime);
    }
};

}  // namespace

void runVoiceReport(const Workspace& workspace, bool eachLine) {
    std::vector<Line> lines = linesIn(workspace.paths().content);
    const TempDir folder;
    parallelFor(lines.size(), [&](size_t i) {
        at(lines[i].name, [&] { prepare(lines[i], workspace.paths().assets, folder / (std::to_string(i) + ".wav")); });
    });
    const fs::path dictionary = writeDictionary(folder);
    const fs::path languageModel = writeLanguageModel(folder);
    // The number of processors may be reported as 0 when it isn't known.
    const size_t shares = std::max(1u, std::thread::hardware_concurrency());
    // Rounded up so that no line is left over. Five lines in four shares make two per share: 0 to
    // 1, 2 to 3 and 4 alone, and the last share would start at 6, beyond the end, and so does
    // nothing.
    const size_t perShare = (lines.size() + shares - 1) / shares;
    parallelFor(shares, [&](size_t share) {
        const size_t first = share * perShare;
        if (first < lines.size())
            hear(lines, first, std::min(lines.size(), first + perShare), folder, dictionary, languageModel);
    });

    std::map<std::string, Totals> voices;
    Totals all;
    for (Line& line : lines) {
        // Must come before the totals, which add up the errors stored in the line.
        line.errors = distance(wordsOf(line.words), wordsOf(line.heard));
        voices[line.voice].add(line);
        all.add(line);
        if (eachLine) {
            std::printf("%-22s %-8s %zu/%zu %5.2f s  said: %s\n%42s heard: %s\n", line.name.c_str(), line.voice.c_str(),
                        line.errors, wordsOf(line.words).size(), line.seconds, line.words.c_str(), "",
                        line.heard.c_str());
        }
    }
    std::printf("%-9s %5s %6s %7s %6s %7s %6s %7s %5s\n", "voice", "lines", "words", "wrong %", "Hz", "spread", "w/min",
                "bright", "long");
    for (const auto& [name, totals] : voices) totals.print(name);
    all.print("all");
    if (const Strings unknown = unknownWords(lines, dictionary); !unknown.empty()) {
        std::printf("not in the dictionary: %s\n", join(unknown, " ").c_str());
    }
}

}  // namespace bake
