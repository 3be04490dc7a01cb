// A skeleton: its atlas text, a zero byte and its data file. The skeleton is built on the atlas, and every one of its
// animations played and drawn.
#include "Stage.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/skeleton/Atlas.h"
#include "framework/layout/KXSkeletonAnimation.h"

using namespace tavvy;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    constexpr int kFrames = 10;
    const std::string_view input = fuzz::bytesOf(data, size);
    const size_t split = std::min(input.find('\0'), input.size());
    std::string error;
    // Page names are relative to the assets, so that the seeds of every folder find their pages.
    const std::unique_ptr<Atlas> atlas = Atlas::parse(input.substr(0, split), "", error);
    if (!atlas) return 0;
    const std::string file = fuzz::writeInput("skeleton.json", input.substr(std::min(split + 1, input.size())));
    if (KXSkeletonAnimation* skeleton = KXSkeletonAnimation::createWithFile(file, *atlas, 1)) {
        Director::instance().getRunningScene()->addChild(skeleton);
        for (const SkeletonClip& animation : skeleton->getSkeletonData()->animations) {
            skeleton->playAnimation(animation.name, false);
            fuzz::stage().step(kFrames);
            fuzz::stage().draw();
        }
    }
    fuzz::clearStage();
    return 0;
}
