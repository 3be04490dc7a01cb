/*
 * Opens a layout file as the class for its generation and keeps the list of names through which
 * callers reach the nodes. The 1.x subclass first calls the `initFromJson` here to empty the tree
 * and the list, then builds nodes and registers them with `addSubNode`. Typed getters, click
 * binding, replacement and removal all go through the name lookup, which skips entries whose node
 * is gone, as the list holds weak pointers. Shared helpers for reading JSON values, making nodes
 * by type and aligning lists are here too.
 */
#include "framework/layout/KXLayerJson.h"

#include <algorithm>

#include "engine/io/FileSystem.h"
#include "engine/nodes/TileMap.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/text/Label.h"
#include "framework/layout/KXLayerJson1x.h"
#include "framework/layout/KXLayerJson2x.h"
#include "framework/layout/KXSkeletonAnimation.h"
#include "framework/layout/KXSkeletonDataCache.h"
#include "framework/node/KXButton.h"
#include "framework/node/scroll/KXScrollLayer.h"

namespace tavvy {
namespace {

// Cached data is looked up by the skeleton file alone. `createWithData` gets neither path, so both
// are set by hand afterwards.
Node* createSkeleton(const std::string& file, const std::string& atlasFile) {
    KXSkeletonData* cached = KXSkeletonDataCache::getInstance()->getSkeletonData(file);
    if (!cached) return KXSkeletonAnimation::createWithFile(file, atlasFile);

    KXSkeletonAnimation* skeleton = KXSkeletonAnimation::createWithData(cached);
    skeleton->setSkeletonDataFile(file);
    skeleton->setAtlasFile(atlasFile);
    return skeleton;
}

}  // namespace

KXLayerJson* KXLayerJson::create(const std::string& file) {
    const Json document = readJsonFromFile(file);
    // Whatever lacks "widgetTree" goes to the 2.x class.
    const RefPtr<KXLayerJson> layout = isJson1x(document) ? RefPtr<KXLayerJson>(makeRef<KXLayerJson1x>())
                                                          : RefPtr<KXLayerJson>(makeRef<KXLayerJson2x>());
    return layout->initFromJson(document, file) ? autoreleased(layout) : nullptr;
}

bool KXLayerJson::initFromJson(const Json&, const std::string& file) {
    fileName_ = file;
    removeAllChildren();
    entries_.clear();
    return true;
}

KXSprite* KXLayerJson::getSubSprite(const std::string& name) const { return dynamic_cast<KXSprite*>(getSubNode(name)); }

KXSpriteImageView* KXLayerJson::getSubImageView(const std::string& name) const {
    return dynamic_cast<KXSpriteImageView*>(getSubNode(name));
}

KXLayer* KXLayerJson::getSubLayer(const std::string& name) const { return dynamic_cast<KXLayer*>(getSubNode(name)); }

KXButton* KXLayerJson::getSubButton(const std::string& name) const { return dynamic_cast<KXButton*>(getSubNode(name)); }

Label* KXLayerJson::getSubLabel(const std::string& name) const { return dynamic_cast<Label*>(getSubNode(name)); }

KXSkeletonAnimation* KXLayerJson::getSubSkeleton(const std::string& name) const {
    return dynamic_cast<KXSkeletonAnimation*>(getSubNode(name));
}

KXScrollLayer* KXLayerJson::getSubScrollLayer(const std::string& name) const {
    return dynamic_cast<KXScrollLayer*>(getSubNode(name));
}

ParticleSystem* KXLayerJson::getSubParticle(const std::string& name) const {
    return dynamic_cast<ParticleSystem*>(getSubNode(name));
}

KXLayerJson* KXLayerJson::getSubLayerJson(const std::string& name) const {
    return dynamic_cast<KXLayerJson*>(getSubNode(name));
}

TileMap* KXLayerJson::getSubTMXTiledMap(const std::string& name) const {
    return dynamic_cast<TileMap*>(getSubNode(name));
}

// A linear search for the first live match: if two nodes share a name and the first is destroyed,
// the second is found from then on. An index is a position in the list, so `removeSubNode` shifts
// those behind it.
int KXLayerJson::getSubNodeIndexByKey(const std::string& name) const {
    const auto found =
        std::ranges::find_if(entries_, [&name](const Entry& entry) { return entry.name == name && entry.node; });
    return found == entries_.end() ? kNotFound : static_cast<int>(found - entries_.begin());
}

Node* KXLayerJson::getSubNodeByIndex(int index) const {
    // The lower bound matters to `getSubNode`, which passes `kNotFound` straight in.
    return index >= 0 && index < getSubNodeCount() ? entries_[index].node.get() : nullptr;
}

std::string KXLayerJson::getSubKeyByIndex(int index) const {
    return index >= 0 && index < getSubNodeCount() ? entries_[index].name : "";
}

std::string KXLayerJson::getSubKeyByNode(const Node* node) const {
    const auto found = std::ranges::find(entries_, node, [](const Entry& entry) { return entry.node.get(); });
    // Without the check on `node`, a null argument would match the first entry whose node is
    // destroyed.
    return node && found != entries_.end() ? found->name : "";
}

// Replacing in place keeps the entry's position in the list. An entry whose node is destroyed
// isn't reused; the name is then appended anew.
void KXLayerJson::setSubNode(const std::string& name, Node* node) {
    const int index = getSubNodeIndexByKey(name);
    if (index == kNotFound) return addSubNode(name, node);
    entries_[index].node = node;
}

void KXLayerJson::replaceSubNode(const std::string& name, Node* node, bool copyProperties) {
    // The old node must outlive its removal below: were it destroyed there, its weak entry would
    // count as absent, and `setSubNode` would append a new one or overwrite a later namesake.
    const RefPtr<Node> old = getSubNode(name);
    if (!old || !node || node == old || !old->getParent()) return;

    node->setName(old->getName());
    if (copyProperties) {
        node->setPosition(old->getPosition());
        node->setScale(old->getScale());
        node->setRotation(old->getRotation());
        node->setOpacity(old->getOpacity());
        node->setColor(old->getColor());
    }
    old->getParent()->addChild(node, old->getLocalZOrder(), old->getTag());
    old->removeFromParent();
    setSubNode(name, node);
}

void KXLayerJson::removeSubNode(const std::string& name, bool cleanup) {
    const int index = getSubNodeIndexByKey(name);
    if (index == kNotFound) return;
    // The lookup returns live entries only, so `node` isn't null. The entry goes before the
    // removal, which may destroy the node.
    Node* node = entries_[index].node;
    entries_.erase(entries_.begin() + index);
    node->removeFromParent(cleanup);
}

KXBase* KXLayerJson::setSubNodeOnClick(const std::string& name, TouchCallback onClick, int effect, int touchPriority,
                                       bool swallow) {
    KXBase* base = getSubBase(name);
    if (!base) return nullptr;
    base->setOnClick(std::move(onClick));
    if (effect == kNoEffect) base->noClickMoveEffect();
    if (effect == kDefaultEffect) base->defaultClickMoveEffect();
    base->setTouchSwallowsTouches(swallow);
    base->setTouchPriority(touchPriority);
    return base;
}

void KXLayerJson::runInnerAction(const ActionPtr& timeline) {
    // The pointer is weak, so a timeline that has ended and been freed is simply skipped. Stopping
    // comes first to keep two inner timelines from running on this layout at once.
    if (innerAction_) stopAction(innerAction_);
    innerAction_ = timeline;
    runAction(timeline);
}

std::string KXLayerJson::readJsonFileData(const std::string& file) { return FileSystem::read(file); }

const Json* KXLayerJson::Json_getItemAt(const Json& json, int index) {
    // Clamped before the cast: -1 would otherwise become a huge unsigned position and give null
    // instead of the first child.
    const auto position = static_cast<size_t>(std::max(index, 0));
    return position < json.size() ? &json.at(position) : nullptr;
}

bool KXLayerJson::Json_getBool(const Json& json, std::string_view key, bool fallback) {
    const Json* item = json.find(key);
    // The fallback serves a missing key only: even with a fallback of true, a present 1 or "true"
    // gives false.
    return item ? item->isBool() && item->asBool() : fallback;
}

Node* KXLayerJson::createJsonNodeByType(const std::string&, JsonNodeType type, const std::string& file,
                                        const std::string& atlasFile, bool horizontal) {
    if (isScrollBox(type)) return horizontal ? static_cast<Node*>(KXHScrollLayer::create()) : KXVScrollLayer::create();
    switch (type) {
        case JsonNodeType::Layer: return KXLayer::create();
        case JsonNodeType::Sprite: return KXSprite::create();
        case JsonNodeType::Button: return KXButton::create();
        case JsonNodeType::Label:
        case JsonNodeType::BitmapFontLabel: return Label::create();
        case JsonNodeType::Skeleton: return createSkeleton(file, atlasFile);
        default: return nullptr;
    }
}

bool KXLayerJson::isScrollBox(JsonNodeType type) {
    return type == JsonNodeType::ScrollView || type == JsonNodeType::ListView || type == JsonNodeType::PageView;
}

Node* KXLayerJson::withCascading(Node* node) {
    if (node) {
        node->setCascadeColorEnabled(true);
        node->setCascadeOpacityEnabled(true);
    }
    return node;
}

// Takes the first child as the topmost. At y 450 with height 100 and anchor 0.5 its top is 500; in
// a list 400 high the excess is 100, so each child moves down by 100. A list whose first child
// already fits is left as it is. The positions are saved again because the stored ones date from
// before the move.
void KXLayerJson::alignListToTop(Node* list) {
    if (!dynamic_cast<KXVScrollLayer*>(list) || list->getChildren().empty()) return;
    const Node& first = *list->getChildren().front();
    const float top = first.getPositionY() + first.getContentSize().height * (1 - first.getAnchorPoint().y);
    const float excess = top - list->getContentSize().height;
    if (excess <= 0) return;
    for (Node* child : list->getChildren()) {
        child->setPositionY(child->getPositionY() - excess);
        if (KXBase* base = convertToKXBase(child)) base->saveCurrentPosition();
    }
}

}  // namespace tavvy
