/*
 * Reads an atlas text into named regions and maps or repaints those regions on their page
 * textures. A blank line makes the next name a page; other names are regions of the latest page,
 * and the lines with a colon below a name are its fields. The small parsers return nothing for a
 * missing or malformed value, so one bad entry fails the whole atlas. Listing page names follows
 * the same layout but touches no texture.
 */
#include "engine/skeleton/Atlas.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <span>

#include "engine/io/FileSystem.h"
#include "engine/render/GL.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

using Lines = std::span<const std::string_view>;

/// Only lines that end with a line feed count.
std::vector<std::string_view> splitLines(std::string_view text) {
    // The views point into the caller's text, which must outlive them.
    std::vector<std::string_view> lines;
    for (size_t end = text.find('\n'); end != text.npos; end = text.find('\n')) {
        std::string_view line = text.substr(0, end);
        // Accepts text with Windows line ends.
        if (line.ends_with('\r')) line.remove_suffix(1);
        lines.push_back(line);
        text.remove_prefix(end + 1);
    }
    return lines;
}

std::string_view withoutIndent(std::string_view text) {
    // For a text that is all blanks the search gives npos, and substr would throw without the min.
    return text.substr(std::min(text.find_first_not_of(" \t"), text.size()));
}

// A colon anywhere is enough, so a name that has one, directly below another entry, would be taken
// for a field of that entry.
bool isField(std::string_view line) { return line.find(':') != line.npos; }

// The first match wins. A missing key and an empty value look the same to the caller, and blanks
// at the end of a value stay.
std::string_view findField(Lines fields, std::string_view key) {
    for (const std::string_view line : fields) {
        const size_t colon = line.find(':');
        if (withoutIndent(line.substr(0, colon)) == key) return withoutIndent(line.substr(colon + 1));
    }
    return {};
}

std::optional<float> parseNumber(std::string_view text) {
    // from_chars doesn't skip leading blanks itself.
    text = withoutIndent(text);
    float number = 0;
    const bool parsed = std::from_chars(text.data(), text.data() + text.size(), number).ec == std::errc{};
    // from_chars also accepts "inf" and "nan", which would slip through later comparisons. It
    // stops at the first character that doesn't fit, so "12px" reads as 12.
    return parsed && std::isfinite(number) ? std::optional(number) : std::nullopt;
}

// "10, 20" gives (10, 20); whatever follows the second number is ignored.
std::optional<Vec2> parsePair(std::string_view text) {
    const size_t comma = text.find(',');
    if (comma == text.npos) return std::nullopt;
    const auto x = parseNumber(text.substr(0, comma));
    const auto y = parseNumber(text.substr(comma + 1));
    return x && y ? std::optional(Vec2{*x, *y}) : std::nullopt;
}

// A rotated region of 30 x 50 covers 50 x 30 on its page.
Vec2 extentOnPage(const AtlasRegion& region) {
    return region.rotated ? Vec2{region.size.height, region.size.width} : region.size.toVec2();
}

bool liesOnPage(const AtlasRegion& region) {
    const Rect page{{}, region.page->getContentSize()};
    // Negative sides are refused first, since both corners could still lie on the page. Two
    // opposite corners are enough for an upright rectangle.
    return region.size.width >= 0 && region.size.height >= 0 && page.containsPoint(region.origin) &&
           page.containsPoint(region.origin + extentOnPage(region));
}

std::optional<AtlasRegion> parseRegion(Lines fields, Texture* page) {
    const auto origin = parsePair(findField(fields, "xy"));
    const auto size = parsePair(findField(fields, "size"));
    const auto original = parsePair(findField(fields, "orig"));
    const auto offset = parsePair(findField(fields, "offset"));
    // Original sides of zero are refused because Attachment::makeRegion divides by them; negative
    // ones pass, as they mirror.
    if (!page || !origin || !size || !original || !offset || original->x == 0 || original->y == 0) return std::nullopt;

    // Anything but exactly "true" for the rotation, a missing field included, means upright.
    const AtlasRegion region{.page = page,
                             .origin = *origin,
                             .size = {size->x, size->y},
                             .originalSize = {original->x, original->y},
                             .offset = *offset,
                             .rotated = findField(fields, "rotate") == "true"};
    return liesOnPage(region) ? std::optional(region) : std::nullopt;
}

/// The size of a page that is loaded when it is first drawn; nothing for an ordinary page.
std::optional<Vec2> lazySize(Lines fields) {
    constexpr float kLargestSide = 4096;
    const auto size = parsePair(findField(fields, "lazy"));
    // A side below 1 or above the limit makes the page an ordinary one rather than an error.
    return size && std::min(size->x, size->y) >= 1 && std::max(size->x, size->y) <= kLargestSide ? size : std::nullopt;
}

