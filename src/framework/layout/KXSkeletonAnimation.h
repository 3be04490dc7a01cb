#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/skeleton/SkeletonNode.h"
#include "framework/node/KXCarrier.h"

namespace tavvy {

class KXSkeletonData;

/// A touchable skeleton that can be dressed with pictures, fade its slots and carry nodes on its bones.
/// Skins, the setup pose, the time scale and the listeners are `SkeletonNode`'s.
///
/// A slot or bone that the skeleton lacks makes a command do nothing and a query answer zeros.
class KXSkeletonAnimation : public KXCarrier<SkeletonNode> {
public:
    static constexpr int kAllTimelines = -1;
    static constexpr float kNoEventTime = -1;

    struct SlotInfo {
        Vec2 anchor;
        /// In the space of the node's parent, as if the node were neither scaled nor turned.
        Vec2 position;
        Size size;
        /// Of the bone alone, counter-clockwise.
        float rotation = 0;
    };

    /// All of these give null for null or unloadable data.
    static KXSkeletonAnimation* createWithData(KXSkeletonData* record);
    static KXSkeletonAnimation* createWithData(SkeletonData::Ptr data);
    /// These two go through the cache, which reads everything at scale 1. `name` lacks ".json" and ".atlas".
    static KXSkeletonAnimation* createWithFile(const std::string& name, float scale = 1);
    static KXSkeletonAnimation* createWithFile(const std::string& skeletonFile, const std::string& atlasFile,
                                               float scale = 1);
    /// Reads a copy of its own, at `scale`.
    static KXSkeletonAnimation* createWithFile(const std::string& skeletonFile, const Atlas& atlas, float scale);

    explicit KXSkeletonAnimation(SkeletonData::Ptr data);
    /// Reads a copy of its own, at `scale`; bad files give a log line and an empty skeleton.
    KXSkeletonAnimation(const std::string& skeletonFile, const std::string& atlasFile, float scale);

    /// The two names are empty unless someone has recorded them.
    const std::string& getSkeletonDataFile() const { return skeletonFile_; }
    void setSkeletonDataFile(std::string file) { skeletonFile_ = std::move(file); }
    const std::string& getAtlasFile() const { return atlasFile_; }
    void setAtlasFile(std::string file) { atlasFile_ = std::move(file); }
    bool isOwnsSkeletonData() const { return ownsData_; }

    // ---- Playing. An unknown name gives null and leaves the tracks alone. ----

    /// Also ends reverse play.
    TrackEntryPtr playAnimation(const std::string& name, bool loop, int track = 0);
    TrackEntryPtr addAnimation(const std::string& name, bool loop, int track = 0, float delay = 0);
    /// Plays on track 0 from its end, and leaves the node's time scale at −1.
    TrackEntryPtr playAnimationReverse(const std::string& name, bool loop);
    void stopAnimation(int track);
    void stopAllAnimation();
    void pauseAllAnimation() { setTimeScale(0); }
    void resumeAllAnimation(float timeScale = 1) { setTimeScale(timeScale); }
    /// These three take null and stale entries too.
    void pauseAnimation(const TrackEntryPtr& entry) { resumeAnimation(entry, 0); }
    void resumeAnimation(const TrackEntryPtr& entry, float timeScale = 1);
    void seekAnimation(const TrackEntryPtr& entry, float time);
    /// Mixes hold on every track.
    void setAnimationMix(const std::string& from, const std::string& to, float duration, int track = 0);
    void setAnimationMix(const std::vector<std::string>& names, float duration, int track = 0);

    bool isSkeletonAniCompleted(int track) const;
    bool isAnimationLoop(int track) const;
    const SkeletonClip* getAnimation(const std::string& name) const { return getSkeletonData()->findAnimation(name); }
    /// Seconds; 0 for an unknown name.
    float getAnimationDuration(const std::string& name) const;
    /// Empty as soon as the track is.
    std::string getPlayingAnimationName(int track) const;
    /// The last one that started on the track, even if it is over. A start listener still reads the one before.
    std::string getAnimationName(int track) const;
    const SkeletonEvent* getEvent(const std::string& name) const { return getSkeletonData()->findEvent(name); }
    /// Seconds to the first key of that event, and of that text if one is given.
    float getAnimationEventTime(const std::string& animation, const std::string& event, const char* text = nullptr,
                                int timelineIndex = kAllTimelines) const;

    // ---- Geometry, in the node's space unless it says "world" ----

