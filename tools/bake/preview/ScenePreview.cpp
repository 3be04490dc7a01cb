/*
 * Paints the node tree of a baked layout into one image. previewScene picks the window and scale,
 * and ScenePainter walks the tree from parent to child, handing down each node's space and
 * opacity. Pictures, labels, rigs and nested layouts are drawn during the walk, while names and
 * outlines are gathered as notes and painted after it, so that no later node covers them. A layout
 * of stage size gets its screen edges marked last.
 */
#include "preview/ScenePreview.h"

#include "preview/ContactSheet.h"
#include "preview/Puppet.h"
#include "svg/Render.h"

#include <rapidjson/pointer.h>

namespace bake {
namespace {

using rapidjson::Value;

constexpr double kWidestScreen = 1793;
constexpr double kNarrowestScreen = 1024;
// Without a limit, a layout that includes itself, directly or through others, would be entered
// without end.
constexpr int kDeepestNesting = 8;

// The fallback stands in for a missing value and for one that isn't a number; a zero that is
// written out counts as zero.
double numberAt(const Value& node, const char* pointer, double fallback = 0) {
    const Value* value = rapidjson::Pointer(pointer).Get(node);
    return value && value->IsNumber() ? value->GetDouble() : fallback;
}

std::string textAt(const Value& node, const char* pointer) {
    const Value* value = rapidjson::Pointer(pointer).Get(node);
    return value && value->IsString() ? value->GetString() : "";
}

// All three members must exist, since RapidJSON's operator[] asserts on a missing one.
const Value& rootOf(const Value& layout) { return layout["Content"]["Content"]["ObjectData"]; }

/// A node's space has y down, and its origin at the node's bottom left corner.
class ScenePainter {
public:
    ScenePainter(const BakedFiles& files, const PreviewOptions& options, const Image& target)
        : files_(files), options_(options), target_(target) {}

    // Children are painted in array order, so later ones lie on top. One without VisibleForFrame
    // counts as visible, and a hidden one takes its whole subtree with it.
    void paintChildren(const Value& node, const Matrix& space, double alpha) {
        if (node.HasMember("Children")) {
            for (const Value& child : node["Children"].GetArray()) {
                if (options_.showsHidden || !child.HasMember("VisibleForFrame") || child["VisibleForFrame"].IsTrue()) {
                    paint(child, space, alpha);
                }
            }
        }
    }

    // The notes are already in pixels of the target, so no transform is set and the lines stay one
    // pixel wide at any scale.
    void paintNotes() const {
        const Canvas canvas(target_);
        for (const auto& [text, rect, pivot] : notes_) {
            cairo_set_source_rgb(canvas, 1, 0, 0);
            cairo_set_line_width(canvas, 1);
            cairo_rectangle(canvas, rect.x, rect.y, rect.width, rect.height);
            cairo_rectangle(canvas, pivot.x - 2, pivot.y - 2, 4, 4);
            cairo_stroke(canvas);
            drawLabel(canvas, text, pivot + Point{5, -3});
        }
    }

private:
    struct Note {
        std::string text;
        Rect rect;
        Point pivot;
    };

