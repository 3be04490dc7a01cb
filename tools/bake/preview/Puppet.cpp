/*
 * Loads a skeleton and its atlas, and poses and draws it at a moment of an animation. The
 * constructor numbers the bones and cuts the regions out of the atlas page; the other methods
 * change nothing and work everything out again from the pose they are given. `boneTransforms`
 * gives each bone's matrix, `pieces` joins those with the slots' tints and attachments, and
 * `bounds` and `draw` both go by the pieces. Bones are worked out with y up, and `kFlip` turns the
 * results to y down.
 */
#include "preview/Puppet.h"

#include "core/Color.h"
#include "core/Error.h"

#include <algorithm>

namespace bake {
namespace {

using rapidjson::SizeType;
using rapidjson::Value;

const Matrix kFlip = Matrix::scaling(1, -1);

// The list is flat and `index` counts points, so 2 reads numbers 4 and 5.
Point pointAt(const Value& numbers, SizeType index = 0) {
    return {numbers[2 * index].GetDouble(), numbers[2 * index + 1].GetDouble()};
}

Point pointOr(const Value& object, const char* name, Point fallback) {
    return object.HasMember(name) ? pointAt(object[name]) : fallback;
}

const Value* named(const Value& list, const std::string& name) {
    const auto found =
        std::find_if(list.Begin(), list.End(), [&](const Value& item) { return item["name"] == name.c_str(); });
    return found == list.End() ? nullptr : found;
}

// The last key at or before `time`. The search starts at the second key, so a time before the
// first still gives the first. There must be at least one key.
const Value* keyBefore(const Value& keys, double time) {
    return std::find_if(keys.Begin() + 1, keys.End(), [&](const Value& key) { return key[0].GetDouble() > time; }) - 1;
}

/// Part `index` of a timeline's value, counted from 1.
double valueOf(const Value* keys, double time, SizeType index, double rest) {
    if (!keys) {
        return rest;
    }
    const Value& from = *keyBefore(*keys, time);
    // The last key holds its value, and so does one that ends in a string, until the next key
    // takes over.
    if (&from + 1 == keys->End() || from[from.Size() - 1].IsString()) {
        return from[index].GetDouble();
    }
    // Between a key of 10 at time 0 and one of 30 at time 2, time 0.5 gives 15.
    const Value& to = *(&from + 1);
    return std::lerp(from[index].GetDouble(), to[index].GetDouble(),
                     (time - from[0].GetDouble()) / (to[0].GetDouble() - from[0].GetDouble()));
}

/// Maps the unit triangle to this one.
Matrix basisOf(Point a, Point b, Point c) { return {b.x - a.x, b.y - a.y, c.x - a.x, c.y - a.y, a.x, a.y}; }

}  // namespace

/// A posed attachment. A region has no triangles, and its four vertices run clockwise from the top left.
struct Puppet::Piece {
    void drawOn(const Canvas& canvas, const Matrix& toPixels) const {
        const Image picture = tinted(image, color);
        cairo_set_operator(canvas, isAdditive ? CAIRO_OPERATOR_ADD : CAIRO_OPERATOR_OVER);
        if (triangles.empty()) {
            // Corners 0, 1 and 3 are the top left, top right and bottom left, so they span the
            // picture's two axes. The scaling first brings its pixels down to the unit square.
            const Matrix fromUv = toPixels * basisOf(vertices[0], vertices[1], vertices[3]);
            canvas.draw(picture, fromUv * Matrix::scaling(1.0 / image.width(), 1.0 / image.height()), color.a);
        }
        // Without antialiasing, neighbouring triangles meet without a seam.
        cairo_set_antialias(canvas, CAIRO_ANTIALIAS_NONE);
        for (size_t first = 0; first < triangles.size(); first += 3) {
            const auto basis = [&](const std::vector<Point>& points) {
                return basisOf(points[triangles[first]], points[triangles[first + 1]], points[triangles[first + 2]]);
            };
            // Clips add up, so without the save and restore each triangle would be cut by those
            // before it.
            cairo_save(canvas);
            for (const size_t corner : std::span(triangles).subspan(first, 3)) {
                const Point pixel = toPixels * vertices[corner];
                cairo_line_to(canvas, pixel.x, pixel.y);
            }
            cairo_clip(canvas);
            // Read from right to left: the inverse takes a picture's pixel to its place within the
            // uv triangle, the vertices carry that to the posed triangle, and `toPixels` to the
            // target. On a 64x32 picture, a uv of (0.5, 0.5) is pixel (32, 16).
            canvas.draw(
                picture,
                toPixels * basis(vertices) * (Matrix::scaling(image.width(), image.height()) * basis(uvs)).inverse(),
                color.a);
            cairo_restore(canvas);
        }
    }

