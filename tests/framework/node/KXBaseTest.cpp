/*
 * Checks the behaviour that sprites and layers share: saved properties, following, fades, slides,
 * cloning and graying, together with the KXAction classes. The tests put nodes on the stage, call
 * a feature and let frames pass with step or wait, since timed changes need frames to advance.
 * What is read before the first wait is therefore what the call did at once. The waits end clearly
 * before or after the moment at which an action is due to finish.
 */
#include <set>

#include "NodeFixture.h"
#include "engine/nodes/LayerColor.h"
#include "framework/node/KXActions.h"

namespace tavvy::test {
namespace {

class MixIn : public NodeFixture {
protected:
    // A child at (10, 0) appears at (500, 180) on the stage: 10 is doubled to 20, and the
    // clockwise quarter turn points it downwards.
    static Node* tiltedSpace() {
        Node* space = add(Node::create());
        space->setPosition(500, 200);
        space->setScale(2);
        space->setRotation(90);
        return space;
    }
    static KXLayer* uncascadedLayer(Node* parent) {
        KXLayer* layer = KXLayer::create();
        layer->setCascadeOpacityEnabled(false);
        parent->addChild(layer);
        return layer;
    }
};

TEST_F(MixIn, SavedPropertiesComeBackAtOnceOrOverTime) {
    KXSprite* sprite = tile({10, 20});
    sprite->setScale(2, 3);
    sprite->setRotation(30);
    sprite->setGlobalZOrder(2.7f);
    sprite->saveCurrentProperties();
    sprite->setScale(1);
    sprite->setRotation(0);
    sprite->setOpacity(5);

    // A duration of 0.3 leaves the scale at 1 until frames pass, while a duration of 0 takes
    // effect inside the call.
    sprite->restoreSavedScale(0.3f);
    sprite->restoreSavedRotation(0);
    sprite->restoreSavedOpacity(0);
    sprite->restoreSavedGlobalZOrder();
    EXPECT_EQ(sprite->getScaleY(), 1);
    EXPECT_EQ(sprite->getRotation(), 30);
    EXPECT_EQ(sprite->getOpacity(), 255);
    // The saved order loses its fraction, so 2.7 comes back as 2.
    EXPECT_EQ(sprite->getGlobalZOrder(), 2);
    wait(0.4f);
    EXPECT_EQ(sprite->getScaleY(), 3);
}

TEST_F(MixIn, FlightHomeLocksTheFrameworkChildrenUntilItLands) {
    KXSprite* sprite = tile({10, 20});
    KXSprite* child = tile({}, sprite);
    Node* plain = Node::create();
    sprite->addChild(plain);
    KXSprite* belowPlain = tile({}, plain);
    sprite->saveCurrentPosition();
    sprite->setPosition(400, 400);

    bool landed = false;
    // Delay and flight take 0.2 + 0.5 = 0.7 seconds, so the first wait ends in flight and the
    // second after landing. The callback stores the child's state instead of plain true, which
    // proves that the child is unlocked before the callback runs.
    sprite->restoreSavedPosition(0.5f, false, true, true, 0.2f, [&] { landed = child->isEnabled(); });
    wait(0.6f);
    EXPECT_FALSE(child->isEnabled());
    EXPECT_TRUE(belowPlain->isEnabled());
    wait(0.2f);
    EXPECT_TRUE(landed);
    EXPECT_EQ(sprite->getPosition(), (Vec2{10, 20}));
}

TEST_F(MixIn, FollowerSticksAcrossSpacesAndOutlivesItsLeader) {
    KXSprite* leader = tile({10, 0}, tiltedSpace());
    KXSprite* follower = tile({});
    // The offset counts in the follower's own space, neither doubled nor turned: (500, 180) + (1,
    // 2) = (501, 182). Following goes on although the follower is paused.
    follower->followNode(leader, {1, 2}, true, true);
    follower->pause();
    step();
    EXPECT_TRUE(isNear(follower->getPosition(), {501, 182}));
    EXPECT_EQ(follower->getScale(), 2);
    EXPECT_EQ(follower->getRotation(), 90);

    leader->removeFromParent();
    step();
    follower->followNode(tile({7, 8}));
    step();
    EXPECT_TRUE(isNear(follower->getPosition(), {7, 8}));
    follower->removeFromParent();
    step();
}

TEST_F(MixIn, FadeOfALayerThatDoesNotCascadeGoesThroughItsChildren) {
    KXLayer* layer = uncascadedLayer(stage());
    KXLayer* inner = uncascadedLayer(layer);
    KXSprite* child = tile({}, layer);
    KXSprite* grandchild = tile({}, inner);
    for (Node* node : std::initializer_list<Node*>{layer, child, grandchild}) node->setVisible(false);

    // The fade waits 0.8 seconds and then takes 0.5; the grandchild's opacity is 0 during the wait
    // already. With 1 as the fourth argument the child is made visible but not the grandchild,
    // whose opacity rises all the same.
    layer->runActionFadeIn(0.5f, 0.8f, true, 1, false);
    wait(0.7f);
    EXPECT_FALSE(layer->isVisible());
    EXPECT_EQ(grandchild->getOpacity(), 0);
    wait(0.7f);
    EXPECT_TRUE(layer->isVisible() && child->isVisible());
    EXPECT_FALSE(grandchild->isVisible());
    EXPECT_EQ(grandchild->getOpacity(), 255);

    // With 0 as the fourth argument the child's visibility is left alone: it ends transparent but
    // visible.
    layer->runActionFadeOut(0.2f, 0, true, 0, false);
    wait(0.3f);
    EXPECT_FALSE(layer->isVisible());
    EXPECT_TRUE(child->isVisible());
    EXPECT_EQ(child->getOpacity(), 0);
}

TEST_F(MixIn, FadeInCanAimAtThePresentOrTheSavedOpacity) {
    KXSprite* sprite = tile({});
    sprite->setSavedOpacity(40);
    sprite->setOpacity(90);
    sprite->runActionFadeInCurrentOpacity(0.1f);
    EXPECT_EQ(sprite->getOpacity(), 0);
    wait(0.2f);
    EXPECT_EQ(sprite->getOpacity(), 90);
    sprite->runActionFadeInSavedOpacity(0.1f);
    wait(0.2f);
    EXPECT_EQ(sprite->getOpacity(), 40);
}

TEST_F(MixIn, SlidesEndWhereTheNodeStood) {
    KXSprite* sprite = tile({50, 50});
    sprite->runActionMoveOut(0.2f, {300, 0});
    wait(0.3f);
    EXPECT_FALSE(sprite->isVisible());
    sprite->runActionMoveIn(0.2f, {300, 0}, 0.1f);
    // 50 + 300 = 350. The slide out has put the hidden sprite back in its old place; counted from
    // its far end this would be 650.
    EXPECT_EQ(sprite->getPosition(), (Vec2{350, 50}));
    wait(0.4f);
    EXPECT_TRUE(sprite->isVisible());
    EXPECT_EQ(sprite->getPosition(), (Vec2{50, 50}));
}

TEST_F(MixIn, CloneLiesOverItsSourceAndTakesOnlyWhatIsAskedFor) {
    KXSprite* source = tile({10, 0}, tiltedSpace());
    source->setLocalZOrder(7);
    source->setOnClick(note("click"));
    source->addChild(LayerColor::create(kRed, 10, 10), 0, 1);
    tile({}, source)->setTag(2);

    Node* shallow = source->cloneToNode(stage(), KXBase::kOwnZOrder, true, false)->nodeInstance();
    EXPECT_TRUE(isNear(shallow->convertToWorldSpace({30, 70}), source->convertToWorldSpace({30, 70})));
    EXPECT_EQ(shallow->getLocalZOrder(), 7);
    EXPECT_FALSE(shallow->getChildByTag(1));
    EXPECT_TRUE(shallow->getChildByTag<KXSprite>(2));
    // The source covers 400 to 600 across, so at 900 the tap reaches the clone alone and the click
    // shows that the callback was copied.
    shallow->setPosition(900, 500);
    tap({900, 500});
    EXPECT_THAT(notes(), ElementsAre("click"));

    KXBase* deep = source->clone(false, true);
    EXPECT_FALSE(deep->isClickAble());
    EXPECT_EQ(deep->nodeInstance()->getChildByTag(1)->getColor(), kRed.rgb());
}

TEST_F(MixIn, GrayReachesPlainSpritesAndGoesAgain) {
    KXLayer* layer = add(KXLayer::create());
    tile({100, 100}, layer)->setColor(kRed.rgb());
    Sprite* plain = Sprite::create(picture("green.png", {10, 10}, kGreen));
    plain->setPosition(300, 100);
    layer->addChild(plain);

    layer->setGrayEnabled(true, false);
    layer->setGrayEnabled(true, true);
    // Gray is the weighted brightness of the tinted colour: 0.299 × 255 = 76 for red and 0.587 ×
    // 255 = 150 for green.
    EXPECT_TRUE(isNear(pixelAt({100, 100}), {76, 76, 76, 255}));
    EXPECT_TRUE(isNear(pixelAt({300, 100}), {150, 150, 150, 255}));
    layer->setGrayEnabled(false, true);
    EXPECT_EQ(pixelAt({100, 100}), kRed);
    EXPECT_EQ(pixelAt({300, 100}), kGreen);
}

TEST_F(MixIn, InstantActionsReachTheirOwnNodesAndSpareThoseThatCannotTakeThem) {
    KXSprite* target = tile({});
    KXSprite* other = tile({});
    // Builds new actions for each runner. The first two act on the node they are given, the others
    // on the node that runs them.
    const auto steps = [&] {
        return sequence(KXActionHide::create(other), KXActionShow::create(Node::create()), KXActionSetZOrder::create(4),
                        KXActionSetUserTag::create(9), KXActionSetEnabled::create(false, false));
    };
    target->runAction(sequence(delay(0.1f), steps()));
    add(Node::create())->runAction(steps());
    wait(0.2f);
    EXPECT_TRUE(target->isVisible());
    EXPECT_FALSE(other->isVisible());
    EXPECT_EQ(target->getLocalZOrder(), 4);
    EXPECT_EQ(target->getUserTag(), 9);
    EXPECT_FALSE(target->isEnabled());
}

TEST_F(MixIn, RandomDelayIsDrawnAnewInEveryRound) {
    std::set<unsigned> lengths;
    unsigned last = Director::instance().getTotalFrames();
    stage()->runAction(repeatForever(sequence(KXActionDelayTimeRandom::create(1, 1.5f), call([&] {
                                                  const unsigned now = Director::instance().getTotalFrames();
                                                  lengths.insert(now - std::exchange(last, now));
                                              }))));
    wait(15);
    EXPECT_GT(lengths.size(), 4u);
    // At 60 frames a second, 1 to 1.5 seconds are 60 to 90 frames, and the bounds leave a little
    // room for rounding. The set folds equal lengths into one, so a delay drawn only once could
    // not give more than four.
    EXPECT_THAT(lengths, testing::Each(testing::AllOf(testing::Ge(59u), testing::Le(92u))));
}

}  // namespace
}  // namespace tavvy::test
