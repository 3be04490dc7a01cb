/*
 * Bakes a drawing with `data-out` into a JSON layout and the PNGs it refers to. `planScene`
 * expands the file into documents, and each job runs `bakeScene`, which reads the node tree,
 * renders its pictures and then writes the tree as JSON. The steps share that one mutable tree:
 * rendering fills in missing rectangles and drops blank loose drawing, so it has to finish before
 * `nodeJson` works out positions and orders. `nodeJson` also hands nodes to the timeline as it
 * goes, so the timeline's members are collected after the tree is built.
 */
#include "scene/Scene.h"

#include "core/Error.h"
#include "core/Parallel.h"
#include "scene/Framing.h"
#include "scene/Pieces.h"
#include "scene/SceneNode.h"
#include "scene/Timeline.h"
#include "sheet/Sheet.h"
#include "svg/Source.h"

namespace bake {
namespace {

using Kind = SceneNode::Kind;

/// In the order of `Kind`.
constexpr const char* kTypeNames[] = {"Sprite",     "Sprite",      "ImageView", "Button",    "Layer",
                                      "SingleNode", "ScrollView",  "ListView",  "PageView",  "TRSkeleton",
                                      "Particle",   "ProjectNode", "Text",      "TextBMFont"};
/// The layout reader numbers children 10, 20, 30 and so on.
constexpr int kZStep = 10;

/// What sticks out of a backdrop is never in view, and a picture that is opaque all over is drawn without blending.
Picture croppedIfBackdrop(const Picture& picture) {
    // The opaque area is looked for only in pictures at least as wide as the widest view; for
    // others it stays empty and the next test returns them unchanged.
    const Rect opaque = picture.frame.width >= kWidestView ? picture.image.opaqueRect() : Rect();
    if (opaque.width < kWidestView || opaque.height < kStageHeight) {
        return picture;
    }
    // The frame moves with the crop: if the opaque area starts at pixel (100, 20), the document
    // point that was drawn there is now at (0, 0), so the picture keeps its place in the document.
    const Image image = picture.image.cropped(opaque);
    return {{Matrix::translation({-opaque.x, -opaque.y}) * picture.frame.toPixels, image.width(), image.height()},
            image};
}

/// Shown unturned, unscaled and fully opaque, where it was drawn, unless something hides it.
bool showsAtRest(const SceneNode& node) {
    // A stance equal to a bare translation to its own origin has no turn, scale or skew in it.
    const Matrix& stance = node.stance;
    return !node.isHidden && node.alpha >= 1 && node.scale == Point{1, 1} && node.rotation == 0 &&
           Matrix::translation(stance.origin()) == stance;
}

/// The pictures that show when the scene opens, in the window, if it is a whole screen and not one laid over another.
std::vector<ShownPicture> shownPictures(const SceneNode& node) {
    std::vector<ShownPicture> pictures;
    // Returning here leaves out the whole subtree, since a hidden or translucent parent affects
    // its children too.
    if (node.isHidden || node.alpha < 1) {
        return pictures;
    }
    // `renderLooks` sets `shown` after the rectangle, so the rectangle can be read here. A parent
    // comes before its children in the list.
    if (node.shown) {
        pictures.push_back({Frame::ofBox(*node.rect, {}), &*node.shown});
    }
    for (const SceneNode& child : node.children) {
        std::ranges::move(shownPictures(child), std::back_inserter(pictures));
    }
    return pictures;
}

/// Draws all of a node's looks on one canvas, which becomes its rectangle.
void renderLooks(const Document& document, SceneNode& node) {
    // Keeps the picture of a node with a single look, which already fills the measured rectangle,
    // so that it is not rendered a second time.
    std::optional<Picture> onlyPicture;
    // Without a rectangle of its own the node gets the union of what its looks draw, so that one
    // look can replace another without a shift.
    if (!node.rect) {
        Rect ink;
        for (const SceneNode::Look& look : node.looks) {
            const Picture whole = renderCropped(document.drawing(look.markup));
            const Picture picture = node.isLoose ? croppedIfBackdrop(whole) : whole;
            ink = picture.isBlank ? ink : ink.united(picture.frame.bounds());
            onlyPicture = node.looks.size() == 1 && !picture.isBlank ? std::optional(picture) : std::nullopt;
        }
        // Loose drawing that shows nothing loses its look, which is the sign for `renderPictures`
        // to remove the node.
        if (ink.isEmpty() && node.isLoose) {
            node.looks.clear();
        }
        // Any other blank node still needs a picture with some area, so it gets a small rectangle
        // around its origin.
        node.rect = ink.isEmpty() ? Rect{node.stance.e, node.stance.f}.grown(1) : ink;
    }
    const Frame frame = Frame::ofBox(*node.rect, {});
    for (SceneNode::Look& look : node.looks) {
        // A marker's markup counts towards its rectangle at most; the picture written is an image
        // of that size with nothing drawn on it.
        if (node.kind == Kind::Marker) {
            look.png = Image(frame.width, frame.height).toPng();
        } else {
            const Image image = onlyPicture ? onlyPicture->image : render(document.drawing(look.markup), frame);
            look.png = node.isPieced ? piecedPng(image) : image.toPng();
            // The first look is the one seen at rest. The whole image is kept even when the PNG is
            // written in pieces.
            if (&look == &node.looks.front() && showsAtRest(node)) {
                node.shown = image;
            }
        }
    }
}

// Collects the nodes with looks, renders them in parallel, then gathers the PNGs in tree order, so
// that the result does not depend on which task ends first.
Outputs renderPictures(const Document& document, SceneNode& root) {
    std::vector<SceneNode*> drawn;
    root.forEach([&](SceneNode& node) {
        if (!node.looks.empty()) {
            drawn.push_back(&node);
        }
    });
    // Each task changes its own node and nothing else. The pointers in `drawn` hold because no
    // list of children changes until the end of this function.
    parallelFor(drawn.size(),
                [&](size_t index) { at(drawn[index]->place, [&] { renderLooks(document, *drawn[index]); }); });

    Outputs outputs;
    for (const SceneNode* node : drawn) {
        for (const SceneNode::Look& look : node->looks) {
            // `emplace` keeps an entry that is already there, so the comparison is with the first
            // picture written to this path. Two nodes may share a path if their bytes are the
            // same.
            if (outputs.emplace(look.path, look.png).first->second != look.png) {
                throw Error(node->place, "another picture is also written to '" + look.path + "'");
            }
        }
    }
    // This comes last because erasing moves siblings and would break the pointers in `drawn`.
    // `forEach` visits a node before walking its children, so a visitor may remove them.
    root.forEach([](SceneNode& node) {
        std::erase_if(node.children, [](const SceneNode& child) { return child.isLoose && child.looks.empty(); });
    });
    return outputs;
}

/// In hundredths, which is all that the layout reader keeps.
Point anchorOf(const SceneNode& node, const Rect& rect) {
    // A pivot is turned into a share of the rectangle, counted from its bottom left. With x 100
    // and width 200, a pivot at 150 gives 0.25. An empty rectangle keeps the node's own anchor, as
    // there is no size to divide by.
    Point anchor = node.anchor;
    if (node.pivot && !rect.isEmpty()) {
        anchor = {(node.pivot->x - rect.x) / rect.width, (rect.bottom() - node.pivot->y) / rect.height};
    }
    return Point{std::round(anchor.x * 100), std::round(anchor.y * 100)} * 0.01;
}

/// The node's stance, moved to a point.
Matrix standingAt(const SceneNode& node, Point point) {
    // The shift is applied after the stance, so turn and scale stay as they are and the origin
    // lands on the point.
    return Matrix::translation(point - node.stance.origin()) * node.stance;
}

std::string pairJson(const char* first, const char* second, Point value) {
    return json::object({{first, layoutNumber(value.x)}, {second, layoutNumber(value.y)}});
}

Members placementKeys(const Timeline::Rest& rest, Point anchor) {
    Members keys = {{"Position", pairJson("X", "Y", rest.position)},
                    {"AnchorPoint", pairJson("ScaleX", "ScaleY", anchor)}};
    // An empty text marks a value that is at its default, and the copy below skips it. Both skews
    // get the same angle, which makes a plain turn.
    const Members unusual = {{"Scale", rest.scale != Point{1, 1} ? pairJson("ScaleX", "ScaleY", rest.scale) : ""},
                             {"RotationSkewX", rest.rotation != 0 ? layoutNumber(rest.rotation) : ""},
                             {"RotationSkewY", rest.rotation != 0 ? layoutNumber(rest.rotation) : ""},
                             {"Alpha", rest.alpha != 1 ? toText(toByte(rest.alpha)) : ""},
                             {"VisibleForFrame", rest.isVisible ? "" : "false"}};
    std::ranges::copy_if(unusual, std::back_inserter(keys), [](const auto& key) { return !key.second.empty(); });
    return keys;
}

/// `parentSpace` maps the parent's space, with y down from its bottom left corner, to the document.
std::string nodeJson(const SceneNode& node, const Rect& parentRect, const Matrix& parentSpace, int zOrder,
                     Timeline& timeline) {
    // A node without a rectangle covers the same area as its parent.
    const Rect rect = node.rect.value_or(parentRect);
    const Point anchor = anchorOf(node, rect);
    // The point is found with the rounded anchor, so the rounding does not move the node. For a
    // parent at (0, 0) of 400 by 300 and a node at (100, 50) of 80 by 40 with a centred anchor,
    // the point is (140, 70), which is (140, -230) from the parent's bottom left and is written as
    // (140, 230).
    const Matrix placed = parentSpace.inverse() *
                          standingAt(node, {rect.x + anchor.x * rect.width, rect.bottom() - anchor.y * rect.height});
    const Timeline::Rest rest{{placed.e, -placed.f},
                              {placed.scale().x * node.scale.x, placed.scale().y * node.scale.y},
                              placed.degrees() + node.rotation,
                              node.alpha,
                              !node.isHidden,
                              node.picture,
                              zOrder};

    Members keys = {{"ctype", json::string(kTypeNames[static_cast<size_t>(node.kind)] + std::string("ObjectData"))},
                    {"Name", json::string(node.name)}};
    std::ranges::move(placementKeys(rest, anchor), std::back_inserter(keys));
    // An empty rectangle on a node that is no container means that its size is not known here, so
    // no size is written.
    if (node.isContainer() || !rect.isEmpty()) {
        keys.emplace_back("Size", pairJson("X", "Y", {rect.width, rect.height}));
    }
    if (node.showsPicture()) {
        keys.emplace_back(node.kind == Kind::Button ? "NormalFileData" : "FileData", fileReference(node.picture));
    }
    // The root has order 0 and is never animated. A tag of 0 means that there is nothing to refer
    // to.
    if (const int tag = zOrder > 0 ? timeline.animate(node.name, rest) : 0; tag != 0) {
        keys.emplace_back("ActionTag", toText(tag));
    }
    // The node's own keys replace computed ones of the same name, and a later one replaces an
    // earlier one, so no key appears twice.
    for (const auto& key : node.keys) {
        std::erase_if(keys, [&](const auto& earlier) { return earlier.first == key.first; });
        keys.push_back(key);
    }
    Strings children;
    for (const SceneNode& child : node.children) {
        const int childOrder = kZStep * static_cast<int>(children.size() + 1);
        children.push_back(at(child.place, [&] {
            // The children's space starts at the bottom left corner of this rectangle and has this
            // node's stance. The separate `scale` and `rotation` are not part of it, so they are
            // not divided out of the children.
            return nodeJson(child, rect, standingAt(node, {rect.x, rect.bottom()}), childOrder, timeline);
        }));
    }
    if (!children.empty()) {
        keys.emplace_back("Children", json::array(children));
    }
    return json::object(keys);
}

Outputs bakeScene(const Document& document, const Document::Motions& sharedMotions) {
    SceneNode root = SceneNode::read(document);
    // The root's name is left out, as the root is not animated.
    std::set<std::string> names;
    for (SceneNode& child : root.children) {
        child.forEach([&](const SceneNode& node) { names.insert(node.name); });
    }
    std::vector<Document::Motions> motions = document.motions;
    motions.insert(motions.begin(), sharedMotions);
    Timeline timeline(readMotions(motions, {[&](const std::string& name, Channel) { return names.contains(name); },
                                            [](const std::string&) { return Strings(); }}));

    Outputs outputs = renderPictures(document, root);
    if (root.rect == Rect{0, 0, kStageWidth, kStageHeight}) {
        checkCover(document.root.place(), document.root.get("data-out"), shownPictures(root));
    }
    // The root's space starts at its own bottom left corner, which puts its default anchor at
    // position (0, 0).
    const std::string tree = nodeJson(root, *root.rect, Matrix::translation({0, root.rect->height}), 0, timeline);
    Members content = timeline.members();
    content.emplace_back("ObjectData", tree);
    outputs[Cursor(document).outputPath(document.root.get("data-out"), ".json")] =
        json::object({{"Content", json::object({{"Content", json::object(content)}})}}) + "\n";
    return outputs;
}

}  // namespace

std::vector<Job> planScene(const fs::path& file, const Workspace& workspace) {
    const Source& source = Source::load(file, workspace);
    if (!source.root().has("data-out")) {
        throw Error(source.root().place(), "a scene needs data-out");
    }
    const Document::Motions shared = sharedMotions(workspace);
    std::vector<Job> jobs;
    for (const Source::Row& row : source.rowsNamedBy("data-each")) {
        // Shared ownership keeps the document alive for the jobs, which run after this loop has
        // moved on.
        const auto document = std::make_shared<const Document>(source.expand({row}));
        // The text of the shared motions is part of the key along with the document's fingerprint,
        // so a change in either gives a different key.
        jobs.push_back({source.root().place(), "scene" + shared.text + document->fingerprint(),
                        [=] { return bakeScene(*document, shared); }});
        planItems(document, workspace, jobs);
    }
    return jobs;
}

}  // namespace bake