    void placeRegion(const Value& region, const Matrix& bone) {
        const Point size = pointOr(region, "size", {1, 1});
        // The inner flip turns the corners to y up for the bone's matrix and the outer one turns
        // them back, so their order stays clockwise.
        const Matrix place = kFlip * bone * Matrix::translation(pointOr(region, "at", {})) *
                             Matrix::rotation(region.HasMember("rotation") ? region["rotation"].GetDouble() : 0) *
                             kFlip;
        for (const Point corner : Rect{-size.x / 2, -size.y / 2, size.x, size.y}.corners()) {
            vertices.push_back(place * corner);
        }
    }

    // Each vertex is the weighted sum of where its bones would carry it. The weights aren't
    // normalised here, so they have to add up to 1.
    void placeMesh(const Value& mesh, const std::vector<Matrix>& bones, const std::vector<Matrix>& restBones) {
        for (SizeType vertex = 0; vertex < mesh["weights"].Size(); ++vertex) {
            const Value& weights = mesh["weights"][vertex];
            Point sum;
            for (SizeType pair = 0; pair < weights.Size(); pair += 2) {
                const size_t bone = weights[pair].GetUint();
                // Without timelines bones are just shifted, not turned or scaled, so taking off
                // the rest origin is enough to get the offset from the bone. A vertex at (10, 0)
                // on a bone that rests at (4, 0) and is now at (4, 5) lands on (10, 5).
                sum = sum + bones[bone] * (pointAt(mesh["vertices"], vertex) - restBones[bone].origin()) *
                                weights[pair + 1].GetDouble();
            }
            vertices.push_back(kFlip * sum);
            uvs.push_back(pointAt(mesh["uvs"], vertex));
        }
        for (const Value& index : mesh["triangles"].GetArray()) {
            triangles.push_back(index.GetUint());
        }
    }

