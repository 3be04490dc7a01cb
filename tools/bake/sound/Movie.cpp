/*
 * Turns an animated SVG and a YAML soundtrack into one MP4. Planning fingerprints every frame and
 * both sound files into a job key; the costly work waits in the job's closure. When that runs, the
 * soundtrack is mixed first, then the picture is encoded in independent one-second pieces in
 * parallel, and a last ffmpeg call joins the pieces and adds the sound. Within a piece, frames are
 * drawn in order, because each one reuses the rendered parts of the frame before it.
 */
#include "sound/Movie.h"

#include "core/Error.h"
#include "core/Files.h"
#include "core/Parallel.h"
#include "core/Process.h"
#include "core/Text.h"
#include "core/Workspace.h"
#include "core/Yaml.h"
#include "sound/Recipes.h"
#include "svg/Render.h"
#include "svg/Source.h"

#include <fstream>

namespace bake::sound {
namespace {

/// As wide as the widest screen; the player crops the sides on others.
constexpr int kWidth = 1680;
constexpr int kHeight = 720;
constexpr double kPixelsPerPoint = kHeight / kStageHeight;
/// The stage's left edge, in points from the frame's.
constexpr double kBleed = (kWidth / kPixelsPerPoint - kStageWidth) / 2;
constexpr int kFramesPerSecond = 24;
constexpr double kFadeOutSeconds = 0.4;

// The time is in seconds from the start of the movie, not of its piece: frame 36 gets `t` = 1.5.
Document documentOfFrame(const Source& source, size_t frame) {
    return source.expand({{{{"t", toText(static_cast<double>(frame) / kFramesPerSecond)}}}});
}

/// Takes in every frame, since what another file contributes may show in a single one.
std::string fingerprintOfFrames(const Source& source, int seconds) {
    // One slot per frame lets the threads write without a lock and keeps the digests in frame
    // order, whichever thread ends first.
    Strings digests(seconds * kFramesPerSecond);
    parallelFor(digests.size(),
                [&](size_t frame) { digests[frame] = digest(documentOfFrame(source, frame).fingerprint()); });
    return join(digests, "");
}

/// Draws frame after frame. Each child of the root is a cel, which is rendered again only when more than its place or
/// its opacity has changed.
class Rostrum {
public:
    Image shoot(const Document& document) {
        Image frame(kWidth, kHeight);
        const Canvas canvas(frame);
        // Only the previous frame's pictures are kept. Those that this frame doesn't claim are
        // dropped with `earlier`, so memory stays bounded, but a cel that is hidden for one frame
        // is rendered anew when it returns.
        std::map<Drawing, Picture> earlier = std::exchange(cels_, {});
        // A copy, because `take` strips opacity and transform from it. The markup that is left is
        // the cache key, so a cel that only moves or fades finds its old picture.
        for (Element cel : document.root.children) {
            const double opacity = toNumber(cel.take("opacity").value_or("1"));
            const Matrix placement = Matrix::parse(cel.take("transform").value_or(""));
            if (cel.name.empty() || opacity <= 0 || placement.scale().x == 0 || placement.scale().y == 0) continue;

            const Drawing drawing = document.drawing(toMarkup(cel));
            // Moves the picture over without copying it. If there was none, or an identical cel in
            // this frame has already claimed it, the extracted node is empty and the insertion
            // does nothing.
            cels_.insert(earlier.extract(drawing));
            if (!cels_.contains(drawing)) {
                cels_.emplace(drawing, renderCropped(drawing, kPixelsPerPoint * cel.number("data-density", 1)));
            }
            const Picture& picture = cels_.at(drawing);
            // Applied from right to left: the picture's pixels go back to points, are placed on
            // the stage, shifted by the bleed and scaled to the frame's pixels. Undoing `toPixels`
            // also cancels the cel's own density, which thus changes sharpness but not size.
            const Matrix toFrame =
                Matrix::scaling(kPixelsPerPoint, kPixelsPerPoint) * Matrix::translation({kBleed, 0}) * placement;
            canvas.draw(picture.image, toFrame * picture.frame.toPixels.inverse(), opacity);
        }
        return frame;
    }

private:
    std::map<Drawing, Picture> cels_;
};

/// The output depends on nothing but the input, not even on the number of cores.
void runFfmpeg(const std::string& inputOptions, const Strings& arguments, const fs::path& output) {
    Strings command = split("ffmpeg -v error " + inputOptions);
    command.insert(command.end(), arguments.begin(), arguments.end());
    command.insert(command.end(), {"-threads", "1", "-bitexact", output.string()});
    runProgram(command);
}

// Each second has its own rostrum and folder, so that seconds can run in parallel; the price is
// that the first frame of each renders all its visible cels. The raw frames take 1680 x 720 x 4 x
// 24 bytes, about 116 MB a second.
void encodeSecond(const Source& source, int second, const fs::path& output) {
    const TempDir folder;
    std::ofstream frames(folder / "frames", std::ios::binary);
    Rostrum rostrum;
    for (int i = 0; i < kFramesPerSecond; ++i) {
        const Image frame = rostrum.shoot(documentOfFrame(source, second * kFramesPerSecond + i));
        const auto bytes = std::as_bytes(frame.pixels());
        frames.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // ffmpeg reads the file by its path, so everything must have left the buffer first. A write
    // that failed earlier shows here too, as the stream stays in its failed state.
    if (!frames.flush()) throw Error("no room for the movie's frames");
    // Raw video has no header: pixel format, size and rate must match what was written above.
    runFfmpeg(
        "-f rawvideo -pix_fmt bgr0 -s " + toText(kWidth) + "x" + toText(kHeight) + " -r " + toText(kFramesPerSecond),
        {"-i", folder / "frames", "-c:v", "libx264", "-preset", "veryfast", "-profile:v", "baseline",  //
         "-crf", "21", "-pix_fmt", "yuv420p", "-colorspace", "smpte170m"},
        output);
}

// The tune is the bed to which the cues are added. A cue with a `line` is spoken, any other is an
// effect, and a time before 0 counts as 0.
Clip renderSoundtrack(const Yaml& yaml, const YAML::Node& voices, int seconds) {
    Clip track = at(yaml.file, [&] {
        checkKeys(yaml.root, {"tune", "cues"});
        return renderTune(yaml.root["tune"]);
    });
    for (const YAML::Node& cue : yaml.root["cues"]) {
        at(yaml.place(cue), [&] {
            checkKeys(cue, {"at", "effect", "line"});
            const Clip clip = cue["line"] ? renderLine(cue["line"], voices) : renderEffect(cue["effect"]);
            track.add(clip, std::max(0.0, cue["at"].as<double>()));
        });
    }
    // Cut or padded to the movie's length before the fade, so that the fade ends with the last
    // picture. Levelling comes last because the cues and the fade change the loudness.
    track.resize(framesIn(seconds));
    track.fade(0, kFadeOutSeconds);
    track.level(kVoiceLoudness);
    return track;
}

std::string encodeMovie(const Source& source, int seconds, const Clip& track) {
    const TempDir folder;
    const auto pieceOf = [](size_t second) { return std::to_string(second) + ".mp4"; };
    parallelFor(seconds,
                [&](size_t second) { encodeSecond(source, static_cast<int>(second), folder / pieceOf(second)); });

    std::string pieces;
    // Listed in order of time, as the concat demuxer plays them. Names without a folder are looked
    // up beside the list itself.
    for (int second = 0; second < seconds; ++second) pieces += "file " + pieceOf(second) + "\n";
    writeFile(folder / "pieces", pieces);
    writeFile(folder / "track",
              {reinterpret_cast<const char*>(track.samples.data()), track.samples.size() * sizeof(float)});
    // The pieces are joined without encoding them again, which works because they share their
    // settings and each starts with a key frame of its own.
    runFfmpeg("-f f32le -ar " + toText(kSampleRate) + " -ac " + toText(kChannels),
              {"-i", folder / "track", "-f", "concat", "-i", folder / "pieces",  //
               "-c:v", "copy", "-c:a", "aac", "-movflags", "+faststart"},
              folder / "movie.mp4");
    return readFile(folder / "movie.mp4");
}

}  // namespace

std::vector<Job> planMovie(const fs::path& file, const Workspace& workspace) {
    const Source& source = Source::load(file, workspace);
    const Element& root = source.root();
    // Cut down to whole seconds, as the movie is made of one-second pieces: 12.9 gives 12, and 0.5
    // gives 0, which is refused.
    const int seconds = static_cast<int>(root.number("data-seconds"));
    if (seconds < 1 || !root.has("data-out") || !root.has("data-sound")) {
        throw Error(root.place(), "a movie needs data-out, data-seconds and data-sound");
    }
    const std::string path = withEnding(root.get("data-out"), ".mp4");
    const fs::path soundFile = workspace.findSource(root.get("data-sound"), file);
    const fs::path voicesFile = workspace.findSource(kVoicesFile, file);

    const std::string key =
        join({path, readFile(soundFile), readFile(voicesFile), fingerprintOfFrames(source, seconds)}, "\n");
    // Everything is captured by value but the source, which must therefore outlive the job.
    return {{root.place(), key, [=, &source] {
                 const Clip track = renderSoundtrack(Yaml::load(soundFile), Yaml::load(voicesFile).root, seconds);
                 return Outputs{{path, encodeMovie(source, seconds, track)}};
             }}};
}

}  // namespace bake::sound
