/*
 * Replays finger presses, moves and releases against a small scene and compares the order in which
 * the callbacks of the nodes ran. The helpers build tiles whose callbacks each leave a word, and
 * notes() hands back the words left so far and empties the list, so consecutive expectations see
 * just what is new. The touches themselves take no virtual time; step() lets frames pass. Further
 * cases end, drop or cancel a touch, remove nodes in mid touch, and zoom or turn a node with two
 * fingers.
 */
#include "NodeFixture.h"
#include "engine/events/EventDispatcher.h"
#include "framework/platform/PlatformAction.h"

namespace tavvy::test {
namespace {

constexpr Vec2 kHome{300, 300};
constexpr Vec2 kElsewhere{700, 300};

class Touching : public NodeFixture {
protected:
    KXSprite* clickable(Vec2 position, Node* parent = stage()) {
        KXSprite* sprite = tile(position, parent);
        sprite->setOnClick(note("click"));
        sprite->setOnTouchEnded(note("ended"));
        return sprite;
    }
    KXSprite* draggable(Vec2 position) {
        KXSprite* sprite = clickable(position);
        sprite->setOnMoving(note("moving"));
        sprite->setOnMoveEnded(note("dropped"));
        return sprite;
    }
    /// One touch through the points.
    void stroke(std::initializer_list<Vec2> points) {
        // The list needs at least one point: the first is the press, and the moves start at
        // begin() + 1. A single point gives a press and a release with no move between.
        touchDown(*points.begin());
        std::for_each(points.begin() + 1, points.end(), [this](Vec2 point) { touchMove(point); });
        touchUp();
    }
};

TEST_F(Touching, ClickNeedsTheFingerToStayWithinTheSlop) {
    clickable(kHome);
    // The slop counts per axis: 14.9 along both x and y is a distance of about 21, yet still a
    // click.
    stroke({kHome, {314.9f, 285.1f}});
    EXPECT_THAT(notes(), ElementsAre("click", "ended"));
    // Passing 15 on one axis loses the click for good, even though the finger is back at its start
    // before the release.
    stroke({kHome, {300, 315.1f}, kHome});
    EXPECT_THAT(notes(), ElementsAre("ended"));
    stroke({{351, 300}});
    EXPECT_THAT(notes(), IsEmpty());
}

TEST_F(Touching, QuickSecondTapIsADoubleClick) {
    KXSprite* sprite = tile(kHome);
    sprite->setOnClick(note("click"));
    sprite->setOnDoubleClick(note("double"));
    // A frame is a sixtieth of a second, so the second tap comes after about 233 ms and pairs with
    // the first, while the third comes about 267 ms after the second and counts as a single click.
    for (const int frames : {0, 14, 16}) {
        step(frames);
        stroke({kHome});
    }
    sprite->setOnDoubleClick({});
    // No frame has passed since the last tap, so this would be a double click if its callback were
    // still set.
    stroke({kHome});
    EXPECT_THAT(notes(), ElementsAre("click", "double", "click", "click"));
}

TEST_F(Touching, DragMovesTheNodeAndIsNoClick) {
    KXSprite* sprite = draggable(kHome);
    // The node follows the finger's offset and not its position: the press is 10 off the centre on
    // both axes, and a stroke of (100, 50) takes the node from (300, 300) to (400, 350).
    stroke({{310, 310}, {350, 320}, {410, 360}});
    EXPECT_THAT(notes(), ElementsAre("moving", "moving", "dropped", "ended"));
    EXPECT_TRUE(isNear(sprite->getPosition(), {400, 350}));
}

TEST_F(Touching, DragKeepsToItsAxesAndBounds) {
    // Each stroke asks for (100, 200). An empty rectangle sets no bounds, while the last one
    // allows x from 100 to 100 and y from 100 to 350. With both axes off the node stays, but the
    // callbacks still run.
    const struct {
        bool horizontal = false;
        bool vertical = false;
        Rect bounds;
        Vec2 end;
    } cases[] = {{false, true, {}, {300, 500}},
                 {true, false, {}, {400, 300}},
                 {false, false, {}, kHome},
                 {true, true, {100, 100, 0, 250}, {100, 350}}};
    KXSprite* sprite = draggable(kHome);
    for (const auto& [horizontal, vertical, bounds, end] : cases) {
        sprite->setPosition(kHome);
        sprite->setHorizontalMove(horizontal);
        sprite->setVerticalMove(vertical);
        sprite->setMoveAbleRect(bounds);
        stroke({kHome, {400, 500}});
        EXPECT_TRUE(isNear(sprite->getPosition(), end));
        EXPECT_THAT(notes(), ElementsAre("moving", "dropped", "ended"));
    }
}

TEST_F(Touching, VetoedStepIsLostOnlyToARelativeDrag) {
    KXSprite* sprite = tile(kHome);
    sprite->setOnWillMoveTo([](Node*, KXTouchEvent* event) {
        // The callback may rewrite the target before the move, so y ends at 320 in both modes. It
        // refuses the step to x 340, whose offset is 40, and accepts the one to 400.
        event->location.y = 320;
        return event->worldOffset.x > 50;
    });
    // A relative drag adds each step by itself, so the refused 40 is gone and x ends at 300 + 60.
    // An absolute drag works from the whole offset and catches up to 400.
    for (const auto& [relative, x] : {std::pair{true, 360}, {false, 400}}) {
        sprite->setPosition(kHome);
        sprite->setRelativeMove(relative);
        stroke({kHome, {340, 300}, {400, 300}});
        EXPECT_TRUE(isNear(sprite->getPosition(), {x, 320}));
    }
}

TEST_F(Touching, EventMeasuresTheTouchInBothSpaces) {
    Node* doubled = add(Node::create());
    doubled->setScale(2);
    KXTouchEvent last;
    // The event is copied because the expectations read it after the callback has returned.
    tile(kHome / 2, doubled)->setOnMoving([&](Node*, KXTouchEvent* event) { last = *event; });

    touchDown(kHome);
    touchMove({340, 300});
    step(30);
    // The offset from the press is (10, 6) in the world and half that under the doubled parent.
    // The largest offset is kept per axis, x from the earlier move and y from this one.
    touchMove({310, 306});
    EXPECT_TRUE(isNear(last.worldOffset, {10, 6}));
    EXPECT_TRUE(isNear(last.offset, {5, 3}));
    EXPECT_TRUE(isNear(last.maxWorldOffset, {40, 6}));
    EXPECT_TRUE(isNear(last.worldDelta, {-30, 6}));
    EXPECT_NEAR(last.duration, 500, 1);
    touchMove({305, 306});
    // The finger turned back at (340, 300), and the turn offset is measured from there: 305 - 340
    // and 306 - 300.
    EXPECT_TRUE(isNear(last.turnOffset, {-35, 6}));
}

TEST(DragOut, NeedsDistanceSteepnessAndLittleDrift) {
    const auto event = [](Vec2 offset, Vec2 largest) {
        return KXTouchEvent{.worldOffset = offset, .maxWorldOffset = largest};
    };
    EXPECT_TRUE(event({5, 12}, {5, 12}).isDragOutUp(30, 50, 10));
    EXPECT_FALSE(event({5, 12}, {5, 12}).isDragOutDown(30, 50, 10));
    // The distance has to exceed 10, so exactly 10 is refused.
    EXPECT_FALSE(event({5, 10}, {5, 10}).isDragOutUp(30, 50, 10));
    // The end point is the same as in the accepted case, but the finger strayed 50 sideways on its
    // way, which the largest offset remembers.
    EXPECT_FALSE(event({5, 12}, {50, 12}).isDragOutUp(30, 50, 10));
    // Neither distance nor direction fails here; the path is too flat, with 25 sideways for 12 up.
    EXPECT_FALSE(event({25, 12}, {25, 12}).isDragOutUp(30, 50, 10));
    EXPECT_TRUE(event({11, 0}, {11, 0}).isDragOutRight(999, 1, 10));
    EXPECT_FALSE(event({11, 0}, {11, 0}).isDragOutLeft(999, 1, 10));
    EXPECT_TRUE(event({0, -11}, {0, 11}).isDragOut(30, 50, 10));
}

// The parent stays hidden from the first stroke to the end, so the upper sprite can be hit later
// only because it accepts touches while invisible. Each refusal lets the same touch reach the tile
// below.
TEST_F(Touching, HiddenDisabledAndVetoingNodesPassTheTouchDown) {
    tile(kHome)->setOnClick(note("below"));
    KXLayer* parent = add(KXLayer::create());
    KXSprite* sprite = tile(kHome, parent);
    sprite->setOnClick(note("above"));

    parent->setVisible(false);
    stroke({kHome});
    sprite->setInvisibleTouchAble(true);
    stroke({kHome});
    parent->setEnabled(false, true);
    stroke({kHome});
    parent->setEnabled(true, true);
    sprite->setOnTouchAble([](Node*, KXTouchEvent*) { return false; });
    stroke({kHome});
    EXPECT_THAT(notes(), ElementsAre("below", "above", "below", "below"));

    sprite->setOnTouchAble({});
    // Without swallowing, one touch serves both nodes, the upper one first.
    sprite->setTouchSwallowsTouches(false);
    stroke({kHome});
    EXPECT_THAT(notes(), ElementsAre("above", "below"));
}

TEST_F(Touching, NodeScaledToNothingTakesNoTouch) {
    KXSprite* sprite = clickable(kHome);
    sprite->setScale(0);
    stroke({{50, 50}});
    // The point lies within these numbers, but a scale of 0 has no inverse that could bring a
    // world point into the node's space.
    sprite->setCustomizeTouchRect({0, 0, 100, 100});
    stroke({{50, 50}});
    EXPECT_THAT(notes(), IsEmpty());
}

TEST_F(Touching, CustomRectangleCanHaveAHole) {
    KXSprite* sprite = tile(kHome);
    sprite->setOnClick(note("hit"));
    // With false the rectangle is in world units, so the tile's own place at (300, 300) is outside
    // it, and (100, 100) falls into the hole.
    sprite->setCustomizeTouchRect({0, 0, 200, 200}, false);
    sprite->setCustomizeHollowTouchRect({50, 50, 100, 100});
    stroke({kHome});
    stroke({{100, 100}});
    EXPECT_THAT(notes(), IsEmpty());
    stroke({{20, 20}});
    // With true the rectangle starts at the tile's lower left corner, (250, 250). The touch at
    // (440, 440) becomes (190, 190), inside the rectangle and beyond the hole, which ends at 150.
    sprite->setCustomizeTouchRect({0, 0, 200, 200}, true);
    stroke({{440, 440}});
    EXPECT_THAT(notes(), ElementsAre("hit", "hit"));
}

TEST_F(Touching, OneFingerAtATimeUnlessANodeSaysOtherwise) {
    // Being clickable is enough to claim the finger, even with no callback set. It stays down
    // through the whole test.
    tile(kHome)->setClickAble(true);
    KXSprite* other = clickable(kElsewhere);
    touchDown(kHome);
    touchDown(kElsewhere, 1);
    touchUp(1);
    EXPECT_THAT(notes(), IsEmpty());

    other->setTouchOneNodeOnce(false);
    touchDown(kElsewhere, 1);
    touchUp(1);
    EXPECT_THAT(notes(), ElementsAre("click", "ended"));
}

TEST_F(Touching, RemovingTheListenerInMidTouchFreesTheOtherFingers) {
    KXSprite* held = clickable(kHome);
    tile(kElsewhere)->setOnClick(note("other"));
    touchDown(kHome);
    // The removal has to give up the claim on finger 0 as well, or finger 1 would be turned away.
    // The later release of finger 0 then reports nothing.
    held->removeTouchEventListener();
    touchDown(kElsewhere, 1);
    touchUp(1);
    touchUp();
    EXPECT_THAT(notes(), ElementsAre("other"));

    held->autoAddTouchEventListener();
    stroke({kHome});
    EXPECT_THAT(notes(), ElementsAre("click", "ended"));
}

TEST_F(Touching, HeldTouchSurvivesANewParentWithoutAutoRegistration) {
    // The reference keeps the sprite alive between leaving one parent and joining the next.
    const RefPtr<KXSprite> sprite = draggable(kHome);
    sprite->setAutoRegisterTouchEventListener(false, false);
    touchDown(kHome);
    sprite->removeFromParent(false);
    add(Node::create())->addChild(sprite);
    touchMove({400, 300});
    touchUp();
    EXPECT_THAT(notes(), ElementsAre("moving", "dropped", "ended"));
}

TEST_F(Touching, CallbackMayDropItselfAndItsNodeUnderAFixedPriority) {
    KXSprite* sprite = tile(kHome, nullptr);
    sprite->setTouchPriority(-1);
    sprite->setOnClick([sprite, farewell = note("gone")](Node* node, KXTouchEvent* event) {
        // This replaces the very function that is running, and its captures are still read two
        // lines below, so the caller has to keep the function alive until it returns.
        sprite->setOnClick({});
        sprite->removeFromParent();
        farewell(node, event);
    });
    const WeakPtr<Node> watched = add(sprite);
    // This tile is added later at the same place, yet stays silent: the fixed priority of -1 is
    // served first and takes the touch.
    clickable(kHome);
    step();
    stroke({kHome});
    EXPECT_THAT(notes(), ElementsAre("gone"));
    EXPECT_FALSE(watched);
}

TEST_F(Touching, CancelledTapStillClicks) {
    clickable(kHome)->setOnTouchCancelled(note("cancelled"));
    touchDown(kHome);
    touchCancel();
    EXPECT_THAT(notes(), ElementsAre("cancelled", "click", "ended"));
}

TEST_F(Touching, TouchLookLastsWhileTheTouchCanClickOrTheNodeIsSelected) {
    KXSprite* sprite = clickable(kHome);
    touchDown(kHome);
    EXPECT_TRUE(isNear(pixelAt(kHome), {130, 130, 130, 255}));
    // A move of 30 exceeds the slop, so the pressed look goes together with the chance of a click.
    touchMove({330, 300});
    EXPECT_EQ(pixelAt(kHome), kPaper);
    sprite->setIsSelected(true);
    touchUp();
    EXPECT_TRUE(isNear(pixelAt(kHome), {130, 130, 130, 255}));
}

TEST_F(Touching, ForcedEndComesOnTheNextFrameWhereTheFingerWas) {
    KXSprite* sprite = draggable(kHome);
    Vec2 endedAt;
    sprite->setOnMoving([&](Node*, KXTouchEvent* event) {
        // The request is made twice to show that a repeat does not end the touch twice.
        sprite->endThisTouch(event->touch);
        sprite->endThisTouch(event->touch);
    });
    sprite->setOnTouchEnded([&](Node*, KXTouchEvent* event) { endedAt = event->location; });
    touchDown(kHome);
    touchMove({340, 300});
    // The touch is already due to end, so this move changes neither the node nor the reported
    // location.
    touchMove({500, 300});
    EXPECT_THAT(notes(), IsEmpty());

    step();
    touchUp();
    EXPECT_THAT(notes(), ElementsAre("dropped"));
    EXPECT_TRUE(isNear(endedAt, {340, 300}));
    EXPECT_TRUE(isNear(sprite->getPosition(), {340, 300}));
}

TEST_F(Touching, ForcedEndOutlivesTheListenerButNotTheNode) {
    KXSprite* deaf = clickable(kHome);
    KXSprite* doomed = clickable(kElsewhere);
    step();
    touchDown(kHome);
    EventDispatcher::instance().dispatchCustomEvent(kEndTouchesEvent);
    deaf->removeTouchEventListener();
    step();
    touchUp();
    EXPECT_THAT(notes(), ElementsAre("click", "ended"));

    touchDown(kElsewhere);
    EventDispatcher::instance().dispatchCustomEvent(kEndTouchesEvent);
    // Unlike the sprite above, this one leaves the scene before the postponed end arrives. The end
    // must then be discarded without calling the node, and the shared touch id must still be
    // released.
    doomed->removeFromParent();
    step();
    EventDispatcher::instance().dispatchCustomEvent(kEndTouchesEvent);
    EXPECT_THAT(notes(), IsEmpty());
    EXPECT_EQ(KXBase::globalMovingTouchId, KXBase::kNoTouch);
}

TEST_F(Touching, DroppedTouchRunsNoCallback) {
    KXSprite* sprite = draggable(kHome);
    sprite->setOnTouchCancelled(note("cancelled"));
    touchDown(kHome);
    // Dropping is stronger than cancelling: the later move and cancel reach no callback, and the
    // pressed look goes too.
    sprite->cancelThisTouch();
    touchMove({400, 300});
    touchCancel();
    EXPECT_THAT(notes(), IsEmpty());
    EXPECT_EQ(pixelAt(kHome), kPaper);
}

TEST_F(Touching, DroppedFingerStaysIgnoredOnceAnotherHoldsTheNode) {
    KXSprite* sprite = draggable(kHome);
    touchDown(kHome, 0);
    sprite->cancelThisTouch();
    touchDown(kHome, 1);
    // Finger 0 was dropped, so its move and release must not be taken for those of finger 1, which
    // now holds the node and still gets its click.
    touchMove(kElsewhere, 0);
    touchUp(0);
    EXPECT_THAT(notes(), IsEmpty());
    touchUp(1);
    EXPECT_THAT(notes(), ElementsAre("click", "ended"));
}

TEST_F(Touching, PinchZoomsWithinItsLimitsAndKeepsAMirror) {
    KXSprite* sprite = clickable(kHome);
    sprite->setZoomAble(true);
    sprite->setScale(-1, 0.6f);
    touchDown(kHome);
    touchDown({390, 300}, 1);
    touchMove({400, 300}, 1);
    touchMove({410, 300}, 1);
    // Zooming changes the magnitude and keeps the sign, so the mirrored x scale grows from -1 away
    // from zero.
    EXPECT_NEAR(sprite->getScaleX(), -1.0146735f, 1e-5f);
    slide({1300, 300}, 0.5f, 1);
    EXPECT_EQ(sprite->getScaleX(), -2);
    // Bringing the fingers together stops both axes at 0.5, just as spreading them stopped x at 2.
    touchMove({310, 300}, 1);
    EXPECT_EQ((Vec2{sprite->getScaleX(), sprite->getScaleY()}), (Vec2{-0.5f, 0.5f}));

    touchUp(1);
    touchUp();
    EXPECT_THAT(notes(), ElementsAre("ended"));
}

TEST_F(Touching, SecondFingerTurnsTheNodeAboutTheMidpoint) {
    KXSprite* sprite = tile(kHome);
    sprite->setRotateAble(true, true);
    touchDown({280, 320});
    touchDown({380, 320}, 1);
    // The second finger moves the anchor to the midpoint of (280, 320) and (380, 320). The
    // position changes, but the picture stays where it was.
    EXPECT_TRUE(isNear(sprite->getPosition(), {330, 320}));
    EXPECT_TRUE(isNear(sprite->getBoundingBox().origin, {250, 250}));

    // From 45 degrees below the x axis, across it, to 45 above.
    for (const Vec2 point : {Vec2{370, 230}, {380, 220}, {380, 320}, {380, 420}}) touchMove(point, 1);
    // The turn from 45 below to 45 above counts as 90 counterclockwise, which is -90 or 270. The
    // first swing from level down to -45 adds nothing; otherwise the result would be 315.
    EXPECT_NEAR(sprite->getRotation(), 270, 0.01f);
}

}  // namespace
}  // namespace tavvy::test
