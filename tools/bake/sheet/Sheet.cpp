/*
 * Plans the jobs that bake a sheet's pictures, icons, shapes, paths and fonts. `planSheet` expands
 * the source into one document per row, and `ItemPlanner` walks each document, adding a job for
 * every kind of output that an element asks for. A job carries a text key made from its inputs and
 * a closure that does the work later. The closures therefore hold copies or a share of the
 * document and never refer to the planner, which is gone by the time `planItems` returns.
 */
#include "sheet/Sheet.h"

#include "core/Error.h"
#include "core/Workspace.h"
#include "rig/RigDrawing.h"
#include "scene/Framing.h"
#include "sheet/Font.h"
#include "sheet/Shapes.h"
#include "svg/Render.h"
#include "svg/Source.h"

#include <deque>

namespace bake {
namespace {

struct Fit {
    static Fit parse(const std::string& text) {
        const auto v = toNumbers(text, 2, 3);
        // "100 100 4" is a size of 100 by 100 with a margin of 4; without a third number the
        // margin is 0.
        return {static_cast<int>(v[0]), static_cast<int>(v[1]), v.size() > 2 ? v[2] : 0};
    }

    /// Only `part` of the drawing if that is given, else all of it.
    Image render(const Drawing& drawing, const std::optional<Rect>& part) const {
        if (!part) {
            return renderFitted(drawing, width, height, margin);
        }
        const Frame frame = Frame::fitting(*part, width, height, margin);
        const Rect shown = frame.toPixels * *part;
        Image image(width, height);
        const Canvas canvas(image);
        // Fitting the part doesn't hide the rest of the drawing, which would show in the margin
        // and beside a part of other proportions. The clip cuts it off.
        cairo_rectangle(canvas, shown.x, shown.y, shown.width, shown.height);
        cairo_clip(canvas);
        // Qualified because this method's own name hides the free function.
        canvas.draw(bake::render(drawing, frame), {});
        return image;
    }

    int width, height;
    double margin;
};

bool isOutline(const Element& element) { return element.has("data-shapes") || element.has("data-paths"); }

/// An inherited attribute; an empty value turns it off again.
std::optional<Rect> inheritedRect(const Cursor& item, std::string_view attribute) {
    const std::string text = item.inherited(attribute, "");
    return text.empty() ? std::nullopt : std::optional(Rect::parse(text));
}

class ItemPlanner {
public:
    ItemPlanner(std::shared_ptr<const Document> document, const Workspace& workspace, std::vector<Job>& jobs)
        : document_(std::move(document)), workspace_(workspace), jobs_(jobs) {}

    void visit(const Cursor& item) {
        // The tests aren't exclusive: one element can yield several outputs. The root is passed
        // over here, which is why `planSheet` rejects a `data-out` on it.
        if (item.parent() && item->has("data-out")) {
            addPicture(item);
        }
        if (item->has("data-icon")) {
            addIcon(item);
        }
        if (item->has("data-shapes")) {
            addWhole(item, [](const Cursor& group) {
                return Outputs{{group.outputPath(group->get("data-shapes"), ".plist"), shapeFile(group)}};
            });
        }
        if (item->has("data-paths")) {
            addWhole(item, [](const Cursor& group) {
                return Outputs{{group.outputPath(group->get("data-paths"), ".plist"), pathFile(group)}};
            });
        }
        if (item->has("data-font") && !item->has("id") && item->name == "text") {
            addWhole(item, bakeFont);
        }
        // Items are searched as well, so one may lie inside another.
        item.forEachChild([this](const Cursor& child) { visit(child); });
    }

private:
    Drawing drawingOf(const Cursor& item, std::string_view use) const {
        // Leaves out physics shapes, paths and parts meant for another use. A part without
        // `data-only` falls back to `use` itself and so stays in.
        return document_->drawing(
            item.markup([&](const Element& part) { return isOutline(part) || part.get("data-only", use) != use; }));
    }

    void addImage(const Cursor& item, std::string_view attribute, const std::string& recipe,
                  std::function<Image()> paint) {
        Strings paths;
        // The attribute may list several files. The image is painted once and encoded for each, as
        // BMP where the path says so and otherwise as PNG.
        for (const std::string& path : split(item->get(attribute))) {
            paths.push_back(item.outputPath(path, path.ends_with(".bmp") ? "" : ".png"));
        }
        jobs_.push_back({item->place(), join(paths, " ") + "\n" + recipe, [paths, paint = std::move(paint)] {
                             Outputs outputs;
                             const Image image = paint();
                             for (const std::string& path : paths) {
                                 outputs[path] = path.ends_with(".bmp") ? image.toBmp() : image.toPng();
                             }
                             return outputs;
                         }});
    }

