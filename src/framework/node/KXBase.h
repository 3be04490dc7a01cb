#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "framework/Prelude.h"
#include "framework/node/KXTouchEvent.h"

namespace tavvy {

enum class KXInstanceType { None, Sprite, Layer, Skeleton, Sprite3D };

/// The mix-in that gives a node (its carrier, see KXCarrier) clicks, drags, gestures, a touch look and a saved state.
///
/// A recursive operation goes down through the children that carry the mix-in and stops at plain nodes.
/// Hold a mix-in as `RefPtr<KXBase>(base, base->nodeInstance())`, or hold its carrier.
class KXBase {
public:
    using TouchCallback = std::function<void(Node*, KXTouchEvent*)>;
    /// Answers true to allow.
    using TouchVeto = std::function<bool(Node*, KXTouchEvent*)>;
    using SelectedCallback = std::function<void(Node*, bool)>;

    static constexpr int kNoTouch = -1;
    /// For `cloneToNode`: the copy takes the z-order of its source.
    static constexpr int kOwnZOrder = -99999;
    /// For `runActionFadeTo`: fade from nothing up to the present opacity, or up to the saved one.
    static constexpr int kCurrentOpacity = -1;
    static constexpr int kSavedOpacity = -2;
    /// The look separator which says that the suffix is a whole file name.
    static constexpr const char* kWholeFile = "|";

    /// The touch accepted last, until it ends. By default nodes refuse every other finger meanwhile.
    static inline int globalMovingTouchId = kNoTouch;

    KXBase(const KXBase&) = delete;
    KXBase& operator=(const KXBase&) = delete;
    virtual ~KXBase();

    // ---- Carrier and kind ----

    Node* nodeInstance() const { return &carrier_; }
    /// Null for null and for a plain node.
    static KXBase* convertToKXBase(Node* node);
    virtual KXInstanceType getKXInstanceType() const = 0;
    static KXInstanceType nodeKXInstanceType(Node* node);
    /// The children that carry the mix-in, in order and retained, so that a loop over them may change the tree.
    std::vector<RefPtr<KXBase>> getKXChildren() const;

    virtual Size getContentScaleSize() const = 0;
    virtual Rect getContentRectInWorld() const = 0;
    /// The area that takes touches, unless a custom rectangle is set.
    virtual Rect getContentRectInNode() const = 0;

    // ---- Free values ----

    void setUserTag(float tag) { userTag_ = tag; }
    float getUserTag() const { return userTag_; }
    void setUserString(std::string text) { userString_ = std::move(text); }
    const std::string& getUserString() const { return userString_; }
    void setUserRef(Ref* object) { userRef_ = object; }
    Ref* getUserRef() const { return userRef_; }
    /// The tag by which a layout's timelines find the node.
    void setAnimationActionTag(int tag) { animationActionTag_ = tag; }
    int getAnimationActionTag() const { return animationActionTag_; }

    // ---- Touch callbacks ----

    /// Click handling is on while either of these two is set.
    void setOnClick(TouchCallback callback);
    void setOnDoubleClick(TouchCallback callback);
    const TouchCallback& getOnClick() const { return callbacks_.click; }
    /// Dragging is on while any of these three is set.
    void setOnWillMoveTo(TouchVeto callback);
    void setOnMoving(TouchCallback callback);
    void setOnMoveEnded(TouchCallback callback);
    void setOnTouchAble(TouchVeto callback) { callbacks_.touchAble = std::move(callback); }
    /// Runs last in every accepted touch, a cancelled one included.
    void setOnTouchEnded(TouchCallback callback) { callbacks_.touchEnded = std::move(callback); }
    void setOnTouchCancelled(TouchCallback callback) { callbacks_.touchCancelled = std::move(callback); }
    void setOnSelected(SelectedCallback callback) { callbacks_.selected = std::move(callback); }

