#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/render/Texture.h"

namespace engine {

/// One picture on a sheet.
class SpriteFrame : public Ref {
public:
    struct Layout {
        /// Origin on the sheet, y from the top, and upright size.
        Rect rect;
        /// The picture lies on the sheet turned a quarter clockwise.
        bool rotated = false;
        /// From the centre of the untrimmed picture to that of the trimmed one, y up.
        Vec2 offset;
        Size originalSize;
    };

    SpriteFrame(Texture* texture, const Layout& layout) : texture_(texture), layout_(layout) {}

    Texture* getTexture() const { return texture_.get(); }
    const Layout& getLayout() const { return layout_; }

private:
    RefPtr<Texture> texture_;
    Layout layout_;
};

/// The frames of all loaded sheets, by name.
class SpriteFrameCache {
public:
    static SpriteFrameCache& instance();

    /// Reads "frames", each with "frame", "rotated", "offset" and "sourceSize". Without `pagePath` the page is
    /// "metadata"'s "textureFileName" beside the list, or else the list's own name with ".png". Known names are kept.
    bool addSpriteFramesWithFile(const std::string& plistPath, const std::string& pagePath = {});
    /// Null for an unknown name.
    SpriteFrame* getSpriteFrameByName(std::string_view name) const;

    /// Removes the frames that only the cache holds.
    void removeUnusedSpriteFrames();
    void removeSpriteFrames() { frames_.clear(); }

private:
    std::map<std::string, RefPtr<SpriteFrame>, std::less<>> frames_;
};

}  // namespace engine
