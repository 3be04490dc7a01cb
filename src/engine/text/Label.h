#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/nodes/Sprite.h"
#include "engine/text/TextLayout.h"

namespace engine {

class BitmapFont;
class OutlineFont;

/// UTF-8 text in a TrueType, system or bitmap font, anchored at its centre. The content size follows the text.
///
/// Every system font is the default face. Characters that a TrueType face lacks come from a fallback face.
class Label : public Node {
public:
    /// Empty, in the system font.
    static Label* create();
    /// Null if the font can't be read.
    static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                Size dimensions = {}, TextHAlignment horizontal = TextHAlignment::Left,
                                TextVAlignment vertical = TextVAlignment::Top);
    static Label* createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                       Size dimensions = {}, TextHAlignment horizontal = TextHAlignment::Left,
                                       TextVAlignment vertical = TextVAlignment::Top);
    /// Null if the ".fnt" file or its page can't be read.
    static Label* createWithBMFont(const std::string& fontFile, const std::string& text,
                                   TextHAlignment horizontal = TextHAlignment::Left, float maxLineWidth = 0);

    Label();
    ~Label() override;

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }

    /// These two return false, and keep the present font, if the new one can't be read.
    bool setTTFConfig(const TTFConfig& config);
    bool setBMFontFilePath(const std::string& fontFile);
    /// Names no file unless the label is in a TrueType font.
    const TTFConfig& getTTFConfig() const { return ttfConfig_; }
    /// These two switch to the system font.
    void setSystemFontName(const std::string& name);
    void setSystemFontSize(float size);

    /// The box that the text wraps and aligns in; a zero side follows the text.
    void setDimensions(float width, float height);
    Size getDimensions() const { return box_.dimensions; }
    /// Wraps a label without a width of its own; 0 is no limit.
    void setMaxLineWidth(float width);
    void setAlignment(TextHAlignment horizontal, TextVAlignment vertical);
    void setHorizontalAlignment(TextHAlignment alignment) { setAlignment(alignment, box_.vertical); }
    void setVerticalAlignment(TextVAlignment alignment) { setAlignment(box_.horizontal, alignment); }
    TextHAlignment getHorizontalAlignment() const { return box_.horizontal; }
    TextVAlignment getVerticalAlignment() const { return box_.vertical; }

    /// The colour of the letters' fill, which the node's colour tints further. Not for bitmap fonts, nor are the
    /// effects.
    void setTextColor(Color4B color);
    Color4B getTextColor() const { return paint_.color; }
    void enableOutline(Color4B color, int size);
    void enableShadow(Color4B color, Vec2 offset = {2, -2});
    const TextPaint& getPaint() const { return paint_; }

    /// Draws the text into its sprites now instead of at the next draw.
    void updateContent();
    /// The sprite holding the whole rendered text; null for empty text and bitmap fonts.
    Sprite* getTextSprite();
    /// The sprite of a bitmap font's character, counted in code points; null for blanks and other fonts.
    Sprite* getLetter(int index);

    void draw(Renderer& renderer, const Mat4& transform) override;

protected:
    void updateColor() override;

private:
    void useSystemFont();
    void layOut();
    void buildTextSprite();
    void buildLetters();

    std::string text_;
    TTFConfig ttfConfig_;
    std::string systemFontName_;
    float systemFontSize_ = TTFConfig{}.fontSize;
    std::string bitmapFontFile_;
    std::shared_ptr<const BitmapFont> bitmapFont_;
    const OutlineFont* outlineFont_ = nullptr;
    TextBox box_;
    TextPaint paint_;
    TextLayout layout_;

    /// One for the whole text, or one (possibly null) for each character of a bitmap font.
    std::vector<RefPtr<Sprite>> sprites_;
    bool spritesStale_ = false;
};

}  // namespace engine
