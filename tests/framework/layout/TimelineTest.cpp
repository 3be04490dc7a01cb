/*
 * Builds small layouts with keyframe tracks as JSON text, plays them frame by frame and checks
 * where the nodes end up. The tag helpers tie the two halves together: a track drives the nodes
 * whose ActionTag equals its own. Each animation text holds the sections "in", frames 0 to 30, and
 * "out", frames 30 to 60, and most tests play one of them or the whole. Loading alone already
 * shows frame zero, before any play is started.
 */
#include "LayoutTest.h"
#include "engine/actions/Actions.h"
#include "framework/layout/KXActionTimeline.h"

namespace tavvy::test {
namespace {

using testing::ElementsAre;

std::string track(int tag, const std::string& property, const std::string& frames) {
    return format(R"({"ActionTag": %d, "Property": "%s", "Frames": [%s]})", tag, property.c_str(), frames.c_str());
}

// The section list stays the same whatever the duration, and "in" names no start, which makes it
// begin at 0. A duration of 0 gives a layout whose animation can't be played.
std::string animation(const std::string& tracks, int frames = 60, float speed = 1) {
    return format(R"(, "Animation": {"Duration": %d, "Speed": %f, "Timelines": [%s]}, "AnimationList": [
        {"Name": "in", "EndIndex": 30}, {"Name": "out", "StartIndex": 30, "EndIndex": 60}])",
                  frames, speed, tracks.c_str());
}

std::string tagged(const std::string& kind, const std::string& name, int tag, const std::string& more = "") {
    return node2x(kind, name, format(R"(, "ActionTag": %d)", tag) + more);
}

/// x runs from 10 to 70, a point a frame.
const std::string kSlide = track(1, "Position", R"({"X": 10}, {"FrameIndex": 60, "X": 70})");

class TimelineTest : public LayoutTest {
protected:
    // The sprite "a" and the text "twin" share tag 1, so one track has to move both, while "b" has
    // tag 2 to itself.
    KXLayerJson* openWith(const std::string& tracks) {
        return open(
            document2x(tagged("Sprite", "a", 1) + "," + tagged("Text", "twin", 1) + "," + tagged("Sprite", "b", 2),
                       animation(tracks)));
    }
    /// An action's first step takes no time.
    void playFrames(int frames) { step(frames + 1); }
};

TEST_F(TimelineTest, ShowsFrameZeroAtLoadAndPlaysASectionToItsExactEnd) {
    KXLayerJson* layout = openWith(kSlide);
    EXPECT_EQ(layout->getSubNode("a")->getPositionX(), 10);
    float xAtCompletion = 0;
    // The last argument is called with the new timeline before it runs, which leaves time to
    // attach callbacks that must not miss anything.
    layout->playAnimation("out", true, false, nullptr, [&](KXActionTimeline* timeline) {
        timeline->setCompletionCallback([&] { xAtCompletion = layout->getSubNode("a")->getPositionX(); });
    });
    playFrames(15);
    // Frame 30 + 15 = 45 of the slide, and x is 10 more than the frame.
    EXPECT_FLOAT_EQ(layout->getSubNode("a")->getPositionX(), 55);
    EXPECT_FLOAT_EQ(layout->getSubNode("twin")->getPositionX(), 55);
    step(15);
    // The last frame is applied before the completion callback runs, so the callback sees exactly
    // 70.
    EXPECT_EQ(xAtCompletion, 70);
    EXPECT_EQ(layout->getNumberOfRunningActions(), 0);
}

