/*
 * Checks a shape's geometry by parsing it early and throwing on what doesn't parse; shapes of
 * other names pass unchecked.
 */
#include "svg/Checks.h"

#include "core/Error.h"
#include "svg/Outline.h"

#include <algorithm>

namespace bake {

void checkShape(const Element& element) {
    constexpr std::string_view kMeasuredShapes[] = {"rect", "circle", "ellipse", "line"};
    constexpr std::string_view kPositions[] = {"x", "y", "cx", "cy", "x1", "y1", "x2", "y2"};
    constexpr std::string_view kSizes[] = {"r", "rx", "ry", "width", "height"};
    if (element.name == "path" || element.name == "polygon" || element.name == "polyline") {
        // Called only for the errors it throws; the outline itself is dropped.
        Outline::of(element, {});
    }
    if (std::ranges::count(kMeasuredShapes, element.name) == 0) {
        return;
    }
    for (const auto& [name, value] : element.attributes) {
        const bool isSize = std::ranges::count(kSizes, name) > 0;
        if (isSize || std::ranges::count(kPositions, name) > 0) {
            const auto number = parseNumber(trim(value));
            // A position may be negative but a size may not: x="-3" passes, width="-3" throws.
            // Absent attributes aren't checked.
            if (!number || (isSize && *number < 0)) {
                throw Error(name + "=\"" + value + "\" is not a " + (isSize ? "size" : "position") + " in points");
            }
        }
    }
}

}  // namespace bake
