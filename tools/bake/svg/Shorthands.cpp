/*
 * Rewrites the shorthand attributes of one element as plain SVG, and adapts elements for use as
 * clips or groups. Gradients and blurs become definitions in the `Document`, and the attribute is
 * left with a url to the new id. Text passed to `define` starts with the attributes and includes
 * the bracket that ends the opening tag. `makeGroup` filters attributes by name, so shorthands
 * have to be expanded before it runs.
 */
#include "svg/Shorthands.h"

#include "core/Color.h"

#include <algorithm>

namespace bake {
namespace {

std::string stops(const Strings& colors) {
    std::string markup;
    for (size_t i = 0; i < colors.size(); ++i) {
        // Spreads the colours evenly: three get 0, 0.5 and 1. The lower limit of 1 avoids dividing
        // 0 by 0 for a single colour.
        const double offset = static_cast<double>(i) / static_cast<double>(std::max<size_t>(1, colors.size() - 1));
        markup += "<stop offset=\"" + toText(offset) + "\" stop-color=\"" + Color::parse(colors[i]).toHex() + "\"/>";
    }
    return markup;
}

/// The id of the gradient that a paint stands for; empty for an ordinary paint.
std::string gradientFor(const std::string& paint, Document& document) {
    // Splits `ball(#f00)` into the form and its colours. A plain colour gives a single part and is
    // no gradient.
    Strings colors = split(paint, "(), \t\r\n");
    if (colors.size() < 2) {
        return "";
    }
    const std::string form = colors[0];
    colors.erase(colors.begin());
    // These two run after the form has been erased, so `colors[0]` is the first colour; the forms
    // that use them ignore further ones.
    const auto lit = [&](double amount) { return Color::parse(colors[0]).lit(amount).toHex(); };
    const auto faded = [&](double share) {
        const Color color = Color::parse(colors[0]);
        return color.withAlpha(color.a * share).toHex();
    };
    // An SVG gradient runs from left to right by default, so only the downward one needs its end
    // point.
    const std::string downwards = R"(x2="0" y2="1">)";
    if (form == "down") {
        return document.define("linearGradient", downwards + stops(colors));
    }
    if (form == "across") {
        return document.define("linearGradient", ">" + stops(colors));
    }
    if (form == "radial") {
        return document.define("radialGradient", ">" + stops(colors));
    }
    if (form == "shade") {
        return document.define("linearGradient", downwards + stops({lit(0.28), lit(0), lit(-0.12)}));
    }
    if (form == "ball") {
        const std::string colorStops = stops({lit(0.5), lit(0.15), lit(-0.02), lit(-0.2)});
        // The centre lies up and to the left of the middle, which puts the lightest stop there
        // like a highlight.
        return document.define("radialGradient", R"(cx=".36" cy=".3" r=".78">)" + colorStops);
    }
    if (form == "glow") {
        // The shares multiply the colour's own alpha, so a half-transparent colour starts at half
        // and still fades to nothing.
        return document.define("radialGradient",
                               ">" + stops({faded(1), faded(0.8), faded(0.42), faded(0.12), faded(0)}));
    }
    // Other forms, such as `url(#a)` or `rgb(1, 2, 3)`, end here and are left to `checkPaint`.
    return "";
}

/// The renderer would draw a paint that it can't read in black, without a word.
void checkPaint(const std::string& paint) {
    if (!paint.empty() && !paint.starts_with("url(") && paint != "none" && paint != "currentColor") {
        Color::parse(paint);
    }
}

// Takes x, y and optionally a scale and an angle in degrees; the scale is applied first and the
// shift last. A negative scale mirrors x only: `10 20 -2` takes the point (1, 1) to (8, 22).
Matrix placement(const std::string& text) {
    const auto v = toNumbers(text, 2, 4);
    const double scale = v.size() > 2 ? v[2] : 1;
    return Matrix::translation({v[0], v[1]}) * Matrix::rotation(v.size() > 3 ? v[3] : 0) *
           Matrix::scaling(scale, std::abs(scale));
}

bool suitsGroup(std::string_view attribute) {
    constexpr std::string_view kNames[] = {"id",         "class",   "style",       "transform",
                                           "opacity",    "color",   "filter",      "mask",
                                           "visibility", "display", "paint-order", "letter-spacing"};
    constexpr std::string_view kFamilies[] = {"fill", "stroke", "font-", "text-", "clip-"};
    return isInstruction(attribute) || std::ranges::find(kNames, attribute) != std::end(kNames) ||
           std::ranges::any_of(kFamilies, [&](std::string_view family) { return attribute.starts_with(family); });
}

}  // namespace

void expandShorthands(Element& element, Document& document) {
    if (const auto at = element.take("at")) {
        // `at` goes in front, so the element's own transform is applied first, inside the placed
        // space.
        element.set("transform", (placement(*at) * Matrix::parse(element.get("transform"))).toSvg());
    }
    if (const auto blur = element.take("blur")) {
        // The region reaches one whole box beyond each side, because the default one would cut off
        // a wide blur. Blurring in sRGB replaces the default of linear RGB.
        const std::string region = R"(x="-1" y="-1" width="3" height="3" color-interpolation-filters="sRGB">)";
        const std::string effect = "<feGaussianBlur stdDeviation=\"" + toText(toNumber(*blur)) + "\"/>";
        element.set("filter", "url(#" + document.define("filter", region + effect) + ")");
    }
    for (auto& [name, value] : element.attributes) {
        if (name == "fill" || name == "stroke") {
            if (const std::string id = gradientFor(value, document); !id.empty()) {
                value = "url(#" + id + ")";
            }
            // Runs after the replacement, so a gradient has become a url by now and passes.
            checkPaint(value);
        }
    }
}

// Flattens groups by multiplying their transforms down into each shape; a group's other attributes
// are lost. Text directly inside a group is skipped.
std::string clipContent(const Element& shape, const Matrix& transform) {
    const Matrix total = transform * Matrix::parse(shape.get("transform"));
    if (shape.isGroup()) {
        std::string content;
        for (const Element& child : shape.children) {
            content += child.name.empty() ? "" : clipContent(child, total);
        }
        return content;
    }
    Element outline = shape;
    // The id would otherwise occur twice in the document, and the rest has no bearing on a clip's
    // outline.
    for (const char* look : {"id", "fill", "stroke", "filter", "opacity"}) {
        outline.take(look);
    }
    outline.set("transform", total.toSvg());
    return toMarkup(outline);
}

void makeGroup(Element& element) {
    element.name = "g";
    std::erase_if(element.attributes, [](const auto& attribute) { return !suitsGroup(attribute.first); });
}

}  // namespace bake