TEST_F(TimelineTest, EveryKindOfKeyDrivesItsProperty) {
    const auto keys = [](const std::string& first, const std::string& second) {
        return "{" + first + R"(}, {"FrameIndex": 30, )" + second + "}";
    };
    // All second keys lie at frame 30, so 15 frames show the halfway values and 15 more the final
    // ones. Fields left out take defaults, such as 255 for a color channel. The unknown property
    // "Unheard" must not disturb the other tracks.
    KXLayerJson* layout = openWith(
        track(2, "Scale", keys(R"("X": 1, "Y": 1, "EasingData": {"Type": 4})", R"("X": 5, "Y": 9)")) + "," +
        track(2, "RotationSkew", keys(R"("Tween": false)", R"("X": 40, "Y": 50)")) + "," +
        track(2, "CColor", keys("", R"("Color": {"R": 55})")) + "," + track(2, "Alpha", keys("", R"("Value": 55)")) +
        "," + track(2, "AnchorPoint", keys("", R"("X": 1)")) + "," + track(2, "ZOrder", keys("", R"("Value": 5)")) +
        "," + track(2, "VisibleForFrame", keys("", R"("Value": false)")) + "," +
        track(2, "Unheard", keys("", R"("X": 1)")) + "," +
        track(2, "FileData", keys("", R"("TextureFile": {"Type": "Normal", "Path": "red.png"})")));
    const Node* b = layout->getSubNode("b");
    layout->playAllAnimation(true, false);
    playFrames(15);
    // Halfway, this easing has covered 0.5 * 0.5 = 0.25 of the way: 1 + 4 * 0.25 = 2 and 1 + 8 *
    // 0.25 = 3.
    EXPECT_EQ(Vec2(b->getScaleX(), b->getScaleY()), Vec2(2, 3));
    // With "Tween" off the first key holds until the next one is reached, so there is no half turn
    // here.
    EXPECT_EQ(b->getRotation(), 0);
    // Red and opacity both go from 255 to 55 and are at 155 halfway.
    EXPECT_EQ(Color4B(b->getColor(), b->getOpacity()), Color4B(155, 255, 255, 155));
    EXPECT_EQ(b->getAnchorPoint(), Vec2(0.5f, 0));
    step(15);
    EXPECT_EQ(Vec2(b->getRotationSkewX(), b->getRotationSkewY()), Vec2(40, 50));
    EXPECT_EQ(b->getLocalZOrder(), 5);
    EXPECT_FALSE(b->isVisible());
    EXPECT_EQ(b->getContentSize(), Size(20, 10));
}

