#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/core/Geometry.h"
#include "framework/Prelude.h"

class b2Body;

namespace tavvy {

/// Reads physics-shape files, whose named bodies are polygons and circles in points, and gives their fixtures to
/// Box2D bodies, in metres. A name that no file defined is logged and has no fixtures.
class PhysicsLoader {
public:
    static PhysicsLoader* getInstance();

    PhysicsLoader();
    ~PhysicsLoader();

    /// A body replaces an earlier one of the same name. Polygons that Box2D can't hold are logged and left out.
    void addShapesWithFile(const std::string& fileName);
    /// The filter replaces the file's, for later calls too.
    void addFixturesToBody(b2Body* body, const std::string& name, int categoryBits = 1, int maskBits = 0xFFFF,
                           int groupIndex = 0);
    /// With the stored filter.
    void addFixturesToBodyWithFilter(b2Body* body, const std::string& name);
    Vec2 getAnchorPointForShape(const std::string& name) const;
    /// Points per metre in the last file loaded.
    float getPtmRatio() const { return ptmRatio_; }
    /// Forgets every body. Fixtures already created are Box2D's own copies.
    void reset();

private:
    struct BodyDef;

    BodyDef* find(const std::string& name) const;

    std::map<std::string, std::unique_ptr<BodyDef>> bodies_;
    float ptmRatio_ = 0;
};

}  // namespace tavvy
