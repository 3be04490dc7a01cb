// A particle file: the emitter is made from it and runs for a second, drawn at its end.
#include "Stage.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"

using namespace tavvy;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    constexpr int kFrames = 60;
    if (ParticleSystem* particles =
            ParticleSystem::create(fuzz::writeInput("particles.plist", fuzz::bytesOf(data, size)))) {
        Director::instance().getRunningScene()->addChild(particles);
        fuzz::stage().step(kFrames);
        fuzz::stage().draw();
    }
    fuzz::clearStage();
    return 0;
}
