/*
 * Turns the emitters described in a YAML file into jobs, each writing a plist of particle settings
 * and the PNG texture beside it. `planParticles` loads the files, `Settings` flattens an entry and
 * what it is like into one map of texts, and `emitterFile` turns that map into plist keys.
 * Settings, numbers and the texture's markup are read while planning, so bad input throws there,
 * and just the rendering waits for the job to run. The order of the files matters: the shared one
 * comes first, so that the source's own wins.
 */
#include "particles/Particles.h"

#include "core/Error.h"
#include "core/Workspace.h"
#include "core/Yaml.h"
#include "svg/Parameters.h"
#include "svg/Render.h"
#include "svg/Source.h"

#include <algorithm>
#include <set>

namespace bake {
namespace {

/// A setting of two numbers, and the keys that they go to. Those of y and of angles change sign, as y points up in the
/// game.
struct Pair {
    const char* setting = nullptr;
    const char* firstKey = nullptr;
    const char* secondKey = nullptr;
    // Parsed like a written value, so a single number leaves the second key at 0.
    const char* fallback = "0";
    Point sign{1, 1};
};

// An angle of -90 with a variance of 10 is written as 90 and 10, and a gravity of 0 and 100 as 0
// and -100. The -1 of `endSize` and `endRadius` has to reach the file with its sign kept, as the
// preview reads it as "no change".
constexpr Pair kPairs[] = {{"life", "particleLifespan", "particleLifespanVariance", "1"},
                           {"area", "sourcePositionVariancex", "sourcePositionVariancey"},
                           {"angle", "angle", "angleVariance", "-90", {-1, 1}},
                           {"speed", "speed", "speedVariance"},
                           {"gravity", "gravityx", "gravityy", "0", {1, -1}},
                           {"size", "startParticleSize", "startParticleSizeVariance", "32"},
                           {"endSize", "finishParticleSize", "finishParticleSizeVariance", "-1"},
                           {"spin", "rotationStart", "rotationStartVariance"},
                           {"endSpin", "rotationEnd", "rotationEndVariance"},
                           {"radial", "radialAcceleration", "radialAccelVariance"},
                           {"tangential", "tangentialAcceleration", "tangentialAccelVariance", "0", {-1, 1}},
                           {"radius", "maxRadius", "maxRadiusVariance"},
                           {"endRadius", "minRadius", "minRadiusVariance", "-1"},
                           {"orbit", "rotatePerSecond", "rotatePerSecondVariance", "0", {-1, 1}}};
// Settings that are read by name rather than through `kPairs`. A setting in neither table is
// refused, so a new one must be added to one of them before a file can use it.
constexpr std::string_view kOtherSettings[] = {"texture", "pixels",   "out",         "duration", "count",
                                               "color",   "endColor", "colorSpread", "additive"};

constexpr int kBlendOne = 1;
constexpr int kBlendOneMinusSourceAlpha = 771;

/// An emitter's settings, with those that it inherits.
class Settings {
public:
    /// Later files win.
    Settings(const std::string& name, const std::vector<Yaml>& files, const Workspace& workspace) {
        // The names visited so far. If a is like b and b is like a, the third step meets a again
        // and throws instead of going round forever.
        Strings lineage;
        for (std::string next = name; !next.empty();) {
            if (std::ranges::count(lineage, next) > 0) {
                throw Error("'" + next + "' is like itself");
            }
            lineage.push_back(next);
            // Searches from the last file backwards. The first hit supplies the whole entry:
            // entries of the same name in two files aren't merged.
            const auto file = std::find_if(files.rbegin(), files.rend(),
                                           [&](const Yaml& yaml) { return yaml.root.IsMap() && yaml.root[next]; });
            if (file == files.rend()) {
                throw Error("unknown particles '" + next + "'");
            }
            // An entry without `like` returns an empty name, which ends the loop.
            next = inherit(*file, file->root[next], next == name, Parameters::palette(workspace));
        }
    }

