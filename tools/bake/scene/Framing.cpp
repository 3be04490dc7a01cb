/*
 * Checks a scene's backdrop in two independent ways, and throws one error that lists all faults
 * found. The first walks the document's groups and compares the rough bounds of each thing with
 * the sides of the possible windows, opening groups that are collections or very wide. The second
 * works on rendered pictures: it marks each pixel of the widest view that is covered opaquely,
 * then looks for bare pixels in three window shapes. It applies only to layouts that look like a
 * whole screen, which it judges from the same marks.
 */
#include "scene/Framing.h"

#include "core/Error.h"
#include "core/Text.h"
#include "svg/Render.h"

#include <algorithm>
#include <cmath>

namespace bake {
namespace {

struct Fault {
    std::string place, reason;
};

bool isWidePicture(const Cursor& node) {
    const std::string kind = node->get("data-kind", "sprite");
    if (kind != "sprite" && kind != "image") {
        return false;
    }
    // An explicit box is in the node's own coordinates and has to be mapped to the document;
    // without one, the bounds are estimated from the markup.
    const Rect box = node->has("data-box") ? node.toDocument() * Rect::parse(node->get("data-box"))
                                           : roughBounds(node.document().drawing(node.markup()));
    return box.width >= kNarrowestView;
}

bool isThing(const Element& element) { return element.isGroup() || element.name == "use"; }

/// A group of things, which may draw one shape of its own besides, like the string that they hang from.
bool isCollection(const Element& group) {
    // Children without a name are not counted, nor are groups and uses, so a group of lamps with
    // one line for their cable still is a collection.
    const auto shapes = std::ranges::count_if(
        group.children, [](const Element& child) { return !child.name.empty() && !isThing(child); });
    return group.isGroup() && shapes <= 1;
}

void checkPiece(const Cursor& piece, std::vector<Fault>& faults) {
    // Since this is asked at every level, data-bleed on one child excuses that child and all it
    // holds, but not its siblings.
    if (piece->has("data-bleed") || !isThing(*piece)) {
        return;
    }
    const Rect bounds = roughBounds(piece.document().drawing(piece.markup()));
    // If no side crosses the bounds of a group, none can cross what lies inside them, so the group
    // need not be opened.
    const std::optional<double> edge = windowSideAcross(bounds.x, bounds.right());
    if (!edge) {
        return;
    }
    // An opened group is never a fault itself; its children are judged one by one, and its single
    // shapes pass. A use that is as wide as the narrowest view meets neither condition and passes
    // as well.
    if (piece->isGroup() && (isCollection(*piece) || bounds.width >= kNarrowestView)) {
        piece.forEachChild([&](const Cursor& child) { checkPiece(child, faults); });
    } else if (bounds.width < kNarrowestView) {
        faults.push_back({piece->place(), "from x " + toText(bounds.x, 0) + " to " + toText(bounds.right(), 0) +
                                              ", it is cut by the side of a window at x " + toText(*edge, 1)});
    }
}

void checkContent(const Cursor& group, const std::function<bool(const Element&)>& isPart, std::vector<Fault>& faults) {
    group.forEachChild([&](const Cursor& child) {
        // A child without parts is judged as a piece. One that holds parts is walked through, so
        // that the pieces beside them are still checked, whereas a part that is no wide picture is
        // skipped with all its content.
        if (!child->anyOf(isPart)) {
            checkPiece(child, faults);
        } else if (!isPart(*child) || isWidePicture(child)) {
            checkContent(child, isPart, faults);
        }
    });
}

/// Which pixels of the widest view, on the stage's whole points, some picture covers opaquely.
class Cover {
public:
    // The widest view begins left of the stage, so this is negative. The cast rounds towards zero,
    // and the extra 1 makes up for it: a start of -212.5 gives -213, the column that rounding down
    // gives in checkCover.
    static constexpr int kLeft = static_cast<int>((kStageWidth - kWidestView) / 2) - 1;
    static constexpr int kWidth = static_cast<int>(kWidestView) + 1;
    static constexpr int kHeight = static_cast<int>(kStageHeight);

    Cover() : covered_(static_cast<size_t>(kWidth * kHeight)) {}

    void add(const ShownPicture& picture) {
        const Rect bounds = picture.frame.bounds();
        // Clipping to the view keeps every index into covered_ within its range, whatever the size
        // of the picture.
        const int fromX = std::max(kLeft, static_cast<int>(std::floor(bounds.x)));
        const int toX = std::min(kLeft + kWidth, static_cast<int>(std::ceil(bounds.right())));
        const int fromY = std::max(0, static_cast<int>(std::floor(bounds.y)));
        const int toY = std::min(kHeight, static_cast<int>(std::ceil(bounds.bottom())));
        const Image& image = *picture.image;
        for (int y = fromY; y < toY; ++y) {
            for (int x = fromX; x < toX; ++x) {
                // The centre of the stage pixel decides which picture pixel is looked up.
                const Point pixel = picture.frame.toPixels * Point{x + 0.5, y + 0.5};
                // Rounded down, because a plain cast would turn -0.3 into 0 and count a point just
                // outside the picture as its first column.
                const int column = static_cast<int>(std::floor(pixel.x));
                const int row = static_cast<int>(std::floor(pixel.y));
                if (column >= 0 && row >= 0 && column < image.width() && row < image.height() &&
                    image.alphaAt(column, row) == kOpaqueAlpha) {
                    // Marks are only ever set, so the order of the pictures does not matter. Two
                    // translucent pictures on top of each other do not add up to a covered pixel.
                    covered_[static_cast<size_t>(y * kWidth + x - kLeft)] = true;
                }
            }
        }
    }

