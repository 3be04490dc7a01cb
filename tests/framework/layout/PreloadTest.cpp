/*
 * Checks that asynchronous loads of layouts and skeletons fill the caches and that their requests
 * complete, for good and bad files alike. The fixture notes the user data of start and complete
 * events in two lists. A test makes its requests first and then calls finish(), which waits until
 * both lists are equally long and compares them. The preloader and caches are shared instances, so
 * results are read back by file name. The last test switches to the real clock, where loads in the
 * background overlap with purges and direct loads.
 */
#include <thread>

#include "LayoutTest.h"
#include "engine/core/Clock.h"
#include "engine/events/EventDispatcher.h"
#include "engine/render/TextureCache.h"
#include "framework/layout/KXLayerJsonPreload.h"
#include "framework/layout/KXSkeletonAnimation.h"
#include "framework/layout/KXSkeletonDataCache.h"

namespace tavvy::test {
namespace {

using testing::ElementsAre;
using testing::UnorderedElementsAreArray;

class PreloadTest : public LayoutTest {
protected:
    PreloadTest() {
        auto& events = EventDispatcher::instance();
        events.addCustomListener(kAsyncPreloadStartEvent, stage(),
                                 [this](CustomEvent* event) { started_.push_back(event->getUserData()); });
        events.addCustomListener(kAsyncPreloadCompleteEvent, stage(),
                                 [this](CustomEvent* event) { completed_.push_back(event->getUserData()); });
    }

    // Equal counts also hold while both lists are empty, so this means something only once a
    // request has raised its start event. The contents are left to finish(), which ignores order,
    // as requests may complete in another order than they began.
    bool isDone() const { return completed_.size() == started_.size(); }
    void finish() {
        ASSERT_TRUE(waitUntil([this] { return isDone(); }, 5));
        EXPECT_THAT(completed_, UnorderedElementsAreArray(started_));
        EXPECT_EQ(preloader_.getTaskCount(), 0);
    }
    bool isCached(const std::string& image) const { return textures_.getTextureForKey(image) != nullptr; }