    bool has(const std::string& setting) const { return values_.contains(setting); }
    std::string get(const std::string& setting, const std::string& fallback) const {
        return has(setting) ? values_.at(setting) : fallback;
    }
    // Takes one or two numbers; a life of just 2 means 2 with a variance of 0.
    Point pair(const std::string& setting, const std::string& fallback) const {
        const auto numbers = toNumbers(get(setting, fallback), 1, 2);
        return {numbers[0], numbers.size() > 1 ? numbers[1] : 0};
    }

private:
    /// Takes the settings that are still open, and returns the name of what the entry is like.
    std::string inherit(const Yaml& file, const YAML::Node& entry, bool isOwn, const Parameters& palette) {
        if (!entry.IsMap()) {
            throw Error(file.place(entry), "expected a map of settings");
        }
        std::string parent;
        for (const auto& item : entry) {
            at(file.place(item.first), [&] {
                const std::string setting = item.first.Scalar();
                // In YAML an unquoted # after a space starts a comment, so `color: #fff` arrives
                // here with no value.
                if (!item.second.IsScalar()) {
                    throw Error("'" + setting + "' needs a value (quote one that starts with #)");
                }
                if (setting == "like") {
                    parent = item.second.Scalar();
                } else if (std::ranges::count(kOtherSettings, setting) +
                               std::ranges::count(kPairs, setting, &Pair::setting) ==
                           0) {
                    throw Error("unknown setting '" + setting + "'");
                } else if (isOwn || setting != "out") {
                    // `emplace` keeps a value that is already there, and the walk goes from the
                    // entry to its ancestors, so the nearest one wins: speed 50 here beats an
                    // inherited 80. `out` isn't inherited, as two emitters would then write to the
                    // same path.
                    values_.emplace(setting, setting == "texture" ? item.second.Scalar()
                                                                  : palette.substitute(item.second.Scalar()));
                }
            });
        }
        return parent;
    }

