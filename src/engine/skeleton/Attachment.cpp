/*
 * Builds the two triangles that show an atlas region, working out each corner's place in the
 * bone's space and its texture coordinate together.
 */
#include "engine/skeleton/Attachment.h"

namespace engine {

Attachment Attachment::makeRegion(std::string name, const AtlasRegion& region, const Placement& placement, Size size) {
    Attachment box;
    box.name = std::move(name);
    box.region = region;
    box.placement = placement;
    box.size = size;
    box.triangles = {0, 1, 2, 2, 1, 3};

    const Affine toBone = placement.toAffine();
    for (const Vec2 corner : {Vec2{0, 0}, Vec2{1, 0}, Vec2{0, 1}, Vec2{1, 1}}) {
        // Stripped margins stay empty: with an offset of 10, a width of 60 and an original of 100,
        // a box 200 wide is covered from -80 to 40.
        const Vec2 inOriginal{(region.offset.x + corner.x * region.size.width) / region.originalSize.width,
                              (region.offset.y + corner.y * region.size.height) / region.originalSize.height};
        const Vec2 fromCenter = inOriginal - kAnchorMiddle;
        box.vertices.push_back(toBone * Vec2{fromCenter.x * size.width, fromCenter.y * size.height});
        // Corners count upwards, texture coordinates downwards.
        box.texCoords.push_back(region.texCoord({corner.x, 1 - corner.y}));
    }
    return box;
}

}  // namespace engine
