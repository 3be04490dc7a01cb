#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/skeleton/PageTextures.h"

namespace engine {

/// One picture on an atlas page, in pixels.
struct AtlasRegion {
    RefPtr<Texture> page;
    /// The top left corner on the page.
    Vec2 origin;
    /// Upright, and stripped of its empty margins.
    Size size;
    /// Before stripping. A negative side mirrors the picture.
    Size originalSize;
    /// Of the stripped part, from the original's bottom left.
    Vec2 offset;
    /// Stored a quarter turn counter-clockwise.
    bool rotated = false;

    /// The page's texture coordinate for a point of the stripped picture; (0, 0) is its top left, (1, 1) its bottom
    /// right.
    Vec2 texCoord(Vec2 inRegion) const;
    /// Overwrites the region on its page, with nothing for null. Refuses an image of another size and a rotated region.
    bool paint(const Image* image) const;
};

/// Named regions on page textures; docs/skeleton-format.md gives the text.
class Atlas {
public:
    /// These two give null for a damaged text or a page without a texture, and the reason in `error`.
    static std::unique_ptr<Atlas> load(const std::string& file, std::string& error,
                                       PageLoading loading = PageLoading::LoadMissing);
    static std::unique_ptr<Atlas> parse(std::string_view text, const std::string& directory, std::string& error,
                                        PageLoading loading = PageLoading::LoadMissing);
    /// The pages that must be loaded before the atlas: the lines that follow a blank one, bar the lazy pages.
    static std::vector<std::string> listPageNames(std::string_view text);

    const AtlasRegion* findRegion(std::string_view name) const;

private:
    std::map<std::string, AtlasRegion, std::less<>> regions_;
};

}  // namespace engine
