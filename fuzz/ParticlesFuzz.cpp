// A particle file beside the pictures of the game's particles: the emitter is made from it and runs for a second,
// drawn at its end.
#include "Stage.h"
#include "engine/io/FileSystem.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"

using namespace tavvy;

namespace {

void copyPicturesOnce() {
    static const bool copied = [] {
        for (const std::string& name : FileSystem::listFiles(test::assetFolder() + "particles/")) {
            if (name.ends_with(".png")) fuzz::writeInput(name, FileSystem::readAsset("particles/" + name).value_or(""));
        }
        return true;
    }();
    (void)copied;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    constexpr int kFrames = 60;
    copyPicturesOnce();
    if (ParticleSystem* particles =
            ParticleSystem::create(fuzz::writeInput("particles.plist", fuzz::bytesOf(data, size)))) {
        Director::instance().getRunningScene()->addChild(particles);
        fuzz::stage().step(kFrames);
        fuzz::stage().draw();
    }
    fuzz::clearStage();
    return 0;
}
