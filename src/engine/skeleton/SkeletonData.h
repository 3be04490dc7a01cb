#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/skeleton/Attachment.h"
#include "engine/skeleton/SkeletonClip.h"

namespace engine {

class Json;

struct BoneData {
    static constexpr int kNoParent = -1;

    std::string name;
    /// Always an earlier bone.
    int parent = kNoParent;
    Placement setup;
};

struct SlotData {
    std::string name;
    int index = 0;
    int bone = 0;
    /// What it shows in the setup pose; empty for nothing.
    std::string attachment;
    Color4F color{1, 1, 1, 1};
    bool additive = false;
};

struct Skin {
    std::string name;
    /// By slot index.
    std::vector<std::vector<Attachment>> attachments;

    const Attachment* find(int slot, std::string_view attachmentName) const;
};

/// A parsed skeleton file, shared unchanged by every node that shows it. It retains the page textures that it uses.
struct SkeletonData {
    using Ptr = std::shared_ptr<const SkeletonData>;

    /// These two work on any thread. Bad input gives null, and the reason in `error`. `scale` multiplies all lengths.
    static Ptr load(const std::string& file, const Atlas& atlas, std::string& error, float scale = 1);
    static Ptr read(const Json& document, const Atlas& atlas, std::string& error, float scale = 1);

    const Skin* findSkin(std::string_view name) const;
    const SkeletonClip* findAnimation(std::string_view name) const;
    /// The first key of that event in any animation.
    const SkeletonEvent* findEvent(std::string_view name) const;

    std::vector<BoneData> bones;
    /// Back to front.
    std::vector<SlotData> slots;
    std::vector<Skin> skins;
    std::vector<SkeletonClip> animations;
};

}  // namespace engine
