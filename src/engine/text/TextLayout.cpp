/*
 * Decodes UTF-8, breaks it into lines and places a pen for each character. `layOutText` hands the
 * decoded text to `LineBreaker`, sizes the result from the box or else from the lines, then walks
 * the lines again with the breaker's own advances, so that placing agrees with wrapping. Every
 * code point, newlines included, gets one glyph entry in text order, and `Label` relies on this to
 * find letters by index.
 */
#include "engine/text/TextLayout.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace engine {
namespace {

constexpr char32_t kReplacementCharacter = 0xFFFD;
constexpr char32_t kFirstIdeograph = 0x2E80;
constexpr std::u32string_view kNeverStartsALine = U" !,.:;?、。」』！），：；？～…”";
constexpr int kLongestSequence = 4;

struct Line {
    size_t begin;
    size_t end;
    float width;
};

// Refers to the text and the font without owning them, so both must outlive it. A limit of 0 or
// less means no wrapping.
class LineBreaker {
public:
    LineBreaker(const std::u32string& text, const FontMetrics& font, float limit)
        : text_(text), font_(font), limit_(limit > 0 ? limit : INFINITY) {}

    float advanceAt(size_t index) const {
        // At the last character, `index + 1` is the string's size, where reading gives a null
        // character.
        return text_[index] == '\n' ? 0 : font_.advance(text_[index], text_[index + 1]);
    }

    std::vector<Line> allLines() const {
        std::vector<Line> lines;
        // Ends because `lineFrom` takes at least one character, however narrow the limit.
        for (size_t begin = 0; begin < text_.size(); begin = lines.back().end) lines.push_back(lineFrom(begin));
        // A closing newline opens one more, empty line: "a\n" has two lines, while an empty text
        // has none.
        if (text_.ends_with('\n')) lines.push_back({text_.size(), text_.size(), 0});
        return lines;
    }

private:
    bool mayBreakBefore(size_t index) const {
        // Needs an index of at least 1.
        const char32_t before = text_[index - 1], after = text_[index];
        if (kNeverStartsALine.find(after) != std::u32string_view::npos) return false;
        return before == ' ' || before >= kFirstIdeograph || after >= kFirstIdeograph;
    }

    Line lineFrom(size_t begin) const {
        // With a limit of 50 and characters 10 wide, "ab cdef" notes a break before "c" with a
        // width of 20, passes the limit at "e" and returns to that break. The next line starts at
        // "c".
        Line atLastBreak{begin, begin, 0};
        float width = 0, widthWithoutBlanks = 0;
        for (size_t index = begin; index < text_.size(); ++index) {
            if (text_[index] == '\n') return {begin, index + 1, width};
            const Line soFar{begin, index, widthWithoutBlanks};
            if (index > begin && mayBreakBefore(index)) atLastBreak = soFar;
            width += advanceAt(index);
            // Blanks may run past the limit; only a visible character forces a break.
            if (text_[index] == ' ') continue;
            // A word without any break is split just before the character that doesn't fit.
            if (width > limit_ && index > begin) return atLastBreak.end > begin ? atLastBreak : soFar;
            widthWithoutBlanks = width;
        }
        return {begin, text_.size(), width};
    }

    const std::u32string& text_;
    const FontMetrics& font_;
    float limit_;
};

/// Both alignments count start, centre, end. Whole points keep the letters crisp.
template <class Alignment>
float alignedStart(Alignment alignment, float room) {
    // A room of 25 gives 0, 12 or 25. It is negative when the text is larger than the box, and a
    // centred text then sticks out on both sides.
    return std::floor(room * static_cast<int>(alignment) / 2);
}

}  // namespace

std::u32string decodeUtf8(std::string_view text) {
    std::u32string decoded;
    for (size_t index = 0; index < text.size();) {
        const auto lead = static_cast<uint8_t>(text[index++]);
        const int length = std::countl_one(lead);
        // The bytes C3 A9 have a length of 2: the lead leaves 3, and 3 << 6 | 0x29 gives U+00E9.
        // ASCII has a length of 0 and keeps its seven bits.
        char32_t character = lead & (0x7F >> length);
        int missing = std::max(length - 1, 0);
        // Stops at a byte that doesn't continue the sequence and leaves it to be read as the next
        // lead, so a cut sequence doesn't swallow what follows.
        for (; missing > 0 && index < text.size() && (text[index] & 0xC0) == 0x80; --missing) {
            character = character << 6 | (text[index++] & 0x3F);
        }
        // A stray continuation byte has a length of 1, and so becomes a replacement character as
        // well.
        decoded += missing > 0 || length == 1 || length > kLongestSequence ? kReplacementCharacter : character;
    }
    return decoded;
}

TextLayout layOutText(std::string_view text, const FontMetrics& font, const TextBox& box) {
    const std::u32string characters = decodeUtf8(text);
    const LineBreaker breaker(characters, font, box.dimensions.width > 0 ? box.dimensions.width : box.maxLineWidth);
    const std::vector<Line> lines = breaker.allLines();

    Size natural(0, lines.size() * font.lineHeight());
    for (const Line& line : lines) natural.width = std::max(natural.width, std::ceil(line.width));
    TextLayout layout;
    layout.size = {box.dimensions.width > 0 ? box.dimensions.width : natural.width,
                   box.dimensions.height > 0 ? box.dimensions.height : natural.height};

    Vec2 pen(0, alignedStart(box.vertical, layout.size.height - natural.height));
    for (const Line& line : lines) {
        pen.x = alignedStart(box.horizontal, layout.size.width - line.width);
        for (size_t index = line.begin; index < line.end; ++index) {
            layout.glyphs.push_back({characters[index], pen});
            pen.x += breaker.advanceAt(index);
        }
        pen.y += font.lineHeight();
    }
    return layout;
}

}  // namespace engine
