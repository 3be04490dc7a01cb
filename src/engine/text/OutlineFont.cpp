/*
 * Opens font files through SDL_ttf and gives their measurements and pixel coverage. `load` keeps
 * one font for each path and whole point size in a static cache, which owns it. `faceFor` picks
 * the face for each character, and `advance` and `rasterize` both go through it, so that a glyph
 * is measured and drawn from the same face.
 */
#include "engine/text/OutlineFont.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/core/Log.h"
#include "engine/io/FileSystem.h"

namespace engine {
namespace {

constexpr const char* kDefaultFace = "fonts/ComicNeue-Bold.otf";
/// From the package fonts-wqy-microhei; it covers Chinese, Japanese, Korean and Cyrillic.
constexpr const char* kFallbackFace = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
constexpr float kLargestSize = 1024;
constexpr int kAlphaShift = 24;

/// Holds the font library open for as long as its fonts.
struct FontCache {
    FontCache() { TTF_Init(); }
    ~FontCache() {
        // The fonts must be closed while the library is still open; left to the member's own
        // destructor, they would close after `TTF_Quit`.
        fonts.clear();
        TTF_Quit();
    }

    std::map<std::pair<std::string, int>, std::unique_ptr<OutlineFont>> fonts;
};

struct GlyphMetrics {
    GlyphMetrics(TTF_Font* font, char32_t character) {
        // If the call fails, the fields keep their zeros.
        TTF_GlyphMetrics32(font, character, &minX, nullptr, nullptr, &maxY, &advance);
    }

    int minX = 0;
    int maxY = 0;
    int advance = 0;
};

bool isControl(char32_t character) { return character < ' '; }

}  // namespace

struct OutlineFont::Face {
    explicit Face(TTF_Font* font) : font(font) {}
    // A copy would close the same font twice.
    Face(const Face&) = delete;
    ~Face() { TTF_CloseFont(font); }

    TTF_Font* font;
};

OutlineFont::OutlineFont(std::unique_ptr<Face> face, float size) : face_(std::move(face)), size_(size) {}

// Defined here because `unique_ptr` needs the complete `Face` to delete it.
OutlineFont::~OutlineFont() = default;

const OutlineFont* OutlineFont::load(const std::string& file, float size) {
    const std::string path = FileSystem::fullPath(file);
    if (path.empty()) {
        FileSystem::reportMissing(file);
        return nullptr;
    }

    static FontCache cache;
    // Sizes that round alike share a font: 20.4 opens at 20, and 5000 is cut to 1024.
    const int points = static_cast<int>(std::lround(std::clamp(size, 1.0f, kLargestSize)));
    // The slot is made before the file is opened. If that fails it stays null, and later calls
    // return null without another try or log line.
    const auto [entry, isNew] = cache.fonts.try_emplace({path, points});
    if (!isNew) return entry->second.get();

    TTF_Font* font = TTF_OpenFont(path.c_str(), points);
    if (!font) {
        logError("Damaged font %s: %s", file.c_str(), TTF_GetError());
        return nullptr;
    }
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    entry->second = std::make_unique<OutlineFont>(std::make_unique<Face>(font), size);
    return entry->second.get();
}

const OutlineFont* OutlineFont::system(float size) {
    return load(FileSystem::fileExists(kDefaultFace) ? kDefaultFace : kFallbackFace, size);
}

const OutlineFont::Face& OutlineFont::faceFor(char32_t character) const {
    // The fallback comes from the same cache, at the same size. If it can't be loaded either, this
    // face stands in with whatever it draws for a missing character.
    const OutlineFont* fallback = TTF_GlyphIsProvided32(face_->font, character) ? nullptr : load(kFallbackFace, size_);
    return fallback ? *fallback->face_ : *face_;
}

// Measured on this face alone, so lines keep their height when some characters come from the
// fallback.
float OutlineFont::lineHeight() const { return std::max(TTF_FontLineSkip(face_->font), TTF_FontHeight(face_->font)); }

float OutlineFont::advance(char32_t character, char32_t next) const {
    if (isControl(character)) return 0;
    TTF_Font* font = faceFor(character).font;
    return GlyphMetrics(font, character).advance + TTF_GetFontKerningSizeGlyphs32(font, character, next);
}

Coverage OutlineFont::rasterize(char32_t character) const {
    if (isControl(character) || character == ' ') return {};
    TTF_Font* font = faceFor(character).font;
    const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
        TTF_RenderGlyph32_Blended(font, character, {255, 255, 255, 255}), SDL_FreeSurface);
    if (!surface) return {};

    // The picture grows to the left of the pen and above the ascent where the glyph reaches there.
    const GlyphMetrics metrics(font, character);
    const int baseline = std::max(TTF_FontAscent(font), metrics.maxY);
    // Lines up baselines across faces. With an ascent of 20 here, and a fallback glyph with an
    // ascent of 24 and a `maxY` of 18, the baseline is 24 rows down the picture, so its top is at
    // -4.
    Coverage coverage{std::min(metrics.minX, 0), TTF_FontAscent(face_->font) - baseline, surface->w, surface->h};
    for (int y = 0; y < surface->h; ++y) {
        // Rows are found by `pitch`, since they may be padded beyond the width.
        const auto* row =
            reinterpret_cast<const uint32_t*>(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch);
        // The text is rendered in white, so only the alpha in the top byte carries the shape.
        for (int x = 0; x < surface->w; ++x) coverage.alpha.push_back(row[x] >> kAlphaShift);
    }
    return coverage;
}

}  // namespace engine
