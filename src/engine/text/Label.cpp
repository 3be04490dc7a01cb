/*
 * Turns a string, a font and a style into sprites, in two stages. Setters that affect measurement
 * call `layOut` at once, which keeps the content size current, while those for colour and effects
 * only set `spritesStale_`. `updateContent` rebuilds the sprites when that flag is set, and both
 * `draw` and the sprite getters go through it. A bitmap font gives one sprite slot for each
 * character; other fonts give one painted picture for the whole text.
 */
#include "engine/text/Label.h"

#include <algorithm>

#include "engine/render/Renderer.h"
#include "engine/text/BitmapFont.h"
#include "engine/text/TextPainter.h"

namespace engine {
namespace {

// These numbers come from layout files, and decide how large a picture is painted.
constexpr float kLargestSide = 4096;
constexpr float kLargestShadowOffset = 256;
constexpr int kThickestOutline = 64;

// A negative side becomes 0, which means that it follows the text: {5000, -10} gives {4096, 0}.
Size withinLargestSide(Size size) {
    return {std::clamp(size.width, 0.f, kLargestSide), std::clamp(size.height, 0.f, kLargestSide)};
}

}  // namespace

Label::Label() { Node::setAnchorPoint(kAnchorMiddle); }

Label::~Label() = default;

Label* Label::create() { return engine::create<Label>(); }

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize, Size dimensions,
                            TextHAlignment horizontal, TextVAlignment vertical) {
    Label* label = create();
    // Text and box are set directly and before the font, because `setTTFConfig` lays out with
    // them; their setters would lay out once more each.
    label->text_ = text;
    label->box_ = {withinLargestSide(dimensions), 0, horizontal, vertical};
    return label->setTTFConfig({fontFile, fontSize}) ? label : nullptr;
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                   Size dimensions, TextHAlignment horizontal, TextVAlignment vertical) {
    Label* label = create();
    label->text_ = text;
    label->box_ = {withinLargestSide(dimensions), 0, horizontal, vertical};
    label->systemFontName_ = fontName;
    label->setSystemFontSize(fontSize);
    return label;
}

Label* Label::createWithBMFont(const std::string& fontFile, const std::string& text, TextHAlignment horizontal,
                               float maxLineWidth) {
    Label* label = create();
    label->text_ = text;
    // With no width in the box, `maxLineWidth` is what limits the lines.
    label->box_ = {Size(), maxLineWidth, horizontal};
    return label->setBMFontFilePath(fontFile) ? label : nullptr;
}

void Label::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    layOut();
}

bool Label::setTTFConfig(const TTFConfig& config) {
    // Loaded before any member changes, so that a failure leaves the label as it was.
    const OutlineFont* font =
        config.fontFilePath.empty() ? nullptr : OutlineFont::load(config.fontFilePath, config.fontSize);
    if (!font) return false;
    ttfConfig_ = config;
    outlineFont_ = font;
    // `layOut` prefers a bitmap font whenever there is one, so it has to go for the outline font
    // to show.
    bitmapFont_ = nullptr;
    bitmapFontFile_.clear();
    layOut();
    return true;
}

bool Label::setBMFontFilePath(const std::string& fontFile) {
    auto font = BitmapFont::load(fontFile);
    if (!font) return false;
    // `outlineFont_` may keep its old value here, as the bitmap font takes precedence while it is
    // set.
    bitmapFont_ = std::move(font);
    bitmapFontFile_ = fontFile;
    ttfConfig_.fontFilePath.clear();
    layOut();
    return true;
}

void Label::setSystemFontName(const std::string& name) {
    systemFontName_ = name;
    useSystemFont();
}

void Label::setSystemFontSize(float size) {
    systemFontSize_ = size;
    useSystemFont();
}

void Label::useSystemFont() {
    // A null font makes `layOut` fetch the system font anew, which is how a changed size takes
    // effect.
    outlineFont_ = nullptr;
    bitmapFont_ = nullptr;
    bitmapFontFile_.clear();
    ttfConfig_.fontFilePath.clear();
    layOut();
}

void Label::setDimensions(float width, float height) {
    box_.dimensions = withinLargestSide({width, height});
    layOut();
}

void Label::setMaxLineWidth(float width) {
    box_.maxLineWidth = width;
    layOut();
}

void Label::setAlignment(TextHAlignment horizontal, TextVAlignment vertical) {
    box_.horizontal = horizontal;
    box_.vertical = vertical;
    layOut();
}