    /// The hooks behind the callbacks: each runs its callback, and the vetoes allow when there is none.
    virtual bool doEventTouchAble(Node* node, KXTouchEvent* event);
    virtual void doEventClick(Node* node, KXTouchEvent* event);
    virtual void doEventDblClick(Node* node, KXTouchEvent* event);
    virtual bool doEventWillMoveTo(Node* node, KXTouchEvent* event);
    virtual void doEventMoving(Node* node, KXTouchEvent* event);
    virtual void doEventMoveEnded(Node* node, KXTouchEvent* event);
    virtual void doEventSelected(Node* node, bool selected);
    virtual void doEventTouchEnded(Node* node, KXTouchEvent* event);
    virtual void doEventTouchCancelled(Node* node, KXTouchEvent* event);

    // ---- What a finger may do ----

    void setClickAble(bool able);
    bool isClickAble() const { return clickAble_; }
    /// In milliseconds.
    void setDoubleClickSpeed(std::int64_t speed) { doubleClickSpeed_ = speed; }
    std::int64_t getDoubleClickSpeed() const { return doubleClickSpeed_; }

    void setMoveAble(bool able);
    bool isMoveAble() const { return moveAble_; }
    void setHorizontalMove(bool on) { horizontalMove_ = on; }
    bool getHorizontalMove() const { return horizontalMove_; }
    void setVerticalMove(bool on) { verticalMove_ = on; }
    bool getVerticalMove() const { return verticalMove_; }
    /// On (the default), the node moves by each step of the finger; off, it keeps its first offset from the finger.
    void setRelativeMove(bool relative) { relativeMove_ = relative; }
    /// Bounds of the dragged position, in the parent's space; a zero size means none.
    void setMoveAbleRect(const Rect& rect) { moveAbleRect_ = rect; }
    const Rect& getMoveAbleRect() const { return moveAbleRect_; }

    /// Switching a gesture on also switches click handling on. The two share one `anchorToMidpoint`.
    void setZoomAble(bool able, bool anchorToMidpoint = false);
    void setRotateAble(bool able, bool anchorToMidpoint = false);
    bool isZoomAble() const { return zoomAble_; }
    bool isRotateAble() const { return rotateAble_; }
    void setZoomMinScale(float scale) { zoomMinScale_ = scale; }
    float getZoomMinScale() const { return zoomMinScale_; }
    void setZoomMaxScale(float scale) { zoomMaxScale_ = scale; }
    float getZoomMaxScale() const { return zoomMaxScale_; }

    // ---- Which touches the node takes ----

    /// A disabled node refuses new touches; one that it holds goes on, but ends without a click.
    virtual void setEnabled(bool enabled, bool recursive);
    virtual bool isEnabled() const { return enabled_; }
    void setInvisibleTouchAble(bool able) { invisibleTouchAble_ = able; }
    /// Off, the node takes a finger while another is held elsewhere.
    void setTouchOneNodeOnce(bool on) { touchOneNodeOnce_ = on; }
    bool getTouchOneNodeOnce() const { return touchOneNodeOnce_; }
    void setTouchSwallowsTouches(bool swallows);
    bool isTouchSwallowsTouches() const { return swallowsTouches_; }
    /// 0 is scene order. A node that already listens in scene order stays so.
    void setTouchPriority(int priority);
    int getTouchPriority() const { return touchPriority_; }

    /// Replaces the content rectangle in the hit test; it lies in world space unless `inNodeSpace`.
    void setCustomizeTouchRect(const Rect& rect, bool inNodeSpace = true);
    const Rect& getCustomizeTouchRect() const { return touchArea_.rect; }
    void cancelCustomizeTouchRect() { touchArea_.custom = false; }
    /// A hole in the custom rectangle, in the same space.
    void setCustomizeHollowTouchRect(const Rect& rect);
    const Rect& getCustomizeHollowTouchRect() const { return touchArea_.hole; }
    void cancelCustomizeHollowTouchRect() { touchArea_.hollow = false; }
    virtual bool containsTouchLocation(Touch* touch);

    // ---- Listeners ----

