/*
 * Tests points and nodes against polygon outlines read from a plist, which fit a figure more
 * closely than its box. `addShapesWithFile` stores the outlines by name, `bindShapeToSprite` ties
 * one to a node, and the step that `mountNode` schedules carries each node's place, turn and scale
 * over to its polygons. The queries read those placed polygons, so without `follow` they see
 * changes only after `changePos`, `changeRotate` or `changeScale`. One instance is shared through
 * `current` until it is reset or destroyed.
 */
#include "ui/PolygonShape.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/io/Plist.h"
#include "engine/nodes/DrawNode.h"
#include "framework/platform/KXUtils.h"

namespace tavvy {
namespace {

constexpr int kDebugZ = 1000;

PolygonShape* current = nullptr;
/// Whether `current` still holds the reference that `mountNode` hands to a node.
bool ownsItself = false;

// The two cross products differ in sign when the ends of `other` lie on opposite sides of the
// endless line through `line`. A product of 0 means an end lies on that line, which counts as
// well.
bool straddles(const Line& line, const Line& other) {
    return cross(line.start, line.end, other.start) * cross(line.start, line.end, other.end) <= 0;
}

// Joining two boxes without size gives a proper box whichever way the line runs.
Rect boundsOf(const Line& line) { return Rect{line.start, {}}.unionWithRect({line.end, {}}); }

std::vector<MulPolygon> readOutline(const Plist& body, const std::string& file) {
    std::vector<MulPolygon> outline;
    for (const Plist& fixture : body["fixtures"]) {
        for (const Plist& points : fixture["polygons"]) {
            if (points.size() > PolygonShape::kMaxVertices) {
                logError("%s: skipping a polygon of \"%s\" with %zu points", file.c_str(), body.key().c_str(),
                         points.size());
                continue;
            }
            MulPolygon& polygon = outline.emplace_back();
            for (const Plist& point : points) polygon.push_back(point.asVec2());
        }
    }
    return outline;
}

// Always from the outline, so that no error builds up and a scale of 0 loses nothing.
void placePolygons(PolygonDef& body) {
    // Turns first and scales after, so the scale works along the world's axes. With a rotation of
    // 90, a scale of (2, 1) and a position of (100, 50), the point (2, 1) turns to (-1, 2), scales
    // to (-2, 2) and lands on (98, 52).
    const Vec2 xAxis = Vec2{1, 0}.rotated(toRadians(body.rotation));
    body.polygons = body.outline;
    for (MulPolygon& polygon : body.polygons) {
        for (Vec2& point : polygon) {
            const Vec2 turned = xAxis * point.x + Vec2{-xAxis.y, xAxis.x} * point.y;
            point = body.position + Vec2{turned.x * body.scale.x, turned.y * body.scale.y};
        }
    }
}

template <class Value>
void change(PolygonDef* body, Value PolygonDef::*field, Value value) {
    // Stores the value but places the polygons again only if it differs from the old one, so a
    // node at rest costs little per step. A null body, as for an unbound node, is ignored.
    if (body && std::exchange(body->*field, value) != value) placePolygons(*body);
}

}  // namespace

// Positive when `c` lies to the left of the way from `a` to `b`, negative to the right and 0 on
// the line: (0, 0), (4, 0) and (1, 2) give 8.
double cross(Vec2 a, Vec2 b, Vec2 c) { return (b - a).cross(c - a); }

bool IsOnline(Vec2 point, const Line& line) {
    // For a point on the line, the dot product is negative between the ends, where the two vectors
    // point opposite ways, and 0 at an end itself.
    return cross(line.start, line.end, point) == 0 && (point - line.start).dot(point - line.end) <= 0;
}

bool isLineCross(const Line& a, const Line& b) { return straddles(a, b) && straddles(b, a); }

// The boxes rule out two segments that lie apart on one line: all their cross products are 0, so
// `isLineCross` alone would call them crossing.
bool Intersect(const Line& a, const Line& b) { return boundsOf(a).intersectsRect(boundsOf(b)) && isLineCross(a, b); }

// Counts the edges that a ray to the right crosses.
bool PointInPolygon(Vec2 point, std::span<const Vec2> vertices) {
    bool inside = false;
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const Line edge{vertices[i], vertices[(i + 1) % vertices.size()]};
        if (IsOnline(point, edge)) return true;
        const bool rises = edge.end.y > point.y;
        // An edge counts when its ends lie on different sides of the point's height and it passes
        // to the right of the point. An end at exactly that height counts as below, so a corner
        // shared by two edges isn't counted wrongly. In a square from (0, 0) to (4, 4), the point
        // (1, 2) flips `inside` once, at the right edge.
        if (rises != (edge.start.y > point.y) && rises == (cross(edge.start, edge.end, point) > 0)) inside = !inside;
    }
    return inside;
}

Rect calculateAABBInWorld(const Node* node) { return KXUtils::calculateAABBInWorld(node); }

PolygonShape* PolygonShape::getInstance() {
    if (!current) {
        current = new PolygonShape;
        // The reference that comes with `new` is kept until `mountNode` or `reset` gives it up.
        ownsItself = true;
        PolygonDef::copyTimes = 0;
    }
    return current;
}

PolygonShape::~PolygonShape() { reset(); }