    // Draws the node itself before its children, which therefore lie above it, even above a layout
    // nested in the node.
    void paint(const Value& node, const Matrix& parentSpace, double parentAlpha) {
        const std::string name = textAt(node, "/Name");
        // Absent paths read as empty, so for a node with one of the three the sum is simply that
        // path.
        const std::string file =
            textAt(node, "/FileData/Path") + textAt(node, "/NormalFileData/Path") + textAt(node, "/JsonFile/Path");
        const bool isMissing = !file.empty() && !files_.has(file);
        const std::optional<Image> picture =
            file.ends_with(".png") && !isMissing ? std::optional(files_.image(file)) : label(node);
        const Point natural = picture ? Point{picture->rect().width, picture->rect().height} : Point();
        // An image view is stretched to its Size, and a node without a picture has nothing else to
        // go by. Other pictures, labels among them, keep their natural size.
        const bool takesSize = !picture || textAt(node, "/ctype") == "ImageViewObjectData";
        const Point size =
            takesSize ? Point{numberAt(node, "/Size/X", natural.x), numberAt(node, "/Size/Y", natural.y)} : natural;

        // The rightmost matrix acts first: scale, then rotation, then position. The layout's y
        // points up, hence the minus.
        const Matrix pivot = parentSpace *
                             Matrix::translation({numberAt(node, "/Position/X"), -numberAt(node, "/Position/Y")}) *
                             Matrix::rotation(numberAt(node, "/RotationSkewX")) *
                             Matrix::scaling(numberAt(node, "/Scale/ScaleX", 1), numberAt(node, "/Scale/ScaleY", 1));
        // Moves the origin from the anchor to the bottom left corner. A node of 100 by 40 with its
        // anchor at 0.5, 0.5 shifts by -50 and +20.
        const Matrix space = pivot * Matrix::translation({-size.x * numberAt(node, "/AnchorPoint/ScaleX"),
                                                          size.y * numberAt(node, "/AnchorPoint/ScaleY")});
        // Showing hidden nodes also ignores opacity, so that nodes faded to 0 appear too.
        const double alpha = options_.showsHidden ? 1 : parentAlpha * numberAt(node, "/Alpha", 255) / 255;
        if (picture) {
            // A picture starts at its top left corner, so it is lifted by the node's height from
            // the bottom left origin. A picture 50 wide in a node 100 wide is stretched by 2.
            Canvas(target_).draw(*picture, space * Matrix{size.x / natural.x, 0, 0, size.y / natural.y, 0, -size.y},
                                 alpha);
        } else if (node.HasMember("JsonFile") && !isMissing) {
            // No time is given, so the rig stands at the start of its animation, or at rest if
            // none is named.
            Puppet(files_, file).draw(target_, space, {textAt(node, "/Skin"), textAt(node, "/Animation")});
        } else if (file.ends_with(".json") && !isMissing && nesting_ < kDeepestNesting) {
            // Counts the layouts being painted inside one another, not the nodes; lowering it
            // afterwards keeps siblings from adding up. The parsed document lives only until
            // paintChildren returns, so nothing may keep a reference into it.
            ++nesting_;
            paintChildren(rootOf(files_.json(file)), space, alpha);
            --nesting_;
        }
        if (options_.outlinesNodes || isMissing) {
            // A missing file is noted even when outlines are off. The rectangle starts at minus
            // the height because the node lies above its origin.
            notes_.push_back(
                {isMissing ? name + ": no " + file : name, space * Rect{0, -size.y, size.x, size.y}, pivot.origin()});
        }
        paintChildren(node, space, alpha);
    }

    /// Roughly: on one line, and in the default face even for a bitmap font.
    static std::optional<Image> label(const Value& node) {
        if (textAt(node, "/LabelText").empty()) {
            return std::nullopt;
        }
        // An absent colour part counts as 255, so a label without a colour is white.
        const auto part = [&](const char* pointer) { return numberAt(node, pointer, 255) / 255; };
        const Color color{part("/CColor/R"), part("/CColor/G"), part("/CColor/B")};
        return renderCropped("<text font-size=\"" + toText(numberAt(node, "/FontSize", 96)) + "\" fill=\"" +
                             color.toHex() + "\">" + escapeXml(textAt(node, "/LabelText")) + "</text>")
            .image;
    }

    // These are references: the files, the options and the target must outlive the painter.
    const BakedFiles& files_;
    const PreviewOptions& options_;
    const Image& target_;
    std::vector<Note> notes_;
    int nesting_ = 0;
};

void markScreenEdges(const Image& target, const Matrix& view) {
    constexpr double kTick = 16;
    const Canvas canvas(target);
    canvas.setTransform(view);
    // The widths are centred on the stage: a negative side gives the left edge and a positive one
    // the right. Taking off 1 centres the tick, which is 2 wide, on the edge.
    for (const double side : {-kStageWidth, -kNarrowestScreen, kNarrowestScreen, kStageWidth}) {
        cairo_rectangle(canvas, (kStageWidth + side) / 2 - 1, 0, 2, kTick);
        cairo_rectangle(canvas, (kStageWidth + side) / 2 - 1, kStageHeight - kTick, 2, kTick);
    }
    cairo_fill(canvas);
}

}  // namespace

Image previewScene(const BakedFiles& files, const std::string& path, const PreviewOptions& options) {
    const rapidjson::Document layout = files.json(path);
    const Rect stage{0, 0, numberAt(rootOf(layout), "/Size/X"), numberAt(rootOf(layout), "/Size/Y")};
    const bool fillsScreen = stage.width == kStageWidth && stage.height == kStageHeight;
    const Rect widest{(kStageWidth - kWidestScreen) / 2, 0, kWidestScreen, kStageHeight};
    const Rect window = options.crop.value_or(fillsScreen ? widest : stage);
    // With a cell set, the window's longer side takes that many pixels; otherwise one unit is one
    // pixel.
    const double scale = options.cell > 0 ? options.cell / std::max(window.width, window.height) : 1;
    const Matrix view = Matrix::scaling(scale, scale) * Matrix::translation({-window.x, -window.y});

    Image image(static_cast<int>(std::ceil(window.width * scale)), static_cast<int>(std::ceil(window.height * scale)));
    ScenePainter painter(files, options, image);
    // The root's origin is its bottom left corner as well, so it is moved down by the stage's
    // height.
    painter.paintChildren(rootOf(layout), view * Matrix::translation({0, stage.height}), 1);
    painter.paintNotes();
    if (fillsScreen) {
        markScreenEdges(image, view);
    }
    return image;
}

}  // namespace bake
