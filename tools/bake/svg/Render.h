#pragma once

#include "svg/Document.h"
#include "svg/Image.h"

namespace bake {

/// The part of a document that a picture shows, and at what size.
struct Frame {
    /// A box in an element's own coordinates. It turns and scales with the element, but is never mirrored.
    static Frame ofBox(const Rect& box, const Matrix& toDocument, double density = 1);
    /// `part` of a document, scaled to fit the middle of a canvas.
    static Frame fitting(const Rect& part, int width, int height, double margin);

    Rect rect() const { return {0, 0, static_cast<double>(width), static_cast<double>(height)}; }
    /// In document coordinates.
    Rect bounds() const { return toPixels.inverse() * rect(); }
    std::string fingerprint() const;
    bool operator==(const Frame&) const = default;

    Matrix toPixels;
    int width = 1;
    int height = 1;
};

struct Picture {
    Frame frame;
    Image image;
    bool isBlank = false;

    bool operator==(const Picture&) const = default;
};

Image render(const Drawing& drawing, const Frame& frame);

/// In document coordinates, round all the geometry, with no account taken of clips and filters.
Rect roughBounds(const Drawing& drawing);

/// Cropped to what shows, on whole pixels. Unless it is opaque it keeps a clear rim, so that its edges stay smooth when
/// it turns.
Picture renderCropped(const Drawing& drawing, double density = 1);

/// Scaled to fit the middle of a canvas.
Image renderFitted(const Drawing& drawing, int width, int height, double margin);

}  // namespace bake