    /// Off, entering and leaving the scene leave the listeners alone, so a held touch survives a change of parent.
    void setAutoRegisterTouchEventListener(bool on, bool recursive);
    virtual void autoAddTouchEventListener();
    virtual void addTouchEventListener(bool oneByOne, bool allAtOnce);
    /// A held touch gets no further callback, and no longer keeps other fingers out.
    virtual void removeTouchEventListener();
    virtual void doOnEnter();
    virtual void doOnExit();

    // ---- The held touch. The event may be null. ----

    virtual bool touchBegan(Touch* touch, Event* event);
    virtual void touchMoved(Touch* touch, Event* event);
    virtual void touchEnded(Touch* touch, Event* event);
    virtual void touchCancelled(Touch* touch, Event* event);
    /// These four serve the second finger.
    virtual void touchesBegan(const std::vector<Touch*>& touches, Event* event);
    virtual void touchesMoved(const std::vector<Touch*>& touches, Event* event);
    virtual void touchesEnded(const std::vector<Touch*>& touches, Event* event);
    virtual void touchesCancelled(const std::vector<Touch*>& touches, Event* event);

    /// True while the touch has stayed within the click slop.
    bool isClick() const { return grip_.click; }
    void setIsClick(bool click) { grip_.click = click; }
    /// Ignores the finger from now on, and ends the touch on the next frame as if it had been lifted here.
    void endThisTouch(Touch* touch);
    /// Drops the touch at once, without any callback.
    void cancelThisTouch(Touch* touch = nullptr);
    /// Forgets the held touch and leaves the look alone.
    void resetVariable();
    KXTouchEvent newTouchEvent(Touch* touch);

    // ---- Looks ----

    /// Shows the touch look, or puts the node back to white and opaque (not to what it was before).
    void setEffect(bool on);
    void noClickMoveEffect();
    void defaultClickMoveEffect();
    void setClickEffect(bool on) { effect_.onClick = on; }
    bool getClickEffect() const { return effect_.onClick; }
    void setMoveEffect(bool on) { effect_.onMove = on; }
    bool getMoveEffect() const { return effect_.onMove; }
    void setEffectOpacityEnabled(bool on) { effect_.fades = on; }
    bool getEffectOpacityEnabled() const { return effect_.fades; }
    void setEffectOpacity(std::uint8_t opacity) { effect_.opacity = opacity; }
    std::uint8_t getEffectOpacity() const { return effect_.opacity; }
    void setEffectColorEnabled(bool on) { effect_.tints = on; }
    bool getEffectColorEnabled() const { return effect_.tints; }
    void setEffectColor(Color3B color) { effect_.color = color; }
    Color3B getEffectColor() const { return effect_.color; }

    /// A selected node keeps the touch look.
    void setIsSelected(bool selected);
    bool isSelected() const { return selected_; }
    /// A null separator switches the look off; a null suffix keeps the former one.
    void setSelectedSpriteSuffix(const char* separator, const char* suffix, bool async = false);
    void setDisabledSpriteSuffix(const char* separator, const char* suffix);
    void setSelectedFileName(const std::string& file) { setSelectedSpriteSuffix(kWholeFile, file.c_str()); }
    void setDisabledFileName(const std::string& file) { setDisabledSpriteSuffix(kWholeFile, file.c_str()); }
    /// The picture to go back to from a look that is a whole file.
    void setNormalFileName(std::string file) { normalFileName_ = std::move(file); }
    const std::string& getNormalFileName() const { return normalFileName_; }

    /// Recursively, plain sprites among the children turn grey too.
    virtual void setGrayEnabled(bool gray, bool recursive);
    virtual bool isGrayEnabled() const { return gray_; }
    /// Reach the children whether or not the node cascades.
    virtual void setOpacityAndChildren(std::uint8_t opacity);
    virtual void setColorAndChildren(Color3B color);

