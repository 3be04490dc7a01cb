/*
 * Keeps a lattice of vertices spread evenly over an area and tells how far moved vertices shift a
 * point. Rest positions are computed from the cell size rather than stored, so both queries
 * subtract them from the stored vertices.
 */
#include "engine/render/Grid.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Director.h"

namespace engine {

Grid* Grid::create(int columns, int rows) { return autoreleased(makeRef<Grid>(columns, rows)); }

Grid::Grid(int columns, int rows) : Grid(columns, rows, Director::instance().getWinSize()) {}

// The counts are clamped before `cellSize_` divides by them, which relies on the order in which
// the members are declared.
Grid::Grid(int columns, int rows, Size area)
    : columns_(std::max(columns, 1)), rows_(std::max(rows, 1)), cellSize_(area.width / columns_, area.height / rows_) {
    // x runs outside and y inside, the order that `indexOf` counts on.
    for (int x = 0; x <= columns_; ++x) {
        for (int y = 0; y <= rows_; ++y) vertices_.push_back(getOriginalVertex(x, y));
    }
}

Vec3 Grid::getOriginalVertex(int x, int y) const { return {x * cellSize_.width, y * cellSize_.height, 0}; }

Vec3 Grid::getDisplacementAt(Vec2 point) const {
    // fmin and fmax also bring a point that is not a number into the grid.
    const float cellsAcross = std::fmin(std::fmax(point.x / cellSize_.width, 0.0f), static_cast<float>(columns_));
    const float cellsUp = std::fmin(std::fmax(point.y / cellSize_.height, 0.0f), static_cast<float>(rows_));
    // A point on the far edge belongs to the last cell: with 4 columns, 4.0 cells across gives x =
    // 3 and right = 1, so x + 1 is still a vertex.
    const int x = std::min(static_cast<int>(cellsAcross), columns_ - 1);
    const int y = std::min(static_cast<int>(cellsUp), rows_ - 1);
    const float right = cellsAcross - x, up = cellsUp - y;

    const auto shift = [this](int column, int row) { return getVertex(column, row) - getOriginalVertex(column, row); };
    const auto alongRow = [&](int row) { return shift(x, row) * (1 - right) + shift(x + 1, row) * right; };
    return alongRow(y) * (1 - up) + alongRow(y + 1) * up;
}

// Looking at the vertices is enough, since a point between them moves by a weighted mean of its
// cell's corners.
Vec3 Grid::getReach() const {
    Vec3 reach;
    for (int x = 0; x <= columns_; ++x) {
        for (int y = 0; y <= rows_; ++y) {
            const Vec3 shift = getVertex(x, y) - getOriginalVertex(x, y);
            reach = {std::max(reach.x, std::abs(shift.x)), std::max(reach.y, std::abs(shift.y)),
                     std::max(reach.z, std::abs(shift.z))};
        }
    }
    return reach;
}

}  // namespace engine