    KXLayerJsonPreload& preloader_ = *KXLayerJsonPreload::getInstance();
    KXSkeletonDataCache& skeletons_ = *KXSkeletonDataCache::getInstance();
    TextureCache& textures_ = Director::instance().getTextureCache();
    std::vector<void*> started_;
    std::vector<void*> completed_;
};

// The two layouts name each other, so a walk that followed every reference would not end. The
// pictures sit where a walk can go wrong: red.png below a node of unknown type, blue.png only in a
// timeline key, and flag.png on an EditorOnly node, which must stay unloaded.
TEST_F(PreloadTest, EverythingIsCachedWhenTheCallbackRuns) {
    folder_.write("inner.json", document2x(node2x("ProjectNode", "back", fileKey("FileData", "outer.json"))));
    folder_.write(
        "outer.json",
        document2x(
            node2x("Unknown", "x", children(node2x("Button", "b", fileKey("PressedFileData", "red.png")))) + "," +
                node2x("Sprite", "left out", R"(, "EditorOnly": true)" + fileKey("FileData", "flag.png")) + "," +
                node2x("TRSkeleton", "rig", fileKey("JsonFile", "rig.json")) + "," +
                node2x("ProjectNode", "inner", fileKey("FileData", "inner.json")),
            R"(, "Animation": {"Timelines": [{"Property": "FileData", "Frames": [{"TextureFile": {"Path": "blue.png"}}]}]})"));
    // Filled inside the callback, because a look after finish() would not show whether the files
    // were cached in time.
    std::vector<bool> cached;
    preloader_.asyncPreload("outer.json", this, [&](const std::string& file, void* userData) {
        cached = {isCached("red.png"), isCached("blue.png"), isCached("flag.png"),
                  skeletons_.getSkeletonData("rig.json") != nullptr};
        EXPECT_EQ(file, "outer.json");
        EXPECT_EQ(userData, this);
    });
    EXPECT_EQ(preloader_.getTaskCount(), 1);
    finish();
    EXPECT_THAT(cached, ElementsAre(true, true, false, true));
    // Layout, nested layout and skeleton make two starts, not three: the first carries the user
    // data given above, the second null.
    EXPECT_THAT(started_, ElementsAre(this, nullptr));
}

TEST_F(PreloadTest, WalksOldLayoutsToo) {
    preloader_.asyncPreload(FIXTURE_DIR + "old.json");
    finish();
    EXPECT_TRUE(isCached("red.png") && isCached("blue.png") && isCached("flag.png"));
    EXPECT_NE(skeletons_.getSkeletonData("rig.json"), nullptr);
}

TEST_F(PreloadTest, APurgeBetweenPagesAndSkeletonDoesNoHarm) {
    std::string answered;
    skeletons_.addSkeletonDataAsync(
        "rig.json", "rig.atlas", nullptr,
        [&](const std::string& file, const std::string& atlas, void*) { answered = file + atlas; });
    // Purges while the load is under way, when a page's texture may have no holder but the cache.
    // The request has to keep the page itself, or the skeleton would be built without it.
    stage()->schedule("purge", [this](float) { textures_.removeUnusedTextures(); });
    finish();
    EXPECT_EQ(answered, "rig.jsonrig.atlas");
    EXPECT_NE(skeletons_.getSkeletonData("rig.json"), nullptr);
}

TEST_F(PreloadTest, RequestsMadeTogetherTakeTheFramesOfOne) {
    constexpr int kRigs = 8;
    for (int i = 0; i < kRigs; ++i) writeRig(folder_, format("%d/rig", i));
    // Returns how many frames a batch needs. Each rig has files of its own, so no request is
    // answered with data an earlier one cached. The limit of 100 ends a batch that hangs, and
    // finish() then reports it.
    const auto framesToFinish = [this](int first, int count) {
        for (int i = first; i < first + count; ++i) {
            skeletons_.addSkeletonDataAsync(format("%d/rig.json", i), format("%d/rig.atlas", i));
        }
        int frames = 0;
        for (; !isDone() && frames < 100; ++frames) step();
        return frames;
    };
    const int alone = framesToFinish(0, 1);
    // Seven rigs must take exactly the frames of one, so requests have to advance side by side and
    // not in a queue.
    EXPECT_EQ(framesToFinish(1, kRigs - 1), alone);
    finish();
    for (int i = 0; i < kRigs; ++i) EXPECT_NE(skeletons_.getSkeletonData(format("%d/rig.json", i)), nullptr) << i;
}

TEST_F(PreloadTest, RequestsForBadFilesComplete) {
    folder_.write("broken.png", "not a picture");
    const std::string kLayouts[] = {"",
                                    "[1, 2",
                                    "7",
                                    R"({"Content": {}})",
                                    R"({"widgetTree": 3})",
                                    document2x(node2x("Sprite", "a", fileKey("FileData", "broken.png"))),
                                    document2x(node2x("ProjectNode", "a", fileKey("FileData", "missing.json")))};
    // The number of starts so far names the file: 0.json, 1.json and so on. This needs each
    // request to raise its start event before the next pass, or a layout would overwrite the one
    // before it.
    for (const std::string& text : kLayouts)
        preloader_.asyncPreload(folder_.write(format("%zu.json", started_.size()), text));
    // A page on the first line isn't listed, and a worker must not load it either.
    folder_.write("unlisted.atlas", kRigAtlas + 1);
    preloader_.asyncPreloadSkeleton("rig.json", "unlisted.atlas");
    preloader_.asyncPreloadSkeleton("missing.json", "missing.atlas");
    finish();
    EXPECT_EQ(log_.count("create skeleton atlas failed"), 2);
    EXPECT_FALSE(isCached("rig.png"));
}

/// Under the real clock nothing waits for the workers; this is the test to run under ThreadSanitizer.
TEST_F(PreloadTest, WorkersAndTheEngineThreadShareTheCaches) {
    constexpr int kRigs = 24;
    const auto rigName = [](int i) { return format("%d/rig", i % kRigs); };
    for (int i = 0; i < kRigs; ++i) writeRig(folder_, rigName(i));
    const RefPtr<Texture> lent = textures_.addImage("flag.png");
    Clock::useReal();
    // Each rig is asked for twice, as i % 24 gives 0 and 24 the same name, so a second request can
    // meet the first one still under way.
    for (int i = 0; i < 2 * kRigs; ++i) skeletons_.addSkeletonDataAsync(rigName(i) + ".json", rigName(i) + ".atlas");

    for (int frame = 0; !isDone(); ++frame) {
        // Loads on the engine thread a rig that a worker may be loading too, and has to succeed
        // even after the last frame's purges. The flag picture survives them because lent holds
        // it.
        KXSkeletonAnimation::createWithFile(rigName(frame))->setSlotTexture("body", lent);
        skeletons_.removeUnusedSkeletonData();
        textures_.removeUnusedTextures();
        Director::instance().step();
        std::this_thread::yield();
    }
    EXPECT_THAT(log_.errors(), testing::IsEmpty());
    // These are still under way when the engine closes.
    for (int i = 0; i < kRigs; ++i) skeletons_.addSkeletonDataAsync(rigName(i) + ".json", rigName(i) + ".atlas");
    Director::instance().step();
}

}  // namespace
}  // namespace tavvy::test
