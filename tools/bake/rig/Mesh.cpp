/*
 * Builds a mesh as a regular grid over a picture, with its vertices bound to a chain of bones.
 * meshMembers settles the size of the grid and adds the corners of each cell that is kept,
 * numbering a grid point when it is first used. jointsOf describes where the chain passes from
 * bone to bone, and weightsAt uses this to share out each vertex. Vertices, uvs and weights run in
 * step, and the triangles index them.
 */
#include "rig/Mesh.h"

#include "core/Error.h"

#include <algorithm>

namespace bake {
namespace {

constexpr double kCellSize = 28;
constexpr double kMostCells = 64;

/// Where one bone of a chain hands over to the next.
struct Joint {
    /// 0 before the joint, 1 past it.
    double crossing(Point vertex) const {
        // Measures along the joint's direction only. With a blendLength of 20, a vertex 10 before
        // the pivot gives 0, one level with it 0.5, and one 5 past it has t = 0.75 and gives about
        // 0.84.
        const double t = std::clamp(0.5 + dot(vertex - pivot, direction) / blendLength, 0.0, 1.0);
        // The slope is 0 at both ends, so the bend shows no crease where the blend stops.
        return t * t * (3 - 2 * t);
    }

    Point pivot;
    Point direction;
    double blendLength;
};

std::vector<Joint> jointsOf(const RigDrawing& rig, const Strings& chain) {
    const auto pivot = [&](size_t link) { return rig.findBone(chain[link])->pivot; };
    std::vector<Joint> joints;
    for (size_t link = 1; link < chain.size(); ++link) {
        const Point before = pivot(link) - pivot(link - 1);
        // The last bone has no next pivot to aim at, so its joint goes straight on.
        const Point after = link + 1 < chain.size() ? pivot(link + 1) - pivot(link) : before;
        // Each direction is scaled by the other's length, so both count alike: (10, 0) and (0, 5)
        // give (50, 50), halfway between them.
        const Point through = before * after.length() + after * before.length();
        // The sum is zero if two neighbouring pivots coincide or if the chain turns straight back.
        // Past this check both lengths are above zero, as crossing needs when it divides by
        // blendLength.
        if (through.length() == 0) {
            throw Error("the mesh's chain doesn't go on through '" + chain[link] + "': check the pivots");
        }
        joints.push_back({pivot(link), through * (1 / through.length()), std::min(before.length(), after.length())});
    }
    return joints;
}

/// (bone index, weight) pairs. The weights are rounded first, so that as written they sum to 1.
std::string weightsAt(Point vertex, const std::vector<Joint>& joints, const RigDrawing& rig, const Strings& chain) {
    constexpr double kSteps = 1000;
    std::vector<double> pairs;
    double remaining = kSteps;
    for (size_t link = 0; link < chain.size(); ++link) {
        // Each bone passes part of what it received to the next. Crossings of 0.5 and 0.2 turn
        // 1000 into 500 and then 100, so the weights are 0.5, 0.4 and 0.1.
        const double passedOn = link < joints.size() ? std::round(remaining * joints[link].crossing(vertex)) : 0;
        if (remaining > passedOn) {
            // The index is the bone's position in rig.bones, so findBone must point into that very
            // vector.
            pairs.push_back(static_cast<double>(rig.findBone(chain[link]) - rig.bones.data()));
            pairs.push_back((remaining - passedOn) / kSteps);
        }
        remaining = passedOn;
    }
    return json::numbers(pairs);
}

bool showsAnything(const Image& image, int column, int row, int columns, int rows) {
    // Rounded outwards, so that no pixel falls between cells: the middle one of 3 columns over 100
    // pixels covers 33 to 67.
    const Rect cell{std::floor(image.rect().width * column / columns), std::floor(image.rect().height * row / rows),
                    std::ceil(image.rect().width / columns), std::ceil(image.rect().height / rows)};
    return !image.cropped(cell.grown(2)).inkRect().isEmpty();
}

}  // namespace

Members meshMembers(const RigDrawing& rig, const RigDrawing::Attachment& attachment, const Picture& picture) {
    const auto cells = [&](size_t axis, int pixels) {
        // Cells are sized in source units: 560 pixels at a density of 2 are 280 units, or 10
        // cells. A given grid takes precedence, but is held to the same limits.
        const double wanted =
            attachment.grid.empty() ? std::round(pixels / attachment.density / kCellSize) : attachment.grid[axis];
        return static_cast<int>(std::clamp(wanted, 1.0, kMostCells));
    };
    const int columns = cells(0, picture.frame.width);
    const int rows = cells(1, picture.frame.height);
    const std::vector<Joint> joints = jointsOf(rig, attachment.chain);
    // Goes from 0..1 across the picture to its pixels, and from there back to the source's space.
    const Matrix fromUv = picture.frame.toPixels.inverse() * Matrix::scaling(picture.frame.width, picture.frame.height);

    std::vector<double> vertices, uvs, triangles;
    Strings weights;
    std::map<std::pair<int, int>, size_t> indices;
    const auto addCorner = [&](int column, int row) {
        // Neighbouring cells share corners: a known one keeps its index, and a new one takes the
        // current count of weights, which grows by one for each vertex.
        const auto [entry, isNew] = indices.emplace(std::pair(column, row), weights.size());
        if (isNew) {
            const Point uv{static_cast<double>(column) / columns, static_cast<double>(row) / rows};
            // Vertices are written relative to the root's pivot, with y turned to point up.
            const Point fromRoot = fromUv * uv - rig.bones[0].pivot;
            vertices.insert(vertices.end(), {fromRoot.x, -fromRoot.y});
            uvs.insert(uvs.end(), {uv.x, uv.y});
            weights.push_back(weightsAt(fromUv * uv, joints, rig, attachment.chain));
        }
        triangles.push_back(static_cast<double>(entry->second));
    };
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            // The game may repaint a boxed mesh, so even its clear cells stay.
            if (attachment.box || showsAnything(picture.image, column, row, columns, rows)) {
                // Two triangles that share the diagonal from the top right to the bottom left
                // corner.
                for (const auto& [right, down] : {std::pair(0, 0), {0, 1}, {1, 0}, {1, 0}, {0, 1}, {1, 1}}) {
                    addCorner(column + right, row + down);
                }
            }
        }
    }
    return {{"vertices", json::numbers(vertices)},
            {"uvs", json::numbers(uvs)},
            {"triangles", json::numbers(triangles)},
            {"weights", json::array(weights)}};
}

}  // namespace bake
