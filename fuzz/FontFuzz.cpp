// A bitmap font file beside the pages of the game's fonts: a number is set in it and drawn.
#include "Stage.h"
#include "engine/io/FileSystem.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/text/Label.h"

using namespace tavvy;

namespace {

void copyPagesOnce() {
    static const bool copied = [] {
        for (const char* page : {"numbers.png", "BB.png"}) {
            fuzz::writeInput(page, FileSystem::readAsset(std::string("fonts/") + page).value_or(""));
        }
        return true;
    }();
    (void)copied;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    copyPagesOnce();
    const std::string file = fuzz::writeInput("font.fnt", fuzz::bytesOf(data, size));
    if (Label* label = Label::createWithBMFont(file, "0123456789 x12", TextHAlignment::Center)) {
        Director::instance().getRunningScene()->addChild(label);
        fuzz::stage().draw();
    }
    fuzz::clearStage();
    return 0;
}
