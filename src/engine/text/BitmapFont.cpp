/*
 * Reads a font description line by line into glyph and kerning tables, and answers layout queries
 * from them. `load` shares one font for each full path through weak pointers, and hands out a font
 * only after `read` has found a page, at least one glyph and a texture.
 */
#include "engine/text/BitmapFont.h"

#include <iomanip>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/io/FileSystem.h"
#include "engine/io/Scalar.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"

namespace engine {
namespace {

/// One line of the file: a kind, then `key=value` pairs whose values may be quoted.
struct Record {
    explicit Record(const std::string& line) {
        std::istringstream fields(line);
        fields >> kind;
        // The line `char id=65 x=10` gives the kind "char" and the values "65" and "10" under `id`
        // and `x`. `std::quoted` also takes a bare word, and keeps the blanks inside a quoted one.
        for (std::string key; std::getline(fields >> std::ws, key, '=');) fields >> std::quoted(values[key]);
    }

    // Not const, because looking up a missing key adds it with an empty value.
    int number(const std::string& key) { return scalarValue<int>(values[key]); }

    std::string kind;
    std::map<std::string, std::string> values;
};

}  // namespace

std::shared_ptr<const BitmapFont> BitmapFont::load(const std::string& file) {
    static std::map<std::string, std::weak_ptr<const BitmapFont>> loaded;
    auto& entry = loaded[FileSystem::fullPath(file)];
    if (auto known = entry.lock()) return known;

    auto font = std::make_shared<BitmapFont>();
    if (!font->read(file)) return nullptr;
    // Stored only on success: after a failure the entry stays expired, and the next call reads the
    // file again.
    entry = font;
    return font;
}

bool BitmapFont::read(const std::string& file) {
    const auto text = FileSystem::readAsset(file);
    if (!text) return false;

    std::string pageFile;
    std::istringstream lines(*text);
    for (std::string line; std::getline(lines, line);) {
        Record record(line);
        if (record.kind == "common") {
            lineHeight_ = record.number("lineHeight");
        } else if (record.kind == "page" && pageFile.empty()) {
            pageFile = record.values["file"];
        } else if (record.kind == "char") {
            glyphs_[record.number("id")] = {
                {record.number("x"), record.number("y"), record.number("width"), record.number("height")},
                {record.number("xoffset"), record.number("yoffset")},
                static_cast<float>(record.number("xadvance"))};
        } else if (record.kind == "kerning") {
            kerning_[{record.number("first"), record.number("second")}] = record.number("amount");
        }
    }
    // `kerning` and `common` lines may be absent, but without a page or any glyph there is nothing
    // to draw.
    if (pageFile.empty() || glyphs_.empty()) {
        logError("Damaged bitmap font %s", file.c_str());
        return false;
    }
    // The page's name is taken relative to the font file's own directory.
    page_ = Director::instance().getTextureCache().addImage(directoryOf(file) + pageFile);
    return page_ != nullptr;
}

const BitmapFont::Glyph* BitmapFont::find(char32_t character) const {
    const auto found = glyphs_.find(character);
    return found != glyphs_.end() ? &found->second : nullptr;
}

float BitmapFont::advance(char32_t character, char32_t next) const {
    const Glyph* glyph = find(character);
    const auto kerning = kerning_.find({character, next});
    // An advance of 20 with a kerning of -2 gives 18. A character without a glyph adds no width of
    // its own, and a pair without an entry no kerning.
    return (glyph ? glyph->advance : 0) + (kerning != kerning_.end() ? kerning->second : 0);
}

}  // namespace engine
