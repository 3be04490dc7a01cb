/*
 * Finds parts of a parsed skeleton by exact name with linear searches, giving null when nothing
 * matches. The pointers lead into the data's own vectors, so they must not outlive it.
 */
#include "engine/skeleton/SkeletonData.h"

#include <algorithm>

namespace engine {
namespace {

template <class T>
const T* findNamed(const std::vector<T>& items, std::string_view name) {
    const auto found = std::ranges::find(items, name, &T::name);
    return found == items.end() ? nullptr : &*found;
}

}  // namespace

// `slot` is not checked here: it must be a slot index of the data that holds this skin.
const Attachment* Skin::find(int slot, std::string_view attachmentName) const {
    return findNamed(attachments[slot], attachmentName);
}

const Skin* SkeletonData::findSkin(std::string_view name) const { return findNamed(skins, name); }

const SkeletonClip* SkeletonData::findAnimation(std::string_view name) const { return findNamed(animations, name); }

const SkeletonEvent* SkeletonData::findEvent(std::string_view name) const {
    for (const SkeletonClip& clip : animations) {
        for (const SkeletonClip::Timeline& timeline : clip.timelines) {
            // Timelines of the other two kinds give null here and are skipped.
            const auto* events = std::get_if<EventTimeline>(&timeline);
            if (const SkeletonEvent* event = events ? findNamed(events->keys, name) : nullptr) return event;
        }
    }
    return nullptr;
}

}  // namespace engine