    Image image;
    Color color;
    bool isAdditive = false;
    std::vector<Point> vertices, uvs;
    std::vector<size_t> triangles;
};

Puppet::Puppet(const BakedFiles& files, const std::string& path) : skeleton_(files.json(path)) {
    for (const Value& bone : skeleton_["bones"].GetArray()) {
        // Numbers follow the order of the JSON, which `boneTransforms` keeps and the mesh weights
        // refer to.
        boneIndices_.emplace(bone["name"].GetString(), boneIndices_.size());
    }
    Image page;
    std::string name;
    std::vector<double> corner;
    for (const std::string& line : split(files.bytes(fs::path(path).replace_extension(".atlas")), "\n")) {
        const auto pair = [&] { return toNumbers(line.substr(line.find(':') + 1), 2, 2); };
        if (line.ends_with(".png")) {
            page = files.image(fs::path(path).replace_filename(line));
        } else if (line.starts_with("  xy:")) {
            corner = pair();
        } else if (line.starts_with("  size:")) {
            // Cutting happens at this line, so the page, the name and the `xy` line must have come
            // before it.
            regions_[name] = page.cropped({corner.at(0), corner.at(1), pair()[0], pair()[1]});
        } else if (!line.starts_with(' ')) {
            // Other unindented lines land here too, and do no harm as long as a region's name
            // follows them.
            name = line;
        }
    }
}

Strings Puppet::skins() const {
    const auto all = skeleton_["skins"].GetArray();
    Strings names;
    for (const Value& skin : all) {
        names.emplace_back(skin["name"].GetString());
    }
    // Takes one attachment of the second skin as a sample. If the first skin has none of that slot
    // and name, it would show gaps on its own, so it isn't listed.
    if (all.Size() > 1 && !all[1]["attachments"].Empty()) {
        const Value& sample = all[1]["attachments"][0];
        const auto common = all[0]["attachments"].GetArray();
        if (std::none_of(common.begin(), common.end(), [&](const Value& own) {
                return own["slot"] == sample["slot"] && own["name"] == sample["name"];
            })) {
            names.erase(names.begin());
        }
    }
    return names;
}

Strings Puppet::animations() const {
    Strings names;
    for (const Value& animation : skeleton_["animations"].GetArray()) {
        names.emplace_back(animation["name"].GetString());
    }
    return names;
}

double Puppet::duration(const std::string& animation) const {
    const Value* found = named(skeleton_["animations"], animation);
    return found ? (*found)["duration"].GetDouble() : throw Error("unknown animation '" + animation + "'");
}

// Null if the animation is unknown or doesn't key this property, which `valueOf` answers with the
// rest value. The result points into the skeleton's JSON.
const Value* Puppet::timeline(const Pose& pose, const char* kind, const std::string& target,
                              std::string_view property) const {
    if (const Value* animation = named(skeleton_["animations"], pose.animation)) {
        for (const Value& line : (*animation)["timelines"].GetArray()) {
            if (line.HasMember(kind) && line[kind] == target.c_str() && line["property"].GetString() == property) {
                return &line["keys"];
            }
        }
    }
    return nullptr;
}

std::vector<Matrix> Puppet::boneTransforms(const Pose& pose) const {
    std::vector<Matrix> transforms;
    for (const Value& bone : skeleton_["bones"].GetArray()) {
        const auto value = [&](std::string_view property, SizeType index, double rest) {
            return valueOf(timeline(pose, "bone", bone["name"].GetString(), property), pose.time, index, rest);
        };
        // Reads a matrix from the list being filled, so parents have to come before their children
        // in the JSON.
        const Matrix parent =
            bone.HasMember("parent") ? transforms[boneIndices_.at(bone["parent"].GetString())] : Matrix();
        // Keyed translations add to the bone's place at rest; scale applies first, then rotation,
        // then the shift.
        transforms.push_back(
            parent *
            Matrix::translation(pointOr(bone, "at", {}) + Point{value("translate", 1, 0), value("translate", 2, 0)}) *
            Matrix::rotation(value("rotate", 1, 0)) * Matrix::scaling(value("scale", 1, 1), value("scale", 2, 1)));
    }
    return transforms;
}

const Value* Puppet::attachmentOf(const Value& slot, const Pose& pose) const {
    const Value* keys = timeline(pose, "slot", slot["name"].GetString(), "attachment");
    // A key beats the slot's own attachment. A keyed null matches no attachment's name, which
    // hides the slot.
    const Value* name = keys                           ? &(*keyBefore(*keys, pose.time))[1]
                        : slot.HasMember("attachment") ? &slot["attachment"]
                                                       : nullptr;
    // The pose's skin comes first, so it overrides the default one.
    for (const Value* skin : {named(skeleton_["skins"], pose.skin), named(skeleton_["skins"], "default")}) {
        if (name && skin) {
            for (const Value& attachment : (*skin)["attachments"].GetArray()) {
                if (attachment["slot"] == slot["name"] && attachment["name"] == *name) {
                    return &attachment;
                }
            }
        }
    }
    return nullptr;
}

std::vector<Puppet::Piece> Puppet::pieces(const Pose& pose) const {
    const std::vector<Matrix> bones = boneTransforms(pose);
    const std::vector<Matrix> restBones = boneTransforms({});
    std::vector<Piece> result;
    // The order of the slots is the order of drawing, from back to front.
    for (const Value& slot : skeleton_["slots"].GetArray()) {
        const std::string name = slot["name"].GetString();
        const auto tint = [&](SizeType index, double rest) {
            return valueOf(timeline(pose, "slot", name, "color"), pose.time, index, rest);
        };
        // The alpha timeline wins over the fourth value of the colour timeline, and that over the
        // slot's own alpha.
        const double restAlpha = tint(4, slot.HasMember("color") ? slot["color"][3].GetDouble() : 1);
        const Color color{tint(1, 1), tint(2, 1), tint(3, 1),
                          valueOf(timeline(pose, "slot", name, "alpha"), pose.time, 1, restAlpha)};
        const Value* attachment = attachmentOf(slot, pose);
        // Hidden slots yield no piece, so they don't count towards `bounds` either.
        if (!attachment || color.a <= 0) {
            continue;
        }
        // An outfit picture replaces the region by the slot's name, but the attachment still sets
        // its place and size. The mere presence of `additive` counts, whatever its value.
        Piece piece{
            pose.outfit.contains(name) ? pose.outfit.at(name) : regions_.at((*attachment)["region"].GetString()), color,
            slot.HasMember("additive")};
        if (attachment->HasMember("weights")) {
            piece.placeMesh(*attachment, bones, restBones);
        } else {
            piece.placeRegion(*attachment, bones[boneIndices_.at(slot["bone"].GetString())]);
        }
        result.push_back(std::move(piece));
    }
    return result;
}

Rect Puppet::bounds(const Pose& pose) const {
    Rect bounds;
    for (const Piece& piece : pieces(pose)) {
        // Goes by the vertices, so transparent margins of a picture are included.
        bounds = bounds.united(Rect::around(piece.vertices));
    }
    return bounds;
}

void Puppet::draw(const Image& target, const Matrix& toPixels, const Pose& pose) const {
    for (const Piece& piece : pieces(pose)) {
        // A canvas for each piece keeps the operator and antialiasing that `drawOn` sets from
        // reaching the next.
        piece.drawOn(Canvas(target), toPixels);
    }
}

std::map<std::string, Point> Puppet::pivots(const Pose& pose) const {
    const std::vector<Matrix> bones = boneTransforms(pose);
    std::map<std::string, Point> pivots;
    for (const auto& [name, index] : boneIndices_) {
        // With y down, like the vertices of the pieces, so the same `toPixels` fits both.
        pivots[name] = kFlip * bones[index].origin();
    }
    return pivots;
}

}  // namespace bake
