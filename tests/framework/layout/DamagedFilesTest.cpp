/*
 * Feeds broken files to the layout and skeleton loaders. Files cut short or of the wrong shape
 * must give null and a log line. Randomly altered ones may be refused or may load, but whatever
 * loads is then played, drawn and removed, and a minimum number has to get that far. Each text is
 * written over the same file name, so cached skeletons must be dropped between rounds.
 */
#include <random>

#include "LayoutTest.h"
#include "framework/layout/KXLayerJsonPreload.h"
#include "framework/layout/KXSkeletonAnimation.h"
#include "framework/layout/KXSkeletonDataCache.h"

namespace tavvy::test {
namespace {

class DamagedFilesTest : public LayoutTest {
protected:
    /// Swaps one value for a hostile one or for another of the text's own, so that most results still parse.
    std::string mutated(std::string text) {
        static const char* const kHostile[] = {"-1",    "0",    "2147483647", "-2147483648", "1e30", "1e300", "1e-40",
                                               "70000", "null", "true",       "\"\"",        "[]",   "{}"};
        // The views point into this function's own copy of the text, which must hold at least one
        // value, since pick cannot take 0.
        const std::vector<std::string_view> values = valuesOf(text);
        const std::string_view victim = values[pick(values.size())];
        // Two times in three the value is a hostile one. The copy into a string is needed because
        // replace overwrites the buffer the views point into.
        const std::string substitute(pick(3) ? kHostile[pick(std::size(kHostile))] : values[pick(values.size())]);
        return text.replace(victim.data() - text.data(), victim.size(), substitute);
    }

    // Gives 0 to count - 1; count must not be 0.
    size_t pick(size_t count) { return random_() % count; }

private:
    /// Its numbers and quoted strings.
    static std::vector<std::string_view> valuesOf(std::string_view text) {
        // A minus sign is not part of a value: "x": -12.5 yields "x" with its quotes and 12.5.
        constexpr std::string_view kStarts = "\"0123456789";
        std::vector<std::string_view> values;
        for (size_t at = text.find_first_of(kStarts); at != text.npos;) {
            // A number that runs to the end of the text gives npos, which substr cuts to the
            // text's length and which ends the loop. Quotes have to come in pairs.
            const size_t end = text[at] == '"' ? text.find('"', at + 1) + 1 : text.find_first_not_of(".0123456789", at);
            values.push_back(text.substr(at, end - at));
            at = text.find_first_of(kStarts, end);
        }
        return values;
    }

