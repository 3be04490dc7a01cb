/*
 * Turns a skeleton's JSON into SkeletonData, or gives null and a reason. The helpers check values
 * as they read them and throw BadFile at the first fault; the public read catches it, so
 * half-built data never gets out. Bones are read before slots, and both before skins and
 * animations, because later parts name earlier ones and store their indices. Lengths are scaled
 * and weighted vertices moved into their bones' spaces here, so that posing needs neither step.
 */
#include <algorithm>
#include <limits>
#include <stdexcept>

#include "engine/io/FileSystem.h"
#include "engine/io/Json.h"
#include "engine/skeleton/SkeletonData.h"

namespace engine {
namespace {

using Property = CurveTimeline::Property;

/// Far beyond any real length, angle or time, and small enough that sums of such numbers stay finite.
constexpr double kLargestNumber = 1e9;
// Triangle corners are stored in 16 bits, so a larger mesh could have corners that don't fit.
constexpr size_t kMostVertices = std::numeric_limits<std::uint16_t>::max();

// Tells readCurve how many numbers follow the time in a key, and whether the timeline names a bone
// or a slot.
struct CurveKind {
    std::string_view name;
    Property property;
    size_t numbers;
    bool onBone;
};

// Events and attachment switches have no row, since readTimeline picks them out before it searches
// here.
constexpr CurveKind kCurveKinds[] = {
    {"rotate", Property::Rotate, 1, true}, {"translate", Property::Translate, 2, true},
    {"scale", Property::Scale, 2, true},   {"color", Property::Color, 4, false},
    {"alpha", Property::Alpha, 1, false},
};

struct EasingFamily {
    std::string_view name;
    Easing in;
    Easing out;
    Easing inOut;
};

// No family name begins with another, so a text matches one row at most and the order of rows
// doesn't matter.
constexpr EasingFamily kEasingFamilies[] = {
    {"sine", Easing::SineIn, Easing::SineOut, Easing::SineInOut},
    {"quad", Easing::QuadIn, Easing::QuadOut, Easing::QuadInOut},
    {"cubic", Easing::CubicIn, Easing::CubicOut, Easing::CubicInOut},
    {"quart", Easing::QuartIn, Easing::QuartOut, Easing::QuartInOut},
    {"quint", Easing::QuintIn, Easing::QuintOut, Easing::QuintInOut},
    {"expo", Easing::ExpoIn, Easing::ExpoOut, Easing::ExpoInOut},
    {"circle", Easing::CircleIn, Easing::CircleOut, Easing::CircleInOut},
    {"back", Easing::BackIn, Easing::BackOut, Easing::BackInOut},
    {"bounce", Easing::BounceIn, Easing::BounceOut, Easing::BounceInOut},
    {"elastic", Easing::ElasticIn, Easing::ElasticOut, Easing::ElasticInOut},
};

/// Ends the reading; it never leaves this file.
struct BadFile : std::runtime_error {
    using std::runtime_error::runtime_error;
};

void require(bool holds, const char* complaint) {
    if (!holds) throw BadFile(complaint);
}

// The check is made on the double, before narrowing: 1e300 is refused instead of overflowing a
// float.
float number(const Json& value) {
    require(value.isNumber() && std::abs(value.asDouble()) <= kLargestNumber, "a number is missing or out of range");
    return value.asFloat();
}

// With a count of 3, 2 passes, 3 and -1 end the reading, and 1.7 is cut to 1. A count of 0 lets
// nothing through.
int indexBelow(const Json& value, size_t count) {
    const float index = number(value);
    require(index >= 0 && index < static_cast<float>(count), "an index is out of range");
    return static_cast<int>(index);
}

const std::string& name(const Json& value) {
    require(!value.asString().empty(), "a name is missing");
    return value.asString();
}

std::string optionalName(const Json& value) { return value ? name(value) : ""; }

/// A missing list is an empty one.
const Json& list(const Json& value) {
    require(!value || value.isArray(), "a list is of another type");
    return value;
}

Vec2 pair(const Json& value, Vec2 fallback) {
    return value ? Vec2{number(value.at(0)), number(value.at(1))} : fallback;
}

// The list is flat: 1, 2, 3, 4 gives the points (1, 2) and (3, 4).
std::vector<Vec2> pairs(const Json& numbers) {
    std::vector<Vec2> points;
    for (size_t i = 0; i < list(numbers).size(); i += 2) {
        points.emplace_back(number(numbers.at(i)), number(numbers.at(i + 1)));
    }
    return points;
}

// When names repeat, the first item wins. Only items read so far can be found, so the order of
// reading decides what a name may refer to.
template <class T>
int indexOfNamed(const std::vector<T>& items, const Json& value) {
    const auto found = std::ranges::find(items, name(value), &T::name);
    if (found == items.end()) throw BadFile("unknown " + value.key() + " " + value.asString());
    return static_cast<int>(found - items.begin());
}

// A missing easing means linear, while step gives no easing, which makes the key hold its value.
// Other texts are a family followed by a direction: quadInOut matches quad, and the remaining
// InOut picks the member. A remainder that is no direction ends in the exception.
std::optional<Easing> easing(const Json& value) {
    const std::string_view text = value ? std::string_view(name(value)) : "linear";
    if (text == "linear") return Easing::Linear;
    if (text == "step") return std::nullopt;
    for (const EasingFamily& family : kEasingFamilies) {
        if (!text.starts_with(family.name)) continue;
        const std::string_view direction = text.substr(family.name.size());
        if (direction == "In") return family.in;
        if (direction == "Out") return family.out;
        if (direction == "InOut") return family.inOut;
    }
    throw BadFile("unknown easing " + value.asString());
}

// Each key is an array that begins with its time, and `readKey` picks out the rest. Equal times
// pass, so 0, 0.5, 0.5 is accepted and 0, 0.5, 0.4 is not. With the order kept, checking the first
// time is enough to rule out negative ones.
template <class Key, class ReadKey>
std::vector<Key> readKeys(const Json& timeline, ReadKey readKey) {
    std::vector<Key> keys;
    for (const Json& key : list(timeline["keys"])) keys.push_back(readKey(number(key.at(0)), key));
    require(!keys.empty() && keys.front().time >= 0 && std::ranges::is_sorted(keys, {}, &Key::time),
            "a timeline's keys are missing or out of order");
    return keys;
}

// Serves for one document, because read moves the result out. It keeps only a reference to the
// atlas, which must outlive it.
class SkeletonReader {
public:
    SkeletonReader(const Atlas& atlas, float scale) : atlas_(atlas), scale_(scale) {}

