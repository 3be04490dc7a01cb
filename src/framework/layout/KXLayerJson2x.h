#pragma once

#include <optional>

#include "engine/text/TextStyle.h"
#include "framework/layout/KXLayerJson.h"

namespace tavvy {

/// A layout of generation 2.x, whose root is "Content". A widget that is a layout derives from it and calls
/// `initFromJsonFile`. Children get the z-orders 10, 20, 30… in file order.
class KXLayerJson2x : public KXLayerJson {
public:
    static KXLayerJson2x* create(const std::string& file);

    /// False, with a log line, for a document that lacks something required. A node that can't be made is left out.
    bool initFromJson(const Json& document, const std::string& file) override;

    KXActionTimeline* playAllAnimation(bool stopOthers, bool loop, Node* target = nullptr,
                                       const OnCreated& onCreated = {}) override;
    /// An empty name plays the whole timeline.
    KXActionTimeline* playAnimation(const std::string& name, bool stopOthers, bool loop, Node* target = nullptr,
                                    const OnCreated& onCreated = {}) override;
    KXActionTimeline* playAnimationOnly(const std::string& name, bool stopOthers, bool loop, Node* target = nullptr,
                                        const OnCreated& onCreated = {}) override;
    KXActionTimeline* playAnimationFramesOnly(const std::string& name, bool stopOthers, bool loop,
                                              Node* target = nullptr, const OnCreated& onCreated = {}) override;
    virtual KXActionTimeline* playAnimationFramesOnly(const std::string& name, bool stopOthers, bool loop, Node* target,
                                                      const OnCreated& onCreated, bool framesOnly);
    KXActionTimeline* playAnimationRelative(Node* target, const std::string& name, bool stopOthers, bool loop,
                                            const OnCreated& onCreated = {}) override;
    void stopAllAnimation() override;
    float getAnimationDuration(const std::string& name) const override;
    KXActionTimeline* getActionTimeline() const override { return timeline_; }

    // ---- Values; any thread may use these. Lengths, scales and angles are cut to two decimals. ----

    static JsonNodeType getJsonNodeType(const Json& json);
    static float cutNumber(const Json& number, float fallback = 0);
    static Vec2 parseJsonPosition(const Json& json) { return {cutNumber(json["X"]), cutNumber(json["Y"])}; }
    static std::optional<Size> parseJsonSize(const Json& json);
    static Vec2 parseJsonScale(const Json& json) {
        return {cutNumber(json["ScaleX"], 1), cutNumber(json["ScaleY"], 1)};
    }
    static Vec2 parseJsonAnchorPoint(const Json& json) {
        return {cutNumber(json["ScaleX"]), cutNumber(json["ScaleY"])};
    }
    static Color3B parseJsonColor(const Json& json);
    static BlendFunc parseJsonBlendFunc(const Json& json);
    static const std::string& parseJsonFilePath(const Json& json) { return json["Path"].asString(); }
    /// These two take the node's object.
    static TextHAlignment parseJsonTextHAlignment(const Json& json);
    static TextVAlignment parseJsonTextVAlignment(const Json& json);

    static void parseJsonPreloadRoot(PreloadJsonResourceInfo& record, const Json& document);

protected:
    Node* createJsonNodeByType(const std::string& name, JsonNodeType type, const std::string& file = {},
                               const std::string& atlasFile = {}, bool horizontal = false) override;

    virtual void readJsonNodeOptionsGeneral(const Json& json, Node* node, JsonNodeType type);
    /// Each of these answers the node to use, or null to leave it out with its subtree.
    virtual Node* readJsonNodeOptionsLayer(const Json& json, Node* node);
    virtual Node* readJsonNodeOptionsSprite(const Json& json, Node* node);
    virtual Node* readJsonNodeOptionsImageView(const Json& json, Node* node);
    virtual Node* readJsonNodeOptionsButton(const Json& json, Node* node);
    virtual Node* readJsonNodeOptionsLabel(const Json& json, Node* node);
    virtual Node* readJsonNodeOptionsBMFont(const Json& json, Node* node);
    virtual Node* readJsonNodeOptionsLayerJson(const Json& json, Node* node);
    virtual Node* readJsonNodeOptionsParticle(const Json& json, const std::string& name);
    virtual Node* readJsonNodeOptionsSkeleton(const Json& json, const std::string& name);
    virtual Node* readJsonNodeOptionsScrollLayer(const Json& json, const std::string& name);
    virtual Node* readJsonNodeOptionsTMXTiledMap(const Json& json, const std::string& name);

private:
    static std::string atlasFileOf(std::string_view skeletonFile);
    static void parseJsonPreloadNode(const Json& json, PreloadJsonResourceInfo& record);
    static void parseJsonPreloadNodeAnimations(const Json& timelines, PreloadJsonResourceInfo& record);

    Node* createAndReadJsonNode(const Json& json);
    Node* readJsonNode(const Json& json, Node* node);
    Node* readJsonNodeOptions(const Json& json, Node* node, JsonNodeType type);
    Node* readOptionsOfKind(const Json& json, Node* node, JsonNodeType type);
    bool isInsideFile(const std::string& file) const;

    KXActionTimeline* copyTimeline() const;
    void launch(KXActionTimeline* timeline, bool stopOthers, Node* target, const OnCreated& onCreated);

    RefPtr<KXActionTimeline> timeline_;
    /// The layout that this one was read as a part of.
    WeakPtr<KXLayerJson2x> enclosing_;
};

}  // namespace tavvy