TEST_F(TimelineTest, EventsFireOncePerLoopEvenInALongStep) {
    KXLayerJson* layout = openWith(track(2, "FrameEvent", R"({"Value": "before"}, {"FrameIndex": 31, "Value": "one"},
        {"FrameIndex": 32, "Value": "two"}, {"FrameIndex": 60, "Value": "last"})"));
    std::vector<std::string> heard;
    KXActionTimeline* timeline = layout->playAnimation("out", true, true, nullptr, [&](KXActionTimeline* created) {
        created->setEventCallback([&](const std::string& event, Node*) { heard.push_back(event); });
    });
    // From frame 30 this runs to the end at 60 and on to 31.5 in the second round, so "one" at 31
    // is heard twice. The half frame keeps the stop clear of the keys at 31 and 32. "before" lies
    // outside the section.
    timeline->step(31.5f / kFramesPerSecond);
    EXPECT_THAT(heard, ElementsAre("one", "two", "last", "one"));
}

TEST_F(TimelineTest, TrimmedPlaysLeaveOtherTracksAndKeysOut) {
    KXLayerJson* layout =
        openWith(track(1, "Position", R"({}, {"FrameIndex": 20, "X": 20}, {"FrameIndex": 40, "X": 40})") + "," +
                 track(2, "Alpha", R"({"FrameIndex": 40, "Value": 1})"));
    layout->getSubNode("b")->setOpacity(200);
    layout->playAnimationOnly("in", true, false);
    playFrames(30);
    // The position track has keys inside the section, so it is kept whole, and x still heads for
    // the key at 40 and is 30 at frame 30. The opacity track's only key lies at 40, so the track
    // is left out.
    EXPECT_EQ(layout->getSubNode("a")->getPositionX(), 30);
    layout->playAnimationFramesOnly("in", true, false);
    playFrames(30);
    // Here the key at 40 is dropped as well, and x stays at the last key inside the section, 20.
    EXPECT_EQ(layout->getSubNode("a")->getPositionX(), 20);
    EXPECT_EQ(layout->getSubNode("b")->getOpacity(), 200);
    layout->playAnimation("in", true, false);
    EXPECT_EQ(layout->getSubNode("b")->getOpacity(), 1) << "an untrimmed play shows tracks outside its section";
}

TEST_F(TimelineTest, ATargetTakesAllTracksAndIsNotStoppedWithTheLayout) {
    KXLayerJson* layout = openWith(kSlide);
    Node* target = add(Node::create());
    target->setPosition(1000, 500);
    layout->playAnimationRelative(target, "", true, false);
    layout->stopAllAnimation();
    playFrames(60);
    // A relative play adds the key values themselves to the starting place, 1000 + 70, and not the
    // distance from the first key, which would give 1060.
    EXPECT_EQ(target->getPosition(), Vec2(1070, 500));
    EXPECT_EQ(layout->getSubNode("a")->getPositionX(), 10);

    // Changes the keys of the timeline just started. The play after it ends at the layout's own
    // last key again, so the edit must not reach the shared data.
    layout->playAllAnimation(false, false, target)->setLastKeyframePosition({5, 6});
    playFrames(60);
    EXPECT_EQ(target->getPosition(), Vec2(5, 6));
    layout->playAllAnimation(false, false, target);
    playFrames(60);
    EXPECT_EQ(target->getPosition(), Vec2(70, 0)) << "edits stay in their copy";
}

TEST_F(TimelineTest, StoppingOthersReachesOnlyAnimatedNodes) {
    KXLayerJson* layout = openWith(kSlide);
    layout->getSubNode("a")->runAction(delay(9));
    layout->getSubNode("b")->runAction(delay(9));
    layout->playAllAnimation(false, true);
    // Ends the looping play from the line above and the delay on "a", which a track drives. "b"
    // keeps its delay, because no track has its tag.
    layout->playAllAnimation(true, true);
    EXPECT_EQ(layout->getNumberOfRunningActions(), 1);
    EXPECT_EQ(layout->getSubNode("a")->getNumberOfRunningActions(), 0);
    EXPECT_EQ(layout->getSubNode("b")->getNumberOfRunningActions(), 1);
}

TEST_F(TimelineTest, APlayOutlivesItsNodes) {
    KXLayerJson* layout = openWith(kSlide);
    layout->playAllAnimation(true, true);
    step(2);
    layout->removeSubNode("a");
    step(9);
    // 2 + 9 steps, the first taking no time, make 10 frames, so x is 10 + 10.
    EXPECT_FLOAT_EQ(layout->getSubNode("twin")->getPositionX(), 20);
}

TEST_F(TimelineTest, DurationsAndMissingAnimations) {
    KXLayerJson* layout = open(document2x(tagged("Sprite", "a", 1), animation(kSlide, 120, 2)));
    // At 60 frames a second and double speed, 30 frames take 30 / 120 seconds and all 120 frames
    // take one.
    EXPECT_FLOAT_EQ(layout->getAnimationDuration("out"), 0.25f);
    EXPECT_FLOAT_EQ(layout->getAnimationDuration(""), 1);
    EXPECT_EQ(layout->getAnimationDuration("nothing"), 0);
    layout->playAnimation("nothing", true, true);
    step();
    EXPECT_EQ(layout->getNumberOfRunningActions(), 0);

    // Zero duration, a track without keys and no animation at all: each layout still loads, but
    // playing gives null, and the callback for a new timeline must not be called.
    for (const std::string& none : {animation(kSlide, 0), animation(R"({"Frames": []})"), std::string()}) {
        EXPECT_EQ(open(document2x("", none))->playAllAnimation(true, false, nullptr, [](auto*) { FAIL(); }), nullptr);
    }
}

TEST_F(TimelineTest, InnerActionsTakeTurnsAndEndWithTheOuterTimeline) {
    folder_.write("inner.json", document2x(tagged("Sprite", "deep", 1), animation(kSlide)));
    KXLayerJson* layout = open(document2x(
        tagged("ProjectNode", "inner", 2, fileKey("FileData", "inner.json")),
        animation(track(1, "Alpha", R"({"Value": 0})") + "," + track(2, "ActionValue", R"({"SingleFrameIndex": 7},
                      {"FrameIndex": 10, "InnerActionType": "LoopAction", "CurrentAniamtionName": "out"},
                      {"FrameIndex": 20, "InnerActionType": "NoLoopAction"})"))));
    const Node* deep = layout->getSubLayerJson("inner")->getSubNode("deep");
    // At load the outer frame 0 puts the inner timeline at its frame 7, where x is 10 + 7. "deep"
    // shares tag 1 with the outer opacity track, but tags count only within their own layout.
    EXPECT_FLOAT_EQ(deep->getPositionX(), 17);
    EXPECT_EQ(deep->getOpacity(), kOpaque) << "outer tracks don't reach inside";
    layout->playAllAnimation(true, false);
    playFrames(10);
    // The outer frame 10 has just started the inner section "out" at its frame 30, so x is 10 +
    // 30.
    EXPECT_FLOAT_EQ(deep->getPositionX(), 40);
    wait(2.1f);
    // At outer frame 20 the whole inner animation replaces the loop. It is cut off when the outer
    // timeline ends at 60, after 40 frames, so x stays at 10 + 40.
    EXPECT_FLOAT_EQ(deep->getPositionX(), 50);
    EXPECT_EQ(layout->getSubNode("inner")->getNumberOfRunningActions(), 0);
}

}  // namespace
}  // namespace tavvy::test
