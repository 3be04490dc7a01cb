/*
 * Feeds small particle files to the engine, lets time pass and checks where particles are, how
 * they look and how many there are. `addEmitter` writes the settings and a picture into the test's
 * folder, creates the system from them and puts it at kSpot. The expected values rest on time: 61
 * steps come to about one second, half of a particle's two seconds of life.
 */
#include "engine/particles/ParticleSystem.h"

#include <map>

#include "support/DrawingTest.h"
#include "support/LogCapture.h"

namespace tavvy::test {
namespace {

constexpr Vec2 kSpot{200, 200};

class ParticleSystemTest : public DrawingTest {
protected:
    /// One still, white particle of 40 points that is born at once and lives for two seconds, unless changed.
    ParticleSystem* addEmitter(std::map<std::string, float> values = {}) {
        // `insert` leaves keys that are already there, so a test's own values win over these
        // defaults.
        values.insert({{"maxParticles", 1}, {"emissionRate", 1000}, {"duration", 0.1f}, {"particleLifespan", 2}});
        values.insert({{"startParticleSize", 40}, {"finishParticleSize", -1}});
        for (const std::string channel : {"Red", "Green", "Blue", "Alpha"}) {
            values.insert({{"startColor" + channel, 1}, {"finishColor" + channel, 1}});
        }
        std::string xml = "<plist><dict><key>textureFileName</key><string>spark.png</string>";
        for (const auto& [key, value] : values) xml += format("<key>%s</key><real>%g</real>", key.c_str(), value);
        folder.write("particles/effect.plist", xml + "</dict></plist>");
        save("particles/spark.png", quarters());

        ParticleSystem* system = add(ParticleSystem::create("particles/effect.plist"));
        system->setPosition(kSpot);
        return system;
    }
};

TEST_F(ParticleSystemTest, ParticlesFlyFallAndFadeAsTheFileSays) {
    addEmitter({{"angle", 90}, {"speed", 100}, {"gravityx", 200}, {"finishColorAlpha", 0}});
    step(61);
    // After one second the speed has carried it 100 up, and gravity 200 / 2 = 100 to the right.
    // Alpha is halfway from 1 to 0, hence 128.
    const std::vector<Color4B> colors = around(kSpot + Vec2(100, 100));
    EXPECT_TRUE(isNear(colors.front(), Color4B(128, 0, 0, 255)));
    EXPECT_TRUE(isNear(colors.back(), Color4B(128, 128, 128, 255)));
}

TEST_F(ParticleSystemTest, RadiusParticlesCircleTheEmitter) {
    addEmitter({{"emitterType", 1}, {"maxRadius", 150}, {"minRadius", 50}, {"rotatePerSecond", 90}});
    step(61);
    EXPECT_EQ(around(kSpot + Vec2(0, 100)), upright);
}

TEST_F(ParticleSystemTest, FreeParticlesStayBehindAndRelativeOnesFollow) {
    ParticleSystem* system = addEmitter();
    system->setScale(2);
    step();
    system->setPositionX(300);
    stage()->setPositionY(100);
    EXPECT_EQ(around(kSpot), upright);

    system->setPositionType(ParticleSystem::PositionType::Relative);
    EXPECT_EQ(around({300, 300}), upright);
    EXPECT_EQ(pixelAt(kSpot), kBackdrop);
}

TEST_F(ParticleSystemTest, EmitsAtItsRateForItsDurationAndLeavesOnlyIfAsked) {
    // Weak, so that it doesn't keep the system alive and can show its removal.
    const WeakPtr<ParticleSystem> system = addEmitter({{"maxParticles", 100}, {"emissionRate", 20}, {"duration", -1}});
    wait(0.5f);
    // The half second already run counts: emission ends at one second, after 20 particles. None of
    // them has died yet when they are counted.
    system->setDuration(1);
    wait(1);
    EXPECT_NEAR(system->getParticleCount(), 20, 1);
    wait(2);
    ASSERT_NE(system.get(), nullptr);
    EXPECT_EQ(system->getParticleCount(), 0);

    system->resetSystem();
    system->setAutoRemoveOnFinish(true);
    // Particles born late in the one second of emission still live here. The last die at about
    // three seconds, and the system goes with them.
    wait(2.5f);
    EXPECT_GT(system->getParticleCount(), 0);
    wait(1);
    EXPECT_EQ(system.get(), nullptr);
}

TEST_F(ParticleSystemTest, BadFilesGiveNullAndOneLine) {
    const LogCapture log;
    folder.write("bad.plist", "<plist><dict>");
    folder.write("bare.plist", "<plist><dict/></plist>");
    EXPECT_EQ(ParticleSystem::create(""), nullptr);
    for (const char* name : {"absent.plist", "bad.plist", "bare.plist"}) {
        EXPECT_EQ(ParticleSystem::create(name), nullptr);
        EXPECT_EQ(log.count(name), 1) << name;
    }
}

}  // namespace
}  // namespace tavvy::test
