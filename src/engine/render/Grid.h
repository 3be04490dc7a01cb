#pragma once

#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"

namespace engine {

/// A mesh of cells laid over the window. Moving its vertices bends whatever a `GridNode` draws there.
class Grid : public Ref {
public:
    /// Over the whole window; at least one cell each way.
    static Grid* create(int columns, int rows);

    Grid(int columns, int rows);
    Grid(int columns, int rows, Size area);

    int getColumns() const { return columns_; }
    int getRows() const { return rows_; }
    Size getCellSize() const { return cellSize_; }

    /// Vertices count from the bottom left: x in 0..columns, y in 0..rows.
    Vec3 getOriginalVertex(int x, int y) const;
    const Vec3& getVertex(int x, int y) const { return vertices_[indexOf(x, y)]; }
    void setVertex(int x, int y, const Vec3& vertex) { vertices_[indexOf(x, y)] = vertex; }
    /// Column by column: vertex (x, y) is at x × (rows + 1) + y. Keep the length.
    std::vector<Vec3>& getVertices() { return vertices_; }

    /// How far the point is moved, blended from its cell's corners. Outside the grid it is that of the nearest edge.
    Vec3 getDisplacementAt(Vec2 point) const;
    /// The farthest that any point is moved along each axis.
    Vec3 getReach() const;

private:
    size_t indexOf(int x, int y) const { return static_cast<size_t>(x) * (rows_ + 1) + y; }

    int columns_;
    int rows_;
    Size cellSize_;
    std::vector<Vec3> vertices_;
};

}  // namespace engine
