/*
 * Draws grey outlines, points and lines over a node, to check positions by eye. The shapes share
 * one DrawNode, which getDNode creates as a child of the target on first use and finds again by
 * its name.
 */
#include "app/PUtils.h"
#include "engine/nodes/DrawNode.h"
#include "engine/nodes/LayerColor.h"

namespace tavvy {
namespace {

constexpr const char* kDrawNodeName = "dnode";
constexpr int kDrawNodeZ = 1000;
constexpr Color4F kOutlineColor{0.5f, 0.5f, 0.5f, 1};
constexpr float kPointSize = 10;
constexpr int kTestLayerZ = 100;
constexpr Color4B kTestLayerColor{100, 100, 100, 150};

}  // namespace

DrawNode* PUtils::getDNode(Node* node) {
    auto* drawing = node->getChildByName<DrawNode>(kDrawNodeName);
    if (!drawing) {
        drawing = DrawNode::create();
        node->addChild(drawing, kDrawNodeZ, kDrawNodeName);
    }
    return drawing;
}

// dx and dy shift the rectangle, dw and dh move only its far corner: a 10 by 10 rect at (0, 0)
// with 5, 5, 2, 2 runs from (5, 5) to (17, 17).
void PUtils::drawRect(const Rect& rect, Node* node, float dx, float dy, float dw, float dh) {
    const Vec2 corner = rect.origin + Vec2(dx, dy);
    getDNode(node)->drawRect(corner, corner + rect.size.toVec2() + Vec2(dw, dh), kOutlineColor);
}

void PUtils::drawPoint(Vec2 point, Node* node) { getDNode(node)->drawPoint(point, kPointSize, kOutlineColor); }

void PUtils::drawPolygon(Node* node, std::span<const Vec2> points) {
    getDNode(node)->drawPoly(points, true, kOutlineColor);
}

void PUtils::drawLine(Vec2 a, Vec2 b, Node* node) { getDNode(node)->drawLine(a, b, kOutlineColor); }

// Nothing looks for an earlier layer here, so a second call stacks another one.
void PUtils::addTestLayerColor(Node* node) {
    const Size size = node->getContentSize();
    node->addChild(LayerColor::create(kTestLayerColor, size.width, size.height), kTestLayerZ);
}

}  // namespace tavvy