void PolygonShape::reset() {
    bindings_.clear();
    bodies_.clear();
    if (current != this) return;
    current = nullptr;
    // Not released at once, because this runs inside the object itself and its caller may still
    // hold the plain pointer.
    if (std::exchange(ownsItself, false)) autorelease();
}

void PolygonShape::addShapesWithFile(const std::string& file) {
    const Plist document = Plist::load(file);
    for (const Plist& body : document["bodies"]) {
        const std::vector<MulPolygon> outline = readOutline(body, file);
        // A name that is already loaded keeps its first outline, so bodies that are in use don't
        // change.
        bodies_.try_emplace(body.key(), PolygonDef{body.key(), outline, outline});
    }
}

void PolygonShape::bindShapeToSprite(const std::string& name, Node* node) {
    PolygonDef* body = getPolygon(name);
    // An unknown name, a null node and a node that already has a shape are passed over silently.
    if (!body || !node || getPolygon(node)) return;
    // A body follows one node, so a further node gets a copy made from the unplaced outline.
    // Starting from 0, "star" is copied as "star1" and "star2"; the counter is shared by all
    // names, so "moon" would come next as "moon3".
    if (body->bound) {
        std::string copy = name;
        while (bodies_.contains(copy)) copy = name + std::to_string(++PolygonDef::copyTimes);
        body = &bodies_.emplace(copy, PolygonDef{copy, body->outline, body->outline}).first->second;
    }
    body->bound = true;
    // The binding points into `bodies_`, whose elements must therefore stay in place as it grows,
    // as they do in the standard maps.
    bindings_.push_back({node, body});
}

void PolygonShape::destroyShapeData(const Node* node) {
    // Only the tie is removed. The body stays stored and marked as bound, so binding its name
    // again makes a copy.
    std::erase_if(bindings_, [node](const Binding& binding) { return binding.node == node; });
}

void PolygonShape::mountNode(Node* node, bool follow, bool debugDraw) {
    // Giving up the first reference or leaving the old parent could drop the last one; this keeps
    // the object alive until the new parent holds it.
    const RefPtr<PolygonShape> held = this;
    if (current == this && std::exchange(ownsItself, false)) release();
    removeFromParent();
    node->addChild(this);

    // The parent owns the canvas. The weak pointer lets the step go on without drawing once the
    // canvas is gone.
    const WeakPtr<DrawNode> canvas = debugDraw ? DrawNode::create() : nullptr;
    if (canvas) node->addChild(canvas, kDebugZ);
    schedule("step", [this, follow, canvas](float) {
        // Drawn before following, so the outlines show where the last step left them.
        if (canvas) drawOutlines(*canvas);
        if (follow) followNodes();
    });
}

void PolygonShape::followNodes() {
    destroyShapeData(nullptr);  // Sweeps out the nodes that have died.
    for (const Binding& binding : bindings_) {
        changePos(binding.node);
        changeRotate(binding.node);
        changeScale(binding.node);
    }
}

void PolygonShape::changePos(const Node* node) {
    // The middle of the node's box in the world serves as origin, so outline points are measured
    // from there and not from the node's anchor.
    change(getPolygon(node), &PolygonDef::position, calculateAABBInWorld(node).center());
}

void PolygonShape::changeRotate(const Node* node) {
    // A node's degrees run clockwise and those in `placePolygons` the other way, hence the minus.
    // Rotation and scale are the node's own, without those of its parents.
    change(getPolygon(node), &PolygonDef::rotation, -node->getRotation());
}

void PolygonShape::changeScale(const Node* node) {
    change(getPolygon(node), &PolygonDef::scale, Vec2{node->getScaleX(), node->getScaleY()});
}

void PolygonShape::drawOutlines(DrawNode& canvas) const {
    canvas.clear();
    for (const Binding& binding : bindings_) {
        for (const MulPolygon& polygon : binding.body->polygons) canvas.drawPoly(polygon, true, {0.5f, 0.5f, 0.5f, 1});
    }
}

PolygonDef* PolygonShape::getPolygon(const Node* node) const {
    const auto found = std::ranges::find_if(bindings_, [node](const Binding& binding) { return binding.node == node; });
    // A null node is turned away, since it would otherwise match a binding whose node has died.
    return node && found != bindings_.end() ? found->body : nullptr;
}

PolygonDef* PolygonShape::getPolygon(const std::string& name) {
    const auto found = bodies_.find(name);
    return found == bodies_.end() ? nullptr : &found->second;
}

bool PolygonShape::isPointInPolygon(Vec2 worldPoint, const Node* node) const {
    const PolygonDef* body = getPolygon(node);
    return body &&
           std::ranges::any_of(body->polygons, [&](const MulPolygon& p) { return PointInPolygon(worldPoint, p); });
}

// True when a corner of `b` lies in or on a polygon of `a`, so swapping the two can change the
// answer. If either node has no shape, the result is false.
bool PolygonShape::isMulPolygonCross(const Node* a, const Node* b) const {
    const PolygonDef* second = getPolygon(b);
    return second && std::ranges::any_of(second->polygons, [&](const MulPolygon& polygon) {
               return std::ranges::any_of(polygon, [&](Vec2 vertex) { return isPointInPolygon(vertex, a); });
           });
}

}  // namespace tavvy