void Label::setTextColor(Color4B color) {
    paint_.color = color;
    // The layout doesn't depend on the paint, so repainting is enough. The same goes for the
    // outline and the shadow, which leave the content size alone.
    spritesStale_ = true;
}

void Label::enableOutline(Color4B color, int size) {
    paint_.outlineColor = color;
    paint_.outlineSize = std::min(size, kThickestOutline);
    spritesStale_ = true;
}

void Label::enableShadow(Color4B color, Vec2 offset) {
    paint_.shadowColor = color;
    paint_.shadowOffset = {std::clamp(offset.x, -kLargestShadowOffset, kLargestShadowOffset),
                           std::clamp(offset.y, -kLargestShadowOffset, kLargestShadowOffset)};
    spritesStale_ = true;
}

void Label::layOut() {
    // No font is loaded for an empty text; the size is then that of the box, and the font is
    // fetched when `setString` brings some text.
    if (!bitmapFont_ && !outlineFont_ && !text_.empty()) outlineFont_ = OutlineFont::system(systemFontSize_);
    const FontMetrics* font = bitmapFont_ ? static_cast<const FontMetrics*>(bitmapFont_.get()) : outlineFont_;
    layout_ = font ? layOutText(text_, *font, box_) : TextLayout{box_.dimensions};
    Node::setContentSize(layout_.size);
    spritesStale_ = true;
}

void Label::updateContent() {
    if (!spritesStale_) return;
    spritesStale_ = false;
    sprites_.clear();
    if (layout_.glyphs.empty()) return;
    bitmapFont_ ? buildLetters() : buildTextSprite();
    // New sprites don't have the node's colour and opacity yet.
    updateColor();
}

void Label::buildTextSprite() {
    // Captures copies rather than `this`, so that painting again gives the same picture even if
    // the label has changed or gone. The font may be a bare pointer because outline fonts stay
    // loaded.
    const Texture::Source paint = [layout = layout_, font = outlineFont_, style = paint_] {
        return paintText(layout, *font, style);
    };
    Sprite* sprite = Sprite::createWithTexture(Texture::fromImage(paint(), paint));
    if (sprite) sprite->setPosition(layout_.size.center());
    sprites_.emplace_back(sprite);
}

void Label::buildLetters() {
    for (const auto& [character, pen] : layout_.glyphs) {
        const BitmapFont::Glyph* glyph = bitmapFont_->find(character);
        const bool inked = glyph && glyph->rect.size.width > 0 && character != ' ';
        Sprite* letter = inked ? Sprite::createWithTexture(bitmapFont_->getPage(), glyph->rect) : nullptr;
        if (letter) {
            // The layout counts y downwards and the node upwards. In a layout 100 high, a pen at
            // (10, 20), an offset of (1, 2) and a glyph of 8 by 12 put the centre at (15, 28) from
            // the top left, so at (15, 72) in the node.
            const Vec2 fromTopLeft = pen + glyph->offset + glyph->rect.size.center();
            letter->setPosition(fromTopLeft.x, layout_.size.height - fromTopLeft.y);
        }
        // Blanks and missing glyphs add a null, so that an index in `sprites_` matches the index
        // of the character in the text.
        sprites_.emplace_back(letter);
    }
}

Sprite* Label::getTextSprite() {
    updateContent();
    return bitmapFont_ || sprites_.empty() ? nullptr : sprites_.front().get();
}

Sprite* Label::getLetter(int index) {
    // Brings the sprites up to date first. A later rebuild replaces them, so changes made to a
    // returned letter last only until then.
    updateContent();
    return bitmapFont_ && index >= 0 && index < std::ssize(sprites_) ? sprites_[index].get() : nullptr;
}

void Label::updateColor() {
    for (Sprite* sprite : sprites_) {
        if (!sprite) continue;
        sprite->setColor(getDisplayedColor());
        sprite->setOpacity(getDisplayedOpacity());
    }
}

void Label::draw(Renderer& renderer, const Mat4& transform) {
    updateContent();
    for (Sprite* sprite : sprites_) {
        if (!sprite) continue;
        // These sprites are not added to the node as children, so its order and program state are
        // passed on at each draw.
        sprite->setGlobalZOrder(getGlobalZOrder());
        sprite->setProgramState(getProgramState());
        sprite->visit(renderer, transform);
    }
}

}  // namespace engine
