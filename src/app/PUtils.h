#pragma once

#include <span>
#include <string>
#include <vector>

#include "config/GameNumber.h"
#include "framework/node/KXBase.h"

namespace tavvy {

class KXLayerJson;
class KXSkeletonAnimation;
class KXSprite;

/// A point of a node's box.
enum class BoxPoint { Center, Left, Top, Right, Bottom, TopLeft, TopRight, BottomRight, BottomLeft };
enum class WindowSide { Left, Bottom, Right, Top };

/// The helpers that all scenes share.
class PUtils {
public:
    static constexpr int kScaleActionTag = 1012;
    static constexpr int kBounceActionTag = 1013;
    static constexpr int kWaveActionTag = 1136;
    static constexpr int kJumpActionTag = 1137;
    static constexpr int kFloatActionTag = 1138;
    /// In front of a scene's own nodes.
    static constexpr int kParticleZ = 1000;
    static constexpr float kPulsePeak = 1.1f;
    /// A thing jumps by this much when it is picked up.
    static constexpr Vec2 kPickUpHop{-20, 30};
    /// How far a bubble squashes.
    static constexpr float kBubbleSquash = 0.95f;

    PUtils() = delete;

    // ---- Effects. Those that work from the saved scale or rotation do nothing to a plain node. ----
    // ---- `done` is the last step of each round. A count of -1 is endless. ----

    /// One round of the bounce, and `count` pulses, for a node that rests at `scale`.
    static ActionPtr bounce(float scale, float stepSeconds);
    static ActionPtr pulses(float scale, int count, float peak = kPulsePeak);

    /// Both give the effect's length in seconds.
    static float playItemBounceEffect(Node* node, float stepSeconds, ActionPtr done = nullptr);
    static float playItemBounceEffect(Node* node, int rounds, float stepSeconds, ActionPtr done = nullptr);
    /// An endless squash and stretch around scale 1, or around the present scale. Stops all other actions.
    static Action* playBubbleEffect(Node* node);
    static Action* playBubbleEffectWithCurrentScale(Node* node, float factor);
    /// Rocks the node. Stops all other actions; does nothing while a wave runs.
    static void playNodeWaveEffect(Node* node, int rounds, const ActionPtr& done = nullptr);
    /// An endless bob, from the saved position if there is one.
    static void playSuspenEffect(Node* node);
    static void playSuspenEffect(Node* node, float wait);
    /// Two hops a round. Stops all other actions; does nothing while a jump runs.
    static void playNodeJumpEffectWithHeight(Node* node, int rounds, float height);
    static void playNodeJumpEffect(Node* node, int rounds);
    /// Three pulses a round, then the pause.
    static void playNodeScaleAniWithMaxScale(Node* node, int rounds, float pause, float peak);
    static void playNodeScaleAni(Node* node, int rounds, float pause);
    /// The first starts with the pause, the second with the pulses.
    static void playNodeScaleAniForever(Node* node, float pause);
    static void playNodeScaleAniForeverFirst(Node* node, float pause);
    static void stopNodeScaleAction(Node* node);
    static Action* playNodeBlinkForever(Node* node);
    /// Three flashes a round, each fade after `stepDelay`, then the pause.
    static void playNodeCircleTipForever(Node* node, int rounds, float pause, float stepDelay);
    static void delayPlayFunc(Node* node, const ActionPtr& done, float wait);
    /// Disables the node, shrinks it away upward and hides it; gives the length in seconds.
    static float ereasePhotLikeIphone(Node* node);
    /// Without `done` the node only fades: it is neither removed nor hidden.
    static void fadeAndRemoveSelf(Node* node, float seconds, float wait = 0, const ActionPtr& done = nullptr,
                                  bool onlyHide = false);

    // ---- Geometry. Nodes are compared by their boxes in the world, edges included. ----