    SkeletonData read(const Json& document) {
        for (const Json& bone : list(document["bones"])) addBone(bone);
        require(!data_.bones.empty(), "there are no bones");
        for (const Json& slot : list(document["slots"])) addSlot(slot);
        for (const Json& skin : list(document["skins"])) addSkin(skin);
        for (const Json& animation : list(document["animations"])) addAnimation(animation);
        // A member is not moved implicitly on return, so without the move the whole skeleton would
        // be copied.
        return std::move(data_);
    }

private:
    // Only the position is a length, so `scale_` leaves rotation and scale factors alone: at 0.5,
    // the position (10, 4) becomes (5, 2).
    Placement readPlacement(const Json& json) const {
        return {pair(json["at"], {}) * scale_, json["rotation"] ? number(json["rotation"]) : 0,
                pair(json["scale"], {1, 1})};
    }

    void addBone(const Json& json) {
        // The search runs before this bone is added, so a parent must come earlier in the list and
        // a bone can't be its own parent. SkeletonPose relies on that order to update all bones in
        // one pass.
        const int parent = json["parent"] ? indexOfNamed(data_.bones, json["parent"]) : BoneData::kNoParent;
        const BoneData& bone = data_.bones.emplace_back(BoneData{name(json["name"]), parent, readPlacement(json)});
        const Affine local = bone.setup.toAffine();
        // The parent's entry is already complete, so one multiplication reaches skeleton space.
        setupTransforms_.push_back(parent == BoneData::kNoParent ? local : setupTransforms_[parent] * local);
    }

