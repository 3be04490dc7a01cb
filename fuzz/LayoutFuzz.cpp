// A layout file of either generation: its node tree is built, its animations played and a few frames drawn.
#include "Stage.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "framework/layout/KXLayerJson.h"

using namespace tavvy;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    constexpr int kFrames = 20;
    if (KXLayerJson* layout = KXLayerJson::create(fuzz::writeInput("layout.json", fuzz::bytesOf(data, size)))) {
        Director::instance().getRunningScene()->addChild(layout);
        layout->playAllAnimation(true, false);
        fuzz::stage().step(kFrames);
        fuzz::stage().draw();
    }
    fuzz::clearStage();
    return 0;
}
