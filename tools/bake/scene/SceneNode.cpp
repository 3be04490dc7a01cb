/*
 * Reads an expanded document into the tree of `SceneNode`s that is later rendered and written as a
 * layout. `SceneReader` walks the elements recursively: `readContent` splits a group into child
 * nodes, runs of loose drawing and extra looks, and `readNode` then settles the kind, the
 * placement and the picture or label, in that order, because each step relies on the one before.
 * Pictures are named in a last pass over the finished tree. Nothing is rendered here, so a
 * rectangle that the markup does not give is left unset.
 */
#include "scene/SceneNode.h"

#include "core/Error.h"
#include "scene/Framing.h"
#include "sheet/Sheet.h"
#include "svg/Outline.h"

#include <rapidjson/document.h>

#include <algorithm>

namespace bake {
namespace {

namespace fs = std::filesystem;
using Kind = SceneNode::Kind;

// What `data-kind` may ask for. Labels and the kinds that show outside assets are missing because
// other attributes or the element itself select them.
const std::map<std::string, Kind> kKindsByName = {
    {"sprite", Kind::Sprite}, {"marker", Kind::Marker}, {"image", Kind::ImageView},
    {"button", Kind::Button}, {"layer", Kind::Layer},   {"node", Kind::Point},
    {"scroll", Kind::Scroll}, {"list", Kind::List},     {"pages", Kind::Pages}};

/// The kinds that show an asset made elsewhere.
struct Reference {
    // Its presence selects the kind, and its value is the asset's path.
    const char* attribute;
    Kind kind;
    // The layout key that receives the reference to the asset.
    const char* key;
    const char* ending;
};
constexpr Reference kReferences[] = {{"data-skeleton", Kind::Skeleton, "JsonFile", ".json"},
                                     {"data-particle", Kind::Particle, "FileData", ".plist"},
                                     {"data-layout", Kind::Layout, "FileData", ".json"},
                                     {"data-font", Kind::BitmapLabel, "LabelBMFontFile_CNB", ".fnt"}};

// Written for each plain label, whatever font family the drawing names.
constexpr const char* kDefaultFace = "fonts/ComicNeue-Bold.otf";
/// How far the middle of a line of text lies above its baseline, in font sizes.
constexpr double kTextMiddle = 0.33;

bool isPlainShape(const Element& element) {
    return !element.isGroup() && element.name != "text" && element.name != "use";
}

/// A raw key's value: JSON as it stands, anything else as a string.
std::string rawValue(const std::string& key, const std::string& value) {
    // These stay strings even when the value would parse as JSON: a `Name` of 12 is written as
    // "12", while for other keys 12 or true is written bare.
    constexpr std::string_view kTextKeys[] = {"Name",      "Skin",       "Animation",   "UserData",
                                              "LabelText", "ButtonText", "CallBackName"};
    const bool isText =
        std::ranges::count(kTextKeys, key) > 0 || rapidjson::Document().Parse(value.c_str()).HasParseError();
    return isText ? json::string(value) : value;
}

// A single number counts for both parts: "0.5" gives (0.5, 0.5) and "2 3" gives (2, 3).
Point pairOf(const std::string& text) {
    const auto numbers = toNumbers(text, 1, 2);
    return {numbers.front(), numbers.back()};
}

// Holds the output folder and the naming counters for one document, so each document needs a
// reader of its own.
class SceneReader {
public:
    explicit SceneReader(const Document& document) : document_(document) {}

    SceneNode read() {
        const Cursor cursor(document_);
        // The output path without its extension names the scene and the folder for its pictures:
        // "ui/shop.json" gives the name "shop" and pictures inside "ui/shop".
        folder_ = fs::path(cursor.outputPath(cursor->get("data-out"), ".json")).replace_extension();
        SceneNode root;
        root.kind = Kind::Layer;
        root.name = cursor->get("data-name", folder_.filename().string());
        const Point size =
            cursor->has("data-size") ? pairOf(cursor->get("data-size")) : Point{kStageWidth, kStageHeight};
        root.rect = Rect{0, 0, size.x, size.y};
        // Framing is checked for scenes of exactly the stage's size.
        if (size == Point{kStageWidth, kStageHeight}) {
            checkFraming(cursor, [this](const Element& element) { return isPart(element); });
        }
        readContent(cursor, root);
        readRawKeys(*cursor, root);
        // Naming waits for the whole tree so that the counters follow tree order, parents first.
        // Loose drawing found blank later has already used up a number, so the numbers can have
        // gaps.
        root.forEach([this](SceneNode& node) { namePicture(node); });
        return root;
    }

private:
    /// A bare shape whose id is only there to be referred to is no node.
    bool isNode(const Element& element) const {
        // Without an id, or as a sheet item, an element has to ask for a node with `data-name`.
        if (!element.has("id") || isSheetItem(element)) {
            return element.has("data-name");
        }
        return !isPlainShape(element) || !document_.usedIds.contains(element.get("id")) ||
               std::ranges::any_of(element.attributes,
                                   [](const auto& attribute) { return isInstruction(attribute.first); });
    }