    /// Whether some column from `left` to `right` is covered from top to bottom.
    bool coversAColumn(int left, int right) const {
        // Several pictures may cover a column between them; it need not be one that reaches from
        // top to bottom.
        for (int x = left; x < right; ++x) {
            bool isCovered = true;
            for (int y = 0; y < kHeight && isCovered; ++y) {
                isCovered = covered_[static_cast<size_t>(y * kWidth + x - kLeft)];
            }
            if (isCovered) {
                return true;
            }
        }
        return false;
    }

    /// The smallest rectangle round the pixels from `left` to `right` that nothing covers; empty if there are none.
    Rect gapBetween(int left, int right) const {
        // The limits start out crossed over, so the first bare pixel sets all four. If there is
        // none, bottom stays 0 and the test below gives the empty rectangle.
        int top = kHeight, bottom = 0, first = right, last = left;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = left; x < right; ++x) {
                if (!covered_[static_cast<size_t>(y * kWidth + x - kLeft)]) {
                    top = std::min(top, y), bottom = std::max(bottom, y + 1);
                    first = std::min(first, x), last = std::max(last, x + 1);
                }
            }
        }
        return bottom > top ? Rect{double(first), double(top), double(last - first), double(bottom - top)} : Rect();
    }

private:
    static constexpr int kOpaqueAlpha = 255;
    std::vector<bool> covered_;
};

std::string describeGap(const Rect& gap) {
    return "x " + toText(gap.x, 0) + " to " + toText(gap.right(), 0) + ", y " + toText(gap.y, 0) + " to " +
           toText(gap.bottom(), 0);
}

}  // namespace

void checkCover(const std::string& place, const std::string& name, const std::vector<ShownPicture>& pictures) {
    struct Shape {
        const char* name;
        double width;
    };
    constexpr Shape kShapes[] = {{"4:3", kNarrowestView}, {"16:9", kStageWidth}, {"21:9", kWidestView}};
    Cover cover;
    for (const ShownPicture& picture : pictures) {
        cover.add(picture);
    }
    // Both ends are rounded outwards, so a column that the window shows only in part has to be
    // covered too. For a stage of 20 and a window of 15, the columns run from 2 up to, but not
    // including, 18.
    const auto leftOf = [](double width) { return static_cast<int>(std::floor((kStageWidth - width) / 2)); };
    const auto rightOf = [](double width) { return static_cast<int>(std::ceil((kStageWidth + width) / 2)); };
    // A dialog, or the near bank of a pond that the game draws, reaches from top to bottom of no window. A layout far
    // wider than any is a strip of views that the game moves across.
    Rect reach;
    for (const ShownPicture& picture : pictures) {
        reach = reach.united(picture.frame.bounds());
    }
    if (!cover.coversAColumn(leftOf(kNarrowestView), rightOf(kNarrowestView)) || reach.width > 2 * kWidestView) {
        return;
    }
    Strings faults;
    for (const auto& [shape, width] : kShapes) {
        const int left = leftOf(width);
        const int right = rightOf(width);
        const int middle = static_cast<int>(kStageWidth / 2);
        Strings gaps;
        // The halves are measured apart. Bare strips at both sides of a window would otherwise
        // merge into one rectangle that spans the covered middle as well.
        for (const Rect& gap : {cover.gapBetween(left, middle), cover.gapBetween(middle, right)}) {
            if (!gap.isEmpty()) {
                gaps.push_back(describeGap(gap));
            }
        }
        if (!gaps.empty()) {
            faults.push_back("at " + std::string(shape) + " (" + toText(width, 0) + " x 768) nothing opaque covers " +
                             join(gaps, " nor "));
        }
    }
    if (!faults.empty()) {
        throw Error(place, "the backdrop of " + name + " leaves part of the window bare: " + join(faults, "; "));
    }
}

void checkFraming(const Cursor& backdrop, const std::function<bool(const Element&)>& isPart) {
    std::vector<Fault> faults;
    checkContent(backdrop, isPart, faults);
    if (faults.empty()) {
        return;
    }
    // The first fault gives the error its place, so only the others have theirs written into the
    // text.
    std::string reason = faults.front().reason;
    for (size_t index = 1; index < faults.size(); ++index) {
        reason += "\n  " + faults[index].place + ": " + faults[index].reason;
    }
    throw Error(faults.front().place, reason);
}

}  // namespace bake
