/*
 * Replaces the art in a skeleton's slots by pictures from files. Two setters copy pixels into the
 * texture page that the attachment already uses, through paintAttachment and
 * glTexSubImage2DWithTexture, and differ only in the area they paint; the one for skinned meshes
 * hands the file to the skeleton instead. Painting changes the page itself, so whatever else draws
 * from those pixels changes too, and it needs a current GL context.
 */
#include <algorithm>

#include "app/PUtils.h"
#include "engine/core/Log.h"
#include "engine/render/GL.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"
#include "framework/layout/KXSkeletonAnimation.h"

namespace tavvy {
namespace {

// Paints the file over the part of the attachment's page that `areaOf` gives.
void paintAttachment(KXSkeletonAnimation* skeleton, const std::string& slotName, const std::string& name,
                     const std::string& file, Rect (*areaOf)(const Attachment&)) {
    const RefPtr<Image> image = PUtils::initImage(skeleton, slotName, file);
    if (!image) return;
    // Brings back a slot that an earlier failed load had hidden in initImage.
    skeleton->setSlotOpacity(slotName, kOpaque);
    const Slot* slot = skeleton->getPose().findSlot(slotName);
    const Attachment* attachment = slot ? skeleton->getPose().findAttachment(*slot, name) : nullptr;
    if (!attachment) return logError("The slot %s has no attachment %s", slotName.c_str(), name.c_str());
    const Rect area = areaOf(*attachment);
    PUtils::glTexSubImage2DWithTexture(image, attachment->region.page, static_cast<int>(area.origin.x),
                                       static_cast<int>(area.origin.y), static_cast<int>(area.size.width),
                                       static_cast<int>(area.size.height));
}

}  // namespace

void PUtils::setSkeletonSkinnedMeshTexture(KXSkeletonAnimation* skeleton, const std::string& slot,
                                           const std::string& attachment, const std::string& file) {
    if (skeleton) skeleton->setSlotAttachmentTexture(slot, attachment, file);
}

void PUtils::setSkeletonSlotTexture(KXSkeletonAnimation* skeleton, const std::string& slot,
                                    const std::string& attachment, const std::string& file) {
    // Paints from the page's corner (0, 0), wherever the attachment's region lies;
    // setSkeletonMeshTexture paints at the region's own origin.
    paintAttachment(skeleton, slot, attachment, file, [](const Attachment& box) { return Rect({}, box.size); });
}

void PUtils::setSkeletonMeshTexture(KXSkeletonAnimation* skeleton, const std::string& slot,
                                    const std::string& attachment, const std::string& file) {
    paintAttachment(skeleton, slot, attachment, file,
                    [](const Attachment& mesh) { return Rect(mesh.region.origin, mesh.region.size); });
}

RefPtr<Image> PUtils::initImage(KXSkeletonAnimation* skeleton, const std::string& slot, const std::string& file) {
    RefPtr<Image> image = Image::load(file);
    // A missing picture hides the slot, so the old art doesn't show in its place; callers need
    // only check for null.
    if (!image) skeleton->setSlotOpacity(slot, 0);
    return image;
}

// Row by row, so that an image of another size than the rectangle is neither sheared nor read past its end.
void PUtils::glTexSubImage2DWithTexture(const Image* image, Texture* texture, int x, int y, int width, int height) {
    // GL refuses an upload that reaches past the texture's edge. Asking for 100 columns of an
    // image 80 wide, at x 450 of a page 512 wide, gives min(100, 80, 62) = 62.
    width = std::min({width, image->getWidth(), texture->getPixelsWide() - x});
    height = std::min({height, image->getHeight(), texture->getPixelsHigh() - y});
    // Counts the image's full width, not the clipped one, or each row after the first would start
    // at the wrong pixel.
    const size_t rowBytes = static_cast<size_t>(image->getWidth()) * Image::kBytesPerPixel;

    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture->getName());
    for (int row = 0; row < height; ++row) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, x, y + row, width, 1, GL_RGBA, GL_UNSIGNED_BYTE,
                        image->getData() + row * rowBytes);
    }
    // Leaves unit 0 active with no texture bound, so later drawing has to bind its own.
    glBindTexture(GL_TEXTURE_2D, 0);
}

}  // namespace tavvy
