/*
 * Checks a skeleton node against a small rig written to a scratch folder: posing, skins, tracks,
 * listeners, queues, mixing, drawing and the refusal of faulty files. The fixture loads the atlas
 * first, since the skeleton data is read against it, and builds the node from both. Each update
 * advances the tracks, poses bones and slots and calls the listeners, whose calls are collected as
 * strings in one list. Tests then compare that list, the pose or the drawn pixels with values
 * worked out from the rig.
 */
#include "engine/skeleton/SkeletonNode.h"

#include <gmock/gmock.h>

#include "engine/io/Json.h"
#include "engine/render/Renderer.h"
#include "support/EngineTest.h"
#include "support/LogCapture.h"
#include "support/TestRig.h"

// Declared weak, so that without a sanitizer to supply it the program still links and the address
// is null, which the allocation test checks for.
extern "C" [[gnu::weak]] int __sanitizer_install_malloc_and_free_hooks(void (*)(const volatile void*, size_t),
                                                                       void (*)(const volatile void*));

namespace tavvy::test {
namespace {

using testing::ElementsAre;

constexpr Vec2 kPlace{400, 300};

class SkeletonNodeTest : public EngineTest {
protected:
    SkeletonNodeTest() {
        writeRig(folder_);
        std::string error;
        atlas_ = Atlas::load("rig.atlas", error);
        node_ = makeRef<SkeletonNode>(SkeletonData::load("rig.json", *atlas_, error));
        node_->setPosition(kPlace);
    }

    // The name must be one the rig has, as the result is dereferenced unchecked; the same goes for
    // slot().
    Bone& bone(std::string_view name) { return *node_->getPose().findBone(name); }
    Slot& slot(std::string_view name) { return *node_->getPose().findSlot(name); }
    std::string playing(int track) {
        const TrackEntryPtr entry = node_->getTracks().getCurrent(track);
        return entry ? entry->animation->name : "";
    }
    void listen() {
        node_->setStartListener([this](int track) { heard_.push_back("start " + playing(track)); });
        node_->setEndListener([this](int) { heard_.push_back("end"); });
        node_->setCompleteListener(
            [this](int track, int loops) { heard_.push_back(playing(track) + format(" %d", loops)); });
        // An event with a text is heard as that text, otherwise by its name. The texts "front\n"
        // and "end\n" end in a newline, which keeps the latter apart from the end listener's
        // "end".
        node_->setEventListener(
            [this](int, const SkeletonEvent& event) { heard_.push_back(event.text.value_or(event.name)); });
    }
    std::vector<std::string> heardIn(float seconds) {
        heard_.clear();
        node_->update(seconds);
        return heard_;
    }

