/*
 * Builds the node tree of a 2.x layout from its JSON document. initFromJson checks the tree with
 * findFault, reads the root into the layout itself and lets readJsonNode descend through the
 * children. For each child, createAndReadJsonNode takes the kind from "ctype", and the node gets
 * its own options before its children are read. A reader may swap the node for another or answer
 * null, so callers must go on with the returned pointer. The timeline comes last, because its
 * first frame is applied to the finished tree.
 */
#include "framework/layout/KXLayerJson2x.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/nodes/TileMap.h"
#include "engine/particles/ParticleSystem.h"
#include "framework/layout/KXActionTimeline.h"
#include "framework/node/KXSpriteImageView.h"
#include "framework/node/scroll/KXScrollLayer.h"
#include "framework/platform/KXUtils.h"

namespace tavvy {
namespace {

constexpr int kZOrderStep = 10;
constexpr float kHundredths = 100;

struct NodeKind {
    std::string_view name;
    JsonNodeType type;
};

// Names are matched exactly. A child whose "ctype" is not listed is left out with its subtree, so
// a new kind needs an entry here as well as a case in readOptionsOfKind.
constexpr NodeKind kNodeKinds[] = {
    {"SpriteObjectData", JsonNodeType::Sprite},
    {"TRSpriteObjectData", JsonNodeType::Sprite},
    {"ImageViewObjectData", JsonNodeType::ImageView},
    {"PanelObjectData", JsonNodeType::Layer},
    {"LayerObjectData", JsonNodeType::Layer},
    {"SingleNodeObjectData", JsonNodeType::Layer},
    {"TRSkeletonObjectData", JsonNodeType::Skeleton},
    {"ButtonObjectData", JsonNodeType::Button},
    {"TextObjectData", JsonNodeType::Label},
    {"TextBMFontObjectData", JsonNodeType::BitmapFontLabel},
    {"ListViewObjectData", JsonNodeType::ListView},
    {"ScrollViewObjectData", JsonNodeType::ScrollView},
    {"PageViewObjectData", JsonNodeType::PageView},
    {"ParticleObjectData", JsonNodeType::Particles},
    {"ProjectNodeObjectData", JsonNodeType::NestedLayout},
    {"GameMapObjectData", JsonNodeType::TileMap},
};

/// What makes this node or one below it unreadable; null if nothing does.
const char* findFault(const Json& json) {
    // The search goes depth first and stops at the first fault. Children of an unknown kind are
    // passed over, since they will not be built either. A skeleton needs no file if it is marked
    // "EditorOnly" or "LayoutOnly", because its reader returns before using one. The answers are
    // string literals, so nobody has to free them.
    const JsonNodeType type = KXLayerJson2x::getJsonNodeType(json);
    const bool isLeftOut = KXLayerJson::Json_getBool(json, "EditorOnly", false);
    const bool isPlaceholder = KXLayerJson::Json_getBool(json, "LayoutOnly", false);
    if (type != JsonNodeType::None && !json["Name"].isString()) return "a node has no name";
    if (type == JsonNodeType::BitmapFontLabel && !json["LabelBMFontFile_CNB"]) return "a text has no bitmap font";
    if (type == JsonNodeType::Skeleton && !json["JsonFile"] && !isLeftOut && !isPlaceholder)
        return "a skeleton has no file";
    if (json["Children"] && !json["Children"].isArray()) return "a node's children are no list";

    for (const Json& child : json["Children"]) {
        if (KXLayerJson2x::getJsonNodeType(child) == JsonNodeType::None) continue;
        if (const char* fault = findFault(child)) return fault;
    }
    return nullptr;
}

}  // namespace

// The local reference owns the layout while it is read. On failure it is the one that lets the
// layout go, and the caller gets null.
KXLayerJson2x* KXLayerJson2x::create(const std::string& file) {
    const auto layout = makeRef<KXLayerJson2x>();
    return layout->initFromJsonFile(file) ? autoreleased(layout) : nullptr;
}

bool KXLayerJson2x::initFromJson(const Json& document, const std::string& file) {
    if (!KXLayer::init() || !KXLayerJson::initFromJson(document, file)) return false;
    timeline_ = nullptr;
    // A layer can have two backdrops under this one tag, a fill and a picture, so a single removal
    // would not be enough. Clearing them and the timeline lets a layout be initialised again
    // without remains of the previous document.
    while (hasProtectedNode() && getProtectedNode()->getChildByTag(KXScrollLayer::kLayoutBackgroundTag)) {
        getProtectedNode()->removeChildByTag(KXScrollLayer::kLayoutBackgroundTag);
    }

    const Json& content = document["Content"]["Content"];
    const Json& root = content["ObjectData"];
    // This runs before any node is built, so a document with a fault is refused as a whole instead
    // of leaving half a tree.
    if (const char* fault = root.isObject() ? findFault(root) : "it holds no layout") {
        logError("%s: %s", file.c_str(), fault);
        return false;
    }
    readJsonNode(root, this);

    // Without a timeline the layout is still valid; the play methods then answer null. Going to
    // frame 0 needs the nodes, so it can't move above readJsonNode.
    timeline_ = KXActionTimeline::createActionTimeline(content);
    if (timeline_) {
        timeline_->setTag(KXActionTimeline::kLayoutActionTag);
        timeline_->gotoFrame(this, 0);
    }
    return true;
}

Node* KXLayerJson2x::createJsonNodeByType(const std::string& name, JsonNodeType type, const std::string& file,
                                          const std::string& atlasFile, bool horizontal) {
    switch (type) {
        case JsonNodeType::ImageView: return withCascading(KXSpriteImageView::create());
        case JsonNodeType::Particles: return withCascading(ParticleSystem::create(file));
        // The nested layout starts out empty. readJsonNodeOptionsLayerJson loads its file later,
        // once it has set the enclosing layout.
        case JsonNodeType::NestedLayout: return withCascading(engine::create<KXLayerJson2x>());
        case JsonNodeType::TileMap: return withCascading(TileMap::create(file));
        default: return withCascading(KXLayerJson::createJsonNodeByType(name, type, file, atlasFile, horizontal));
    }
}

Node* KXLayerJson2x::createAndReadJsonNode(const Json& json) {
    const JsonNodeType type = getJsonNodeType(json);
    if (type == JsonNodeType::None) return nullptr;

    const std::string& name = json["Name"].asString();
    // These kinds need values from the JSON at creation, such as a file or a scroll direction.
    // They are passed on as null, and their readers call createJsonNodeByType themselves.
    const bool isMadeByItsReader = isScrollBox(type) || type == JsonNodeType::Skeleton ||
                                   type == JsonNodeType::Particles || type == JsonNodeType::TileMap;
    Node* node = readJsonNode(json, isMadeByItsReader ? nullptr : createJsonNodeByType(name, type));
    if (node) readJsonNodeCompleted(name, node);
    return node;
}

Node* KXLayerJson2x::readJsonNode(const Json& json, Node* node) {
    const JsonNodeType type = getJsonNodeType(json);
    // A null here drops the whole subtree, as the children are not looked at. A root of unknown
    // kind comes back unchanged, so its children are still read.
    node = readJsonNodeOptions(json, node, type);
    if (!node) return nullptr;

    int zOrder = 0;
    for (const Json& childJson : json["Children"]) {
        Node* child = createAndReadJsonNode(childJson);
        if (!child) continue;
        // The step is taken only for a child that exists: if the second of three can't be made,
        // the others get 10 and 20.
        zOrder += kZOrderStep;
        node->addChild(child, zOrder);
        if (KXBase* base = convertToKXBase(child)) base->saveCurrentProperties();
        // By now the box's own children have been read and added, which building its items depends
        // on. Its clip flag is handed back in so that the choice made by its reader survives.
        if (auto* box = dynamic_cast<KXScrollLayer*>(child)) box->initWithSubNodes(box->isClipAreaEnabled());
    }
    if (type == JsonNodeType::ListView) alignListToTop(node);
    return node;
}

// The kind's reader goes first because it may replace the node and because it sets the size that
// the general options use for the touch area. Name and placement then land on the final node. The
// layout itself is not registered among its own sub-nodes.
Node* KXLayerJson2x::readJsonNodeOptions(const Json& json, Node* node, JsonNodeType type) {
    if (type == JsonNodeType::None) return node;
    node = readOptionsOfKind(json, node, type);
    if (!node) return nullptr;

    node->setName(json["Name"].asString());
    readJsonNodeOptionsGeneral(json, node, type);
    if (node != this) addSubNode(node->getName(), node);
    return node;
}

Node* KXLayerJson2x::readOptionsOfKind(const Json& json, Node* node, JsonNodeType type) {
    const std::string& name = json["Name"].asString();
    switch (type) {
        case JsonNodeType::None: return node;
        case JsonNodeType::Layer: return readJsonNodeOptionsLayer(json, node);
        case JsonNodeType::Sprite: return readJsonNodeOptionsSprite(json, node);
        case JsonNodeType::ImageView: return readJsonNodeOptionsImageView(json, node);
        case JsonNodeType::Button: return readJsonNodeOptionsButton(json, node);
        case JsonNodeType::Label: return readJsonNodeOptionsLabel(json, node);
        case JsonNodeType::BitmapFontLabel: return readJsonNodeOptionsBMFont(json, node);
        case JsonNodeType::NestedLayout: return readJsonNodeOptionsLayerJson(json, node);
        case JsonNodeType::Skeleton: return readJsonNodeOptionsSkeleton(json, name);
        case JsonNodeType::Particles: return readJsonNodeOptionsParticle(json, name);
        case JsonNodeType::TileMap: return readJsonNodeOptionsTMXTiledMap(json, name);
        case JsonNodeType::ScrollView:
        case JsonNodeType::ListView:
        case JsonNodeType::PageView: return readJsonNodeOptionsScrollLayer(json, name);
    }
    return nullptr;
}

// Climbs from this layout through those that enclose it. If a.json holds b.json and b.json names
// a.json again, b finds the name one level up and the answer is true.
bool KXLayerJson2x::isInsideFile(const std::string& file) const {
    return file == getJsonFileName() || (enclosing_ && enclosing_->isInsideFile(file));
}

JsonNodeType KXLayerJson2x::getJsonNodeType(const Json& json) {
    const auto* kind = std::ranges::find(kNodeKinds, json["ctype"].asString(), &NodeKind::name);
    return kind == std::end(kNodeKinds) ? JsonNodeType::None : kind->type;
}

// Cuts toward zero: 1.239 becomes 1.23 and -1.239 becomes -1.23. A value so large that the
// multiplication overflows is no longer finite and gives the fallback.
float KXLayerJson2x::cutNumber(const Json& number, float fallback) {
    const float cut = std::trunc(number.asFloat(fallback) * kHundredths) / kHundredths;
    return std::isfinite(cut) ? cut : fallback;
}

// Nothing is different from zero by zero: it tells callers that no size was given, so they can
// leave the node's own size alone.
std::optional<Size> KXLayerJson2x::parseJsonSize(const Json& json) {
    return json ? std::optional(Size{cutNumber(json["X"]), cutNumber(json["Y"])}) : std::nullopt;
}

Color3B KXLayerJson2x::parseJsonColor(const Json& json) {
    return {json["R"].asInt(kWhite.r), json["G"].asInt(kWhite.g), json["B"].asInt(kWhite.b)};
}

// The default pair is the usual blend for colours that are already multiplied by their alpha.
BlendFunc KXLayerJson2x::parseJsonBlendFunc(const Json& json) {
    return {static_cast<unsigned>(json["Src"].asInt(BlendFunc::kOne)),
            static_cast<unsigned>(json["Dst"].asInt(BlendFunc::kOneMinusSrcAlpha))};
}

// A missing value means left, and a string other than "HT_Center" means right. The vertical
// variant works the same way, with top for a missing value.
TextHAlignment KXLayerJson2x::parseJsonTextHAlignment(const Json& json) {
    const Json& value = json["HorizontalAlignmentType"];
    if (!value.isString()) return TextHAlignment::Left;
    return value.asString() == "HT_Center" ? TextHAlignment::Center : TextHAlignment::Right;
}

TextVAlignment KXLayerJson2x::parseJsonTextVAlignment(const Json& json) {
    const Json& value = json["VerticalAlignmentType"];
    if (!value.isString()) return TextVAlignment::Top;
    return value.asString() == "VT_Center" ? TextVAlignment::Center : TextVAlignment::Bottom;
}

// The atlas is expected next to the skeleton under the same name: "hero.json" leads to
// "hero.atlas".
std::string KXLayerJson2x::atlasFileOf(std::string_view skeletonFile) {
    return KXUtils::replace(skeletonFile, ".json", ".atlas");
}

}  // namespace tavvy
