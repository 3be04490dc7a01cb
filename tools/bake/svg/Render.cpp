/*
 * Draws SVG markup into images through librsvg, and works out which part of a document an image
 * covers. A `Frame` carries the matrix from document to pixels; `Parsed` wraps the drawing in a
 * group with that matrix, so measuring and drawing share one coordinate system. `renderCropped`
 * measures roughly, draws, and then trims to the pixels that show. `renderFitted` uses that result
 * to choose the frame for a second drawing.
 */
#include "svg/Render.h"

#include "core/Error.h"

#include <librsvg/rsvg.h>

#include <algorithm>

namespace bake {
namespace {

/// A drawing, parsed by the renderer for one frame.
class Parsed {
public:
    // The id on the group is what `roughBounds` measures by. The matrix sits on that group, so
    // bounds come out in the frame's pixels.
    Parsed(const Drawing& drawing, const Frame& frame) : viewport_{0, 0, frame.rect().width, frame.rect().height} {
        const std::string svg =
            R"(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" font-family="Comic Neue" )"
            R"(font-weight="bold" width=")" +
            std::to_string(frame.width) + "\" height=\"" + std::to_string(frame.height) +
            R"("><g id="whole-drawing" transform=")" + frame.toPixels.toSvg() + "\">" + drawing + "</g></svg>";
        GError* error = nullptr;
        handle_.reset(rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &error));
        check(error);
    }

    /// Holds all the geometry, but takes no account of clips and filters.
    Rect roughBounds() const {
        RsvgRectangle ink{};
        GError* error = nullptr;
        rsvg_handle_get_geometry_for_layer(handle_.get(), "#whole-drawing", &viewport_, &ink, nullptr, &error);
        check(error);
        return {ink.x, ink.y, ink.width, ink.height};
    }

    void drawOn(const Image& image) const {
        GError* error = nullptr;
        rsvg_handle_render_document(handle_.get(), Canvas(image), &viewport_, &error);
        check(error);
    }

private:
    static void check(GError* error) {
        if (error) {
            // The message belongs to the error, so it is copied before the error is freed.
            const std::string reason = error->message;
            g_error_free(error);
            throw Error("can't draw: " + reason);
        }
    }

    RsvgRectangle viewport_;
    std::unique_ptr<RsvgHandle, void (*)(gpointer)> handle_{nullptr, g_object_unref};
};

// At least 1, so that an empty or very thin part still has a canvas; the upper limit keeps the
// conversion to int in range.
int wholePixels(double length) {
    constexpr double kAbsurd = 1e6;
    return static_cast<int>(std::lround(std::clamp(length, 1.0, kAbsurd)));
}

/// The frame on whole pixels that holds `part`, which is given in pixels.
Frame frameAround(const Rect& part, double density) {
    // Rounds outwards: a part from -2.5 to 10.2 gets its corner at -3 and ends at 11, which makes
    // 14 pixels.
    const Point corner{std::floor(part.x), std::floor(part.y)};
    return {Matrix::translation(corner * -1) * Matrix::scaling(density, density),
            wholePixels(std::ceil(part.right()) - corner.x), wholePixels(std::ceil(part.bottom()) - corner.y)};
}

}  // namespace

Frame Frame::ofBox(const Rect& box, const Matrix& toDocument, double density) {
    // The absolute value drops a mirroring in x, so the picture shows the box unmirrored.
    const Point size{box.width * std::abs(toDocument.scale().x), box.height * toDocument.scale().y};
    Frame frame{{}, wholePixels(size.x * density), wholePixels(size.y * density)};
    // Read from right to left: the box's centre goes to the origin, the element's turn is undone,
    // and the size is scaled and centred. Dividing by `size` absorbs the rounding: 10.4 units at
    // density 2 become 21 pixels, so x is scaled by 21 / 10.4 and not by 2.
    frame.toPixels = Matrix::translation(frame.rect().centre()) *
                     Matrix::scaling(frame.width / size.x, frame.height / size.y) *
                     Matrix::rotation(-toDocument.degrees()) * Matrix::translation(toDocument * box.centre() * -1);
    return frame;
}

Frame Frame::fitting(const Rect& part, int width, int height, double margin) {
    Frame frame{{}, width, height};
    // The tighter side decides. A part of 50 by 20 on a canvas of 100 by 100 with margin 10 gets
    // min(80 / 50, 80 / 20) = 1.6.
    const double scale = std::min((width - 2 * margin) / part.width, (height - 2 * margin) / part.height);
    frame.toPixels = Matrix::translation(frame.rect().centre() - part.centre() * scale) * Matrix::scaling(scale, scale);
    return frame;
}

std::string Frame::fingerprint() const {
    return toPixels.toSvg() + std::to_string(width) + "x" + std::to_string(height);
}

Image render(const Drawing& drawing, const Frame& frame) {
    Image image(frame.width, frame.height);
    Parsed(drawing, frame).drawOn(image);
    return image;
}

// The default frame has no scaling or shift, so its pixels are document units.
Rect roughBounds(const Drawing& drawing) { return Parsed(drawing, {}).roughBounds(); }

Picture renderCropped(const Drawing& drawing, double density) {
    constexpr double kFilterReach = 32;
    constexpr double kWidestMargin = 512;
    const Rect rough = Parsed(drawing, {Matrix::scaling(density, density)}).roughBounds();
    // Filters can paint outside the geometry that `rough` covers, so they start with a wider
    // margin.
    double margin = drawing.find("<filter") == drawing.npos ? 2 : kFilterReach;
    while (!rough.isEmpty()) {
        const Frame frame = frameAround(rough.grown(margin), density);
        const Image image = render(drawing, frame);
        Rect ink = image.inkRect();
        if (ink.isEmpty()) {
            break;
        }
        // Ink on the border may go on beyond it, so the drawing is repeated with a wider margin:
        // 2, 8, 32, 128, 512, or from 32 with a filter. At 512 the result is taken as it is.
        const bool isCutOff = ink.x == 0 || ink.y == 0 || ink.right() == frame.width || ink.bottom() == frame.height;
        if (!isCutOff || margin >= kWidestMargin) {
            ink = ink.grown(image.cropped(ink).isOpaque() ? 0 : 1);
            const Image cropped = image.cropped(ink);
            // Shifts the frame by the same amount as the crop, so that `toPixels` still matches
            // the image.
            return {{Matrix::translation({-ink.x, -ink.y}) * frame.toPixels, cropped.width(), cropped.height()},
                    cropped};
        }
        margin *= 4;
    }
    // Reached when there is no geometry, or when nothing of it shows, for example because it is
    // clipped away.
    return {Frame(), Image(), true};
}

Image renderFitted(const Drawing& drawing, int width, int height, double margin) {
    // Draws again at the final scale, so the first picture's pixels are never stretched. A blank
    // drawing is fitted by the default frame, a unit square at the origin.
    return render(drawing, Frame::fitting(renderCropped(drawing).frame.bounds(), width, height, margin));
}

}  // namespace bake
