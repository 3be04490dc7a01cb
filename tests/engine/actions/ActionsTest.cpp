/*
 * Runs actions on a node and checks, frame by frame, when their steps happen and where the node
 * ends up. Calls show as letters that note() appends to trace, so the string gives their order and
 * its length their number. The first frame of an action takes no time, so at 60 frames a second
 * something due after half a second shows in the 31st frame. The last test needs no node and
 * samples the easing curves directly.
 */
#include "engine/actions/Actions.h"

#include <cmath>

#include "engine/timeline/Timeline.h"
#include "support/EngineTest.h"

namespace tavvy::test {
namespace {

struct ActionsTest : EngineTest {
    ActionPtr note(char letter) {
        return call([this, letter] { trace += letter; });
    }

    Node* node = add(Node::create());
    std::string trace;
};

TEST_F(ActionsTest, TheFirstFrameTakesNoTimeAndTheLastLandsExactly) {
    node->setPosition(0.1f, 0.7f);
    // easeBackOut overshoots on its way, so the exact comparison at the end fails if the move
    // stops on a computed value that is only close to the target.
    node->runAction(sequence(delay(0), note('a'), easeBackOut(moveTo(0.5f, {333.3f, 7.7f})), note('b')));
    EXPECT_EQ(trace, "");
    step();
    EXPECT_EQ(trace, "a");
    EXPECT_EQ(node->getPosition(), Vec2(0.1f, 0.7f));
    step(29);
    EXPECT_EQ(trace, "a");
    step();
    EXPECT_EQ(trace, "ab");
    EXPECT_EQ(node->getPosition(), Vec2(333.3f, 7.7f));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0);
}

TEST_F(ActionsTest, MovesAddUp) {
    node->runAction(moveTo(1, {100, 0}));
    node->runAction(jumpBy(0.5f, {0, 10}, 50, 2));
    node->runAction(bezierBy(0.7f, {{5, 90}, {-40, 3}, {1, 1}}));
    wait(1.1f);
    EXPECT_TRUE(isNear(node->getPosition(), {101, 11}));
}

TEST_F(ActionsTest, RoundsKeepTheirTime) {
    struct Case {
        ActionPtr action;
        std::size_t callsInOneSecond;
    };
    // A delay of 0.01 is shorter than a frame, so 100 calls in a second need several rounds within
    // one frame. A bare note takes no time and runs once a frame, 61 times with the first. A count
    // of -1 repeats without end, and a null ends the sequence, so the note after it is dropped.
    const Case cases[] = {
        {repeatForever(sequence(delay(0.01f), note('x'))), 100},
        {repeat(sequence(delay(0.25f), note('x')), -1), 4},
        {repeat(note('x'), 3), 3},
        {repeat(note('x'), 0), 0},
        {repeatForever(note('x')), 61},
        {parallel(note('x'), repeatForever(sequence(delay(0.5f), note('x')))), 3},
        {easeBounceOut(parallel(note('x'), sequence(delay(0.2f), note('x'), delay(0.3f), note('x')))), 3},
        {sequence(note('x'), nullptr, note('x')), 1},
    };
    for (const Case& c : cases) {
        // The same object runs twice and then its clone does, so a stopped or finished run must
        // leave no state behind that changes the next count.
        for (const ActionPtr& action : {c.action, c.action, c.action->clone()}) {
            trace.clear();
            node->runAction(action);
            step(61);
            EXPECT_EQ(trace.size(), c.callsInOneSecond) << "case " << &c - cases;
            node->stopAllActions();
        }
    }
}

// Steps that end between frames hand the rest of that frame to the next step, so a long chain keeps to the clock.
TEST_F(ActionsTest, ALongChainEndsOnTime) {
    constexpr int kSteps = 13;
    constexpr float kStepSeconds = 0.105f;
    constexpr int kTimelineFrames = 6;
    const std::vector<std::function<ActionPtr()>> kinds = {
        [] { return delay(kStepSeconds); },
        [] {
            return easeSineOut(moveBy(kStepSeconds, {1, 0}));
        },
        [] { return sequence(delay(kStepSeconds / 2), delay(kStepSeconds / 2)); },
        [] { return repeat(delay(kStepSeconds / 3), 3); },
        [] { return parallel(delay(kStepSeconds), fadeTo(kStepSeconds / 2, 0)); },
        [] {
            auto timeline = makeRef<Timeline>();
            timeline->setFrameCount(kTimelineFrames);
            // Six frames at this speed last 0.105 seconds, as long as the steps of the other
            // kinds.
            timeline->setTimeSpeed(kTimelineFrames / (kStepSeconds * Timeline::kFramesPerSecond));
            timeline->gotoFrameAndPlay(0, false);
            return timeline;
        },
    };
    for (const auto& kind : kinds) {
        std::vector<ActionPtr> steps;
        for (int i = 0; i < kSteps; ++i) steps.push_back(sequence(kind(), note('x')));
        trace.clear();
        node->runAction(sequence(steps));
        // The first frame takes no time, so the chain's end falls in the frame after its length.
        const int lastFrame = static_cast<int>(std::ceil(kSteps * kStepSeconds * 60)) + 1;
        // 13 steps of 0.105 seconds make 1.365 seconds or 81.9 frames, so the last note falls in
        // frame 83. If each step were rounded up to 7 whole frames, the chain would need 91.
        step(lastFrame - 1);
        EXPECT_EQ(trace.size(), kSteps - 1) << "kind " << &kind - kinds.data();
        step();
        EXPECT_EQ(trace.size(), kSteps) << "kind " << &kind - kinds.data();
        node->stopAllActions();
    }
}

TEST_F(ActionsTest, ACallMayStopItsOwnActionAndStartAnotherUnderTheSameTag) {
    constexpr int kTag = 0;
    const auto takeOver = [this] {
        node->stopAllActions();
        // The old action must be gone from the node at once, although this call still runs inside
        // it. Its x and its next round must not follow.
        EXPECT_EQ(node->getActionByTag(kTag), nullptr);
        node->runAction(sequence(delay(0.1f), note('b')), kTag);
    };
    node->runAction(repeatForever(sequence(note('a'), call(takeOver), note('x'))), kTag);
    wait(1);
    EXPECT_EQ(trace, "ab");
}

TEST_F(ActionsTest, ACallMayReparentOrDestroyItsNode) {
    const WeakPtr<Node> mover = node;
    Node* home = add(Node::create());
    const auto moveHome = [&] {
        // The sequence has to go on under the new parent: the second delay and the a still come,
        // then removeSelf destroys the node before x.
        mover->removeFromParent(false);
        home->addChild(mover);
    };
    mover->runAction(sequence(delay(0.1f), call(moveHome), delay(0.1f), note('a'), removeSelf(), note('x')));
    wait(1);
    EXPECT_EQ(trace, "a");
    EXPECT_FALSE(mover);
}

TEST_F(ActionsTest, AStepCanRunAgainAfterItsNodeDiedInTheMiddleOfIt) {
    const ActionPtr move = moveBy(0.5f, {10, 0});
    Node* doomed = add(Node::create());
    doomed->runAction(sequence(move, note('a')));
    step();
    doomed->removeFromParent(false);

    // The move was cut off on the other node after one frame. Here it must start afresh and cover
    // the full 10.
    node->runAction(move);
    wait(1);
    EXPECT_EQ(node->getPosition(), Vec2(10, 0));
}

TEST_F(ActionsTest, TweensEndWhereTheyShould) {
    // 710 degrees points the same way as -10, so the short way to 10 passes 0 at half time.
    node->setRotation(710);
    node->setVisible(false);
    node->runAction(parallel(rotateTo(1, 10), blink(2, 3), easeBackIn(fadeOut(1)), scaleBy(1, 2, -3)));
    step(31);
    EXPECT_NEAR(node->getRotation(), 0, 0.01);
    // easeBackIn first dips below zero, which would lift the opacity above 255, so this needs a
    // clamp.
    EXPECT_EQ(node->getOpacity(), 255);
    EXPECT_TRUE(node->isVisible());
    step(30);
    node->stopAllActions();
    EXPECT_EQ(node->getRotation(), 10);
    EXPECT_EQ(node->getOpacity(), 0);
    EXPECT_EQ(node->getScaleY(), -3);
    // The blink still had a second to go when it was stopped, and the node must be hidden again as
    // it was before.
    EXPECT_FALSE(node->isVisible());
}

TEST(Easing, EveryCurveRunsFromZeroToOneWithoutJumps) {
    constexpr int kSamples = 2000;
    for (int number = 0; number <= static_cast<int>(Easing::ElasticInOut); ++number) {
        float previous = 0;
        for (int i = 0; i <= kSamples; ++i) {
            const float value = applyEasing(static_cast<Easing>(number), static_cast<float>(i) / kSamples);
            // The exchange yields the former sample, which begins as 0, so the first round also
            // checks where the curve starts.
            ASSERT_NEAR(value, std::exchange(previous, value), 0.04) << "easing " << number << " at " << i;
        }
        EXPECT_EQ(previous, 1);
    }
}

}  // namespace
}  // namespace tavvy::test
