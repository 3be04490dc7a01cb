#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/io/Json.h"
#include "framework/node/KXLayer.h"

namespace engine {
class TileMap;
}

namespace tavvy {

class KXActionTimeline;
class KXButton;
class KXScrollLayer;
class KXSkeletonAnimation;
class KXSprite;
class KXSpriteImageView;
struct PreloadJsonResourceInfo;

enum class JsonNodeType {
    /// A kind for which no node is built.
    None,
    Layer,
    Sprite,
    Button,
    Label,
    Skeleton,
    BitmapFontLabel,
    ScrollView,
    ListView,
    PageView,
    ImageView,
    Particles,
    NestedLayout,
    TileMap,
};

/// A node tree built from a layout file, whose nodes are found by name and whose animations are played by name.
class KXLayerJson : public KXLayer {
public:
    /// Gets a timeline that has been started but not yet told to play, to attach callbacks to it.
    using OnCreated = std::function<void(KXActionTimeline*)>;

    static constexpr int kNotFound = -1;
    /// The touch looks that `setSubNodeOnClick` can give.
    static constexpr int kKeepEffect = -1;
    static constexpr int kNoEffect = 0;
    static constexpr int kDefaultEffect = 1;

    /// Opens a file of either generation. A missing or damaged one gives null and a log line.
    static KXLayerJson* create(const std::string& file);

    /// Starts afresh: the former children and names are gone.
    virtual bool initFromJson(const Json& document, const std::string& file);
    virtual bool initFromJsonFile(const std::string& file) { return initFromJson(readJsonFromFile(file), file); }
    const std::string& getJsonFileName() const { return fileName_; }

    // ---- Nodes by name: the first in file order, outside nested layouts. A destroyed node counts as absent. ----

    Node* getSubNode(const std::string& name) const { return getSubNodeByIndex(getSubNodeIndexByKey(name)); }
    /// These give null also for a node of another type.
    KXBase* getSubBase(const std::string& name) const { return convertToKXBase(getSubNode(name)); }
    KXSprite* getSubSprite(const std::string& name) const;
    KXSpriteImageView* getSubImageView(const std::string& name) const;
    KXLayer* getSubLayer(const std::string& name) const;
    KXButton* getSubButton(const std::string& name) const;
    Label* getSubLabel(const std::string& name) const;
    KXSkeletonAnimation* getSubSkeleton(const std::string& name) const;
    KXScrollLayer* getSubScrollLayer(const std::string& name) const;
    ParticleSystem* getSubParticle(const std::string& name) const;
    KXLayerJson* getSubLayerJson(const std::string& name) const;
    TileMap* getSubTMXTiledMap(const std::string& name) const;

    int getSubNodeCount() const { return static_cast<int>(entries_.size()); }
    int getSubNodeIndexByKey(const std::string& name) const;
    Node* getSubNodeByIndex(int index) const;
    /// These two are empty when there is no such entry.
    std::string getSubKeyByIndex(int index) const;
    std::string getSubKeyByNode(const Node* node) const;

    /// These two only name a node; they neither retain it nor change the tree.
    void addSubNode(const std::string& name, Node* node) { entries_.push_back({name, node}); }
    void setSubNode(const std::string& name, Node* node);
    /// `node` takes the old one's name, parent, z-order and tag, and optionally its placement and look.
    void replaceSubNode(const std::string& name, Node* node, bool copyProperties);
    void removeSubNode(const std::string& name, bool cleanup = true);
    /// Null if there is no such node, or it takes no touches.
    KXBase* setSubNodeOnClick(const std::string& name, TouchCallback onClick, int effect = kKeepEffect,
                              int touchPriority = 0, bool swallow = true);

    // ---- Animations. With a `target`, all tracks drive that node. The result is the running timeline, if any. ----

    virtual KXActionTimeline* playAllAnimation(bool stopOthers, bool loop, Node* target = nullptr,
                                               const OnCreated& onCreated = {}) = 0;
    virtual KXActionTimeline* playAnimation(const std::string& name, bool stopOthers, bool loop, Node* target = nullptr,
                                            const OnCreated& onCreated = {}) = 0;
    /// Leaves alone the nodes that the named section doesn't animate.
    virtual KXActionTimeline* playAnimationOnly(const std::string& name, bool stopOthers, bool loop,
                                                Node* target = nullptr, const OnCreated& onCreated = {}) {
        return nullptr;
    }
    /// Also ignores the keys outside the section.
    virtual KXActionTimeline* playAnimationFramesOnly(const std::string& name, bool stopOthers, bool loop,
                                                      Node* target = nullptr, const OnCreated& onCreated = {}) {
        return nullptr;
    }
    /// The keyed positions count from where the target stands.
    virtual KXActionTimeline* playAnimationRelative(Node* target, const std::string& name, bool stopOthers, bool loop,
                                                    const OnCreated& onCreated = {}) {
        return nullptr;
    }
    /// Spares the plays that run on a target.
    virtual void stopAllAnimation() = 0;
    /// Seconds; 0 for an unknown name.
    virtual float getAnimationDuration(const std::string& name) const = 0;
    /// The loaded timeline, of which every play is a copy.
    virtual KXActionTimeline* getActionTimeline() const { return nullptr; }
    /// Runs a timeline for the layout around this one, in place of the last one it asked for.
    void runInnerAction(const ActionPtr& timeline);

    // ---- Documents; any thread may use these ----

    /// Empty for a missing file.
    static std::string readJsonFileData(const std::string& file);
    /// A missing or damaged file gives a null value and a log line.
    static Json readJsonFromFile(const std::string& file) { return Json::load(file); }
    /// Frees a document before its scope ends.
    static void disposeJson(Json& document) { document = {}; }
    static bool isJson1x(const Json& document) { return document.contains("widgetTree"); }
    /// Null past the end; a negative index gives the first child.
    static const Json* Json_getItemAt(const Json& json, int index);
    /// A key that is present counts as true only for the literal true.
    static bool Json_getBool(const Json& json, std::string_view key, bool fallback);

protected:
    /// Makes a node of the kinds up to the page view; null for the others and for a skeleton that can't be loaded.
    virtual Node* createJsonNodeByType(const std::string& name, JsonNodeType type, const std::string& file = {},
                                       const std::string& atlasFile = {}, bool horizontal = false);
    /// Hook: the node has its options and its children.
    virtual void readJsonNodeCompleted(const std::string& name, Node* node) {}

    static bool isScrollBox(JsonNodeType type);
    /// Hands the node on, null included.
    static Node* withCascading(Node* node);
    /// Lowers the children of a vertical scroll box until the first one no longer sticks out at the top.
    static void alignListToTop(Node* list);

private:
    struct Entry {
        std::string name;
        WeakPtr<Node> node;
    };

    std::string fileName_;
    std::vector<Entry> entries_;
    WeakPtr<Action> innerAction_;
};

}  // namespace tavvy