    std::optional<Frame> fixedFrame(const Cursor& item, double density) const {
        // A slot's frame wins over a box and takes no account of the density. The rig may be named
        // by an ancestor, but the slot must be on the item itself. With neither slot nor box there
        // is no fixed frame, and the picture is cropped to its drawing.
        if (const std::string* rig = item.inherited("data-rig"); rig && item->has("data-slot")) {
            return slotFrame(workspace_.findSource(*rig, item->file), item->get("data-slot"), workspace_);
        }
        const auto box = inheritedRect(item, "data-box");
        return box ? std::optional(Frame::ofBox(*box, item.toDocument(), density)) : std::nullopt;
    }

    void addPicture(const Cursor& item) {
        if (const auto box = inheritedRect(item, "data-box");
            box && box->x <= 0 && box->right() >= kStageWidth && box->height == kStageHeight) {
            checkFraming(item, isSheetItem);
        }
        const Drawing drawing = drawingOf(item, "picture");
        const double density = toNumber(item.inherited("data-density", "1"));
        const std::optional<Frame> frame = fixedFrame(item, density);
        // A picture for a slot must keep the frame that its rig expects, so an inherited fit is
        // ignored.
        const std::string fit = item->has("data-slot") ? "" : item.inherited("data-fit", "");
        // Whatever the closure below uses has to be part of this text, or a change to it would
        // alter the picture but not the job's key.
        const std::string recipe =
            join({"picture", fit, toText(density), frame ? frame->fingerprint() : "", drawing}, "|");
        addImage(item, "data-out", recipe, [=] {
            if (!fit.empty()) {
                // With a fit, the fixed frame merely says which part of the drawing to show; its
                // own pixel size isn't used.
                return Fit::parse(fit).render(drawing, frame ? std::optional(frame->bounds()) : std::nullopt);
            }
            return frame ? render(drawing, *frame) : renderCropped(drawing, density).image;
        });
    }

    void addIcon(const Cursor& item) {
        const Drawing drawing = drawingOf(item, "icon");
        const std::string fit = item.inherited("data-icon-fit", "100 100 4");
        const std::string backId = item.inherited("data-icon-back", "");
        const Drawing back = backId.empty() ? "" : document_->drawing("<use href=\"#" + backId + "\"/>");
        std::optional<Rect> crop = inheritedRect(item, "data-icon-crop");
        if (crop) {
            // The crop is given in the item's own coordinates, whereas the drawing is rendered in
            // the document's.
            crop = item.toDocument() * *crop;
        }
        const std::string cropText = crop ? json::numbers({crop->x, crop->y, crop->width, crop->height}) : "";
        addImage(item, "data-icon", join({"icon", fit, cropText, back, drawing}, "|"), [=] {
            const Image front = Fit::parse(fit).render(drawing, crop);
            // The backdrop's origin goes to the icon's centre, (50,50) for a size of 100 by 100,
            // so a backdrop has to be drawn around (0,0). The front is painted afterwards, on top.
            Image icon = render(back, {Matrix::translation(front.rect().centre()), front.width(), front.height()});
            Canvas(icon).draw(front, {});
            return icon;
        });
    }

    /// A job that reads the element and its ancestors when it runs.
    void addWhole(const Cursor& item, std::function<Outputs(const Cursor&)> bake) {
        // The key takes in the attributes of all the ancestors too, because the bakers read
        // inherited values such as `data-ptm` or a font's style.
        std::string key = document_->drawing(toFingerprint(*item));
        std::vector<const Element*> way;
        for (const Cursor* step = &item; step->parent(); step = step->parent()) {
            // Built from the item upwards but stored from the top down, without the root, so that
            // the job can retrace it from the document.
            way.insert(way.begin(), &**step);
            key += json::object((*step->parent())->attributes);
        }
        // Sharing the document keeps alive the elements that `way` points to.
        jobs_.push_back({item->place(), key, [document = document_, way, bake = std::move(bake)] {
                             // Each cursor is built on the one before it. A deque leaves its
                             // elements in place as it grows, whereas a vector would move them and
                             // break the links to parents.
                             std::deque<Cursor> cursors;
                             cursors.emplace_back(*document);
                             for (const Element* element : way) {
                                 cursors.emplace_back(cursors.back(), *element);
                             }
                             return bake(cursors.back());
                         }});
    }

    std::shared_ptr<const Document> document_;
    const Workspace& workspace_;
    std::vector<Job>& jobs_;
};

}  // namespace

bool isSheetItem(const Element& element) {
    return element.has("data-out") || isOutline(element) || element.get("data-only") == "icon";
}

void planItems(const std::shared_ptr<const Document>& document, const Workspace& workspace, std::vector<Job>& jobs) {
    ItemPlanner(document, workspace, jobs).visit(Cursor(*document));
}

std::vector<Job> planSheet(const fs::path& file, const Workspace& workspace) {
    const Source& source = Source::load(file, workspace);
    if (source.root().has("data-out")) {
        throw Error(source.root().place(), "in a sheet, data-out belongs on an element inside the root");
    }
    std::vector<Job> jobs;
    for (const Source::Row& row : source.rowsNamedBy("data-each")) {
        // Each row gets its own document, which lives on for as long as a job shares it.
        planItems(std::make_shared<Document>(source.expand({row})), workspace, jobs);
    }
    return jobs;
}

}  // namespace bake
