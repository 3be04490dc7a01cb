// A physics-shape file, read by both its readers: its bodies get their fixtures in a world that then runs, and serve
// as hit areas of a sprite.
#include <box2d/b2_body.h>
#include <box2d/b2_world.h>

#include "Stage.h"
#include "engine/io/Plist.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "framework/platform/PhysicsLoader.h"
#include "ui/PolygonShape.h"

using namespace tavvy;

namespace {

constexpr int kSteps = 10;
constexpr float kStepSeconds = 1.0f / 60;
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

void runWorld(const std::string& file, const Plist& bodies) {
    PhysicsLoader& loader = *PhysicsLoader::getInstance();
    // The loader is one shared object that outlives an input, so it is emptied before the file is
    // added and no shapes of the last input mix in.
    loader.reset();
    loader.addShapesWithFile(file);
    b2World world({0, -10});
    b2BodyDef definition;
    definition.type = b2_dynamicBody;
    for (const Plist& body : bodies) {
        loader.addFixturesToBody(world.CreateBody(&definition), body.key());
        loader.getAnchorPointForShape(body.key());
    }
    // Dynamic bodies fall and collide, where static ones would stay put. They all start at the
    // origin, so that their fixtures can overlap and give the solver contacts; ten steps of 1/60
    // make a sixth of a second.
    for (int step = 0; step < kSteps; ++step) world.Step(kStepSeconds, kVelocityIterations, kPositionIterations);
}

void hitTest(const std::string& file, const Plist& bodies) {
    PolygonShape& shapes = *PolygonShape::getInstance();
    shapes.addShapesWithFile(file);
    Node* holder = Node::create();
    Director::instance().getRunningScene()->addChild(holder);
    for (const Plist& body : bodies) {
        Node* node = Node::create();
        holder->addChild(node);
        shapes.bindShapeToSprite(body.key(), node);
        shapes.isPointInPolygon({}, node);
    }
    shapes.mountNode(holder);
    fuzz::stage().step();
    // This comes while the bound nodes are still on the stage: the caller's clearStage takes them
    // off only after this returns.
    shapes.reset();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string file = fuzz::writeInput("shapes.plist", fuzz::bytesOf(data, size));
    // The names asked of both readers come from the same file that they read.
    const Plist bodies = Plist::load(file)["bodies"];
    runWorld(file, bodies);
    hitTest(file, bodies);
    fuzz::clearStage();
    return 0;
}
