/*
 * Builds the node tree of a 1.x layout by walking its JSON depth first. `initFromJson` registers
 * the sprite sheets, reads the root's entry into the layout itself and then reads the animations.
 * `readEntry` fills a node, names it and calls `readChild` for the children; that one makes the
 * node, lets `readEntry` complete its whole subtree and only then attaches it to the parent.
 * Parents are therefore listed before their descendants, which decides who is found when a name
 * occurs twice.
 */
#include "framework/layout/KXLayerJson1x.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/io/FileSystem.h"
#include "engine/render/SpriteFrame.h"
#include "framework/layout/KXSkeletonAnimation.h"
#include "framework/node/scroll/KXScrollLayer.h"

namespace tavvy {
namespace {

/// The "direction" of a vertical scroll box.
constexpr int kVertical = 1;

struct NodeKind {
    std::string_view className;
    JsonNodeType type;
};

// Class names are matched exactly. "ImageView" makes a sprite, not the `ImageView` kind.
constexpr NodeKind kNodeKinds[] = {
    {"Panel", JsonNodeType::Layer},
    {"ImageView", JsonNodeType::Sprite},
    {"Button", JsonNodeType::Button},
    {"Label", JsonNodeType::Label},
    {"TRSkeletonView", JsonNodeType::Skeleton},
    {"LabelBMFont", JsonNodeType::BitmapFontLabel},
    {"ScrollView", JsonNodeType::ScrollView},
    {"ListView", JsonNodeType::ListView},
    {"PageView", JsonNodeType::PageView},
};

}  // namespace

KXLayerJson1x* KXLayerJson1x::create(const std::string& file) {
    const auto layout = makeRef<KXLayerJson1x>();
    return layout->initFromJsonFile(file) ? autoreleased(layout) : nullptr;
}

bool KXLayerJson1x::initFromJson(const Json& document, const std::string& file) {
    if (!KXLayer::init() || !KXLayerJson::initFromJson(document, file)) return false;
    animations_.clear();
    // Tested after the reset, so a document refused here leaves the layout empty rather than with
    // its former content.
    if (!document["widgetTree"].isObject()) {
        logError("%s: it holds no layout", file.c_str());
        return false;
    }
    const std::vector<Sheet> sheets = listSheets(document, file);
    usesSheets_ = !sheets.empty();
    // Frames have to be in the cache before the tree is read, as pictures then refer to them by
    // name.
    for (const Sheet& sheet : sheets) SpriteFrameCache::instance().addSpriteFramesWithFile(sheet.frameList, sheet.page);

    readEntry(document["widgetTree"], *this);
    for (const Json& animation : document["animation"]["actionlist"]) readAnimation(animation);
    return true;
}

JsonNodeType KXLayerJson1x::getJsonNodeType(const Json& entry) {
    const auto* kind = std::ranges::find(kNodeKinds, entry["classname"].asString(), &NodeKind::className);
    return kind == std::end(kNodeKinds) ? JsonNodeType::None : kind->type;
}

std::vector<KXLayerJson1x::Sheet> KXLayerJson1x::listSheets(const Json& document, const std::string& file) {
    const Json& frameLists = document["textures"];
    const Json& pages = document["texturesPng"];
    // Lists and pages pair up by position. With 2 lists and 1 page no sheet is used, and
    // `usesSheets_` becomes false.
    if (frameLists.size() != pages.size()) return {};

    const std::string folder = directoryOf(file);
    std::vector<Sheet> sheets;
    for (size_t i = 0; i < pages.size(); ++i) {
        sheets.push_back({folder + frameLists.at(i).asString(), folder + pages.at(i).asString()});
    }
    return sheets;
}

Json KXLayerJson1x::readSkeletonProperty(const Json& options) {
    // The property is a string that itself holds JSON, hence the second parse.
    const Json custom = Json::parse(options["customProperty"].asString());
    return custom["JsonFile"].isString() && custom["AtlasFile"].isString() ? custom : Json{};
}

Node* KXLayerJson1x::createJsonNodeByType(const std::string& name, JsonNodeType type, const std::string& file,
                                          const std::string& atlasFile, bool horizontal) {
    return withCascading(KXLayerJson::createJsonNodeByType(name, type, file, atlasFile, horizontal));
}

Node* KXLayerJson1x::createNode(const Json& options, JsonNodeType type) {
    const std::string& name = options["name"].asString();
    if (type != JsonNodeType::Skeleton) {
        // Every direction but 1 means horizontal; kinds other than scroll boxes ignore it.
        return createJsonNodeByType(name, type, {}, {}, options["direction"].asInt() != kVertical);
    }
    const Json custom = readSkeletonProperty(options);
    if (!custom) return nullptr;

    Node* node = createJsonNodeByType(name, type, custom["JsonFile"].asString(), custom["AtlasFile"].asString());
    if (auto* skeleton = dynamic_cast<KXSkeletonAnimation*>(node)) {
        const std::string& skin = custom["Skin"].asString();
        const std::string& animation = custom["Animation"].asString();
        if (!skin.empty()) skeleton->setSkin(skin);
        if (!animation.empty()) skeleton->playAnimation(animation, Json_getBool(custom, "AniLoop", false), 0);
    }
    return node;
}

void KXLayerJson1x::readEntry(const Json& entry, Node& node) {
    const JsonNodeType type = getJsonNodeType(entry);
    // Options come before the children, whose positions depend on this node's anchor point.
    readOptions(entry["options"], node, type);
    if (KXBase* base = convertToKXBase(&node)) base->saveCurrentProperties();
    if (&node != this) {
        node.setName(entry["options"]["name"].asString());
        addSubNode(node.getName(), &node);
    }
    for (const Json& child : entry["children"]) readChild(child, node);
    // Waits for the children, because it measures the first and moves them all.
    if (type == JsonNodeType::ListView) alignListToTop(&node);
}

void KXLayerJson1x::readChild(const Json& entry, Node& parent) {
    const JsonNodeType type = getJsonNodeType(entry);
    if (type == JsonNodeType::None) return;

    Node* child = createNode(entry["options"], type);
    if (child) readEntry(entry, *child);
    // Called with null too if the node couldn't be made; an entry of unknown class never gets
    // here.
    readJsonNodeCompleted(entry["options"]["name"].asString(), child);
    if (!child) return;

    parent.addChild(child);
    // With a parent of 200 by 100 anchored at its middle, the origin is (100, 50), so a child read
    // at (10, -20) lands at (110, 30). `readEntry` saved the properties before this shift, so the
    // position is saved again.
    child->setPosition(originOfChildren(parent) + child->getPosition());
    if (KXBase* base = convertToKXBase(child)) base->saveCurrentPosition();
    if (auto* box = dynamic_cast<KXScrollLayer*>(child)) box->initWithSubNodes(box->isClipAreaEnabled());
}

}  // namespace tavvy