    /// Whether an element is drawn apart from the loose drawing around it.
    bool isPart(const Element& element) const {
        return isNode(element) || isSheetItem(element) || element.has("data-look");
    }

    /// Makes a child of each node inside, and of each run of loose drawing; notes the other looks.
    void readContent(const Cursor& group, SceneNode& node) {
        // Joins loose markup to the last child if that is loose too. Looks and sheet items add no
        // child, so drawing on both sides of them ends up in one node, while a real node between
        // two runs keeps them apart and in order.
        const auto onLoose = [&](const std::string& markup) {
            if (node.children.empty() || !node.children.back().isLoose) {
                SceneNode& art = node.children.emplace_back();
                art.place = group->place();
                art.isLoose = true;
                art.anchor = {0.5, 0.5};
                art.looks.emplace_back();
            }
            node.children.back().looks[0].markup += markup;
        };
        const auto onPart = [&](const Cursor& part) {
            if (part->has("data-look")) {
                // `data-over` puts the look on top of the node's leading drawing, as far as it has
                // been gathered by now.
                const bool isOver = part->has("data-over") && !node.children.empty() && node.children[0].isLoose;
                node.looks.push_back({part.outputPath(part->get("data-look"), ".png"),
                                      (isOver ? node.children[0].looks[0].markup : "") + part.markup()});
            } else if (!isSheetItem(*part)) {
                // Sheet items fall through both branches and leave no trace in the tree.
                node.children.push_back(readNode(part));
            }
        };
        group.partition([this](const Element& element) { return isPart(element); }, onPart, onLoose);
    }

    // Content is read first because the kind and the node's own picture depend on the children,
    // and the kind comes before the placement because it decides how the transform is used.
    SceneNode readNode(const Cursor& cursor) {
        SceneNode node;
        node.name = cursor->get("data-name", cursor->get("id"));
        node.place = cursor->place();
        // A plain text is not split into children; `readLabel` takes its words as a whole.
        if (cursor->name != "text" || cursor->has("data-kind")) {
            readContent(cursor, node);
        }
        readKind(cursor, node);
        readPlacement(cursor, node);
        if (node.showsPicture()) {
            adoptDrawing(cursor, node);
        } else if (!node.looks.empty()) {
            throw Error("data-look belongs in a node with a picture");
        } else if (node.kind >= Kind::Label) {
            // The comparison relies on the order of `Kind`, where the two label kinds come last.
            readLabel(cursor, node);
        }
        if (cursor->get("data-blend") == "additive") {
            // Factors of 1 for source and destination add the picture's colours to what lies
            // behind it.
            node.keys.emplace_back("BlendFunc", R"({"Src":1,"Dst":1})");
        }
        // Raw keys go in last, so they win over keys of the same name when the node is written.
        readRawKeys(*cursor, node);
        return node;
    }

    // The first rule that fits decides: an asset attribute, then `data-kind`, then a text element,
    // then the children. If none fits, the node keeps its default kind.
    static void readKind(const Cursor& cursor, SceneNode& node) {
        for (const auto& [attribute, kind, key, ending] : kReferences) {
            if (const std::string* path = cursor->find(attribute)) {
                node.kind = kind;
                // A leading slash is dropped, so a `data-particle` of "/fx/spark" refers to
                // "fx/spark.plist".
                node.keys.emplace_back(key, fileReference(withEnding(fs::path(*path).relative_path(), ending)));
                return;
            }
        }
        if (const std::string* name = cursor->find("data-kind")) {
            node.kind =
                kKindsByName.contains(*name) ? kKindsByName.at(*name) : throw Error("unknown kind '" + *name + "'");
        } else if (cursor->name == "text") {
            // A first child that is a node means that there is no leading drawing to serve as a
            // picture, so the element is a container. With a transform and no box it has an origin
            // but no area, which makes it a point.
            node.kind = Kind::Label;
        } else if (!node.children.empty() && !node.children[0].isLoose && !cursor->has("data-image")) {
            node.kind = cursor->has("transform") && !cursor->has("data-box") ? Kind::Point : Kind::Layer;
        }
        // This also turns a layer requested by `data-kind` into a point, since a pivot without a
        // box gives no area.
        if (node.kind == Kind::Layer && cursor->has("data-pivot") && !cursor->has("data-box")) {
            node.kind = Kind::Point;
        }
    }

