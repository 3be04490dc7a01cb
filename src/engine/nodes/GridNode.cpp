/*
 * Bends a subtree by setting a grid on the renderer while the subtree is visited, and animates
 * that grid with a wave action. Starting the action creates the grid and hands it to the node;
 * both then share it, so vertices moved in update show at the node's next visit. The action does
 * not take the grid away from the node.
 */
#include "engine/nodes/GridNode.h"

#include <cmath>

#include "engine/render/Renderer.h"

namespace engine {
namespace {

constexpr float kWaveRadiansPerPoint = 0.01f;

class WavesAction : public Copyable<WavesAction, GridAction> {
public:
    // Along an axis without waves all cells move alike, so one cell does for them.
    WavesAction(float seconds, const Waves& shape)
        : Copyable(seconds, shape.horizontal ? shape.columns : 1, shape.vertical ? shape.rows : 1), shape_(shape) {}

    void update(float progress) override {
        Grid* grid = getGrid();
        if (!grid) return;
        // A whole number of waves ends on the phase it began with, so repeats join smoothly.
        const float phase = progress * 2 * kPi * shape_.waves;
        const auto swing = [&](bool on, float along) {
            return on ? std::sin(phase + along * kWaveRadiansPerPoint) * shape_.amplitude : 0;
        };
        for (int x = 0; x <= grid->getColumns(); ++x) {
            for (int y = 0; y <= grid->getRows(); ++y) {
                // Starting from the resting vertex keeps the swings from adding up over frames.
                const Vec3 rest = grid->getOriginalVertex(x, y);
                grid->setVertex(x, y, rest + Vec3(swing(shape_.vertical, rest.y), swing(shape_.horizontal, rest.x), 0));
            }
        }
    }

private:
    Waves shape_;
};

}  // namespace

GridNode* GridNode::create() { return engine::create<GridNode>(); }

void GridNode::visit(Renderer& renderer, const Mat4& parentTransform) {
    if (!grid_) return Node::visit(renderer, parentTransform);
    // The previous grid is put back afterwards, so nodes drawn later, or an enclosing GridNode,
    // get their own.
    const Grid* outer = renderer.setGrid(grid_);
    Node::visit(renderer, parentTransform);
    renderer.setGrid(outer);
}

GridAction::GridAction(float seconds, int columns, int rows) : TimedAction(seconds), columns_(columns), rows_(rows) {}

void GridAction::startWithTarget(Node* target) {
    auto* node = dynamic_cast<GridNode*>(target);
    // A fresh grid on each start means that a rerun begins undistorted.
    grid_ = node ? makeRef<Grid>(columns_, rows_) : nullptr;
    if (node) node->setGrid(grid_);
}

ActionPtr waves(float seconds, const Waves& shape) { return makeRef<WavesAction>(seconds, shape); }

}  // namespace engine