    /// A carrier without a picture of its own ignores these four.
    virtual void loadSpriteTexture(bool async) {}
    virtual void unloadSpriteTexture() {}
    virtual void loadSpriteTextureAddSuffix(const std::string& separator, const std::string& suffix,
                                            bool async = false) {}
    virtual void loadSpriteTextureRemoveSuffix(const std::string& separator, bool async = false) {}

    // ---- Saved state. A restore takes `seconds`, or happens at once for 0. ----

    void saveCurrentProperties();

    void saveCurrentPosition() { saved_.position = carrier_.getPosition(); }
    void setSavedPosition(Vec2 position) { saved_.position = position; }
    Vec2 getSavedPosition() const { return saved_.position; }
    void restoreSavedPosition(float seconds = 0);
    /// Flies home after `wait` seconds, setting the enabled state before the wait and after the flight.
    void restoreSavedPosition(float seconds, bool enabledBefore, bool enabledAfter, bool recursive, float wait = 0,
                              std::function<void()> done = {});

    void saveCurrentScale() { saved_.scale = {carrier_.getScaleX(), carrier_.getScaleY()}; }
    void setSavedScaleX(float scale) { saved_.scale.x = scale; }
    void setSavedScaleY(float scale) { saved_.scale.y = scale; }
    float getSavedScale() const { return saved_.scale.x; }
    float getSavedScaleX() const { return saved_.scale.x; }
    float getSavedScaleY() const { return saved_.scale.y; }
    void restoreSavedScale(float seconds = 0);

    void saveCurrentRotation() { saved_.rotation = carrier_.getRotation(); }
    void setSavedRotation(float degrees) { saved_.rotation = degrees; }
    float getSavedRotation() const { return saved_.rotation; }
    void restoreSavedRotation(float seconds = 0);

    void saveCurrentOpacity() { saved_.opacity = carrier_.getOpacity(); }
    void setSavedOpacity(std::uint8_t opacity) { saved_.opacity = opacity; }
    std::uint8_t getSavedOpacity() const { return saved_.opacity; }
    void restoreSavedOpacity(float seconds = 0);

    void saveCurrentZOrder() { saved_.zOrder = carrier_.getLocalZOrder(); }
    void setSavedZOrder(int z) { saved_.zOrder = z; }
    int getSavedZOrder() const { return saved_.zOrder; }
    void restoreSavedZOrder() { carrier_.setLocalZOrder(saved_.zOrder); }

    /// Keeps the whole part only.
    void saveCurrentGlobalZOrder() { saved_.globalZOrder = static_cast<int>(carrier_.getGlobalZOrder()); }
    void setSavedGlobalZOrder(int z) { saved_.globalZOrder = z; }
    int getSavedGlobalZOrder() const { return saved_.globalZOrder; }
    void restoreSavedGlobalZOrder() { carrier_.setGlobalZOrder(static_cast<float>(saved_.globalZOrder)); }

    void saveCurrentVisible() { saved_.visible = carrier_.isVisible(); }
    void setSavedVisible(bool visible) { saved_.visible = visible; }
    bool getSavedVisible() const { return saved_.visible; }
    void restoreSavedVisible() { carrier_.setVisible(saved_.visible); }

    void saveCurrentEnabled(bool recursive);
    /// Unlike its two neighbours, this goes down one level only.
    void setSavedEnabled(bool enabled, bool recursive);
    bool getSavedEnabled() const { return saved_.enabled; }
    void restoreSavedEnabled(bool recursive);

    // ---- Across spaces. "In": this node's value as a child of `node`. "From": `node`'s as this node's sibling. ----

    Vec2 getPositionWorld() const { return carrier_.getWorldPosition(); }
    /// Does nothing without a parent.
    void setPositionWorld(Vec2 position);
    Vec2 getPositionInNode(const Node* node) const;
    Vec2 getPositionFromNode(const Node* node) const;
    void setPositionFromNode(const Node* node);
    Vec2 getScaleInNode(const Node* node) const;
    Vec2 getScaleFromNode(const Node* node) const;
    float getRotationInNode(const Node* node) const { return getRotationInNodeXY(node).x; }
    Vec2 getRotationInNodeXY(const Node* node) const;
    float getRotationFromNode(const Node* node) const { return getRotationFromNodeXY(node).x; }
    Vec2 getRotationFromNodeXY(const Node* node) const;