    static void readPlacement(const Cursor& cursor, SceneNode& node) {
        // Kinds from `Skeleton` on are drawn at run time and need the element's full transform.
        // The others keep just its translation, because turn and scale are already in the rendered
        // pixels or in the rectangle.
        const bool turnsWithElement = node.kind >= Kind::Skeleton;
        node.stance = turnsWithElement ? cursor.toDocument() : Matrix::translation(cursor.toDocument().origin());
        if (cursor->has("data-pivot")) {
            node.pivot = cursor.point("data-pivot");
        }
        // The rectangle has no size, so `anchorOf` cannot use a pivot and the node stands exactly
        // on this point.
        if (node.kind == Kind::Point || turnsWithElement) {
            const Point origin = cursor.point("data-pivot");
            node.rect = Rect{origin.x, origin.y, 0, 0};
        } else if (cursor->has("data-box")) {
            node.rect = cursor.toDocument() * Rect::parse(cursor->get("data-box"));
        } else if (isPlainShape(*cursor) && (node.isContainer() || node.kind == Kind::Marker || isUnpainted(cursor))) {
            // Takes the area from the shape's outline where there may be no ink to measure. If no
            // branch applies, the rectangle stays unset, to be measured by `renderLooks` or taken
            // from the parent in `nodeJson`.
            for (const Outline& outline : Outline::of(*cursor, cursor.toDocument())) {
                node.rect = Rect::around(outline.flattened(0.1)).united(node.rect.value_or(Rect()));
            }
        }
        // Pictures are anchored at their centre by default, everything else at the bottom left.
        node.anchor = pairOf(cursor->get("data-anchor", node.showsPicture() ? ".5" : "0"));
        node.scale = pairOf(cursor->get("data-scale", "1"));
        node.rotation = cursor->number("data-rotate");
        // An element's `opacity` becomes alpha just for the kinds drawn at run time, and
        // `data-alpha` takes precedence over it.
        node.alpha = cursor->number("data-alpha", turnsWithElement ? cursor->number("opacity", 1) : 1);
        // Any value other than "0" or "false" hides the node.
        node.isHidden =
            cursor->has("data-hidden") && cursor->get("data-hidden") != "0" && cursor->get("data-hidden") != "false";
        node.isPieced = cursor->has("data-pieces");
    }

    // SVG fills a shape with black when no fill is given, so a missing fill counts as painted and
    // just an explicit "none" does not.
    static bool isUnpainted(const Cursor& shape) {
        return shape.inherited("fill", "") == "none" && shape.inherited("stroke", "none") == "none";
    }

    /// The drawing before the first child node is the node's own picture.
    static void adoptDrawing(const Cursor& cursor, SceneNode& node) {
        std::string markup;
        // The drawing leaves the list of children, so it becomes this node's picture and takes no
        // place in the drawing order.
        if (!node.children.empty() && node.children[0].isLoose) {
            markup = node.children[0].looks[0].markup;
            node.children.erase(node.children.begin());
        }
        if (cursor->has("data-image")) {
            node.picture = cursor.outputPath(cursor->get("data-image"), ".png");
        }
        // The node's own picture goes in front of the looks read earlier, as the first look is the
        // one shown at rest. A path still empty here is filled in by `namePicture`. With
        // `data-image` and no drawing, the node just refers to that picture and nothing is
        // rendered for it.
        if (!markup.empty() || node.picture.empty() || node.kind == Kind::Marker) {
            node.looks.insert(node.looks.begin(), {node.picture, markup});
        } else if (!node.rect) {
            // With no drawing to measure, the node gets an empty rectangle at its origin, which
            // also keeps a size out of the layout.
            node.rect = Rect{node.stance.e, node.stance.f, 0, 0};
        }
    }

