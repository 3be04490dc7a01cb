/*
 * Checks the scene graph and the view that maps it to the window: transforms, drawing order,
 * entering, inherited looks, scene changes, resizing and touches. Probe nodes append marks to a
 * string owned by the test, so one comparison covers both the order and the number of calls. The
 * node tests run inside the engine fixture, while the resizing tests need just a View and work out
 * its visible size and viewport. Pixels count down from the top of the frame and points up from
 * the bottom, so conversions between them flip y.
 */
#include "engine/events/EventDispatcher.h"
#include "engine/scene/View.h"
#include "support/EngineTest.h"

namespace tavvy::test {
namespace {

using NodeTest = EngineTest;

// Marks a finished entry with '+', a finished transition with '!' and a draw with the bare letter.
struct Probe : Node {
    static Probe* create(std::string* trace, char letter) {
        auto* probe = engine::create<Probe>();
        probe->trace = trace;
        probe->letter = letter;
        return probe;
    }
    void onEnter() override {
        // The base call comes first and lets the children enter, so their marks precede their
        // parent's.
        Node::onEnter();
        *trace += {'+', letter};
        if (whenEntering) whenEntering();
    }
    void onEnterTransitionDidFinish() override {
        Node::onEnterTransitionDidFinish();
        *trace += {'!', letter};
    }
    void draw(Renderer&, const Mat4&) override { *trace += letter; }

