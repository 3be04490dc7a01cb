// A Bézier path file: sampled into points, and played as moves of a node.
#include "Stage.h"
#include "engine/actions/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "framework/platform/KXUtils.h"

using namespace tavvy;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    constexpr float kStep = 5;
    constexpr int kSamples = 16;
    constexpr float kSegmentSeconds = 0.05f;
    constexpr int kFrames = 30;
    const std::string file = fuzz::writeInput("path.plist", fuzz::bytesOf(data, size));
    KXUtils::readBezierPonitsFromPlist(file, kStep, kSamples);
    // Each path gets a node of its own, so that they all play side by side in the frames below.
    // The list isn't needed again, so the loop takes its entries by reference and moves the
    // actions out.
    for (auto& path : KXUtils::readBezierActionPlist(file, kSegmentSeconds, false)) {
        Node* node = Node::create();
        Director::instance().getRunningScene()->addChild(node);
        node->runAction(sequence(std::move(path)));
    }
    // The moves advance only while frames pass, so this must come before the stage is cleared.
    fuzz::stage().step(kFrames);
    fuzz::clearStage();
    return 0;
}
