/*
 * Reads named physics bodies from a plist and adds their fixtures to Box2D bodies.
 * `addShapesWithFile()` converts points to metres and stores one definition per body name; the
 * `addFixtures` functions then look a name up and create its fixtures on a given body. Loading has
 * to come first, as an unknown name is only logged. Definitions stay in `bodies_` until they are
 * replaced by a body of the same name or dropped by `reset()`, and each can serve many bodies.
 */
#include "framework/platform/PhysicsLoader.h"

#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>

#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/io/Plist.h"

namespace tavvy {
namespace {

// Owns the shape that `fixture.shape` points to. Moving the struct keeps that pointer valid,
// because the shape itself stays at its address.
struct FixtureDef {
    std::unique_ptr<b2Shape> shape;
    b2FixtureDef fixture;
    int callbackValue = 0;
};

// Box2D filters have 16 bits, so higher bits are cut off; a mask of -1 becomes 65535 and matches
// every category.
b2Filter makeFilter(int categoryBits, int maskBits, int groupIndex) {
    b2Filter filter;
    filter.categoryBits = static_cast<uint16>(categoryBits);
    filter.maskBits = static_cast<uint16>(maskBits);
    filter.groupIndex = static_cast<int16>(groupIndex);
    return filter;
}

// At a ratio of 32, the point (64, 16) becomes (2, 0.5).
b2Vec2 toMetres(const Plist& point, float ptmRatio) {
    const Vec2 points = point.asVec2();
    return {points.x / ptmRatio, points.y / ptmRatio};
}

/// Box2D aborts on a polygon that has no area once it has welded close vertices.
bool hasArea(const std::vector<b2Vec2>& vertices) {
    // Tries the triangles that vertex 0 forms with each pair of neighbours; a single one that is
    // thick enough will do. The limit grows with the edge lengths, so long slivers are rejected
    // too. Fewer than three vertices never enter the loop.
    for (size_t i = 2; i < vertices.size(); ++i) {
        const b2Vec2 a = vertices[i - 1] - vertices[0];
        const b2Vec2 b = vertices[i] - vertices[0];
        if (std::abs(b2Cross(a, b)) > b2_linearSlop * (a.Length() + b.Length())) return true;
    }
    return false;
}

std::unique_ptr<b2Shape> readPolygon(const Plist& points, float ptmRatio) {
    std::vector<b2Vec2> vertices;
    for (const Plist& point : points) vertices.push_back(toMetres(point, ptmRatio));
    // Both checks must precede `Set`, which asserts on input it can't use.
    if (vertices.size() > b2_maxPolygonVertices || !hasArea(vertices)) return nullptr;
    auto polygon = std::make_unique<b2PolygonShape>();
    polygon->Set(vertices.data(), static_cast<int32>(vertices.size()));
    return polygon;
}

std::unique_ptr<b2Shape> readCircle(const Plist& entry, float ptmRatio) {
    if (!entry) return nullptr;
    auto circle = std::make_unique<b2CircleShape>();
    circle->m_radius = entry["radius"].asFloat() / ptmRatio;
    circle->m_p = toMetres(entry["position"], ptmRatio);
    return circle;
}

/// An unusable shape is a null in the list.
std::vector<std::unique_ptr<b2Shape>> readShapes(const Plist& entry, float ptmRatio) {
    std::vector<std::unique_ptr<b2Shape>> shapes;
    // A type other than these two gives an empty list, so the entry adds no fixture and logs no
    // error.
    const std::string& type = entry["fixture_type"].asString();
    if (type == "POLYGON") {
        for (const Plist& polygon : entry["polygons"]) shapes.push_back(readPolygon(polygon, ptmRatio));
    } else if (type == "CIRCLE") {
        shapes.push_back(readCircle(entry["circle"], ptmRatio));
    }
    return shapes;
}

// One entry can hold several polygons; each becomes a fixture of its own with the same filter and
// material values.
FixtureDef readFixture(const Plist& entry, std::unique_ptr<b2Shape> shape) {
    b2FixtureDef fixture;
    // The raw pointer is taken before `shape` is moved into the result.
    fixture.shape = shape.get();
    fixture.filter = makeFilter(entry["filter_categoryBits"].asInt(), entry["filter_maskBits"].asInt(),
                                entry["filter_groupIndex"].asInt());
    fixture.friction = entry["friction"].asFloat();
    fixture.density = entry["density"].asFloat();
    fixture.restitution = entry["restitution"].asFloat();
    fixture.isSensor = entry["isSensor"].asBool();
    return {std::move(shape), fixture, entry["userdataCbValue"].asInt()};
}

}  // namespace

struct PhysicsLoader::BodyDef {
    std::vector<FixtureDef> fixtures;
    Vec2 anchorPoint;
};

PhysicsLoader* PhysicsLoader::getInstance() {
    static auto* const instance = new PhysicsLoader;
    return instance;
}

// Defined here, where `BodyDef` is complete, as the `unique_ptr`s in `bodies_` need the full type
// to destroy it. The same holds for the destructor.
PhysicsLoader::PhysicsLoader() = default;

PhysicsLoader::~PhysicsLoader() = default;

// Adds to what earlier files brought in. If the file can't be loaded or has no usable ratio, the
// stored bodies stay as they were.
void PhysicsLoader::addShapesWithFile(const std::string& fileName) {
    const Plist root = Plist::load(fileName);
    if (!root) return;
    const float ptmRatio = root["metadata"]["ptm_ratio"].asFloat();
    // Written as a negation so that NaN is turned away along with zero and negative ratios, before
    // anything is divided by it.
    if (!(ptmRatio > 0)) return logError("%s: no \"ptm_ratio\"", fileName.c_str());
    ptmRatio_ = ptmRatio;

    for (const Plist& body : root["bodies"]) {
        auto definition = std::make_unique<BodyDef>();
        definition->anchorPoint = body["anchorpoint"].asVec2();
        for (const Plist& entry : body["fixtures"]) {
            for (std::unique_ptr<b2Shape>& shape : readShapes(entry, ptmRatio)) {
                if (shape) {
                    definition->fixtures.push_back(readFixture(entry, std::move(shape)));
                } else {
                    // Only this shape is skipped; the body is stored with the fixtures that
                    // remain.
                    logError("%s: \"%s\" has an unusable shape", fileName.c_str(), body.key().c_str());
                }
            }
        }
        bodies_[body.key()] = std::move(definition);
    }
}

// Writes the given filter into the stored definition, so it also applies to later calls of
// `addFixturesToBodyWithFilter()` for that name.
void PhysicsLoader::addFixturesToBody(b2Body* body, const std::string& name, int categoryBits, int maskBits,
                                      int groupIndex) {
    BodyDef* definition = find(name);
    if (!definition) return;
    for (FixtureDef& each : definition->fixtures) each.fixture.filter = makeFilter(categoryBits, maskBits, groupIndex);
    addFixturesToBodyWithFilter(body, name);
}

// `CreateFixture` clones the shape, so bodies don't depend on the definition afterwards and
// `reset()` doesn't affect them. Box2D forbids the call while the world is stepping, which
// includes contact callbacks.
void PhysicsLoader::addFixturesToBodyWithFilter(b2Body* body, const std::string& name) {
    const BodyDef* definition = find(name);
    if (!definition) return;
    for (const FixtureDef& each : definition->fixtures) body->CreateFixture(&each.fixture);
}

// An unknown name is logged by `find()` and gets the centre, (0.5, 0.5).
Vec2 PhysicsLoader::getAnchorPointForShape(const std::string& name) const {
    const BodyDef* definition = find(name);
    return definition ? definition->anchorPoint : Vec2{0.5f, 0.5f};
}

void PhysicsLoader::reset() { bodies_.clear(); }

// The pointer belongs to `bodies_` and is valid until the entry is replaced or `reset()` is
// called. A missing name is logged here, so callers only test for null.
PhysicsLoader::BodyDef* PhysicsLoader::find(const std::string& name) const {
    const auto found = bodies_.find(name);
    if (found != bodies_.end()) return found->second.get();
    logError("No physics shape is named \"%s\"", name.c_str());
    return nullptr;
}

}  // namespace tavvy