    /// Sticks to `node` on every frame in which both are running, even while paused. Null stops following.
    void followNode(Node* node, Vec2 offset = {}, bool followScale = false, bool followRotation = false);
    Node* getFollowingNode() const { return following_.node; }

    // ---- Ready-made actions, each starting after `wait` seconds ----

    /// Fades reach the children of a node that doesn't cascade; `depth` levels of them also show or hide themselves.
    virtual void runActionFadeTo(float seconds, int opacity, float wait = 0, bool show = false, int depth = 0,
                                 bool stopOthers = false);
    virtual void runActionFadeOut(float seconds, float wait = 0, bool hide = false, int depth = 0,
                                  bool stopOthers = false);
    void runActionFadeIn(float seconds, float wait = 0, bool show = false, int depth = 0, bool stopOthers = false);
    void runActionFadeInCurrentOpacity(float seconds, float wait = 0, bool show = false, int depth = 0,
                                       bool stopOthers = false);
    void runActionFadeInSavedOpacity(float seconds, float wait = 0, bool show = false, int depth = 0,
                                     bool stopOthers = false);
    void runActionMoveTo(float seconds, Vec2 position, float wait = 0);
    /// Hides the node, then slides it in from `offset` away.
    void runActionMoveIn(float seconds, Vec2 offset, float wait = 0);
    /// Slides the node away, and leaves it hidden where it started.
    void runActionMoveOut(float seconds, Vec2 offset, float wait = 0);
    void runActionDelayRemoveSelf(float wait);
    void runActionDelay(float wait, std::function<void()> callback);
    void runActionRepeat(float wait, unsigned times, std::function<void()> callback);
    void runActionRepeatForever(float wait, std::function<void()> callback);

    // ---- Copies. `copyTouch` takes the touch settings and callbacks along, `deep` the plain picture nodes. ----

    /// An autoreleased copy, with copies of the children; null if it can't be made.
    virtual KXBase* clone(bool copyTouch, bool deep) = 0;
    /// Adds a copy to `node` that lies exactly over this node on screen.
    KXBase* cloneToNode(Node* node, int zOrder, bool copyTouch = false, bool deep = true);
    static void copyProperties(const KXBase* from, KXBase* to, bool copyTouch);
    static void cloneSubNodes(const Node* from, Node* to, bool copyTouch, bool deep);

protected:
    /// A picture to switch to: the present file's name with a suffix, or (see kWholeFile) another file.
    struct Look {
        std::string separator;
        std::string suffix;
        bool async = false;

        bool exists() const { return !separator.empty(); }
        void set(const char* newSeparator, const char* newSuffix);
    };

    struct TouchArea {
        Rect rect;
        Rect hole;
        bool custom = false;
        bool inNodeSpace = false;
        bool hollow = false;
    };

    /// The state of the touch being held.
    struct Grip {
        bool touching = false;
        bool click = false;
        /// The touch was ended or dropped by force: its finger is ignored.
        bool forcedEnd = false;
        int touchId = kNoTouch;
        int firstTouchId = kNoTouch;
        std::int64_t startTime = 0;
        Vec2 startNodePosition;
        Vec2 startParentLocation;
        Vec2 startWorldLocation;
        Vec2 lastParentLocation;
        Vec2 lastWorldLocation;
        Vec2 largestOffset;

        Vec2 turningPoint;
        bool firstMove = false;
        bool headingRight = false;
        bool headingUp = false;

        int secondTouchId = kNoTouch;
        /// While set, the first finger doesn't drag.
        bool twoFingerActive = false;
        bool twoFingerUsed = false;
        /// 0 until the second finger first moves.
        double fingerDistance = 0;
        std::optional<double> fingerAngle;

        void endGesture();
    };

