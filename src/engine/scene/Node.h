#pragma once

#include <functional>
#include <string>

#include "engine/Forward.h"
#include "engine/actions/Action.h"
#include "engine/core/Color.h"
#include "engine/core/Mat4.h"
#include "engine/core/RefVector.h"
#include "engine/scene/Scheduler.h"

namespace engine {

/// An element of the scene tree. Its space starts at its bottom left corner, y up.
/// A node outlives any touch, action or timer callback of its own, whatever that callback does to it.
class Node : public Ref {
public:
    static constexpr int kNoTag = -1;
    static constexpr unsigned short kDefaultCamera = 1;

    static Node* create();
    Node();
    Node(const Node&) = delete;
    ~Node() override;
    virtual bool init() { return true; }

    // ---- Placement ----

    virtual void setPosition(Vec2 position);
    void setPosition(float x, float y) { setPosition(Vec2{x, y}); }
    void setPositionX(float x) { setPosition(Vec2{x, position_.y}); }
    void setPositionY(float y) { setPosition(Vec2{position_.x, y}); }
    Vec2 getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }

    /// The pivot, in fractions of the content size.
    virtual void setAnchorPoint(Vec2 anchor);
    Vec2 getAnchorPoint() const { return anchor_; }
    Vec2 getAnchorPointInPoints() const { return {anchor_.x * contentSize_.width, anchor_.y * contentSize_.height}; }
    /// When on, the position places the bottom left corner; the anchor is still the pivot.
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return ignoresAnchor_; }

    virtual void setContentSize(Size size);
    virtual Size getContentSize() const { return contentSize_; }

    void setScale(float scale) { setScale(scale, scale); }
    void setScale(float x, float y);
    void setScaleX(float x) { setScale(x, scale_.y); }
    void setScaleY(float y) { setScale(scale_.x, y); }
    float getScale() const { return scale_.x; }
    float getScaleX() const { return scale_.x; }
    float getScaleY() const { return scale_.y; }

    /// Clockwise degrees; sets both rotation skews.
    void setRotation(float degrees);
    float getRotation() const { return rotationSkew_.x; }
    /// Turns the node's y axis alone.
    void setRotationSkewX(float degrees);
    /// Turns the node's x axis alone.
    void setRotationSkewY(float degrees);
    float getRotationSkewX() const { return rotationSkew_.x; }
    float getRotationSkewY() const { return rotationSkew_.y; }
    /// Degrees about the x, y and z axes through the anchor; z is the ordinary rotation.
    void setRotation3D(Vec3 degrees);
    Vec3 getRotation3D() const { return {tilt_.x, tilt_.y, rotationSkew_.x}; }
    /// Shear, in degrees.
    void setSkewX(float degrees);
    void setSkewY(float degrees);
    float getSkewX() const { return shear_.x; }
    float getSkewY() const { return shear_.y; }
    /// A turn about an axis in the node's plane, on top of rotation and scale. `axisDegrees` 0 is the vertical axis.
    void setOrbit(float turnDegrees, float axisDegrees);

    // ---- Spaces ----

    const Mat4& getNodeToParentTransform() const;
    Mat4 getParentToNodeTransform() const;
    Mat4 getNodeToWorldTransform() const;
    Mat4 getWorldToNodeTransform() const;
    Vec2 convertToNodeSpace(Vec2 worldPoint) const;
    Vec2 convertToWorldSpace(Vec2 nodePoint) const;
    /// The same two, with node points measured from the anchor.
    Vec2 convertToNodeSpaceAR(Vec2 worldPoint) const;
    Vec2 convertToWorldSpaceAR(Vec2 nodePoint) const;
    Vec2 convertTouchToNodeSpace(const Touch* touch) const;
    /// Where the node's position lies in the world.
    Vec2 getWorldPosition() const;
    /// In the parent's space.
    virtual Rect getBoundingBox() const;
    /// Whether the placement has changed since the node was last visited.
    bool isTransformChanged() const { return transformChanged_; }

    // ---- Identity ----

    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& getName() const { return name_; }
    void setUserData(void* data) { userData_ = data; }
    void* getUserData() const { return userData_; }
    void setUserObject(Ref* object) { userObject_ = object; }
    Ref* getUserObject() const { return userObject_; }

    // ---- Tree ----

    /// Null, or a node that already has a parent, is refused with a log line.
    void addChild(Node* child);
    void addChild(Node* child, int localZOrder);
    void addChild(Node* child, int localZOrder, int tag);
    void addChild(Node* child, int localZOrder, const std::string& name);
    /// Without cleanup the child keeps its actions and timers, paused until it enters again.
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    virtual void removeAllChildren(bool cleanup = true);
    /// May destroy the node, unless one of its own callbacks is running.
    void removeFromParent(bool cleanup = true);

    Node* getParent() const { return parent_; }
    /// In drawing order after `sortAllChildren`; children added since then come last.
    const RefVector<Node>& getChildren() const { return children_; }
    int getChildrenCount() const { return static_cast<int>(children_.size()); }
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    /// Null too when the child is of another type.
    template <class T>
    T* getChildByName(const std::string& name) const {
        return dynamic_cast<T*>(getChildByName(name));
    }
    template <class T>
    T* getChildByTag(int tag) const {
        return dynamic_cast<T*>(getChildByTag(tag));
    }

    /// A changed z puts the node in front of its siblings of that z.
    void setLocalZOrder(int z);
    int getLocalZOrder() const { return localZ_; }
    /// Like `setLocalZOrder`, but brings the child in front of its equals even when z stays the same.
    void reorderChild(Node* child, int z);
    /// Outranks tree order for drawing and touches; children don't inherit it.
    virtual void setGlobalZOrder(float z) { globalZ_ = z; }
    float getGlobalZOrder() const { return globalZ_; }
    void sortAllChildren();
    /// Whether this node is drawn before `other`, by global z and then tree order.
    bool isBehind(const Node& other) const;

    // ---- Life cycle ----

    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    /// Ends the actions and timers of the whole subtree.
    virtual void cleanup();
    bool isRunning() const { return running_; }
    /// Halts this node's own actions, update and timers. A node is paused until it enters.
    void pause() { paused_ = true; }
    void resume() { paused_ = false; }
    bool isPaused() const { return paused_; }

    // ---- Drawing ----

    virtual void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }

    /// Queues the subtree where its own transform puts it, ignoring ancestors: for drawing into a render target.
    void visit();
    /// Queues the children of negative z, the node itself, then the other children.
    virtual void visit(Renderer& renderer, const Mat4& parentTransform);
    /// Queues the node's own picture. Frames may go undrawn, so this must not advance any state.
    virtual void draw(Renderer& renderer, const Mat4& transform) {}

    virtual void setColor(Color3B color);
    Color3B getColor() const { return color_; }
    Color3B getDisplayedColor() const { return displayedColor_; }
    /// Clamped to 0..255.
    virtual void setOpacity(int opacity);
    std::uint8_t getOpacity() const { return opacity_; }
    std::uint8_t getDisplayedOpacity() const { return displayedOpacity_; }
    void setCascadeColorEnabled(bool enabled);
    bool isCascadeColorEnabled() const { return cascadesColor_; }
    void setCascadeOpacityEnabled(bool enabled);
    bool isCascadeOpacityEnabled() const { return cascadesOpacity_; }
    virtual void updateDisplayedColor(Color3B parentColor);
    virtual void updateDisplayedOpacity(std::uint8_t parentOpacity);
    /// Called when cascading is switched off, to give the children their own look back.
    virtual void disableCascadeColor();
    virtual void disableCascadeOpacity();

    /// Null means the node's default program.
    virtual void setProgramState(ProgramState* state);
    ProgramState* getProgramState() const { return programState_; }

    virtual void setCameraMask(unsigned short mask, bool applyToChildren = true);

    // ---- Actions ----

    /// Starts the action at once; its first update comes with the next frame. Null does nothing.
    Action* runAction(const ActionPtr& action);
    Action* runAction(const ActionPtr& action, int tag);
    void stopAction(Action* action);
    /// Stops the oldest action with this tag.
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    void stopAllActions();
    Action* getActionByTag(int tag) const;
    int getNumberOfRunningActions() const { return static_cast<int>(actions_.size()); }
    /// Steps the actions of every node that isn't paused; the scheduler calls it once a frame.
    static void stepAllActions(float seconds);

    // Timers; see Scheduler for the rules

    virtual void update(float seconds) {}
    void scheduleUpdate(int priority = 0);
    void unscheduleUpdate();

    void schedule(const std::string& key, Scheduler::Callback callback, float interval = 0,
                  unsigned repeat = kRepeatForever, float delay = 0);
    void scheduleOnce(const std::string& key, Scheduler::Callback callback, float delay = 0);
    bool isScheduled(const std::string& key) const;
    void unschedule(const std::string& key);
    void unscheduleAllCallbacks();

    /// The same, for a member function that takes the elapsed seconds or nothing.
    template <class T, class... Seconds>
    void schedule(void (T::*method)(Seconds...), float interval = 0, unsigned repeat = kRepeatForever,
                  float delay = 0) {
        auto callback = [self = static_cast<T*>(this), method]([[maybe_unused]] float seconds) {
            (self->*method)(static_cast<Seconds>(seconds)...);
        };
        schedule(timerKey(method), callback, interval, repeat, delay);
    }
    template <class T, class... Seconds>
    void scheduleOnce(void (T::*method)(Seconds...), float delay = 0) {
        schedule(method, 0, 0, delay);
    }
    template <class T, class... Seconds>
    bool isScheduled(void (T::*method)(Seconds...)) const {
        return isScheduled(timerKey(method));
    }
    template <class T, class... Seconds>
    void unschedule(void (T::*method)(Seconds...)) {
        unschedule(timerKey(method));
    }

