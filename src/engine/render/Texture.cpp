/*
 * Makes textures from images, blank or on first use, and keeps the GL object, its filter and a
 * survey of the picture's blank and opaque areas in step. Binding or asking for the GL name first
 * passes through restore(), which uploads again from the source when there is no GL object.
 * Changes to the texels reset the survey to cautious answers and draw a new picture serial. The
 * methods that touch GL need a current context.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/GL.h"
#include "engine/render/Image.h"

namespace engine {
namespace {

std::atomic<int> liveTextures = 0;
std::atomic<uint64_t> lastPictureSerial = 0;

bool gpuTakes(int width, int height) {
    // Stays 0 if the query writes nothing, and then every size is refused.
    GLint limit = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &limit);
    if (width > 0 && height > 0 && width <= limit && height <= limit) return true;
    logError("Can't make a texture of %d x %d pixels", width, height);
    return false;
}

bool isBlank(const uint8_t* texel) {
    // Compares all four bytes at once, so a texel with zero alpha but some colour isn't blank. The
    // copy avoids reading the bytes through a pointer of another type.
    uint32_t bits = 0;
    std::memcpy(&bits, texel, sizeof bits);
    return bits == 0;
}

Rect findInkedRect(const Image& image) {
    const int width = image.getWidth();
    // Left and top start past the far edges and right at 0, so an image without ink ends with left
    // >= right and yields an empty rectangle.
    int left = width, right = 0, top = image.getHeight(), bottom = 0;
    const uint8_t* texels = image.getData();
    for (int row = 0; row < image.getHeight(); ++row, texels += width * Image::kBytesPerPixel) {
        int first = 0;
        while (first < width && isBlank(texels + first * Image::kBytesPerPixel)) ++first;
        if (first == width) continue;
        // The scan from the right stops at the rightmost edge found so far, as texels before it
        // can't widen the result. With right at 40, a row whose ink ends at 25 is only read down
        // to 40, and right stays 40.
        int end = width;
        while (end > right && isBlank(texels + (end - 1) * Image::kBytesPerPixel)) --end;
        left = std::min(left, first);
        right = end;
        top = std::min(top, row);
        bottom = row + 1;
    }
    return left < right ? Rect(left, top, right - left, bottom - top) : Rect();
}

bool isEveryTexelOpaque(const Image& image, const Rect& part) {
    for (int row = static_cast<int>(part.getMinY()); row < static_cast<int>(part.getMaxY()); ++row) {
        for (int x = static_cast<int>(part.getMinX()); x < static_cast<int>(part.getMaxX()); ++x) {
            if (image.getPixel(x, row).a != UINT8_MAX) return false;
        }
    }
    return true;
}

bool isEveryTexelOpaque(const Image& image) {
    if (!image.hasAlpha()) return true;
    if (const Pieces* pieces = image.getPieces()) {
        // Only the areas the pieces cover count; transparent texels between them on the page don't
        // make the picture see-through.
        return std::ranges::all_of(pieces->list, [&](const Piece& piece) {
            return isEveryTexelOpaque(image, {piece.page, piece.picture.size});
        });
    }
    const uint8_t* data = image.getData();
    for (size_t alpha = 3, length = image.getDataLength(); alpha < length; alpha += Image::kBytesPerPixel) {
        if (data[alpha] != UINT8_MAX) return false;
    }
    return true;
}

/// Smaller opaque parts hide too little to be worth finding.
constexpr int kSmallestOpaqueSide = 64;

// Each row gives every column the height of the opaque run that ends in it; the widest rectangle under those heights
// is found with a stack of rising heights.
Rect findOpaqueRect(const Image& image) {
    const int width = image.getWidth();
    // The extra last column stays 0 and so closes every run still open at the right edge.
    std::vector<int> heights(width + 1, 0);
    std::vector<std::pair<int, int>> rising;
    long bestArea = 0;
    Rect best;
    const uint8_t* alpha = image.getData() + 3;
    for (int row = 0; row < image.getHeight(); ++row) {
        for (int x = 0; x < width; ++x, alpha += Image::kBytesPerPixel)
            heights[x] = *alpha == UINT8_MAX ? heights[x] + 1 : 0;
        rising.clear();
        for (int x = 0; x <= width; ++x) {
            int start = x;
            // A lower or equal height ends the rectangles on the stack. Heights 2, 3, 1 in row 4:
            // at x = 2 the 3 closes with area 3, then the 2 closes with 2 * (2 - 0) = 4, giving
            // left 0, top 4 + 1 - 2 = 3, width 2 and height 2.
            while (!rising.empty() && rising.back().second >= heights[x]) {
                const auto [left, height] = rising.back();
                rising.pop_back();
                if (static_cast<long>(height) * (x - left) > bestArea) {
                    bestArea = static_cast<long>(height) * (x - left);
                    best = Rect(left, row + 1 - height, x - left, height);
                }
                // The lower column reaches back under the taller ones just closed, so its
                // rectangle begins where theirs did.
                start = left;
            }
            rising.emplace_back(start, heights[x]);
        }
    }
    return best.size.width >= kSmallestOpaqueSide && best.size.height >= kSmallestOpaqueSide ? best : Rect();
}

}  // namespace

Texture::Texture(int width, int height)
    : name_([](unsigned name) { glDeleteTextures(1, &name); }),
      width_(width),
      height_(height),
      pageWidth_(width),
      pageHeight_(height) {
    // Gives the cautious survey and a first serial, which hold until an image is surveyed.
    forgetSurvey();
    ++liveTextures;
}

Texture::~Texture() { --liveTextures; }

int Texture::liveCount() { return liveTextures; }

RefPtr<Texture> Texture::fromImage(const Image* image, Source source) {
    // The image's size is that of the stored page, which is what GL must accept; with pieces, the
    // picture itself may have another size.
    if (!image || !gpuTakes(image->getWidth(), image->getHeight())) return nullptr;
    const Pieces* pieces = image->getPieces();
    auto texture = RefPtr<Texture>::adopt(pieces ? new Texture(pieces->width, pieces->height)
                                                 : new Texture(image->getWidth(), image->getHeight()));
    // Must come before upload() and survey(), which rely on the page size and the pieces. The
    // pieces are copied, so the texture doesn't lean on the image for them.
    if (pieces) {
        texture->pageWidth_ = image->getWidth();
        texture->pageHeight_ = image->getHeight();
        texture->pieces_ = std::make_shared<const Pieces>(*pieces);
    }
    texture->premultiplied_ = image->hasPremultipliedAlpha();
    texture->source_ = std::move(source);
    texture->upload(image);
    texture->survey(*image);
    return texture;
}

RefPtr<Texture> Texture::blank(int width, int height) {
    if (!gpuTakes(width, height)) return nullptr;
    return RefPtr<Texture>::adopt(new Texture(width, height));
}

// Uploads nothing yet; restore() calls the source when the texture is first needed. The picture
// isn't surveyed then either, so it goes on counting as not opaque.
RefPtr<Texture> Texture::onFirstUse(int width, int height, Source source) {
    auto texture = RefPtr<Texture>::adopt(new Texture(width, height));
    texture->source_ = std::move(source);
    return texture;
}

BlendFunc Texture::getBlendFunc() const { return premultiplied_ ? kBlendPremultiplied : kBlendStraightAlpha; }

// Whoever has the name can draw into the texture or set its filter unnoticed, so both the survey
// and the remembered filter are dropped.
unsigned Texture::getName() {
    restore();
    forgetSurvey();
    glFilter_ = GlFilter::Unknown;
    return name_.get();
}

void Texture::bind(int unit, bool nearest) {
    glActiveTexture(GL_TEXTURE0 + unit);
    // Has to follow the choice of unit, since an upload binds to the active one.
    restore();
    glBindTexture(GL_TEXTURE_2D, name_.get());
    applyFilter(linear_ && !nearest);
    // Unit 0 is left active, which the other methods' plain glBindTexture calls count on.
    if (unit != 0) glActiveTexture(GL_TEXTURE0);
}

void Texture::setLinearFilter(bool linear) {
    if (linear == linear_) return;
    linear_ = linear;
    notePictureChanged();
    bind();
}

void Texture::kx_replaceTextureFromImage(const Image* image) {
    if (!fits(image)) {
        logError("A %d x %d texture can only be replaced by an image of that size", width_, height_);
        return;
    }
    linear_ = true;
    // The old source would bring back the former picture after a loss of the GL object; without
    // one, restore() falls back to a blank page.
    source_ = {};
    forgetSurvey();
    upload(image);
}

void Texture::replaceRows(const Image& image, int firstRow, int rowCount) {
    if (!fits(&image)) {
        logError("A %d x %d texture can only take rows of an image of that size", width_, height_);
        return;
    }
    const int first = std::clamp(firstRow, 0, height_);
    // Rows outside the texture are cut off: firstRow -2 with rowCount 5 gives first 0 and count 3.
    const int count = std::clamp(firstRow + rowCount, first, height_) - first;
    forgetSurvey();
    // Without a GL object there is no storage to patch, so the whole image goes up, whatever the
    // row range.
    if (name_.get() == 0) return upload(&image);
    if (count == 0) return;
    glBindTexture(GL_TEXTURE_2D, name_.get());
    glPixelStorei(GL_UNPACK_ALIGNMENT, Image::kBytesPerPixel);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, first, width_, count, GL_RGBA, GL_UNSIGNED_BYTE,
                    image.getData() + static_cast<size_t>(first) * width_ * Image::kBytesPerPixel);
}

bool Texture::fits(const Image* image) const {
    return image && image->getWidth() == pageWidth_ && image->getHeight() == pageHeight_;
}

void Texture::restore() {
    if (name_.get() != 0) return;
    RefPtr<Image> image = source_ ? source_() : nullptr;
    // A source that is missing, fails or returns another size gives a blank page, and the survey
    // of the former picture no longer holds. A fitting image is taken to be the same picture, so
    // its survey stays.
    if (!fits(image.get())) {
        image = Image::blank(pageWidth_, pageHeight_);
        forgetSurvey();
    }
    upload(image.get());
}

void Texture::upload(const Image* image) {
    notePictureChanged();
    GLuint name = 0;
    glGenTextures(1, &name);
    name_.reset(name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // A new GL object starts with GL's own filters, so the remembered one must not let
    // applyFilter() return early.
    glFilter_ = GlFilter::Unknown;
    applyFilter(linear_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, Image::kBytesPerPixel);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, pageWidth_, pageHeight_, 0, GL_RGBA, GL_UNSIGNED_BYTE, image->getData());
}

// Of the texture bound to the active unit, which must be this one.
void Texture::applyFilter(bool linear) {
    const GlFilter wanted = linear ? GlFilter::Linear : GlFilter::Nearest;
    if (glFilter_ == wanted) return;
    glFilter_ = wanted;
    const GLint filter = linear ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
}

// Reads the image's texels rather than the GL object, so it needs the image just uploaded. The
// opaque rectangle is searched for only when the picture is partly see-through and at least 64
// texels on both sides.
void Texture::survey(const Image& image) {
    opaque_ = isEveryTexelOpaque(image);
    // The pieces hold what shows, and the page's texels lie elsewhere than the picture's.
    inkedRect_ = pieces_ ? Rect(0, 0, width_, height_) : findInkedRect(image);
    const bool large = width_ >= kSmallestOpaqueSide && height_ >= kSmallestOpaqueSide;
    opaqueRect_ = pieces_ ? Rect() : opaque_ ? Rect(0, 0, width_, height_) : large ? findOpaqueRect(image) : Rect();
}

// These answers are right for any picture: perhaps see-through anywhere, perhaps inked everywhere.
void Texture::forgetSurvey() {
    opaque_ = false;
    inkedRect_ = Rect(0, 0, width_, height_);
    opaqueRect_ = Rect();
    notePictureChanged();
}

// One counter serves all textures, so a serial names one state of one texture and two textures
// never share a value.
void Texture::notePictureChanged() { pictureSerial_ = ++lastPictureSerial; }

}  // namespace engine
