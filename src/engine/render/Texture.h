#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/render/GpuName.h"
#include "engine/render/Pieces.h"

namespace engine {

class Image;

/// An RGBA8 picture on the GPU, linearly filtered and clamped at first. One pixel is one point. A picture of pieces
/// keeps only its page on the GPU, and has the picture's size: only a sprite can show it.
///
/// Any thread may retain a texture and read its sizes; everything else belongs to the engine thread.
class Texture : public Ref {
public:
    /// Gives the pixels again after the GL context was lost.
    using Source = std::function<RefPtr<Image>()>;

    /// Keeps no copy of the pixels: without a source the texture comes back transparent after a context loss.
    /// Null for a null or empty image, or one larger than the GPU takes.
    static RefPtr<Texture> fromImage(const Image* image, Source source = {});
    /// Transparent and premultiplied; null for a size the GPU doesn't take.
    static RefPtr<Texture> blank(int width, int height);
    /// Takes no room until it is first drawn, when `source` must give premultiplied pixels of this size. It needs no GL
    /// before that, so any thread may make one.
    static RefPtr<Texture> onFirstUse(int width, int height, Source source);
    /// The number of textures alive.
    static int liveCount();

    ~Texture() override;

    /// Of the picture, which for one of pieces is not that of the page.
    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    Size getContentSize() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
    bool hasPremultipliedAlpha() const { return premultiplied_; }
    /// The blend function that draws this texture normally.
    BlendFunc getBlendFunc() const;

    /// The GL name, for callers that bind the texture and may write into it.
    unsigned getName();
    /// Binds it to a texture unit for reading, and leaves unit 0 active. `nearest` samples the nearest texel whatever
    /// the filter: where every pixel's centre falls on a texel's centre that is the same picture, at half the cost to a
    /// software rasteriser.
    void bind(int unit = 0, bool nearest = false);

    void setLinearFilter(bool linear);
    void setAntiAliasTexParameters() { setLinearFilter(true); }

    /// Replaces the GL texture with a linear, clamped one holding `image`, which must have this texture's size.
    /// A render target that draws into the texture needs `kx_renderTextureChanged` afterwards.
    void kx_replaceTextureFromImage(const Image* image);
    /// Copies rows of `image`, which must have this texture's size, over the same rows, keeping the GL texture: for a
    /// picture made anew each frame. Row 0 is the image's first.
    void replaceRows(const Image& image, int firstRow, int rowCount);

    /// Null for a plain picture.
    const Pieces* getPieces() const { return pieces_.get(); }
    Size getPageSize() const { return {static_cast<float>(pageWidth_), static_cast<float>(pageHeight_)}; }

    /// Pixel rectangle, y counted from row 0, outside which every texel is known to be zero. Sprites skip the rest.
    const Rect& getInkedRect() const { return inkedRect_; }
    /// Whether every texel is known to have alpha 255.
    bool isOpaque() const { return opaque_; }
    /// Pixel rectangle, y counted from row 0, inside which every texel is known to have alpha 255: the largest there
    /// is, or none in a small texture or one of pieces.
    const Rect& getOpaqueRect() const { return opaqueRect_; }
    /// Changes whenever the pixels or their filtering may have changed, and no two textures share one: a frame that
    /// shows the same serial shows the same picture. Asking for the GL name counts as a change.
    uint64_t getPictureSerial() const { return pictureSerial_; }

private:
    Texture(int width, int height);

    bool fits(const Image* image) const;
    /// Builds the GL texture if there is none.
    void restore();
    void upload(const Image* image);
    void applyFilter(bool linear);
    void survey(const Image& image);
    void forgetSurvey();
    void notePictureChanged();

    GpuName name_;
    int width_;
    int height_;
    int pageWidth_;
    int pageHeight_;
    std::shared_ptr<const Pieces> pieces_;
    bool premultiplied_ = true;
    bool linear_ = true;
    /// What the GL texture filters with, as far as is known.
    enum class GlFilter { Unknown, Linear, Nearest } glFilter_ = GlFilter::Unknown;
    bool opaque_ = false;
    Rect inkedRect_;
    Rect opaqueRect_;
    Source source_;
    uint64_t pictureSerial_ = 0;
};

}  // namespace engine
