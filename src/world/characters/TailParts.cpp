/*
 * Repaints a tail by giving its skinned-mesh slots other pictures: the caller passes the skeleton
 * and a file, while the slot and mesh names are fixed here.
 */
#include "world/characters/TailParts.h"

#include "app/PUtils.h"
#include "framework/platform/KXUtils.h"

namespace tavvy {

void paintTailBody(KXSkeletonAnimation* skeleton, const std::string& file) {
    PUtils::setSkeletonSkinnedMeshTexture(skeleton, "fishtail01", "fishtail/01/fishtail000", file);
}

void paintTailFins(KXSkeletonAnimation* skeleton, const std::string& colorFile) {
    // One colour file leads to both fins: "color/000.png" becomes "color/000_r.png" for this slot
    // and "color/000_l.png" for the next.
    PUtils::setSkeletonSkinnedMeshTexture(skeleton, "fishtail02", "fishtail/02/fishtail000",
                                          KXUtils::replace(colorFile, ".png", "_r.png"));
    PUtils::setSkeletonSkinnedMeshTexture(skeleton, "fishtail03", "fishtail/03/fishtail000",
                                          KXUtils::replace(colorFile, ".png", "_l.png"));
}

void paintPlainTailFins(KXSkeletonAnimation* skeleton) {
    paintTailFins(skeleton, "game/03_minigame/p002/color/000.png");
}

void paintTailPattern(KXSkeletonAnimation* skeleton, const std::string& file) {
    PUtils::setSkeletonSkinnedMeshTexture(skeleton, "pattern", "pattern/pattern000", file);
}

}  // namespace tavvy
