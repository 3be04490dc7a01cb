#include "scene/Framing.h"

#include "core/Error.h"
#include "core/Text.h"
#include "svg/Render.h"

#include <algorithm>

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
    const Rect box = node->has("data-box") ? node.toDocument() * Rect::parse(node->get("data-box"))
                                           : roughBounds(node.document().drawing(node.markup()));
    return box.width >= kNarrowestView;
}

bool isThing(const Element& element) { return element.isGroup() || element.name == "use"; }

/// A group of things, which may draw one shape of its own besides, like the string that they hang from.
bool isCollection(const Element& group) {
    const auto shapes = std::ranges::count_if(
        group.children, [](const Element& child) { return !child.name.empty() && !isThing(child); });
    return group.isGroup() && shapes <= 1;
}

void checkPiece(const Cursor& piece, std::vector<Fault>& faults) {
    if (piece->has("data-bleed") || !isThing(*piece)) {
        return;
    }
    const Rect bounds = roughBounds(piece.document().drawing(piece.markup()));
    const std::optional<double> edge = windowSideAcross(bounds.x, bounds.right());
    if (!edge) {
        return;
    }
    if (piece->isGroup() && (isCollection(*piece) || bounds.width >= kNarrowestView)) {
        piece.forEachChild([&](const Cursor& child) { checkPiece(child, faults); });
    } else if (bounds.width < kNarrowestView) {
        faults.push_back({piece->place(), "from x " + toText(bounds.x, 0) + " to " + toText(bounds.right(), 0) +
                                              ", it is cut by the side of a window at x " + toText(*edge, 1)});
    }
}

void checkContent(const Cursor& group, const std::function<bool(const Element&)>& isPart, std::vector<Fault>& faults) {
    group.forEachChild([&](const Cursor& child) {
        if (!child->anyOf(isPart)) {
            checkPiece(child, faults);
        } else if (!isPart(*child) || isWidePicture(child)) {
            checkContent(child, isPart, faults);
        }
    });
}

}  // namespace

void checkFraming(const Cursor& backdrop, const std::function<bool(const Element&)>& isPart) {
    std::vector<Fault> faults;
    checkContent(backdrop, isPart, faults);
    if (faults.empty()) {
        return;
    }
    std::string reason = faults.front().reason;
    for (size_t index = 1; index < faults.size(); ++index) {
        reason += "\n  " + faults[index].place + ": " + faults[index].reason;
    }
    throw Error(faults.front().place, reason);
}

}  // namespace bake