    /// Change it with --gtest_random_seed to try other damage.
    std::mt19937 random_{static_cast<unsigned>(GTEST_FLAG_GET(random_seed))};
};

TEST_F(DamagedFilesTest, UnreadableLayoutsFailWithALogLine) {
    const std::string whole = document2x(node2x("Sprite", "a"));
    const std::string kTexts[] = {"",
                                  whole.substr(0, whole.size() / 2),
                                  "[]",
                                  "null",
                                  R"({"Content": {"Content": 1}})",
                                  R"({"widgetTree": []})",
                                  document2x(R"({"ctype": "SpriteObjectData"})"),
                                  document2x(node2x("TextBMFont", "a")),
                                  document2x(node2x("TRSkeleton", "a")),
                                  document2x(node2x("Panel", "a", R"(, "Children": 4)"))};
    for (const std::string& text : kTexts) {
        // A capture for each text keeps an earlier text's log line from counting for this one.
        const LogCapture log;
        EXPECT_EQ(open(text), nullptr) << text;
        EXPECT_GT(log.count("layout.json"), 0) << text;
    }
}

TEST_F(DamagedFilesTest, ALabelWithAbsurdNumbersIsStillDrawn) {
    // What the label looks like is left open; it has to be drawn without an error in the log.
    open(document2x(node2x("Text", "a", R"(, "LabelText": "Hi", "IsCustomSize": true, "Size": {"X": 1e30, "Y": -1e30},
        "ShadowEnabled": true, "ShadowOffsetX": 2147483647)")));
    draw();
    EXPECT_THAT(log_.errors(), testing::IsEmpty());
}

TEST_F(DamagedFilesTest, CutOrMistypedSkeletonsFailWithALogLine) {
    const std::string skeleton = kRigSkeleton;
    const std::string atlas = kRigAtlas;
    // One half of each pair is sound, so the failure is due to the other. The cuts work only while
    // the sample skeleton is longer than 900 characters and the atlas longer than 90.
    const std::pair<std::string, std::string> kPairs[] = {
        {"", atlas},    {skeleton.substr(0, 900), atlas}, {"[]", atlas},        {R"({"bones": {}})", atlas},
        {skeleton, ""}, {skeleton, atlas.substr(0, 90)},  {skeleton, skeleton}, {skeleton, "\n\n"}};
    for (const auto& [skeletonText, atlasText] : kPairs) {
        const LogCapture log;
        folder_.write("bad.json", skeletonText);
        folder_.write("bad.atlas", atlasText);
        EXPECT_EQ(KXSkeletonAnimation::createWithFile("bad"), nullptr);
        // The names repeat from pair to pair, so this also shows that a repeated failure is
        // reported again.
        EXPECT_EQ(log.count("failed: bad.json, bad.atlas"), 1);
    }
}

TEST_F(DamagedFilesTest, MutatedSkeletonsFailOrPlay) {
    constexpr int kRounds = 600;
    int played = 0;
    for (int round = 0; round < kRounds; ++round) {
        // One round in four damages the atlas, the others the skeleton, never both.
        const bool inAtlas = pick(4) == 0;
        folder_.write("bad.json", inAtlas ? kRigSkeleton : mutated(kRigSkeleton));
        folder_.write("bad.atlas", inAtlas ? mutated(kRigAtlas) : kRigAtlas);
        // Otherwise the cache could answer for "bad" with data from an earlier round, and the new
        // damage would go unread.
        KXSkeletonDataCache::getInstance()->removeAllSkeletonData();
        KXSkeletonAnimation* rig = KXSkeletonAnimation::createWithFile("bad");
        if (!rig) continue;
        ++played;
        // The damage may have renamed or removed the skin, animations and slots used below, so
        // these calls must cope with unknown names too.
        add(rig)->setSkin("a");
        rig->playAnimationReverse("raise", true);
        rig->playAnimation("show", true, 1);
        rig->setSlotTexture("hand", "red.png");
        rig->setSlotAttachmentTexture("body", "", nullptr);
        rig->update(0.6f);
        draw();
        rig->removeFromParent();
    }
    // More than 60 of the 600 must load, or the test would mostly exercise refusals.
    EXPECT_GT(played, kRounds / 10);
}

TEST_F(DamagedFilesTest, MutatedLayoutsPreloadAndFailOrPlay) {
    constexpr int kRounds = 400;
    const std::string kSources[] = {FileSystem::read(FIXTURE_DIR + "old.json"),
                                    FileSystem::read(FIXTURE_DIR + "new.json")};
    folder_.write("inner.json", kSources[1]);
    int played = 0;
    for (int round = 0; round < kRounds; ++round) {
        // Even rounds damage the old format, odd rounds the new one.
        KXLayerJson* layout = open(mutated(kSources[round % 2]));
        bool preloaded = false;
        KXLayerJsonPreload::getInstance()->asyncPreload("layout.json", nullptr, [&](auto&&...) { preloaded = true; });
        if (layout) {
            ++played;
            layout->playAllAnimation(true, true);
            layout->playAnimationFramesOnly("roll", false, true);
            step(8);
            draw();
            layout->removeFromParent();
        }
        // The callback writes to a local of this round, so the round must wait for it, also when
        // the layout was refused.
        ASSERT_TRUE(waitUntil([&] { return preloaded; }, 5));
    }
    EXPECT_GT(played, kRounds / 2);
}

}  // namespace
}  // namespace tavvy::test
