#pragma once

#include "engine/actions/Action.h"
#include "engine/render/Grid.h"
#include "engine/scene/Node.h"

namespace engine {

/// Draws its subtree bent by a grid. Coordinates and touches stay undistorted.
///
/// The subtree's triangles are cut along the cells and moved, so no off-screen picture is needed and a grid fills no
/// more pixels than its content.
class GridNode : public Node {
public:
    static GridNode* create();

    /// Null draws the subtree plainly.
    void setGrid(Grid* grid) { grid_ = grid; }
    Grid* getGrid() const { return grid_.get(); }

    using Node::visit;
    void visit(Renderer& renderer, const Mat4& parentTransform) override;

private:
    RefPtr<Grid> grid_;
};

/// Gives its `GridNode` a grid of these cells when it starts; subclasses move the vertices in `update`.
class GridAction : public TimedAction {
public:
    GridAction(float seconds, int columns, int rows);

    void startWithTarget(Node* target) override;

protected:
    /// Null on a node that is not a `GridNode`.
    Grid* getGrid() const { return grid_.get(); }

private:
    int columns_;
    int rows_;
    RefPtr<Grid> grid_;
};

struct Waves {
    int columns;
    int rows;
    /// Full swings during the action.
    int waves;
    /// In points.
    float amplitude;
    /// Waves that run along x, lifting and lowering the picture.
    bool horizontal;
    /// Waves that run along y, swaying it sideways.
    bool vertical;
};

ActionPtr waves(float seconds, const Waves& shape);

}  // namespace engine
