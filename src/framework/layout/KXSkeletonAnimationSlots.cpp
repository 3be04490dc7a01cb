/*
 * Changes what single slots of the pose show: another texture, other pixels in a region, or
 * another opacity. A new texture is wrapped in a written atlas of one region, parsed, and turned
 * into an attachment that takes over the placement and size of the slot's region. replacements_
 * owns these attachments while the slot only points to one, so deleting one and clearing the
 * slot's pointer belong together. Fades wait in fades_ until advanceFades moves them on.
 */
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"
#include "framework/layout/KXSkeletonAnimation.h"

namespace tavvy {
namespace {

constexpr const char* kReplacementName = "kxattachment";
/// The page name that a caller's texture goes by while its atlas is read.
constexpr const char* kLentTextureName = "_slotTextureKey_";

/// An atlas whose only region is the whole of its page.
std::string wholePageAtlas(const std::string& page, const std::string& pixelFormat, Size size, bool flipY) {
    // The flip is carried by negative numbers: a page of 64 by 32 gets orig 64, -32 and offset 0,
    // -32, while its size stays 64, 32.
    const std::string placing =
        flipY ? format("  orig: %f, %f\n  offset: 0, %f\n", size.width, -size.height, -size.height)
              : format("  orig: %f, %f\n  offset: 0, 0\n", size.width, size.height);
    return "\n" + page + "\nformat: " + pixelFormat + "\nfilter: Linear,Linear\nrepeat: none\n" + kReplacementName +
           format("\n  rotate: false\n  xy: 0, 0\n  size: %f, %f\n", size.width, size.height) + placing +
           "  index: -1\n";
}

float toAlpha(std::uint8_t opacity) { return static_cast<float>(opacity) / kOpaque; }

// The cast cuts the fraction off and doesn't round, so an alpha between two steps reads as the
// lower one.
std::uint8_t toOpacity(float alpha) { return static_cast<std::uint8_t>(alpha * kOpaque); }

}  // namespace

// Goes by the name in the slot's data, whatever the slot shows at the moment.
const Attachment* KXSkeletonAnimation::findSetupAttachment(const Slot& slot) const {
    return getPose().findAttachment(slot, slot.data->attachment);
}

void KXSkeletonAnimation::setSlotTexture(const std::string& slotName, const std::string& file,
                                         const std::string& pixelFormat, bool flipY) {
    Slot* slot = getPose().findSlot(slotName);
    if (!slot) return;
    const Attachment* setup = findSetupAttachment(*slot);
    // The setup attachment comes first, so that what the slot happens to show now doesn't change
    // the box. The shown one serves only where the setup has none.
    const Attachment* box = setup ? setup : slot->attachment;
    if (!box || box->kind != Attachment::Kind::Region) {
        return logError("slot \"%s\" has no region to show %s in", slotName.c_str(), file.c_str());
    }
    // Comes before the atlas is written, because the atlas text needs the texture's size.
    const RefPtr<Texture> texture = findPageTexture(file, PageLoading::LoadMissing);
    if (!texture) return;

    std::string error;
    const auto atlas = Atlas::parse(wholePageAtlas(file, pixelFormat, texture->getContentSize(), flipY), "", error);
    const AtlasRegion* region = atlas ? atlas->findRegion(kReplacementName) : nullptr;
    if (!region) return logError("%s: %s", file.c_str(), error.c_str());

    // Has to be built before the old replacement is disposed of: box may point to that very
    // attachment, and its placement and size are read here. Since the failures above return
    // earlier, they leave the slot's picture as it was.
    auto replacement =
        std::make_unique<Attachment>(Attachment::makeRegion(kReplacementName, *region, box->placement, box->size));
    disposeSlotAttachment(slot);
    slot->attachment = replacements_.emplace_back(std::move(replacement)).get();
}

void KXSkeletonAnimation::setSlotTexture(const std::string& slot, Texture* texture, bool flipY) {
    if (!texture) return;
    // The other overload finds its texture by name, so the caller's texture is registered under a
    // passing name for just that call.
    _addSlotAttachmentTexture(kLentTextureName, texture);
    setSlotTexture(slot, kLentTextureName, "RGBA8888", flipY);
    _removeSlotAttachmentTexture(kLentTextureName);
}

void KXSkeletonAnimation::clearSlotTexture(const std::string& slotName) {
    Slot* slot = getPose().findSlot(slotName);
    if (!slot) return;
    // Deletes the attachment only if it is one of the replacements. One that belongs to the
    // skeleton is merely unhooked by the next line.
    disposeSlotAttachment(slot);
    slot->attachment = nullptr;
}

void KXSkeletonAnimation::disposeSlotAttachment(Slot* slot) {
    const auto isShown = [slot](const auto& replacement) { return replacement.get() == slot->attachment; };
    // The test for a null slot must come first, as isShown reads through the pointer. The slot's
    // pointer is cleared once its attachment is deleted, or it would dangle.
    if (slot && std::erase_if(replacements_, isShown) > 0) slot->attachment = nullptr;
}

bool KXSkeletonAnimation::setSlotAttachmentTexture(const std::string& slotName, const std::string& attachmentName,
                                                   const Image* image) {
    const Slot* slot = getPose().findSlot(slotName);
    if (!slot) return false;
    const Attachment* attachment = getPose().findAttachment(*slot, attachmentName);
    // If the name isn't found, the picture goes to the attachment on show, and failing that to the
    // setup one.
    if (!attachment) attachment = slot->attachment ? slot->attachment : findSetupAttachment(*slot);
    if (!attachment) return false;

    // Paints into the region and leaves the slot's attachment in place, so nothing is added to
    // replacements_.
    const bool painted = attachment->region.paint(image);
    if (!painted) {
        const Size size = attachment->region.size;
        logError("\"%s\" needs an unrotated region and an image of %g x %g", attachment->name.c_str(), size.width,
                 size.height);
    }
    return painted;
}

bool KXSkeletonAnimation::setSlotAttachmentTexture(const std::string& slot, const std::string& attachment,
                                                   const std::string& file) {
    const RefPtr<Image> image = Image::load(file);
    return image && setSlotAttachmentTexture(slot, attachment, image.get());
}

void KXSkeletonAnimation::setSlotOpacity(const std::string& slotName, std::uint8_t opacity) {
    if (Slot* slot = getPose().findSlot(slotName)) slot->color.a = toAlpha(opacity);
}

std::uint8_t KXSkeletonAnimation::getSlotOpacity(const std::string& slotName) {
    const Slot* slot = getPose().findSlot(slotName);
    // An unknown slot counts as fully opaque.
    return slot ? toOpacity(slot->color.a) : kOpaque;
}

void KXSkeletonAnimation::slotFadeTo(const std::string& slotName, float duration, std::uint8_t opacity) {
    Slot* slot = getPose().findSlot(slotName);
    // The duration is a divisor below, so zero can't pass. The opacities are compared in whole
    // steps, so a difference smaller than one step starts no fade.
    if (!slot || duration <= 0 || opacity == toOpacity(slot->color.a)) return;
    // Keeps one fade to a slot; two would both write the same alpha in each step.
    stopSlotFadeTo(slot);
    // The rate is signed, in alpha per second: from 1 to 0 in 2 seconds it is -0.5.
    fades_.push_back({slot, (toAlpha(opacity) - slot->color.a) / duration, toAlpha(opacity)});
}

void KXSkeletonAnimation::stopSlotFadeTo(const Slot* slot) {
    std::erase_if(fades_, [slot](const SlotFade& fade) { return fade.slot == slot; });
}

void KXSkeletonAnimation::advanceFades(float seconds) {
    for (const SlotFade& fade : fades_) {
        const float alpha = std::fma(fade.rate, seconds, fade.slot->color.a);
        // Stops at the target in either direction. With alpha 0.1, rate -0.5 and a step of 0.5
        // seconds, the sum is -0.15 and the slot gets the target 0.
        fade.slot->color.a = fade.rate > 0 ? std::min(alpha, fade.target) : std::max(alpha, fade.target);
    }
    // The exact comparison works because the clamp above stores the target itself once it is
    // reached.
    std::erase_if(fades_, [](const SlotFade& fade) { return fade.slot->color.a == fade.target; });
}

}  // namespace tavvy