    explicit KXBase(Node& carrier);

    const Look& getDisabledLook() const { return disabledLook_; }
    /// Switches to the look or back from it, if it exists.
    void showLook(const Look& look, bool on);
    const TouchArea& getTouchArea() const { return touchArea_; }
    /// The touch in the parent's space, which for a node without a parent is the world.
    Vec2 locationInParent(const Touch* touch) const;

    Grip grip_;

private:
    struct Callbacks {
        TouchVeto touchAble;
        TouchCallback click;
        TouchCallback doubleClick;
        TouchVeto willMoveTo;
        TouchCallback moving;
        TouchCallback moveEnded;
        TouchCallback touchEnded;
        TouchCallback touchCancelled;
        SelectedCallback selected;

        bool wantClicks() const { return click || doubleClick; }
        bool wantDrags() const { return willMoveTo || moving || moveEnded; }
    };

    struct Effect {
        bool onClick = true;
        bool onMove = true;
        bool tints = true;
        bool fades = true;
        Color3B color{166, 166, 166};
        std::uint8_t opacity = 200;
    };

    struct Saved {
        Vec2 position;
        Vec2 scale{1, 1};
        float rotation = 0;
        int zOrder = 0;
        int globalZOrder = 0;
        bool enabled = true;
        bool visible = true;
        std::uint8_t opacity = kOpaque;
    };

    struct Following {
        WeakPtr<Node> node;
        Vec2 offset;
        bool scale = false;
        bool rotation = false;
    };

    void listenIfRunning(bool switchedOn);
    void setGestureAble(bool& gesture, bool able, bool anchorToMidpoint);
    void addListener(EventListener* listener);
    void addOneByOneListener();
    void addAllAtOnceListener();
    void endTouchForInterruption();

    bool acceptsTouch(Touch* touch);
    void takeHold(Touch* touch);
    void letGo();
    void releaseGlobalTouch();
    bool showsTouchLook() const;
    void followFinger(Touch* touch, Vec2 parentLocation);
    bool drag(Touch* touch, Vec2 parentLocation);
    void trackDirection(Vec2 step);
    Vec2 proposePosition(Vec2 parentLocation) const;
    void fireClick(KXTouchEvent& event);

    void moveAnchorBetweenFingers(const Touch& second);
    void zoomBy(double distanceChange);
    void turnTowards(Vec2 fingerOffset);

    void updateFollowing();
    bool fadesThroughChildrenOnly() const;
    void copyCallbacksFrom(const KXBase& from);
    void copyTouchSettingsFrom(const KXBase& from);

    Node& carrier_;
    Callbacks callbacks_;

    bool enabled_ = true;
    bool clickAble_ = false;
    bool moveAble_ = false;
    bool horizontalMove_ = true;
    bool verticalMove_ = true;
    bool relativeMove_ = true;
    bool zoomAble_ = false;
    bool rotateAble_ = false;
    bool anchorToMidpoint_ = false;
    bool invisibleTouchAble_ = false;
    bool touchOneNodeOnce_ = true;
    bool swallowsTouches_ = true;
    bool autoRegister_ = true;
    int touchPriority_ = 0;
    float zoomMinScale_ = 0.5f;
    float zoomMaxScale_ = 2;
    std::int64_t doubleClickSpeed_ = 250;
    std::optional<std::int64_t> lastClickTime_;
    Rect moveAbleRect_;
    TouchArea touchArea_;

    RefPtr<TouchListener> oneByOneListener_;
    RefPtr<MultiTouchListener> allAtOnceListener_;
    RefPtr<CustomListener> forcedEndListener_;

    bool selected_ = false;
    bool gray_ = false;
    Effect effect_;
    Look selectedLook_;
    Look disabledLook_;
    std::string normalFileName_;

    Saved saved_;
    Following following_;
    float userTag_ = -1;
    std::string userString_;
    RefPtr<Ref> userRef_;
    int animationActionTag_ = 0;
};

}  // namespace tavvy