    void addSlot(const Json& json) {
        SlotData slot{.name = name(json["name"]),
                      .index = static_cast<int>(data_.slots.size()),
                      .bone = indexOfNamed(data_.bones, json["bone"]),
                      .attachment = optionalName(json["attachment"]),
                      .additive = json["additive"].asBool()};
        if (const Json& color = json["color"]) {
            // Channels outside 0 to 1 are clamped rather than refused: 1.5 becomes 1.
            const auto channel = [&color](size_t i) { return std::clamp(number(color.at(i)), 0.f, 1.f); };
            slot.color = {channel(0), channel(1), channel(2), channel(3)};
        }
        data_.slots.push_back(std::move(slot));
    }

    void addSkin(const Json& json) {
        Skin& skin = data_.skins.emplace_back();
        skin.name = name(json["name"]);
        // Every slot gets a list, even an empty one, because Skin::find indexes by slot without a
        // check.
        skin.attachments.resize(data_.slots.size());
        for (const Json& attachment : list(json["attachments"])) {
            skin.attachments[indexOfNamed(data_.slots, attachment["slot"])].push_back(readAttachment(attachment));
        }
    }

    Attachment readAttachment(const Json& json) const {
        // The attachment's own name doubles as the region's unless the file gives a separate one.
        const std::string& regionName = name(json["region"] ? json["region"] : json["name"]);
        const AtlasRegion* region = atlas_.findRegion(regionName);
        if (!region) throw BadFile("the atlas lacks the region " + regionName);
        if (json["vertices"]) return readMesh(json, *region);

        // Without a size in the file the region's original size is used, and scaled alike: 100 by
        // 40 at a scale of 0.5 becomes 50 by 20.
        const Vec2 size = pair(json["size"], region->originalSize.toVec2()) * scale_;
        return Attachment::makeRegion(name(json["name"]), *region, readPlacement(json), {size.x, size.y});
    }

    Attachment readMesh(const Json& json, const AtlasRegion& region) const {
        Attachment mesh;
        mesh.name = name(json["name"]);
        mesh.kind = Attachment::Kind::Mesh;
        mesh.region = region;
        for (const Vec2 vertex : pairs(json["vertices"])) mesh.vertices.push_back(vertex * scale_);
        for (const Vec2 uv : pairs(json["uvs"])) mesh.texCoords.push_back(region.texCoord(uv));
        // Corners are checked against the vertex count, so the vertices must be read first.
        for (const Json& corner : list(json["triangles"])) {
            mesh.triangles.push_back(static_cast<std::uint16_t>(indexBelow(corner, mesh.vertices.size())));
        }
        // Corners were narrowed to 16 bits above, before this limit on the count; a mesh in which
        // one could have been cut short is thrown away here.
        require(mesh.vertices.size() <= kMostVertices && mesh.texCoords.size() == mesh.vertices.size() &&
                    mesh.triangles.size() % 3 == 0,
                "a mesh's lists don't fit together");
        if (json["weights"]) bindToBones(mesh, list(json["weights"]));
        return mesh;
    }

    // Each vertex has a flat list of bone index and weight pairs. An influence stores the vertex
    // as its bone sees it in the setup pose: for an unturned, unscaled bone at (10, 0), the vertex
    // (12, 3) becomes (2, 3). The bone's current transform then carries it along. Weights are kept
    // as written, not normalised.
    void bindToBones(Attachment& mesh, const Json& weights) const {
        require(weights.size() == mesh.vertices.size(), "a mesh needs weights for each vertex");
        mesh.kind = Attachment::Kind::WeightedMesh;
        for (size_t vertex = 0; vertex < weights.size(); ++vertex) {
            const Json& pulls = list(weights.at(vertex));
            for (size_t i = 0; i < pulls.size(); i += 2) {
                const int bone = indexBelow(pulls.at(i), data_.bones.size());
                mesh.influences.push_back({static_cast<int>(vertex), bone, number(pulls.at(i + 1)),
                                           setupTransforms_[bone].undo(mesh.vertices[vertex])});
            }
        }
    }

