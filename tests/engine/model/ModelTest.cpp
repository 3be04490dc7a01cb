/*
 * Loads a model of two cards from a file and checks what a drawn frame, its bounds and a camera
 * ray make of it. The fixture puts one model in the middle of the window for each test, which then
 * changes it and looks again. The last test builds its own from damaged copies of that file.
 */
#include "engine/model/Model.h"

#include "engine/model/Camera.h"
#include "support/DrawingTest.h"
#include "support/LogCapture.h"

namespace tavvy::test {
namespace {

/// A red card of 100 points in front of a white one of 200, which comes later in the file.
class ModelTest : public DrawingTest {
protected:
    ModelTest() { model->setPosition(center); }

    const std::string file = FIXTURE_DIR + "cards.gltf";
    const Vec2 center = kDesignSize.center();
    Model* model = add(Model::create(file));
};

TEST_F(ModelTest, DrawsByDepthWithItsTextureAndBoundsItsVisibleMeshes) {
    EXPECT_EQ(pixelAt(center), kRed);
    EXPECT_EQ(pixelAt(center + Vec2(80, 0)), kPaper);
    EXPECT_EQ(model->getBounds(), (Box3{{-100, -100, -20}, {100, 100, 20}}));

    model->setMeshVisible(0, false);
    model->setTexture(save("skin.png", quarters(200)));
    EXPECT_EQ(around(center), upright);
    EXPECT_EQ(model->getBounds().max.z, -20);
}

TEST_F(ModelTest, PlaysAStretchOfItsAnimation) {
    EXPECT_EQ(animateModel(file, "dance"), nullptr);
    model->runAction(animateModel(file, "slide", 0.5f, 0.25f));
    step();
    // The red card reaches 50 to each side of its middle, so a right edge at 150 means it has slid
    // by 100, and one at 200 by 150.
    EXPECT_NEAR(model->getBounds().max.x, 150, 0.01f);
    wait(1);
    EXPECT_NEAR(model->getBounds().max.x, 200, 0.01f);
    EXPECT_EQ(pixelAt(center + Vec2(180, 0)), kRed);
}

TEST_F(ModelTest, RaysMeetTheTurnedBox) {
    model->setPosition(600, 500);
    model->setRotation(45);
    const auto hits = [&](Vec2 point) {
        const Ray ray = Camera::createDefault()->rayThrough({point.x, kDesignSize.height - point.y}, kDesignSize);
        return ray.intersects(model->getBounds(), model->getNodeToWorldTransform());
    };
    // Turned by 45 degrees, the box reaches 141 straight up, so 130 hits. The second point is 127
    // out towards a side that lies at 100, and misses, though an unturned box would hold it.
    EXPECT_TRUE(hits({600, 630}));
    EXPECT_FALSE(hits({690, 590}));
}

TEST_F(ModelTest, DamagedFilesGiveNullAndOneLine) {
    const std::pair<std::string, std::string> damages[] = {
        {"\"scenes\"", "scenes"},
        {"\"count\": 6", "\"count\": 600"},
        {"\"count\": 4", "\"count\": 2"},
        {"\"mesh\": 1", "\"children\": [1]"},
    };
    for (const auto& [sound, damaged] : damages) {
        const LogCapture log;
        std::string text = FileSystem::read(file);
        // `find` must succeed, as its npos would make `replace` throw. Only the first match is
        // damaged.
        EXPECT_EQ(Model::create(folder.write("bad.gltf", text.replace(text.find(sound), sound.size(), damaged))),
                  nullptr);
        EXPECT_EQ(log.count("bad.gltf"), 1) << damaged;
    }
}

}  // namespace
}  // namespace tavvy::test
