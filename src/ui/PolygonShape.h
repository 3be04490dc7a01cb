#pragma once

#include <map>
#include <span>
#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "framework/Prelude.h"

namespace tavvy {

struct Line {
    Vec2 start;
    Vec2 end;
};

/// The vertices of one closed polygon, in order.
using MulPolygon = std::vector<Vec2>;

/// (b - a) × (c - a): positive when c lies left of the way from a to b.
double cross(Vec2 a, Vec2 b, Vec2 c);
/// A point on an edge is inside.
bool PointInPolygon(Vec2 point, std::span<const Vec2> vertices);
bool IsOnline(Vec2 point, const Line& line);
/// Touching counts.
bool Intersect(const Line& a, const Line& b);
/// Like `Intersect`, but any two segments of one straight line count too.
bool isLineCross(const Line& a, const Line& b);
/// The node's bounding box in world space.
Rect calculateAABBInWorld(const Node* node);

/// A named hit area, and where its node was at the last step.
struct PolygonDef {
    /// Numbers the copies' names.
    static inline int copyTimes = 0;

    std::string name;
    /// As in the file: from the node's centre.
    std::vector<MulPolygon> outline;
    /// In world space from the first step after binding.
    std::vector<MulPolygon> polygons;
    bool bound = false;
    Vec2 position;
    /// Counter-clockwise degrees.
    float rotation = 0;
    Vec2 scale{1, 1};
};

/// Hit areas shaped like the art, which follow their nodes' world centre and own rotation and scale.
///
/// Load, bind, then mount it on a node of the scene: it dies with that node, and the next instance starts empty.
/// Tests see a node where it was at the last frame's step.
class PolygonShape : public Node {
public:
    static constexpr std::size_t kMaxVertices = 8;

    static PolygonShape* getInstance();
    ~PolygonShape() override;

    /// A body whose name is already loaded is ignored.
    void addShapesWithFile(const std::string& file);
    /// A body that is taken already is copied. A node keeps its first body.
    void bindShapeToSprite(const std::string& name, Node* node);
    void destroyShapeData(const Node* node);
    void mountNode(Node* node, bool follow = true, bool debugDraw = false);
    /// Drops every body, and lets the next `getInstance` start afresh.
    void reset();

    /// An unbound node contains nothing.
    bool isPointInPolygon(Vec2 worldPoint, const Node* node) const;
    /// Whether a vertex of `b` lies inside `a`.
    bool isMulPolygonCross(const Node* a, const Node* b) const;
    PolygonDef* getPolygon(const Node* node) const;
    PolygonDef* getPolygon(const std::string& name);

    void changePos(const Node* node);
    void changeRotate(const Node* node);
    void changeScale(const Node* node);

private:
    struct Binding {
        WeakPtr<Node> node;
        PolygonDef* body;
    };

    void followNodes();
    void drawOutlines(DrawNode& canvas) const;

    std::map<std::string, PolygonDef> bodies_;
    std::vector<Binding> bindings_;
};

}  // namespace tavvy
