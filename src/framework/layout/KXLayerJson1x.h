#pragma once

#include <map>

#include "framework/layout/KXJsonAnimation.h"
#include "framework/layout/KXLayerJson.h"

namespace tavvy {

/// A layout of generation 1.x, whose root is "widgetTree". Its positions count from the parent's anchor point.
/// Its animations are plain actions: the file decides whether they loop, and a play has no target and no timeline.
class KXLayerJson1x : public KXLayerJson {
public:
    static KXLayerJson1x* create(const std::string& file);

    bool initFromJson(const Json& document, const std::string& file) override;

    KXActionTimeline* playAllAnimation(bool stopOthers, bool loop, Node* target = nullptr,
                                       const OnCreated& onCreated = {}) override;
    KXActionTimeline* playAnimation(const std::string& name, bool stopOthers, bool loop, Node* target = nullptr,
                                    const OnCreated& onCreated = {}) override;
    virtual void stopAnimation(const std::string& name);
    void stopAllAnimation() override;
    float getAnimationDuration(const std::string& name) const override;
    virtual bool isAnimationLoop(const std::string& name) const;
    virtual bool isAnimationPlaying(const std::string& name) const;

    /// Any thread may use these three.
    static JsonNodeType getJsonNodeType(const Json& entry);
    /// Empty when there is none.
    static const std::string& getJsonOptionsPath(const Json& options, std::string_view key) {
        return options[key]["path"].asString();
    }
    static void parseJsonPreloadRoot(PreloadJsonResourceInfo& record, const Json& document);

protected:
    Node* createJsonNodeByType(const std::string& name, JsonNodeType type, const std::string& file = {},
                               const std::string& atlasFile = {}, bool horizontal = false) override;

private:
    struct Sheet {
        std::string frameList;
        std::string page;
    };

    /// None unless the document lists as many pages as frame lists.
    static std::vector<Sheet> listSheets(const Json& document, const std::string& file);
    /// A null value unless it names both files.
    static Json readSkeletonProperty(const Json& options);
    static void parseJsonPreloadNode(const Json& entry, PreloadJsonResourceInfo& record, bool usesSheets);
    /// Where the positions of this node's children count from.
    static Vec2 originOfChildren(const Node& parent) { return parent.getAnchorPointInPoints(); }

    Node* createNode(const Json& options, JsonNodeType type);
    void readEntry(const Json& entry, Node& node);
    void readChild(const Json& entry, Node& parent);
    void readOptions(const Json& options, Node& node, JsonNodeType type) const;
    void readAnimation(const Json& json);
    const KXJsonAnimation* findAnimation(const std::string& name) const;

    /// Picture paths name the frames of sheets instead of files.
    bool usesSheets_ = false;
    std::map<std::string, KXJsonAnimation> animations_;
};

}  // namespace tavvy