    static void readLabel(const Cursor& text, SceneNode& node) {
        const double size = toNumber(text.inherited("font-size", "32"));
        const std::string alignment = text.inherited("text-anchor", "start");
        // The text's alignment becomes the horizontal anchor, so the text grows from the same side
        // as in the drawing.
        const double across = alignment == "middle" ? 0.5 : alignment == "end" ? 1 : 0;
        node.anchor = text->has("data-anchor") ? node.anchor : Point{across, 0.5};
        // The anchor is at half the line's height while SVG gives the baseline: at size 32 and y
        // 100, the middle is at 100 - 0.33 * 32 = 89.44.
        Point origin{text->number("x"), text->number("y") - kTextMiddle * size};
        node.keys.emplace_back("LabelText", json::string(trim(text->allText())));
        if (text->has("data-box")) {
            const Rect box = Rect::parse(text->get("data-box"));
            // A box replaces the baseline position with the anchor's point inside it, counted from
            // the bottom: x 10, width 200 and an anchor of 0.5 give 110.
            origin = {box.x + node.anchor.x * box.width, box.bottom() - node.anchor.y * box.height};
            node.keys.emplace_back("IsCustomSize", "true");
            node.keys.emplace_back("Size", json::object({{"X", toText(box.width)}, {"Y", toText(box.height)}}));
            node.keys.emplace_back("VerticalAlignmentType", json::string("VT_Center"));
        }
        // Up to here the point is in the text's own coordinates, for both the box and the
        // baseline, so it is transformed once, at the end.
        origin = text.toDocument() * origin;
        node.rect = Rect{origin.x, origin.y, 0, 0};
        // Left alignment gets no key.
        if (across > 0) {
            node.keys.emplace_back("HorizontalAlignmentType", json::string(across < 1 ? "HT_Center" : "HT_Right"));
        }
        if (node.kind == Kind::Label) {
            readLettering(text, size, node);
        }
    }

    static void readLettering(const Cursor& text, double size, SceneNode& node) {
        node.keys.emplace_back("FontSize", toText(size, 0));
        node.keys.emplace_back("FontResource", fileReference(kDefaultFace));
        node.keys.emplace_back("CColor", colorJson(Color::parse(text.inherited("fill", "#000"))));
        if (const std::string stroke = text.inherited("stroke", "none"); stroke != "none") {
            node.keys.emplace_back("OutlineEnabled", "true");
            node.keys.emplace_back("OutlineColor", colorJson(Color::parse(stroke)));
            // A stroke straddles the edge of the letters, so half its width lies outside: a width
            // of 5 gives 2.5, rounded up to 3.
            node.keys.emplace_back("OutlineSize", toText(std::ceil(toNumber(text.inherited("stroke-width", "1")) / 2)));
        }
    }

    static void readRawKeys(const Element& element, SceneNode& node) {
        for (const auto& [name, value] : element.attributes) {
            if (isLayoutKey(name)) {
                node.keys.emplace_back(name, rawValue(name, value));
            }
        }
    }

    void namePicture(SceneNode& node) {
        if (node.isLoose) {
            node.name = "art" + std::to_string(++looseCount_);
        }
        if (node.showsPicture() && node.picture.empty()) {
            // Nodes with the same name get separate files: the first "icon" is written to
            // "icon.png" and the second to "icon-2.png".
            const int count = ++picturesNamed_[node.name];
            node.picture = folder_ / (node.name + (count > 1 ? "-" + std::to_string(count) : "") + ".png");
            // The first look exists here because `adoptDrawing` adds one whenever the picture has
            // no path, and loose drawing is created with one.
            node.looks[0].path = node.picture;
        }
    }

    // Held by reference, so the document has to outlive the reader.
    const Document& document_;
    fs::path folder_;
    int looseCount_ = 0;
    // How many pictures have been named after each node name so far.
    std::map<std::string, int> picturesNamed_;
};

}  // namespace

SceneNode SceneNode::read(const Document& document) { return SceneReader(document).read(); }

// Visits a node before its children, and reads the list of children after the visit, so the
// visitor may change that list.
void SceneNode::forEach(const std::function<void(SceneNode&)>& visit) {
    visit(*this);
    for (SceneNode& child : children) {
        child.forEach(visit);
    }
}

std::string fileReference(const std::string& path) {
    return json::object({{"Type", json::string("Normal")}, {"Path", json::string(path)}});
}

// The colour's alpha is not written.
std::string colorJson(const Color& color) {
    return json::object(
        {{"R", toText(toByte(color.r))}, {"G", toText(toByte(color.g))}, {"B", toText(toByte(color.b))}});
}

}  // namespace bake
