/*
 * Checks text layout by arithmetic and labels by looking at what they paint. The layout tests give
 * layOutText a font of fixed metrics, so expected breaks, sizes and pens can be worked out by
 * hand. The label tests draw a label, take a screenshot and measure the box around the pixels of
 * one exact colour, which is why the parts of a label are given different colours. The last test
 * covers fonts that cannot be loaded.
 */
#include "engine/text/Label.h"

#include <optional>

#include "support/DrawingTest.h"
#include "support/LogCapture.h"

namespace tavvy::test {
namespace {

// With 10 per character and 20 per line, a limit of 50 holds five characters.
struct Monospace : FontMetrics {
    float lineHeight() const override { return 20; }
    float advance(char32_t, char32_t) const override { return 10; }
};

// Joins the characters in glyph order and puts '|' where the pen moves to another y. It needs at
// least one glyph, as it starts from the first one's y.
std::u32string linesOf(const TextLayout& layout) {
    std::u32string text;
    float y = layout.glyphs.front().pen.y;
    for (const TextLayout::Glyph& glyph : layout.glyphs) {
        // exchange stores the new y and hands back the previous one, so each glyph is compared
        // with its neighbour.
        if (std::exchange(y, glyph.pen.y) != glyph.pen.y) text += '|';
        text += glyph.character;
    }
    return text;
}

TEST(TextLayout, WrapsAfterBlanksBetweenIdeographsOrElseInsideAWord) {
    // Blanks at a wrap stay in the text but not in the width: "shell " has six characters and
    // measures 50. Blanks that end the text do count, so "b  " is 30 wide. The line 我们去海 stops at
    // four characters although 边 would fit, because ！ may not begin a line. A cut UTF-8 sequence
    // and a stray continuation byte become one U+FFFD each.
    const std::tuple<const char*, std::u32string, Size> cases[] = {
        {"sea and sand", U"sea |and |sand", {40, 60}},    {"shell fish", U"shell |fish", {50, 40}},
        {"seashells", U"seash|ells", {50, 40}},           {"a\nb  ", U"a\n|b  ", {30, 40}},
        {"我们去海边！好", U"我们去海|边！好", {40, 40}}, {"a\xE6\x88z\x80", U"a\uFFFDz\uFFFD", {40, 20}},
    };
    for (const auto& [text, lines, size] : cases) {
        const TextLayout layout = layOutText(text, Monospace(), {.maxLineWidth = 50});
        EXPECT_EQ(linesOf(layout), lines) << text;
        EXPECT_EQ(layout.size, size) << text;
    }
}

TEST(TextLayout, AlignsInsideItsDimensions) {
    const auto penFor = [](TextHAlignment horizontal, TextVAlignment vertical) {
        return layOutText("ab", Monospace(), {{100, 60}, 0, horizontal, vertical}).glyphs.front().pen;
    };
    // The text is 20 by 20 in a box of 100 by 60. Bottom gives 60 - 20 = 40, so y grows downwards
    // here, unlike in world points.
    EXPECT_EQ(penFor(TextHAlignment::Left, TextVAlignment::Bottom), Vec2(0, 40));
    EXPECT_EQ(penFor(TextHAlignment::Center, TextVAlignment::Center), Vec2(40, 20));
    EXPECT_EQ(penFor(TextHAlignment::Right, TextVAlignment::Top), Vec2(80, 0));
}

class LabelTest : public DrawingTest {
protected:
    /// The bounds of the pixels of exactly this colour, in world points; of zero size if there are none.
    Rect boundsOf(Color4B color) {
        const RefPtr<Image> frame = screenshot();
        std::optional<Rect> bounds;
        for (int y = 0; y < 200; ++y) {
            for (int x = 0; x < 200; ++x) {
                // Image rows run from the top and world y from the bottom, hence the flip. Only
                // the lower left 200 by 200 points are searched, so labels must stay inside them.
                if (frame->getPixel(x, frame->getHeight() - 1 - y) != color) continue;
                // Starting from the first matching pixel matters: a union with an empty Rect could
                // stretch the bounds to the origin.
                bounds = bounds.value_or(Rect(x, y, 1, 1)).unionWithRect({x, y, 1, 1});
            }
        }
        return bounds.value_or(Rect());
    }
};

TEST_F(LabelTest, PaintsFillOutlineAndShadowAndIsTintedOnTop) {
    Label* label = add(Label::createWithSystemFont("H", "Consolas", 80));
    label->setPosition(100, 100);
    label->setTextColor({255, 255, 0, 255});
    label->enableOutline(kGreen, 4);
    label->enableShadow(kBlue, {10, -10});

    const Rect fill = boundsOf({255, 255, 0, 255}), outline = boundsOf(kGreen), shadow = boundsOf(kBlue);
    EXPECT_EQ(label->getBoundingBox().intersection(fill), fill);
    EXPECT_NEAR(fill.size.height, 55, 6);
    // An outline of 4 adds to both the top and the bottom, 8 in all.
    EXPECT_NEAR(outline.size.height - fill.size.height, 8, 2);
    // The shadow is cast by the outlined letter, so its lower edge is compared with the outline's
    // and not with the fill's.
    EXPECT_NEAR(shadow.getMinY() - outline.getMinY(), -10, 1);

    label->setColor(kRed.rgb());
    // The tint multiplies: yellow times red leaves pure red, so the fill is now what matches kRed.
    EXPECT_NEAR(boundsOf(kRed).size.height, fill.size.height, 2);
    label->setOpacity(0);
    EXPECT_EQ(boundsOf(kRed), Rect());
}

// Consolas has no ideographs, so the glyph must come from another font.
TEST_F(LabelTest, ChineseCharactersGetGlyphsOfTheirOwn) {
    Label* label = add(Label::createWithSystemFont("一", "Consolas", 80));
    label->setPosition(100, 100);
    const Rect stroke = boundsOf(kPaper);
    EXPECT_GT(stroke.size.width, 60);
    EXPECT_LT(stroke.size.height, 15) << "the character is a single flat stroke, not a box";
}

TEST_F(LabelTest, BitmapLettersAreSpritesOnThePage) {
    save("digit page.png", quarters());
    folder.write("digits.fnt",
                 "common lineHeight=30 base=25\r\npage id=0 file=\"digit page.png\"\r\n"
                 "char id=48 x=0 y=0 width=20 height=20 xoffset=0 yoffset=0 xadvance=24\r\n"
                 "char id=49 x=20 y=0 width=20 height=20 xoffset=2 yoffset=10 xadvance=22\r\n"
                 "kerning first=48 second=49 amount=-4\r\n");
    Label* label = add(Label::createWithBMFont("digits.fnt", "1"));
    label->setAnchorPoint({0, 0});
    label->setString("01?");

    // The width is 24 - 4 + 22 = 42: both advances and the kerning. The '?' has no entry in the
    // font and adds nothing.
    EXPECT_EQ(label->getContentSize(), Size(42, 30));
    EXPECT_EQ(boundsOf(kRed), Rect(0, 10, 20, 20));
    // The second digit starts at 24 - 4 + 2 = 22. Its yoffset of 10 puts its top at 30 - 10 = 20
    // and its bottom at 0.
    EXPECT_EQ(boundsOf(kGreen), Rect(22, 0, 20, 20));
    EXPECT_EQ(label->getLetter(1)->getTextureRect(), Rect(20, 0, 20, 20));
    EXPECT_EQ(label->getLetter(2), nullptr);
    EXPECT_EQ(label->getLetter(3), nullptr);
}

TEST_F(LabelTest, UnreadableFontsAreRefusedWithOneLine) {
    const LogCapture log;
    Label* label = Label::createWithSystemFont("sea", "", 30);
    const Size size = label->getContentSize();
    EXPECT_FALSE(label->setTTFConfig({"absent.ttf", 90}));
    EXPECT_FALSE(label->setTTFConfig({folder.write("bad.ttf", "no font"), 90}));
    EXPECT_FALSE(label->setBMFontFilePath(folder.write("bad.fnt", "no font")));

    // A refused font must leave the label with the one it had.
    EXPECT_EQ(label->getContentSize(), size);
    for (const char* name : {"absent.ttf", "bad.ttf", "bad.fnt"}) EXPECT_EQ(log.count(name), 1) << name;
}

}  // namespace
}  // namespace tavvy::test
