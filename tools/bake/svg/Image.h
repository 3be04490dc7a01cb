#pragma once

#include "core/Color.h"
#include "core/Geometry.h"

#include <cairo.h>

#include <cstdint>
#include <memory>
#include <span>

namespace bake {

/// Premultiplied ARGB pixels, transparent at first. Copies share them.
class Image {
public:
    /// Throws `Error` for a size that no texture could have.
    explicit Image(int width = 1, int height = 1);
    static Image fromPng(const std::string& bytes);
    /// 8-bit RGBA with straight alpha.
    std::string toPng() const;
    /// Uncompressed, for an opaque picture that must load at once.
    std::string toBmp() const;

    int width() const { return cairo_image_surface_get_width(surface()); }
    int height() const { return cairo_image_surface_get_height(surface()); }
    Rect rect() const { return {0, 0, static_cast<double>(width()), static_cast<double>(height())}; }
    cairo_surface_t* surface() const { return surface_.get(); }
    /// Row after row, from the top.
    std::span<uint32_t> pixels() const;
    int alphaAt(int x, int y) const;

    /// The smallest rectangle that holds every pixel that shows.
    Rect inkRect() const;
    bool isOpaque() const;
    /// The largest rectangle whose pixels are all opaque.
    Rect opaqueRect() const;
    /// `part` may reach beyond the image.
    Image cropped(const Rect& part) const;
    bool operator==(const Image& other) const;

private:
    std::shared_ptr<cairo_surface_t> surface_;
};

/// The image times a colour, whose alpha is not used.
Image tinted(const Image& image, const Color& color);

/// A drawing context on an image.
class Canvas {
public:
    explicit Canvas(const Image& target) : context_(cairo_create(target.surface()), cairo_destroy) {}

    operator cairo_t*() const { return context_.get(); }
    void setTransform(const Matrix& matrix) const;
    /// `placement` maps the image's pixels to the target's.
    void draw(const Image& image, const Matrix& placement, double alpha = 1) const;

private:
    std::unique_ptr<cairo_t, void (*)(cairo_t*)> context_;
};

}  // namespace bake