RefPtr<Texture> makePage(const std::string& path, Lines fields, PageLoading loading) {
    const auto size = lazySize(fields);
    if (!size) return findPageTexture(path, loading);
    // The loader holds its own copy of the path, since it runs after the caller's string is gone.
    // The loading mode plays no part for such a page.
    return Texture::onFirstUse(static_cast<int>(size->x), static_cast<int>(size->y),
                               [path] { return Image::load(path); });
}

}  // namespace

Vec2 AtlasRegion::texCoord(Vec2 inRegion) const {
    // The upright top left is stored at the bottom left. For a rotated 30 x 50 region at (10, 20),
    // the point (0, 0) becomes (0, 1) and lands on pixel (10, 50).
    const Vec2 stored = rotated ? Vec2{inRegion.y, 1 - inRegion.x} : inRegion;
    const Vec2 extent = extentOnPage(*this);
    const Size pageSize = page->getContentSize();
    return {(origin.x + stored.x * extent.x) / pageSize.width, (origin.y + stored.y * extent.y) / pageSize.height};
}

bool AtlasRegion::paint(const Image* image) const {
    const auto width = static_cast<int>(size.width);
    const auto height = static_cast<int>(size.height);
    // Owns the blank picture until the upload is done; `image` is only a plain pointer to it.
    const RefPtr<Image> blank = image ? nullptr : Image::blank(width, height);
    if (!image) image = blank;
    // The upload copies rows as they are, so it could neither turn nor scale a picture.
    if (!image || rotated || image->getWidth() != width || image->getHeight() != height) return false;

    // Rows are passed without padding between them. The setting stays in place afterwards.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, page->getName());
    glTexSubImage2D(GL_TEXTURE_2D, 0, static_cast<int>(origin.x), static_cast<int>(origin.y), width, height, GL_RGBA,
                    GL_UNSIGNED_BYTE, image->getData());
    // Leaves texture unit 0 active with nothing bound, whatever was bound before.
    glBindTexture(GL_TEXTURE_2D, 0);
    return true;
}

std::unique_ptr<Atlas> Atlas::load(const std::string& file, std::string& error, PageLoading loading) {
    // A file that can't be read becomes an empty text, which parse reports as empty or cut short.
    return parse(FileSystem::readAsset(file).value_or(""), directoryOf(file), error, loading);
}

std::unique_ptr<Atlas> Atlas::parse(std::string_view text, const std::string& directory, std::string& error,
                                    PageLoading loading) {
    const auto fail = [&error](std::string reason) {
        error = std::move(reason);
        return nullptr;
    };
    // splitLines would silently drop an unfinished last line, so a truncated text is caught here.
    if (!text.ends_with('\n')) return fail("the text is empty or cut short");

    auto atlas = std::make_unique<Atlas>();
    const std::vector<std::string_view> lines = splitLines(text);
    RefPtr<Texture> page;
    // The first name is a page even without a blank line above it.
    bool expectsPage = true;
    for (auto line = lines.begin(); line != lines.end();) {
        const std::string name(*line++);
        if (name.empty()) {
            expectsPage = true;
            continue;
        }
        // A blank line has no colon either, so it ends the fields as a new name does.
        const Lines fields(line, std::find_if_not(line, lines.end(), isField));
        line += std::ssize(fields);
        // Cleared by the page name itself, so the names after it are regions until the next blank
        // line.
        if (std::exchange(expectsPage, false)) {
            page = makePage(directory + name, fields, loading);
            if (!page) return fail("no texture for the page " + name);
        } else if (auto region = parseRegion(fields, page)) {
            // The first of two regions with the same name stays.
            atlas->regions_.emplace(name, std::move(*region));
        } else {
            return fail("the region " + name + " is incomplete or off its page");
        }
    }
    // Reached without a page when the text holds nothing but blank lines.
    if (!page) return fail("there is no page");
    return atlas;
}

std::vector<std::string> Atlas::listPageNames(std::string_view text) {
    const std::vector<std::string_view> lines = splitLines(text);
    std::vector<std::string> names;
    // Starts at 1 because each line is judged by the one before it; an empty text skips the loop.
    for (size_t i = 1; i < lines.size(); ++i) {
        if (!lines[i - 1].empty() || lines[i].empty()) continue;
        const Lines rest = Lines(lines).subspan(i + 1);
        if (!lazySize({rest.begin(), std::ranges::find_if_not(rest, isField)})) names.emplace_back(lines[i]);
    }
    return names;
}

// The pointer stays valid as long as the atlas lives. The map's transparent comparison spares a
// temporary string.
const AtlasRegion* Atlas::findRegion(std::string_view name) const {
    const auto found = regions_.find(name);
    return found == regions_.end() ? nullptr : &found->second;
}

}  // namespace engine
