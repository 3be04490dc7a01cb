/*
 * On reaching its key, gives the nested layout a fresh copy of that layout's loaded timeline, then
 * either parks it on one frame or plays a range cut to the frames the outer timeline has left.
 */
#include "framework/layout/KXInnerActionFrame.h"

#include <algorithm>
#include <cstdint>

#include "framework/layout/KXActionTimeline.h"
#include "framework/layout/KXLayerJson.h"

namespace tavvy {

void KXInnerActionFrame::onEnter(const Timeline& outer, Node& node, int frameIndex) {
    auto* layout = dynamic_cast<KXLayerJson*>(&node);
    if (!layout || frameIndex != index || !layout->getActionTimeline()) return;

    KXActionTimeline* inner = layout->getActionTimeline()->copy();
    layout->runInnerAction(inner);
    if (type == Type::SingleFrame) return inner->gotoFrameAndPause(singleIndex);

    Timeline::Section range{startIndex, endIndex};
    if (entersByName && section == kWholeTimeline) {
        range = {0, inner->getFrameCount()};
    } else if (const Timeline::Section* named = entersByName ? inner->findSection(section) : nullptr) {
        range = *named;
    }
    // With 100 outer frames and a key at 80, 20 remain, so a range of 10 to 60 stops at 30. The
    // 64-bit sum can't overflow.
    const std::int64_t remaining = std::int64_t{outer.getFrameCount()} - index;
    const std::int64_t end = std::min<std::int64_t>(range.endIndex, range.startIndex + remaining);
    inner->gotoFrameAndPlay(range.startIndex, static_cast<int>(end), type == Type::Loop);
}

}  // namespace tavvy