    ScratchFolder folder_;
    std::unique_ptr<Atlas> atlas_;
    RefPtr<SkeletonNode> node_;
    std::vector<std::string> heard_;
};

TEST_F(SkeletonNodeTest, BonesCarryTheirChildrenAndWeightedVertices) {
    node_->setAnimation(0, "raise", false);
    node_->update(1);
    EXPECT_TRUE(isNear(bone("hand").world.origin, {100, 100}));
    EXPECT_FLOAT_EQ(bone("hand").worldRotation, 90);
    const auto sleeve = node_->getPose().placeVertices(slot("sleeve"));
    EXPECT_TRUE(isNear(sleeve[0], {0, 100}));
    EXPECT_TRUE(isNear(sleeve[1], {50, 50}));
    EXPECT_TRUE(isNear(sleeve[2], {-100, 0}));
}

TEST_F(SkeletonNodeTest, KeysEaseHoldSwitchAndLeaveTheRestAlone) {
    // Set by hand on parts that "show" has no keys for, so both values must survive the updates
    // below.
    bone("arm").local.rotation = 33;
    slot("hand").color.a = 0.25f;
    node_->setAnimation(0, "show", false);
    node_->update(0.5f);
    EXPECT_TRUE(isNear(bone("hand").local.position, {125, 0}));
    EXPECT_EQ(bone("hand").local.scale, Vec2(2, 2));
    EXPECT_FLOAT_EQ(slot("body").color.r, 0.5f);
    EXPECT_EQ(slot("sleeve").color.a, 0) << "an overshoot is clamped";
    EXPECT_EQ(slot("hand").attachment->name, "flag");
    node_->update(1);
    EXPECT_EQ(slot("hand").attachment, nullptr);
    EXPECT_EQ(bone("arm").local.rotation, 33);
    EXPECT_EQ(slot("hand").color.a, 0.25f);
}

TEST_F(SkeletonNodeTest, SkinsChangeOnlyTheirOwnSlotsAndFallBackToTheDefault) {
    const Attachment* defaultHand = slot("hand").attachment;
    slot("body").attachment = nullptr;
    ASSERT_TRUE(node_->setSkin("a"));
    const Attachment* firstHat = slot("hat").attachment;
    EXPECT_NE(firstHat, nullptr);
    EXPECT_NE(slot("hand").attachment, defaultHand);

    // Skin b has its own hat but no hand, so the hand returns to the default one. The body's slot,
    // emptied by hand, belongs to neither skin and stays empty.
    node_->setSkin("b");
    EXPECT_NE(slot("hat").attachment, firstHat);
    EXPECT_EQ(slot("hand").attachment, defaultHand);
    EXPECT_EQ(slot("body").attachment, nullptr);
    node_->clearSkin();
    EXPECT_EQ(slot("hat").attachment, nullptr);
}

TEST_F(SkeletonNodeTest, AOneShotReportsWhileCurrentAndThenLeaves) {
    listen();
    node_->setAnimation(1, "raise", false);
    EXPECT_THAT(heard_, ElementsAre("start raise"));
    EXPECT_THAT(heardIn(0), ElementsAre("go"));
    EXPECT_THAT(heardIn(0.5f), ElementsAre("front\n"));
    // The completion is heard while "raise" is still on the track, which is why its name can be
    // looked up, and the end follows. The track is then empty but the arm stays where the
    // animation left it.
    EXPECT_THAT(heardIn(5), ElementsAre("end\n", "raise 1", "end"));
    EXPECT_EQ(playing(1), "");
    EXPECT_FLOAT_EQ(bone("arm").local.rotation, 90);
}

TEST_F(SkeletonNodeTest, LoopsCountUpAndWrapBothWays) {
    listen();
    node_->setAnimation(0, "raise", true);
    node_->update(0.75f);
    EXPECT_THAT(heardIn(0.5f), ElementsAre("end\n", "go", "raise 1"));
    // From 1.25 s to 1001.25 s a thousand passes go by in one update, yet each event is heard once
    // and one completion carries the total. Running back by 0.5 s to 1000.75 s crosses the end of
    // pass 1000, and the arm is at 0.75 * 90 = 67.5 degrees.
    EXPECT_THAT(heardIn(1000), ElementsAre("front\n", "end\n", "go", "raise 1001"));
    node_->setTimeScale(-1);
    EXPECT_THAT(heardIn(0.5f), ElementsAre("raise 1000"));
    EXPECT_FLOAT_EQ(bone("arm").local.rotation, 67.5f);
}

TEST_F(SkeletonNodeTest, WhatACompletionListenerDoesStands) {
    node_->setAnimation(0, "raise", false);
    node_->setAnimation(2, "show", true);
    node_->setCompleteListener([this](int track, int) {
        // Cleared first so that the new animation and the setup pose are applied for one
        // completion only. The update under way must not pose the skeleton over them afterwards,
        // even with "show" still on track 2.
        node_->setCompleteListener({});
        node_->setAnimation(track, "lower", false);
        node_->setToSetupPose();
    });
    node_->update(1.5f);
    EXPECT_EQ(playing(0), "lower");
    EXPECT_TRUE(isNear(bone("hand").world.origin, {200, 0}));
}

TEST_F(SkeletonNodeTest, AListenerMayDropTheLastReferenceToItsNode) {
    const WeakPtr<SkeletonNode> watched = add(node_.get());
    const TrackEntryPtr entry = node_->setAnimation(0, "raise", false);
    node_->setEventListener([watched](int, const SkeletonEvent&) { watched->removeFromParent(); });
    // From here the scene holds the only reference, and the first event drops it in the middle of
    // update(). The node has to last until the update returns, while the entry keeps its animation
    // readable even after that.
    node_.reset();
    watched->update(2);
    EXPECT_FALSE(watched);
    EXPECT_EQ(entry->animation->name, "raise");
}

TEST_F(SkeletonNodeTest, QueuesWaitForThePassAndTheDelay) {
    node_->queueAnimation(0, "raise", true);
    EXPECT_EQ(playing(0), "raise");
    node_->update(1.25f);
    node_->queueAnimation(0, "lower", false, 0.5f);
    node_->queueAnimation(0, "show", false);
    // The pass being played ends at 2 s and the delay adds 0.5 s, so "raise" is still on at 2.25 s
    // and "lower" has taken over by 2.75 s.
    node_->update(1);
    EXPECT_EQ(playing(0), "raise");
    node_->update(0.5f);
    EXPECT_EQ(playing(0), "lower");
    node_->update(0.75f);
    EXPECT_EQ(playing(0), "show");

    const LogCapture log;
    EXPECT_EQ(node_->setAnimation(0, "nothing", false), nullptr);
    EXPECT_EQ(playing(0), "show");
}

TEST_F(SkeletonNodeTest, MixesCrossFadeAndHigherTracksWin) {
    node_->setMix("lower", "raise", 1);
    node_->setAnimation(0, "lower", true);
    node_->setAnimation(0, "raise", true);
    node_->update(0.5f);
    // Halfway through the one-second mix, "lower" gives -40 and "raise" gives 45 at 0.5 s, each
    // with half the weight. Track 3 then overrides the result completely.
    EXPECT_FLOAT_EQ(bone("arm").local.rotation, (-40 + 45) / 2.f);
    node_->setAnimation(3, "lower", true);
    node_->update(0.1f);
    EXPECT_FLOAT_EQ(bone("arm").local.rotation, -40);
}

TEST_F(SkeletonNodeTest, DrawsAllSlotsOfAPageInOneCall) {
    add(node_.get());
    EXPECT_TRUE(isNear(pixelAt(kPlace), kRed));
    EXPECT_TRUE(isNear(pixelAt(kPlace + Vec2{210, 0}), kGreen));
    EXPECT_TRUE(isNear(pixelAt(kPlace + Vec2{75, 125}), kGreen));
    EXPECT_EQ(Director::instance().getRenderer().getStatistics().drawCalls, 1);

    node_->setOpacity(128);
    // A zero scale shrinks whatever hangs on the hand to nothing, leaving the backdrop there.
    bone("hand").local.scale = {};
    step();
    EXPECT_TRUE(isNear(pixelAt(kPlace), {128, 0, 0, 255}));
    EXPECT_TRUE(isNear(pixelAt(kPlace + Vec2{210, 0}), kBackdrop));
}

TEST_F(SkeletonNodeTest, AStrippedAndTurnedRegionFillsItsOwnCornerOfTheBox) {
    add(node_.get());
    // Set directly on the slot, with no animation playing that could switch it back. The last two
    // samples lie left of and below the region and must stay bare.
    slot("body").attachment = node_->getPose().findAttachment(slot("body"), "turned");
    // Turned counter-clockwise on the page, the picture's right side is the red top.
    EXPECT_TRUE(isNear(pixelAt(kPlace + Vec2{80, 50}), kRed));
    EXPECT_TRUE(isNear(pixelAt(kPlace + Vec2{20, 50}), kGreen));
    EXPECT_TRUE(isNear(pixelAt(kPlace + Vec2{-20, 50}), kBackdrop));
    EXPECT_TRUE(isNear(pixelAt(kPlace + Vec2{50, -20}), kBackdrop));
}

TEST_F(SkeletonNodeTest, PosingAllocatesNothing) {
    if (!__sanitizer_install_malloc_and_free_hooks) GTEST_SKIP() << "counting needs a sanitizer";
    // Static because the hooks are plain function pointers and can't capture, and per thread so
    // that other threads' allocations don't count.
    static thread_local int allocations = 0;
    __sanitizer_install_malloc_and_free_hooks([](const volatile void*, size_t) { ++allocations; },
                                              [](const volatile void*) {});
    node_->setMix("lower", "raise", 1);
    node_->setAnimation(0, "lower", true);
    node_->setAnimation(0, "raise", true);
    node_->setAnimation(1, "show", true);
    node_->getBoundingBox();
    // Shows that the hooks really count, or the zero below would prove nothing. The bounding box
    // is asked for once beforehand so that first-time allocations are over.
    ASSERT_GT(allocations, 0);

    allocations = 0;
    // 200 frames are over 3 s, enough to finish the one-second mix and to wrap the loops.
    for (int frame = 0; frame < 200; ++frame) {
        node_->update(1.f / kFramesPerSecond);
        node_->getBoundingBox();
    }
    EXPECT_EQ(allocations, 0);
}

TEST_F(SkeletonNodeTest, RefusesInconsistentFilesWithAReason) {
    // Each pair is a piece of the good file and its damaged replacement, such as a triangle naming
    // a fourth vertex, a triangle with two corners, key times running backwards, or a text in
    // place of numbers.
    const std::pair<const char*, const char*> kSkeletonFaults[] = {
        {R"("parent": "root")", R"("parent": "hand")"},
        {R"("region": "green")", R"("region": "blue")"},
        {"[0, 1, 2]", "[0, 1, 3]"},
        {"[0, 1, 2]", "[0, 1]"},
        {"[1, 1]]", "[3, 1]]"},
        {"[[0, 0], [1, 90]]", "[[1, 0], [0, 90]]"},
        {"[[0, -40]]", "[]"},
        {"quadIn", "quadish"},
        {"[100, 0]", R"("far")"},
    };
    const auto damaged = [](std::string text, std::string_view from, std::string_view to) {
        // If the rig no longer contains the piece, find() gives npos and replace() throws, so a
        // stale pair fails the test instead of passing an undamaged file.
        return text.replace(text.find(from), from.size(), to);
    };
    for (const auto& [from, to] : kSkeletonFaults) {
        std::string error;
        EXPECT_FALSE(SkeletonData::read(Json::parse(damaged(kRigSkeleton, from, to)), *atlas_, error)) << to;
        EXPECT_NE(error, "") << to;
    }
    const std::pair<const char*, const char*> kAtlasFaults[] = {{"xy: 2, 20", "xy: 2, 30"},
                                                                {"orig: 8, 8", "orig: 0, 8"},
                                                                {"size: 8, 8", "size: nan, 8"},
                                                                {"  offset: 0, 0\n", ""}};
    for (const auto& [from, to] : kAtlasFaults) {
        std::string error;
        EXPECT_FALSE(Atlas::parse(damaged(kRigAtlas, from, to), "", error)) << to;
    }
}

}  // namespace
}  // namespace tavvy::test