    std::map<std::string, std::string> values_;
};

void addColor(Members& keys, const std::string& prefix, const Color& color) {
    for (const auto& [part, value] :
         {std::pair("Red", color.r), {"Green", color.g}, {"Blue", color.b}, {"Alpha", color.a}}) {
        keys.emplace_back(prefix + part, plist::real(value));
    }
}

std::string emitterFile(const Settings& settings, const std::string& textureName) {
    const double count = toNumber(settings.get("count", "20"));
    const double duration = toNumber(settings.get("duration", "-1"));
    const double life = settings.pair("life", "1").x;
    // A negative duration passes and stands for an emitter that doesn't stop.
    if (count < 1 || life <= 0 || duration == 0) {
        throw Error("count, life and duration can't be 0");
    }
    // A burst shorter than a particle's life still emits them all.
    const double secondsToFill = duration > 0 ? std::min(duration, life) : life;
    // Just the exact text "true" turns this on.
    const bool isAdditive = settings.get("additive", "false") == "true";
    // With a count of 20 and a life of 2 the rate is 10 a second, which keeps about 20 alive; with
    // a duration of 0.5 it is 40, so that all 20 get out in time. The presence of `radius`,
    // whatever its value, picks emitter type 1.
    Members keys = {{"textureFileName", plist::string(textureName)},
                    {"maxParticles", plist::integer(count)},
                    {"duration", plist::real(duration)},
                    {"emissionRate", plist::real(count / secondsToFill)},
                    {"emitterType", plist::integer(settings.has("radius") ? 1 : 0)},
                    {"blendFuncSource", plist::integer(kBlendOne)},
                    {"blendFuncDestination", plist::integer(isAdditive ? kBlendOne : kBlendOneMinusSourceAlpha)}};
    // Every pair is written, set or not, as the preview looks the keys up without a fallback.
    for (const Pair& pair : kPairs) {
        const Point value = settings.pair(pair.setting, pair.fallback);
        keys.emplace_back(pair.firstKey, plist::real(value.x * pair.sign.x));
        keys.emplace_back(pair.secondKey, plist::real(value.y * pair.sign.y));
    }
    const Color color = Color::parse(settings.get("color", "#fff"));
    const Color spread = Color::parse(settings.get("colorSpread", "#0000"));
    const bool spreadsAlpha = spread.a < 1;  // "#rrggbb" means the colours only.
    addColor(keys, "startColor", color);
    addColor(keys, "startColorVariance", spread.withAlpha(spreadsAlpha ? spread.a : 0));
    // Without an `endColor` the particles fade out in their own colour. The end alpha gets no
    // spread, so they all reach the same transparency.
    addColor(keys, "finishColor", Color::parse(settings.get("endColor", color.withAlpha(0).toHex())));
    addColor(keys, "finishColorVariance", spread.withAlpha(0));
    return plist::file(keys);
}

// A texture that starts with `<` is markup, and anything else is a reference, escaped because it
// goes into an attribute. The white fill is inherited by shapes that set none, which lets the
// emitter's colours tint them.
Drawing textureDrawing(const std::string& texture, const Yaml& file, int line, const Workspace& workspace) {
    const std::string content = texture.starts_with('<') ? texture : "<use href=\"" + escapeXml(texture) + "\"/>";
    const Document document =
        Source(Element::parse("<svg fill=\"#fff\">" + content + "</svg>", file.file, line), workspace).expand();
    return document.drawing(toMarkup(document.root));
}

Job planEmitter(const YAML::Node& name, const std::vector<Yaml>& files, const Workspace& workspace) {
    const Settings settings(name.Scalar(), files, workspace);
    const fs::path path = withEnding(settings.get("out", "particles/" + name.Scalar()), ".plist");
    const fs::path texturePath = fs::path(path).replace_extension(".png");
    const std::string text = emitterFile(settings, texturePath.filename());
    // The name comes from the last file, so errors are placed there. Marks count lines from 0.
    const Drawing drawing =
        textureDrawing(settings.get("texture", "<circle r=\"32\"/>"), files.back(), name.Mark().line + 1, workspace);
    const int side = static_cast<int>(toNumber(settings.get("pixels", "64")));
    // The joined text covers all that the two outputs are made from. The lambda copies what it
    // needs, as it runs after these locals are gone.
    return {files.back().place(name), join({path, text, std::to_string(side), drawing}, "|"), [=] {
                return Outputs{{path, text}, {texturePath, renderFitted(drawing, side, side, 1).toPng()}};
            }};
}

}  // namespace

std::vector<Job> planParticles(const fs::path& file, const Workspace& workspace) {
    std::vector<Yaml> files;
    if (const fs::path shared = workspace.paths().content / "shared/particles.yaml"; fs::exists(shared)) {
        files.push_back(Yaml::load(shared));
    }
    // A reference into `files`, so nothing may be added to the vector after this.
    const Yaml& own = files.emplace_back(Yaml::load(file));
    // An empty file is neither of these and gives no jobs.
    if (own.root.IsScalar() || own.root.IsSequence()) {
        throw Error(own.place(own.root), "expected names and their settings");
    }
    std::vector<Job> jobs;
    std::set<std::string> names;
    for (const auto& entry : own.root) {
        if (!names.insert(entry.first.Scalar()).second) {
            throw Error(own.place(entry.first), "'" + entry.first.Scalar() + "' is defined twice");
        }
        // A name with a leading underscore gets no job but can still be named by `like`. Its
        // settings are checked just when another entry inherits them.
        if (!entry.first.Scalar().starts_with('_')) {
            jobs.push_back(at(own.place(entry.first), [&] { return planEmitter(entry.first, files, workspace); }));
        }
    }
    return jobs;
}

}  // namespace bake
