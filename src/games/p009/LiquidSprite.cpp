/*
 * Turns particle positions into a coverage map on the processor, colours the map through a
 * 256-entry table and uploads the rows that changed. The picture is made by initLiquiSprite, and
 * until it exists update does no stamping. Each update then goes from contacts through stamping to
 * show, with coverage_, columns_ and rows_ carrying the result from lay to writeRows. Rows count
 * upwards in the coverage but downwards in the image, so they are flipped where one is copied to
 * the other.
 */
#include "games/p009/LiquidSprite.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "app/VisibleRect.h"
#include "engine/core/Log.h"
#include "engine/fluid/ParticleFluid.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/Image.h"
#include "engine/render/Program.h"
#include "engine/render/ProgramState.h"
#include "engine/render/Texture.h"

namespace tavvy {

/// Keeps what is more than half opaque, as it is, and clears the rest: overlapping blobs become water.
const char* const sprite_gray_frag = R"(
varying vec4 v_color;
varying vec2 v_texCoord;
uniform sampler2D u_texture;

void main() {
    vec4 color = texture2D(u_texture, v_texCoord);
    gl_FragColor = color.a > 0.5 ? color : vec4(0.0);
})";

namespace {

constexpr int kPictureZ = 1000;
constexpr int kOpaque = 255;
/// Within a pixel a stamp takes one of so many places along each axis.
constexpr int kOffsets = 4;
/// The shown part reaches this far past the water, for the filtering at its edge.
constexpr int kShownMargin = 1;

/// Linearly filtered and clamped at the edges, as a texture is sampled; texel centres lie at half-integers.
float alphaAt(const Image& blob, float x, float row) {
    // Subtracting the half moves texel centres onto whole numbers. For x = 2.25, left is 1 and
    // across 0.75, so texel 2 weighs three times as much as texel 1. At x = 0.2, left is -1, and
    // the clamp takes column 0 for both neighbours.
    const float left = std::floor(x - 0.5f), top = std::floor(row - 0.5f);
    const float across = x - 0.5f - left, down = row - 0.5f - top;
    const auto texel = [&](float column, float line) {
        return static_cast<float>(blob.getPixel(std::clamp(static_cast<int>(column), 0, blob.getWidth() - 1),
                                                std::clamp(static_cast<int>(line), 0, blob.getHeight() - 1))
                                      .a);
    };
    const float upper = texel(left, top) + (texel(left + 1, top) - texel(left, top)) * across;
    const float lower = texel(left, top + 1) + (texel(left + 1, top + 1) - texel(left, top + 1)) * across;
    return upper + (lower - upper) * down;
}

/// Premultiplied blending of one alpha over another, `added` being (255 - below) * above + 127.
template <typename Wide>
Wide over(Wide below, Wide added) {
    // Divides by 255 with rounding, using shifts alone. Alpha 128 over 128 has added = 127 * 128 +
    // 127 = 16383, which becomes 64 and gives 192. The largest sum, 65152 + 254, still fits the
    // 16-bit lanes.
    return below + ((added + (added >> 8)) >> 8);
}

/// Eight alphas at a time: a stamp's rows are long, and there are thousands of stamps a frame.
void layRow(std::uint8_t* to, const std::uint8_t* from, int count) {
    constexpr int kLanes = 8;
    using Bytes = std::uint8_t __attribute__((vector_size(kLanes)));
    using Wide = std::uint16_t __attribute__((vector_size(2 * kLanes)));
    int x = 0;
    for (; x + kLanes <= count; x += kLanes) {
        Bytes below, above;
        // Copying through memcpy allows rows that start at any address, as a clipped stamp may
        // begin at any column.
        std::memcpy(&below, to + x, sizeof below);
        std::memcpy(&above, from + x, sizeof above);
        const Wide wideBelow = __builtin_convertvector(below, Wide);
        const Wide added = (kOpaque - wideBelow) * __builtin_convertvector(above, Wide) + kOpaque / 2;
        const Bytes result = __builtin_convertvector(over(wideBelow, added), Bytes);
        std::memcpy(to + x, &result, sizeof result);
    }
    // The last pixels, fewer than eight, go through the same formula, so a pixel's value does not
    // depend on which loop handles it.
    for (; x < count; ++x) {
        const int added = (kOpaque - to[x]) * from[x] + kOpaque / 2;
        to[x] = static_cast<std::uint8_t>(over(static_cast<int>(to[x]), added));
    }
}

/// Eased from 0 at `from` to 1 at `to`.
float smoothStep(float from, float to, float value) {
    const float t = std::clamp((value - from) / (to - from), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

/// The blob's colour, unpremultiplied, weighted by its alpha.
Color3B colourOf(const Image& blob) {
    // The texels must be premultiplied: then no channel's sum exceeds the alpha sum, and each
    // share stays within 255. Transparent texels add nothing to either.
    double red = 0, green = 0, blue = 0, alpha = 0;
    for (int row = 0; row < blob.getHeight(); ++row) {
        for (int x = 0; x < blob.getWidth(); ++x) {
            const Color4B texel = blob.getPixel(x, row);
            red += texel.r;
            green += texel.g;
            blue += texel.b;
            alpha += texel.a;
        }
    }
    if (alpha == 0) return {};
    const auto share = [alpha](double sum) { return static_cast<std::uint8_t>(std::lround(kOpaque * sum / alpha)); };
    return {share(red), share(green), share(blue)};
}

}  // namespace

void LiquidSprite::Span::add(int low, int high) {
    // `first` changes before the second line tests for emptiness. That works because an empty span
    // ends at -1 and the bounds passed in are not negative. From empty, add(5, 9) gives 5 to 9,
    // and add(3, 6) then widens it to 3 to 9.
    first = isEmpty() ? low : std::min(first, low);
    last = isEmpty() ? high : std::max(last, high);
}

LiquidSprite* LiquidSprite::create(ParticleFluid* system, int ptmRatio) {
    LiquidSprite* water = engine::create<LiquidSprite>();
    if (!water) return nullptr;
    water->particleSystem_ = system;
    water->ptmRatio_ = ptmRatio;
    return water;
}

void LiquidSprite::initLiquiSprite() {
    const Size window = VisibleRect::getWinsize();
    setContentSize(window);
    setAnchorPoint({0.5f, 0.5f});
    const RefPtr<Image> blob = Image::load(kBlobFile);
    // Leaving here keeps picture_ null, so update stops after the base class's part and the node
    // stays without water.
    if (!blob) return logError("The water has no blob %s", kBlobFile);
    const Size blobSize(blob->getWidth(), blob->getHeight());
    resting_ =
        makeStamp(*blob, Vec2(blobSize.width * kRestingScale.x, blobSize.height * kRestingScale.y) * kPictureScale);
    touched_ = makeStamp(*blob, Vec2(blobSize.width, blobSize.height) * kPictureScale);
    const Color3B water = colourOf(*blob);
    // A table spares the blend for each pixel. Coverage 128 is pure foam, so its red is 242 * 128
    // / 255 = 121; 179 lies halfway and mixes foam and water equally; from 230 on it is the blob's
    // colour alone. Each entry is multiplied by its coverage, as the picture is premultiplied.
    for (int coverage = 0; coverage <= kOpaque; ++coverage) {
        const float deep = smoothStep(kFoamFrom, kFoamTo, static_cast<float>(coverage));
        const auto shade = [&](std::uint8_t foam, std::uint8_t body) {
            const float channel =
                static_cast<float>(foam) + (static_cast<float>(body) - static_cast<float>(foam)) * deep;
            return static_cast<std::uint8_t>(std::lround(channel * static_cast<float>(coverage) / kOpaque));
        };
        shades_[coverage] = {shade(kFoam.r, water.r), shade(kFoam.g, water.g), shade(kFoam.b, water.b)};
    }

    // Rounding up keeps the window's last odd column or row inside the picture: 641 points give
    // 321 pixels.
    width_ = static_cast<int>(std::ceil(window.width * kPictureScale));
    height_ = static_cast<int>(std::ceil(window.height * kPictureScale));
    texture_ = Texture::blank(width_, height_);
    // picture_ is made after this check, so update can take a picture as proof that the texture is
    // there too.
    if (!texture_) return;
    picture_ = Image::blank(width_, height_);
    coverage_.assign(static_cast<size_t>(width_) * height_, 0);
    pictureSprite_ = Sprite::createWithTexture(texture_.get());
    pictureSprite_->setAnchorPoint({0, 0});
    pictureSprite_->setScale(1 / kPictureScale);
    pictureSprite_->setVisible(false);
    Program* threshold = Program::create(Program::kSpriteVertexSource, sprite_gray_frag);
    pictureSprite_->setProgramState(ProgramState::create(threshold));
    addChild(pictureSprite_, kPictureZ);

    particleSystem_->setOnBeginContact(
        [listener = contactListener_.get()](int a, int b) { listener->BeginContact(a, b); });
}

LiquidSprite::Stamp LiquidSprite::makeStamp(const Image& blob, Vec2 size) {
    Stamp stamp;
    // The extra half pixel leaves room for the particle to lie anywhere within the middle pixel. A
    // blob 7.5 pixels wide gives ceil(4.25) = 5 columns on either side of the middle one, 11 in
    // all.
    stamp.left = static_cast<int>(std::ceil(size.x / 2 + 0.5f));
    stamp.bottom = static_cast<int>(std::ceil(size.y / 2 + 0.5f));
    stamp.width = 2 * stamp.left + 1;
    stamp.height = 2 * stamp.bottom + 1;
    stamp.coverage.reserve(static_cast<size_t>(kOffsets * kOffsets) * stamp.width * stamp.height);
    // A pixel is stamped where its centre lies on the blob, as a quad is filled.
    const auto offsetOf = [](int step) { return (static_cast<float>(step) + 0.5f) / kOffsets; };
    // The nesting fixes the layout that lay relies on: grid up * 4 + across, then rows, then
    // columns. Each step stands for the middle of its quarter of a pixel: 0.125, 0.375, 0.625 or
    // 0.875.
    for (int up = 0; up < kOffsets; ++up) {
        for (int across = 0; across < kOffsets; ++across) {
            for (int row = 0; row < stamp.height; ++row) {
                const float v = (static_cast<float>(row - stamp.bottom) + 0.5f - offsetOf(up)) / size.y + 0.5f;
                for (int column = 0; column < stamp.width; ++column) {
                    const float u = (static_cast<float>(column - stamp.left) + 0.5f - offsetOf(across)) / size.x + 0.5f;
                    const bool onBlob = u >= 0 && u <= 1 && v >= 0 && v <= 1;
                    // v is flipped because stamp rows run upwards and image rows downwards. Points
                    // off the blob get 0 here, as alphaAt would otherwise stretch the edge texels
                    // outwards.
                    const float alpha = onBlob ? alphaAt(blob, u * blob.getWidth(), (1 - v) * blob.getHeight()) : 0;
                    stamp.coverage.push_back(static_cast<std::uint8_t>(std::lround(alpha)));
                }
            }
        }
    }
    return stamp;
}

void LiquidSprite::update(float seconds) {
    Node::update(seconds);
    if (!picture_) return;
    const int count = particleSystem_->getCount();
    touchedParticles_.assign(count, false);
    for (const int index : contactListener_->getIndices()) {
        if (index >= 0 && index < count) touchedParticles_[index] = true;
    }
    contactListener_->clear();

    std::ranges::fill(coverage_, 0);
    columns_ = rows_ = {};
    const Mat4 toNode = getWorldToNodeTransform();
    // Subtracting the world origin, as seen from the node, cancels the node's own position, so
    // moving the node does not shift the water in the picture. With 32 points a metre, a particle
    // 3 metres from the window's left edge lies at 96 points, picture column 48.
    windowCorner_ = toNode.transformPoint(Vec2{});
    const auto positions = particleSystem_->getPositions();
    const auto ptmRatio = static_cast<float>(ptmRatio_);
    // Of 1000 particles, a body needs 100 before its touching drops are stamped large. One of 8 to
    // 99 is drawn at rest size, and a smaller one is skipped as spray.
    const int leastSea = static_cast<int>(kSplashShare * static_cast<float>(count));
    for (int index = 0; index < count; ++index) {
        if (isSpray(index)) continue;
        const Vec2 point = (toNode.transformPoint(positions[index] * ptmRatio) - windowCorner_) * kPictureScale;
        const bool inSea = particleSystem_->getBodySize(index) >= leastSea;
        lay(touchedParticles_[index] && inSea ? touched_ : resting_, point);
    }
    show();
}

bool LiquidSprite::isSpray(int index) const { return particleSystem_->getBodySize(index) < kLeastBody; }

void LiquidSprite::lay(const Stamp& stamp, Vec2 pixel) {
    // The range is tested while the values are still floats, since converting NaN or a huge value
    // to int is undefined. Keep the negated comparisons: NaN fails each comparison, so the
    // negation drops the point.
    const float column = std::floor(pixel.x), row = std::floor(pixel.y);
    // Nowhere near the picture, or not a number.
    if (!(std::abs(column) < static_cast<float>(width_ + stamp.width)) ||
        !(std::abs(row) < static_cast<float>(height_ + stamp.height))) {
        return;
    }
    // Picks the grid made for the point's quarter of a pixel. For the point (10.6, 7.3) the steps
    // are 2 across and 1 up, so it is grid 1 * 4 + 2 = 6.
    const auto offset = [](float within) { return std::clamp(static_cast<int>(within * kOffsets), 0, kOffsets - 1); };
    const std::uint8_t* grid =
        stamp.coverage.data() +
        static_cast<size_t>(offset(pixel.y - row) * kOffsets + offset(pixel.x - column)) * stamp.width * stamp.height;
    const int left = static_cast<int>(column) - stamp.left, bottom = static_cast<int>(row) - stamp.bottom;
    // Clips the stamp to the picture. An 11-wide stamp with left = -3 covers columns 0 to 7, and
    // reading its rows starts 3 values in.
    const int firstColumn = std::max(left, 0), lastColumn = std::min(left + stamp.width, width_) - 1;
    const int firstRow = std::max(bottom, 0), lastRow = std::min(bottom + stamp.height, height_) - 1;
    if (firstColumn > lastColumn || firstRow > lastRow) return;
    for (int y = firstRow; y <= lastRow; ++y) {
        const std::uint8_t* from = grid + static_cast<size_t>(y - bottom) * stamp.width + (firstColumn - left);
        std::uint8_t* to = coverage_.data() + static_cast<size_t>(y) * width_ + firstColumn;
        layRow(to, from, lastColumn - firstColumn + 1);
    }
    // The spans take the clipped bounds, which keeps the row loop in writeRows inside its buffers.
    columns_.add(firstColumn, lastColumn);
    rows_.add(firstRow, lastRow);
}

void LiquidSprite::show() {
    // Comes before the early return, so that the last frame's rows are wiped even when no water is
    // left.
    writeRows();
    pictureSprite_->setVisible(!rows_.isEmpty());
    if (rows_.isEmpty()) return;
    const int left = std::max(columns_.first - kShownMargin, 0);
    const int right = std::min(columns_.last + kShownMargin, width_ - 1);
    const int bottom = std::max(rows_.first - kShownMargin, 0);
    const int top = std::min(rows_.last + kShownMargin, height_ - 1);
    // The rectangle counts rows from the top: in a picture 360 high, rows 10 to 49 start at 360 -
    // 1 - 49 = 310 and are 40 high. The position goes back from pixels to points, so pixel 10 lies
    // 20 points from the corner.
    pictureSprite_->setTextureRect(Rect(left, height_ - 1 - top, right - left + 1, top - bottom + 1));
    pictureSprite_->setPosition(windowCorner_ + Vec2(left, bottom) / kPictureScale);
}

// Those that hold water now or held it in the last frame, so that the texture stays the picture.
void LiquidSprite::writeRows() {
    // One span also takes in the gap between old and new water: old rows 10 to 20 and new rows 40
    // to 50 give 10 to 51, margin included. Rows that lost their water have coverage 0 and are
    // written as zeros. The old span must be copied before lastRows_ is replaced below.
    Span written = lastRows_;
    if (!rows_.isEmpty()) {
        written.add(std::max(rows_.first - kShownMargin, 0), std::min(rows_.last + kShownMargin, height_ - 1));
    }
    lastRows_ = rows_;
    for (int y = written.first; y <= written.last; ++y) {
        const std::uint8_t* from = coverage_.data() + static_cast<size_t>(y) * width_;
        std::uint8_t* to = picture_->getData() + static_cast<size_t>(height_ - 1 - y) * width_ * Image::kBytesPerPixel;
        for (int x = 0; x < width_; ++x, to += Image::kBytesPerPixel) {
            std::memcpy(to, shades_[from[x]].data(), shades_[from[x]].size());
            // Coverage doubles as alpha. The shader's cut at one half falls between 127 and 128,
            // just where the table's foam begins.
            to[3] = from[x];
        }
    }
    if (!written.isEmpty())
        texture_->replaceRows(*picture_, height_ - 1 - written.last, written.last - written.first + 1);
}

}  // namespace tavvy