    std::string* trace = nullptr;
    char letter = 0;
    std::function<void()> whenEntering;
};

TEST_F(NodeTest, TransformsPivotOnTheAnchorAndTurnClockwise) {
    Node* parent = add(Node::create());
    parent->setPosition(100, 100);
    parent->setScale(2, -1);
    Node* child = Node::create();
    parent->addChild(child);
    child->setContentSize({40, 20});
    child->setAnchorPoint(kAnchorMiddle);
    child->setPosition(10, 0);
    child->setRotation(90);

    // The point lies (20, 0) from the anchor. A clockwise quarter turn makes that (0, -20), the
    // position moves it to (10, -20), and the parent's scale of (2, -1) and offset of 100 give
    // (120, 120).
    EXPECT_TRUE(isNear(child->convertToWorldSpace({40, 10}), {120, 120}));
    EXPECT_TRUE(isNear(child->convertToNodeSpace({120, 120}), {40, 10}));
    EXPECT_TRUE(isNear(child->getBoundingBox().origin, {0, -20}));

    Layer* layer = add(Layer::create());
    layer->setScale(0.5f);
    EXPECT_TRUE(isNear(layer->convertToWorldSpace(kDesignSize.center()), kDesignSize.center()));
}

TEST_F(NodeTest, DrawsByZThenByArrival) {
    std::string trace;
    Probe* parent = add(Probe::create(&trace, 'p'));
    parent->addChild(Probe::create(&trace, 'a'), 1);
    parent->addChild(Probe::create(&trace, 'b'), -1);
    parent->addChild(Probe::create(&trace, 'c'), 0, "c");
    parent->addChild(Probe::create(&trace, 'd'), 1);
    // A changed z counts as a new arrival: c now goes behind a and d in the order for z 1, though
    // it was added before d. Only b, below zero, is drawn before the parent.
    parent->getChildByName("c")->setLocalZOrder(1);
    trace.clear();
    draw();
    EXPECT_EQ(trace, "bpadc");
}

TEST_F(NodeTest, ChildrenAddedWhileEnteringGetEachHookOnce) {
    std::string trace;
    Probe* parent = Probe::create(&trace, 'p');
    Probe* child = Probe::create(&trace, 'c');
    parent->addChild(child);
    // The sibling joins while the parent is still taking its children through onEnter, so it could
    // easily be skipped or entered twice.
    child->whenEntering = [&] { parent->addChild(Probe::create(&trace, 's')); };
    add(parent);
    EXPECT_EQ(trace, "+c+s+p!c!s!p");
}

TEST_F(NodeTest, OpacityCascadesOnlyWhileSwitchedOn) {
    Node* parent = add(Node::create());
    Node* child = Node::create();
    parent->addChild(child);
    parent->setOpacity(51);
    EXPECT_EQ(child->getDisplayedOpacity(), 255);
    parent->setCascadeOpacityEnabled(true);
    EXPECT_EQ(child->getDisplayedOpacity(), 51);
    parent->setCascadeOpacityEnabled(false);
    EXPECT_EQ(child->getDisplayedOpacity(), 255);
}

TEST_F(NodeTest, AChildLeavesItsFormerParentsLookBehind) {
    Node* faded = add(Node::create());
    faded->setCascadeOpacityEnabled(true);
    faded->setCascadeColorEnabled(true);
    faded->setOpacity(0);
    faded->setColor(kBlack);
    Node* child = Node::create();
    faded->addChild(child);

    child->removeFromParent();
    add(child);
    EXPECT_EQ(child->getDisplayedOpacity(), kOpaque);
    EXPECT_EQ(child->getDisplayedColor(), kWhite);
}

TEST_F(NodeTest, StoppedTimeNeverArrivesAndScenesChangeFromTheirOwnTimer) {
    const WeakPtr<Scene> first = stage();
    first->scheduleOnce(
        "leave", [](float) { Director::instance().replaceScene(Scene::create(), 1); }, 0.1f);
    Director::instance().stopAnimation();
    wait(5);
    Director::instance().startAnimation();
    wait(0.5f);
    // The timer fires 0.1 s after the restart, and the change then takes time: the old scene is
    // still there at 0.5 s and gone by 0.7 s. Had the five stopped seconds counted, it would be
    // gone already.
    EXPECT_EQ(stage(), first);
    wait(0.2f);
    EXPECT_FALSE(first);
    EXPECT_TRUE(stage()->isRunning());
}

TEST(View, KeepsItsHeightAndLetterboxesWhenResized) {
    View view({2048, 1536});
    view.setDesignResolutionSize(kDesignSize);
    EXPECT_EQ(view.getVisibleSize(), Size(1024, 768));

    view.setFrameSize({1000, 384});
    EXPECT_EQ(view.getVisibleSize(), Size(1024, 768));
    // The height limits the scale to 384 / 768 = 0.5, so the picture is 512 wide and centred:
    // (1000 - 512) / 2 = 244. A pixel 128 into it is point 256.
    EXPECT_EQ(view.getViewport(), Rect(244, 0, 512, 384));
    EXPECT_EQ(view.pixelToPoint({244 + 128, 0}), Vec2(256, 768));
}

TEST(View, TakesTheFramesShapeWithinItsShapesAndLetterboxesBeyondThem) {
    struct Case {
        Size frame;
        Size visible;
        Rect viewport;
    };
    // The first two frames lie between the shapes and fill up: 1022 * 768 / 703 is 1116 points.
    // The third is wider than 21:9, so 1080 * 21 / 9 = 2520 pixels are used with 20 left on each
    // side. The last is narrower than 4:3 and gets bars of 32 above and below.
    const Case cases[] = {
        {{1022, 703}, {1116, 768}, {0, 0, 1022, 703}},
        {{1920, 1020}, {1446, 768}, {0, 0, 1920, 1020}},
        {{2560, 1080}, {1792, 768}, {20, 0, 2520, 1080}},
        {{1280, 1024}, {1024, 768}, {0, 32, 1280, 960}},
    };
    View view(kDesignSize);
    view.setShapes(4.0f / 3, 21.0f / 9);
    for (const auto& [frame, visible, viewport] : cases) {
        view.setFrameSize(frame);
        EXPECT_EQ(view.getVisibleSize(), kDesignSize) << "only from the next design size on";
        view.setDesignResolutionSize(kDesignSize);
        EXPECT_EQ(view.getVisibleSize(), visible) << frame.width << "x" << frame.height;
        EXPECT_EQ(view.getViewport(), viewport) << frame.width << "x" << frame.height;
        // Back to the design size, which the next round's first check expects to find.
        view.setFrameSize(kDesignSize);
        view.setDesignResolutionSize(kDesignSize);
    }
}

TEST_F(NodeTest, AFingerDraggedOffThePictureTouchesItsEdge) {
    View view(kDesignSize);
    std::vector<Vec2> seen;
    TouchListener* listener = TouchListener::create();
    listener->onTouchBegan = [&](Touch* touch, Event*) { return seen.push_back(touch->getLocation()), true; };
    listener->onTouchMoved =
        listener->onTouchEnded = [&](Touch* touch, Event*) { seen.push_back(touch->getLocation()); };
    EventDispatcher::instance().addListenerWithFixedPriority(listener, 1);

    view.handleTouch(TouchPhase::Began, 7, view.pointToPixel({1000, 10}));
    // Positions are held to the picture: x = -50 becomes 0, and y = -20, above the top, becomes
    // 768. The pixel row 500 is 768 - 500 = 268 in points.
    for (const Vec2 pixel : {Vec2{-50, 500}, Vec2{980, -20}}) view.handleTouch(TouchPhase::Moved, 7, pixel);
    view.handleTouch(TouchPhase::Ended, 7, {300, 200});
    // The dispatcher outlives this test, and the listener's callbacks refer to the local list.
    EventDispatcher::instance().removeListener(listener);
    EXPECT_EQ(seen, (std::vector<Vec2>{{1000, 10}, {0, 268}, {980, 768}, {300, 568}}));
}

}  // namespace
}  // namespace tavvy::test