    Vec2 getBonePosition(const std::string& bone);
    Vec2 getBonePosition(const Bone* bone) const;
    Vec2 getBoneWorldPosition(const std::string& bone) { return convertToWorldSpace(getBonePosition(bone)); }
    Vec2 getSlotPosition(const std::string& slot) { return getSlotPosition(getPose().findSlot(slot)); }
    Vec2 getSlotPosition(const Slot* slot) const { return getBonePosition(slot ? slot->bone : nullptr); }
    Vec2 getSlotWorldPosition(const std::string& slot) { return convertToWorldSpace(getSlotPosition(slot)); }
    /// Where the slot's bone lies in its picture. These four need the slot to show a region.
    Vec2 getSlotAnchorPoint(const std::string& slot) { return getSlotInfo(slot).anchor; }
    Vec2 getSlotAnchorPoint(const Slot* slot) const { return getSlotInfo(slot).anchor; }
    SlotInfo getSlotInfo(const std::string& slot) { return getSlotInfo(getPose().findSlot(slot)); }
    SlotInfo getSlotInfo(const Slot* slot) const;

    Rect getSkeletonContentRectInNode() const { return getPose().getBounds(); }
    Rect getBoundingBox() const override;
    Size getContentScaleSize() const override { return getBoundingBox().size; }
    Rect getContentRectInWorld() const override;
    Rect getContentRectInNode() const override { return getSkeletonContentRectInNode(); }
    /// Takes touches in a box of this size around the anchor point, in place of the content rectangle.
    void setTouchAbleSize(Size size);

    // ---- Pictures in slots ----

    /// Stretches the picture into the box of the slot's region, on this node alone. A failure changes nothing.
    void setSlotTexture(const std::string& slot, const std::string& file, const std::string& pixelFormat = "RGBA8888",
                        bool flipY = false);
    void setSlotTexture(const std::string& slot, Texture* texture, bool flipY = false);
    /// The slot shows nothing until an animation or the setup pose gives it an attachment.
    void clearSlotTexture(const std::string& slot);
    /// Empties the slot and frees the picture, if that came from `setSlotTexture`.
    void disposeSlotAttachment(Slot* slot);
    /// Paints into the attachment's region of the atlas page, so every node of this skeleton shows it. The image must
    /// have the region's size; null erases. An empty or unknown attachment name means what the slot shows.
    bool setSlotAttachmentTexture(const std::string& slot, const std::string& attachment, const Image* image);
    bool setSlotAttachmentTexture(const std::string& slot, const std::string& attachment, const std::string& file);

    // ---- Slot opacity; an animation that keys the slot's colour overwrites it ----

    void setSlotOpacity(const std::string& slot, std::uint8_t opacity);
    /// 255 for an unknown slot.
    std::uint8_t getSlotOpacity(const std::string& slot);
    /// Does nothing, not even to a running fade, without a duration or when the slot already has that opacity.
    void slotFadeTo(const std::string& slot, float duration, std::uint8_t opacity);
    void slotFadeIn(const std::string& slot, float duration) { slotFadeTo(slot, duration, kOpaque); }
    void slotFadeOut(const std::string& slot, float duration) { slotFadeTo(slot, duration, 0); }
    void stopSlotFadeTo(const std::string& slot) { stopSlotFadeTo(getPose().findSlot(slot)); }
    void stopSlotFadeTo(const Slot* slot);
    void clearSlotFadeTo() { fades_.clear(); }

    // ---- Nodes on bones ----

    /// Keeps any node, wherever it is in the tree, at the bone plus `offset` in this node's space. It isn't retained.
    bool bindNodeToBone(Node* node, const std::string& bone, Vec2 offset = {}, bool followRotation = false,
                        float rotationOffset = 0, bool followScale = false, float scaleFactor = 1);
    void removeBindNode(const Node* node);

    KXInstanceType getKXInstanceType() const override { return KXInstanceType::Skeleton; }
    /// Copies start in the setup pose, without skin, animations or replaced pictures.
    KXBase* clone(bool copyTouch, bool deep) override;
    /// Without the children.
    virtual KXSkeletonAnimation* cloneWithSkeletonData(bool copyProperties, bool copyTouch);

protected:
    void advance(double seconds) override;
    void onTrackNotice(const TrackNotice& notice) override;

private:
    struct Binding {
        WeakPtr<Node> node;
        const Bone* bone;
        Vec2 offset;
        std::optional<float> rotationOffset;
        std::optional<float> scaleFactor;
    };

    struct SlotFade {
        Slot* slot;
        /// Alpha per second.
        float rate;
        float target;
    };

    void copyLookTo(KXSkeletonAnimation& copy, bool copyTouch) const;
    const Attachment* findSetupAttachment(const Slot& slot) const;
    void moveBoundNode(const Binding& binding) const;
    void advanceFades(float seconds);

    std::string skeletonFile_;
    std::string atlasFile_;
    bool ownsData_ = false;
    RefPtr<KXSkeletonData> record_;
    const Bone* root_;
    std::vector<std::unique_ptr<Attachment>> replacements_;
    std::vector<Binding> bindings_;
    std::vector<SlotFade> fades_;
    std::map<int, const SkeletonClip*> lastStarted_;
};

}  // namespace tavvy