    static Vec2 getPositionWorld(Node* node, BoxPoint point = BoxPoint::Center);
    /// `point` is in the space of the node's parent.
    static Vec2 getPositionInWorldFromPoint(Node* node, Vec2 point);
    /// Between the centres.
    static float GetDistance(Node* a, Node* b);
    static bool isOneCollideWithAnotherOne(Node* a, Node* b, float radius);
    static bool isOneCollideWithOne(Vec2 a, Vec2 b, float radius);
    /// By the boxes, or by whether the centres, each moved by its offset, are within 20 points.
    static bool isOneCollideWithOne(Node* a, Node* b, bool byCentres = false, Vec2 offsetA = {}, Vec2 offsetB = {});
    /// By the point, or by a box around it.
    static bool isOneCollideWithOne(Vec2 point, Node* node, bool asBox = false, float halfWidth = 0,
                                    float halfHeight = 0);
    /// These two first move the last node's box by (dx, dy) and grow it by (dw, dh).
    static bool isOneCollideWithOne(Node* a, Node* b, float dx, float dy, float dw, float dh);
    static bool isOneCollideWithOne(Vec2 point, Node* node, float dx, float dy, float dw, float dh, bool asBox = false,
                                    float halfWidth = 0, float halfHeight = 0);
    /// From a side of the window to the node's centre or nearest edge.
    static float getDisFromPos(Node* node, WindowSide side, bool toCentre);

    /// These four look from `b` toward `a`.
    static Vec2 getDirection(Vec2 a, Vec2 b) { return (a - b).normalized(); }
    static float getRadian(Vec2 a, Vec2 b) { return (a - b).angle(); }
    /// Clockwise, it is the rotation that makes a picture pointing right face that way.
    static float getDegree(Vec2 a, Vec2 b, bool clockwise);
    static Vec2 getDis(Vec2 a, Vec2 b, float length);

    /// True where a premultiplied image is all but black, and on and outside its border. The point's y runs up.
    static bool getPointImageIsTransparent(const Image* image, Vec2 point);
    /// The share of the image, 0 to 1, that is all but transparent.
    static float getImgBlankspace(const Image* image);

    // ---- Time and chance ----

    /// What remains of a span that began at `start` by the wall clock; never more than the span, even if the clock has
    /// been set back since.
    static float secondsLeft(std::int64_t start, int spanMilliseconds);
    /// Both ends included.
    static int randomInt(int low, int high);
    /// Any element of a list that isn't empty.
    static const auto& randomOf(const auto& list) { return list[randomInt(0, static_cast<int>(std::size(list)) - 1)]; }
    /// 0 to n - 1, and not `avoided` if there is a choice.
    static int randomIntExcept(int n, int avoided);
    /// 0 to n - 1, and not what any caller got last time if there is a choice; -1 when n isn't positive.
    static int getRandomNoRepeatNum(int n);
    /// Adds distinct numbers from 1 to n until there are `count`, or no more to add, and shuffles.
    static void putRandomNoRepeatNumIntoVector(std::vector<int>& numbers, int n, int count);

    // ---- Particles. Files lie in "particles/", which a name may leave out; a missing one gives null. ----

    /// The particles follow their emitter, and the system stays in its parent when it has finished.
    static ParticleSystem* playParticle(const std::string& file, Node* parent, Vec2 position, int z = kParticleZ,
                                        int tag = Node::kNoTag);
    static ParticleSystem* playParticelFromNodeCenter(const std::string& file, Node* node, int z = kParticleZ,
                                                      int tag = Node::kNoTag);
    /// Shows or hides the node's one system of this file, whose name must include the folder.
    static void showParticelFromNodeCenter(bool show, const std::string& file, Node* node, int z);
    /// Plays the three in turn; all callers share the turn.
    static ParticleSystem* playParticleForThreeFile(const std::string& first, const std::string& second,
                                                    const std::string& third, Node* parent, Vec2 position,
                                                    int z = kParticleZ, int tag = Node::kNoTag);

    // ---- Nodes ----

