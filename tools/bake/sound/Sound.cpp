/*
 * Plans one job for each row of a sound source, and leaves the rendering to the job. `soundKinds`
 * ties each file ending to a version and a planner; `planSounds` checks the sections and hands
 * every row to `jobOf` as text. A wrong section therefore fails while planning, whereas a row's
 * own options are first read when its job runs.
 */
#include "sound/Sound.h"

#include "PictureVersion.h"
#include "SoundVersion.h"
#include "core/Error.h"
#include "core/Files.h"
#include "core/Text.h"
#include "core/Workspace.h"
#include "core/Yaml.h"
#include "sound/Movie.h"
#include "sound/Mp3.h"
#include "sound/Recipes.h"

namespace bake {
namespace {

using namespace sound;

/// A job keeps its row as text: YAML nodes may not be shared between threads.
Job jobOf(std::string place, const std::string& section, const std::string& path, const std::string& row,
          const std::string& voices) {
    // The lambda copies the strings it uses, so it can outlive the arguments. The joined text
    // holds those same four; a further input to the rendering belongs in both.
    return {std::move(place), join({section, path, row, voices}, "\n"), [=] {
                const YAML::Node node = YAML::Load(row);
                const Clip clip = section == "tunes"     ? renderTune(node)
                                  : section == "effects" ? renderEffect(node)
                                                         : renderLine(node, YAML::Load(voices));
                return Outputs{{path, encodeMp3(clip)}};
            }};
}

std::vector<Job> planSounds(const fs::path& source, const Workspace& workspace) {
    const Yaml yaml = Yaml::load(source);
    if (!yaml.root.IsMap()) throw Error(yaml.place(yaml.root), "expected tunes, effects or lines");
    std::vector<Job> jobs;
    for (const auto& section : yaml.root) {
        const std::string& kind = section.first.Scalar();
        if (kind != "tunes" && kind != "effects" && kind != "lines") {
            throw Error(yaml.place(section.first), "unknown section '" + kind + "'");
        }
        if (!section.second.IsMap()) throw Error(yaml.place(section.first), "expected names and their rows");
        // Empty for tunes and effects, so the text of their jobs doesn't change with the voices.
        const std::string voices = kind == "lines" ? readFile(workspace.findSource(kVoicesFile, source)) : "";
        for (const auto& row : section.second) {
            jobs.push_back(jobOf(yaml.place(row.first), kind, assetPathOfSound(row.first.Scalar()),
                                 YAML::Dump(row.second), voices));
        }
    }
    return jobs;
}

}  // namespace

std::string assetPathOfSound(const std::string& name) {
    // "door" becomes "sound/door.mp3"; a name with a dot anywhere, such as "door.mp3", gets no
    // further ending.
    return "sound/" + name + (name.find('.') == std::string::npos ? ".mp3" : "");
}

std::vector<SourceKind> soundKinds() {
    // The two literals join into one version, which changes when either does.
    return {{".sound.yaml", BAKE_SOUND_VERSION, planSounds},
            {".movie.svg", BAKE_SOUND_VERSION BAKE_PICTURE_VERSION, planMovie}};
}

}  // namespace bake