protected:
    /// Every `addChild` ends here, with the child's z, tag and name already set.
    virtual void attachChild(Node* child);
    /// Called when the displayed colour or opacity may have changed.
    virtual void updateColor() {}

    /// The steps of `visit`, for subclasses that put something between them.
    Mat4 updateTransform(const Mat4& parentTransform);
    void visitChildrenBehind(Renderer& renderer, const Mat4& transform);
    void visitChildrenInFront(Renderer& renderer, const Mat4& transform);
    bool isSeenByCamera() const { return cameraMask_ & kDefaultCamera; }

private:
    friend class EventDispatcher;
    friend class Scheduler;

    void placementChanged() { transformStale_ = transformChanged_ = true; }
    Mat4 computeTransform() const;
    void detachChild(Node& child, bool cleanup);
    void takeTurnInZOrder(int z);
    void refreshDisplayedColor();
    void refreshDisplayedOpacity();
    void stepActions(float seconds);
    void abandonActions();

    Vec2 position_;
    Vec2 anchor_;
    Size contentSize_;
    Vec2 scale_{1, 1};
    Vec2 rotationSkew_;
    Vec2 tilt_;
    Vec2 shear_;
    float orbitTurn_ = 0;
    float orbitAxis_ = 0;
    mutable Mat4 transform_;
    mutable bool transformStale_ = true;
    bool transformChanged_ = true;
    bool ignoresAnchor_ = false;

    bool visible_ = true;
    bool running_ = false;
    bool transitionFinished_ = false;
    bool leaving_ = false;
    bool paused_ = true;
    bool childrenUnsorted_ = false;
    bool listedForActions_ = false;
    mutable bool everScheduled_ = false;
    bool everListened_ = false;

    bool cascadesColor_ = false;
    bool cascadesOpacity_ = false;
    Color3B color_ = kWhite;
    Color3B displayedColor_ = kWhite;
    std::uint8_t opacity_ = kOpaque;
    std::uint8_t displayedOpacity_ = kOpaque;
    unsigned short cameraMask_ = kDefaultCamera;

    int localZ_ = 0;
    float globalZ_ = 0;
    std::uint64_t arrival_ = 0;
    int tag_ = kNoTag;
    std::string name_;
    void* userData_ = nullptr;
    RefPtr<Ref> userObject_;
    RefPtr<ProgramState> programState_;

    Node* parent_ = nullptr;
    RefVector<Node> children_;
    RefVector<Action> actions_;
};

}  // namespace engine