    /// Tosses a spinning copy of the sprite to one side.
    static void throwSprite(Node* parent, KXSprite* sprite, bool toTheRight);
    /// Moves a framework node in half a second, and leaves it enabled.
    static void runActionMoveToWithCallBack(Node* node, Vec2 worldPoint, std::function<void(Node*)> callback,
                                            bool enabledWhileMoving, bool stopOthers);
    static void runActionMoveTo(Node* node, Vec2 worldPoint, bool enabledWhileMoving, bool stopOthers);
    /// Disables the scene, with a burst unless `particleFile` is empty, and asks for the switch after `wait` seconds.
    static void gotoNextScene(KXBase* scene, GameNumber next, const std::string& particleFile, float wait);
    /// Sets a node up for dragging without a touch look, and saves its properties.
    static void addListener(KXBase* node, KXBase::TouchVeto touchAble, KXBase::TouchVeto willMoveTo,
                            KXBase::TouchCallback touchEnded, KXBase::TouchCallback click);
    /// The same for the layout's nodes named `prefix` and three digits; each gets its number as its user tag.
    static void addListenerWithKey(KXLayerJson* layout, const std::string& prefix, int first, int last,
                                   const KXBase::TouchVeto& touchAble, const KXBase::TouchVeto& willMoveTo,
                                   const KXBase::TouchCallback& touchEnded, const KXBase::TouchCallback& click);
    /// A node's shadow is the layout's sprite of the same name with "_shadow".
    static void setNodeShadowVisible(KXLayerJson* layout, Node* node, bool visible);
    /// The node keeps its actions and any touch it holds. Unless `place`, it keeps its position's numbers too.
    static void addKXChildToAnotherParent(Node* node, Node* parent, Vec2 worldPoint, int z, bool place = true);
    /// Reaches the whole framework subtree and its plain children, but not the children of those.
    static void setKXBaseGlobalZorder(KXBase* node, int z);
    static void unshceduleTimer(const std::string& key, Node* target) { target->unschedule(key); }

    /// Links the hub's entities into a ring.
    template <class Entities>
    static void initEntityVectorStruct(const Entities& entities) {
        for (size_t i = 0; i < entities.size(); ++i) {
            const auto& next = entities[(i + 1) % entities.size()];
            entities[i]->setNextEntity(next);
            next->setPreEntrty(entities[i]);
        }
    }

    // ---- Pictures in skeletons ----

    static void setSkeletonSkinnedMeshTexture(KXSkeletonAnimation* skeleton, const std::string& slot,
                                              const std::string& attachment, const std::string& file);
    /// These two paint the file into the attachment's page, which all skeletons of that data share.
    static void setSkeletonSlotTexture(KXSkeletonAnimation* skeleton, const std::string& slot,
                                       const std::string& attachment, const std::string& file);
    static void setSkeletonMeshTexture(KXSkeletonAnimation* skeleton, const std::string& slot,
                                       const std::string& attachment, const std::string& file);
    /// Loads a picture for a slot. If that fails the slot turns transparent, so as not to show the old one.
    static RefPtr<Image> initImage(KXSkeletonAnimation* skeleton, const std::string& slot, const std::string& file);
    /// Writes as much of the image as fits into a rectangle of the texture.
    static void glTexSubImage2DWithTexture(const Image* image, Texture* texture, int x, int y, int width, int height);

    // ---- Outlines for tuning hit areas, in the node's space ----

    static DrawNode* getDNode(Node* node);
    static void drawRect(const Rect& rect, Node* node, float dx = 0, float dy = 0, float dw = 0, float dh = 0);
    static void drawPoint(Vec2 point, Node* node);
    static void drawPolygon(Node* node, std::span<const Vec2> points);
    static void drawLine(Vec2 a, Vec2 b, Node* node);
    static void addTestLayerColor(Node* node);

private:
    static inline int s_preRandomNum = -1;
    static inline int s_prePlayParticleIndex = -1;
};

}  // namespace tavvy
