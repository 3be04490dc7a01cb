/*
 * Renders each distinct character of a text element by itself, packs the images onto one page and
 * describes the page in a text file. `renderText` puts the pen at the origin, so the frames it
 * returns double as glyph offsets. Boxes, images and packed places are matched by index, in the
 * order of the sorted alphabet.
 */
#include "sheet/Font.h"

#include "core/Error.h"
#include "svg/Packer.h"
#include "svg/Render.h"

#include <glib.h>

namespace bake {
namespace {

constexpr int kPageSide = 2048;

Picture renderText(const Cursor& style, const std::string& characters) {
    // A changed copy under the same parent, so inherited styles still apply. With x and y at 0, a
    // frame's x is the offset from the pen and its y is measured from the baseline, negative above
    // it.
    Element text = *style;
    text.children = {Element{"", characters}};
    text.set("x", "0");
    text.set("y", "0");
    text.set("text-anchor", "start");
    text.set("xml:space", "preserve");
    text.set("paint-order", "stroke");
    text.set("stroke-linejoin", "round");
    return renderCropped(style.document().drawing(Cursor(*style.parent(), text).markup()));
}

/// How far a character moves the pen, measured between two bars, and widened so that outlines don't hide their
/// neighbours.
double advanceOf(const Cursor& style, const std::string& character) {
    // The bars give a space something to measure, and their own width cancels out: widths of 30
    // and 10 with an outline of 4 give 20 + 2 = 22.
    const double outline = style.inherited("stroke") ? toNumber(style.inherited("stroke-width", "1")) : 0;
    return renderText(style, "|" + character + "|").frame.width - renderText(style, "||").frame.width + outline / 2;
}

std::string field(const std::string& name, double value) { return " " + name + "=" + toText(value, 0); }

}  // namespace

Outputs bakeFont(const Cursor& text) {
    // The leading space ensures that the font has one, even if the text is empty.
    const std::string characters = " " + trim(text->allText());
    // The map drops repeated characters and fixes the order that both loops below share.
    std::map<gunichar, std::string> alphabet;
    for (const char* c = characters.c_str(); *c; c = g_utf8_next_char(c)) {
        alphabet[g_utf8_get_char(c)] = std::string(c, static_cast<const char*>(g_utf8_next_char(c)));
    }
    std::vector<Rect> boxes;
    std::vector<Image> images;
    for (const auto& [code, character] : alphabet) {
        const Picture glyph = renderText(text, character);
        boxes.push_back(glyph.frame.bounds());
        images.push_back(glyph.image);
    }
    const Packing packing = Packing::of(images, kPageSide);
    // The description names a single page, so glyphs on a second one couldn't be found.
    if (packing.pages.size() > 1) {
        throw Error("the font doesn't fit on one page");
    }

    // All the characters in one line give the common top and height. If its y is -40, the base is
    // 40, and a glyph whose box starts at -30 gets a yoffset of 10.
    const Rect line = renderText(text, characters).frame.bounds();
    const fs::path path = text.outputPath(text->get("data-font"), ".fnt");
    const fs::path page = fs::path(path).replace_extension(".png");
    std::string description = "info face=\"" + path.stem().string() + "\"" + field("size", line.height) +
                              " padding=0,0,0,0 spacing=0,0\n" + "common" + field("lineHeight", line.height) +
                              field("base", -line.y) + field("scaleW", packing.pages[0].width()) +
                              field("scaleH", packing.pages[0].height()) + " pages=1 packed=0\n" + "page id=0 file=\"" +
                              page.filename().string() + "\"\nchars count=" + std::to_string(alphabet.size()) + "\n";
    for (size_t index = 0; const auto& [code, character] : alphabet) {
        const Rect& box = boxes[index];
        const Packing::Place& place = packing.places[index++];
        description += "char" + field("id", code) + field("x", place.x) + field("y", place.y) +
                       field("width", box.width) + field("height", box.height) + field("xoffset", box.x) +
                       field("yoffset", box.y - line.y) + field("xadvance", advanceOf(text, character)) +
                       " page=0 chnl=15\n";
    }
    return {{path, description}, {page, packing.pages[0].toPng()}};
}

}  // namespace bake
