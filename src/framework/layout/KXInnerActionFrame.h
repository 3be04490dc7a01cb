#pragma once

#include "engine/timeline/Keyframes.h"
#include "framework/Prelude.h"

namespace tavvy {

/// Makes a nested layout play its own timeline, no further than to the end of the outer one.
class KXInnerActionFrame : public InnerActionFrame {
public:
    /// As a section's name.
    static constexpr const char* kWholeTimeline = "-- ALL --";

    static KXInnerActionFrame* create() { return autoreleased(makeRef<KXInnerActionFrame>()); }

    RefPtr<Keyframe> clone() const override { return makeRef<KXInnerActionFrame>(*this); }
    void onEnter(const Timeline& outer, Node& node, int frameIndex) override;
};

}  // namespace tavvy