    void addAnimation(const Json& json) {
        SkeletonClip& clip = data_.animations.emplace_back();
        clip.name = name(json["name"]);
        for (const Json& timeline : list(json["timelines"])) {
            const auto lastKeyTime = [](const auto& read) { return read.keys.back().time; };
            clip.timelines.push_back(readTimeline(timeline));
            // Taking the last key is valid because readKeys refuses empty timelines. Timelines
            // that end at 0.5 and 1.2 give 1.2.
            clip.duration = std::max(clip.duration, std::visit(lastKeyTime, clip.timelines.back()));
        }
        // A duration in the file replaces the computed one, even if it is shorter than the last
        // key's time.
        if (json["duration"]) clip.duration = number(json["duration"]);
        require(clip.duration >= 0, "a duration is negative");
    }

    SkeletonClip::Timeline readTimeline(const Json& json) const {
        const std::string& property = name(json["property"]);
        if (property == "event") return readEvents(json);
        if (property == "attachment") return readSwitches(json);
        const auto* kind = std::ranges::find(kCurveKinds, property, &CurveKind::name);
        if (kind == std::end(kCurveKinds)) throw BadFile("unknown property " + property);
        return readCurve(json, *kind);
    }

    static EventTimeline readEvents(const Json& json) {
        return {readKeys<SkeletonEvent>(json, [](float time, const Json& key) {
            const Json& text = key.at(2);
            return SkeletonEvent{time, name(key.at(1)),
                                 text.isString() ? std::optional(text.asString()) : std::nullopt};
        })};
    }

    AttachmentTimeline readSwitches(const Json& json) const {
        const auto readKey = [](float time, const Json& key) {
            // A key without a name is valid: it empties the slot from that time on.
            return AttachmentTimeline::Key{time, optionalName(key.at(1))};
        };
        return {indexOfNamed(data_.slots, json["slot"]), readKeys<AttachmentTimeline::Key>(json, readKey)};
    }

    CurveTimeline readCurve(const Json& json, const CurveKind& kind) const {
        // Translations are the only curve values that are lengths.
        const float unit = kind.property == Property::Translate ? scale_ : 1;
        const auto readKey = [&](float time, const Json& key) {
            // The easing follows the numbers, so its place depends on the property: index 2 for
            // rotate, 3 for translate, 5 for color.
            CurveTimeline::Key read{time, {}, easing(key.at(kind.numbers + 1))};
            for (size_t i = 0; i < kind.numbers; ++i) read.value[i] = number(key.at(i + 1)) * unit;
            return read;
        };
        const int target =
            kind.onBone ? indexOfNamed(data_.bones, json["bone"]) : indexOfNamed(data_.slots, json["slot"]);
        return {kind.property, target, readKeys<CurveTimeline::Key>(json, readKey)};
    }

    const Atlas& atlas_;
    float scale_;
    SkeletonData data_;
    /// Each bone's transform in skeleton space, in the setup pose.
    std::vector<Affine> setupTransforms_;
};

}  // namespace

SkeletonData::Ptr SkeletonData::load(const std::string& file, const Atlas& atlas, std::string& error, float scale) {
    // Old text must go first, because an empty `error` is what marks the parsing as successful
    // below.
    error.clear();
    const Json document = Json::parse(FileSystem::readAsset(file).value_or(""), &error);
    return error.empty() ? read(document, atlas, error, scale) : nullptr;
}

// `error` is written only on failure; after a success it still holds whatever the caller passed
// in.
SkeletonData::Ptr SkeletonData::read(const Json& document, const Atlas& atlas, std::string& error, float scale) {
    try {
        return std::make_shared<SkeletonData>(SkeletonReader(atlas, scale).read(document));
    } catch (const BadFile& fault) {
        error = fault.what();
        return nullptr;
    }
}

}  // namespace engine
