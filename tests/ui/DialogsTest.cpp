/*
 * Checks the daily gifts, the photo album, the star show, the talks and the saved creations by
 * running the game and then reading its settings, files, star total and pixels. Many tests prepare
 * the stored counters and dates first, so that a dialog finds itself at a chosen point of its
 * cycle, such as just before a ring of slots wraps round. The fixture reaches the same Settings
 * instance as the game, so what a test writes is what the dialog reads.
 */
#include "app/GameManager.h"
#include "app/Loading.h"
#include "app/Notifications.h"
#include "app/PBase.h"
#include "app/VisibleRect.h"
#include "config/ConfigLanguageSetting.h"
#include "config/GameRows.h"
#include "engine/events/NotificationCenter.h"
#include "engine/io/FileSystem.h"
#include "engine/io/Settings.h"
#include "engine/nodes/LayerColor.h"
#include "engine/render/RenderTexture.h"
#include "engine/text/Label.h"
#include "framework/layout/KXSkeletonAnimation.h"
#include "support/GameTest.h"
#include "support/LogCapture.h"
#include "support/NodeQueries.h"
#include "support/ScratchFolder.h"
#include "ui/NpcTalking.h"
#include "ui/dialogs/DailyBonus.h"
#include "ui/dialogs/SavePhotoDialog.h"
#include "ui/stars/ShowStar.h"
#include "ui/stars/Star.h"
#include "world/hub/GameConsole.h"

namespace tavvy::test {
namespace {

// Passes its options on so that a derived fixture can run the same helpers in another window size.
struct DialogsTest : GameTest {
    explicit DialogsTest(const HarnessOptions& options = {}) : GameTest(options) {}

    // Leaves the game as if that many gifts had been given, the last one long ago. The next one is
    // then due: after day 2 the third, as the first test's table shows.
    void comeBackAfterDay(int day) {
        settings.setInt("days", day);
        settings.setString("lastDay", "20000101");
    }

    std::string photoIn(int slot) const { return settings.getString(GameManager::photoKey(slot)); }

    Settings& settings = Settings::instance();
};

TEST_F(DialogsTest, OnlyALaterDateBringsTheNextOfSevenGifts) {
    struct Case {
        int days;
        std::string lastDay;
        int due;
    };
    // A past date brings the next day, 2 to 3 and 6 to 7. After the seventh nothing more is due,
    // and a last day in the future gives nothing either, so turning the clock back earns no gift.
    for (const Case& c : std::initializer_list<Case>{
             {1, "", 1}, {2, "20000101", 3}, {6, "20000101", 7}, {7, "20000101", 0}, {2, "29990101", 0}}) {
        settings.setInt("days", c.days);
        settings.setString("lastDay", c.lastDay);
        EXPECT_EQ(DailyBonus::checkDays(), c.due) << c.days << " " << c.lastDay;
        // Asking uses the answer up: checkDays notes the visit itself, so a second call on the
        // same day finds nothing due. Call it once and keep the result.
        EXPECT_EQ(DailyBonus::checkDays(), 0);
    }
}

TEST_F(DialogsTest, TheGiftIsGivenExactlyOnceHoweverEarlyTheCalendarEnds) {
    launchWithoutGift();
    int expectedStars = 0;
    // Seconds the calendar is left alone before Back is pressed, to interrupt it at different
    // moments. If it has closed by itself by then, no key is sent.
    for (const float openFor : {0.5f, 2.3f, 2.8f, 9.0f}) {
        comeBackAfterDay(2);
        // Without this the later rounds would find the third gift already marked as had, and the
        // check at the end of the round would prove nothing.
        settings.remove("dailyBonusGift3");
        ASSERT_TRUE(DailyBonus::showItIfNeed(scene(), 2000));
        wait(openFor);
        if (findFirst<DailyBonus>()) pressKey(KeyCode::Back);
        wait(5);
        EXPECT_FALSE(findFirst<DailyBonus>());
        // The sum grows by 20 a round: 20, 40, 60, 80. A gift paid twice or not at all shows up in
        // the round where it happens.
        EXPECT_EQ(Star::getTotalStar(), expectedStars += 20) << openFor;
        EXPECT_TRUE(GameManager::getInstance()->getDailBonusGiftHaved(3));
    }
    comeBackAfterDay(4);
    DailyBonus::showItIfNeed(scene(), 2000);
    // Leaves the scene while the calendar may still be open. The fifth gift's 30 stars must be
    // paid all the same, which makes 110.
    gotoScene(GameNumber::Hub);
    EXPECT_EQ(Star::getTotalStar(), expectedStars + 30);
}

TEST_F(DialogsTest, OutfitGiftsAreTriedOnWithoutChangingTheSavedOutfit) {
    launchWithoutGift();
    for (const int day : {2, 4, 6, 7}) {
        // The counter holds the days already given, so the day before is stored to make this day's
        // gift due.
        comeBackAfterDay(day - 1);
        ASSERT_TRUE(DailyBonus::showItIfNeed(scene(), 2000));
        await("the calendar to close", [] { return !findFirst<DailyBonus>(); });
    }
    for (const char* part : {"fishtail", "glass", "hair", "dress"}) {
        EXPECT_EQ(GameManager::getInstance()->getMakeUpItemKeyFromName(part), "");
    }
}

TEST_F(DialogsTest, PhotosFillTheAlbumThenItsGapsThenReplaceTheOldest) {
    launchWithoutGift();
    // Held by a RefPtr because the same dialog saves three photos in a row.
    const RefPtr<SavePhotoDialog> dialog = SavePhotoDialog::create("game/json/savealbum.json", scene());
    ASSERT_TRUE(dialog->savePhotos());
    const std::string first = dataDir() + photoIn(1);
    // The number in the name is the running count of photos, not the slot; the six letters after
    // it vary.
    EXPECT_THAT(photoIn(1), testing::MatchesRegex("photos_1_[a-zA-Z]{6}\\.png"));
    EXPECT_EQ(Image::load(first)->getWidth(), 1024);

    for (int slot = 2; slot <= SAVED_PHOTO_SLOT_COUNT; ++slot) {
        settings.setString(GameManager::photoKey(slot), "old.png");
    }
    // The slots from 2 on share this one file. It has to exist, or they would count as gaps and be
    // filled before slot 1 is replaced.
    FileSystem::write(dataDir() + "old.png", "kept");
    // With 8 photos counted, the next is number 9 and goes round to slot 1, whose old file must be
    // deleted with it.
    settings.setInt("photosSum", 8);
    dialog->savePhotos();
    EXPECT_THAT(photoIn(1), testing::StartsWith("photos_9_"));
    EXPECT_FALSE(FileSystem::fileExists(first));

    // Slot 5 now names a file that isn't there, which makes it a gap. Photo 10 would otherwise
    // replace slot 2, so slot 2 is checked to be untouched.
    settings.setString(GameManager::photoKey(5), "gone.png");
    dialog->savePhotos();
    EXPECT_THAT(photoIn(5), testing::StartsWith("photos_10_"));
    EXPECT_EQ(photoIn(2), "old.png");
}

struct WideDialogsTest : DialogsTest {
    WideDialogsTest() : DialogsTest({.size = {1792, 768}}) {}
};

TEST_F(WideDialogsTest, APhotoIsOfTheMiddleOfTheScreen) {
    launchWithoutGift();
    Node* marker = LayerColor::create({255, 0, 0, 255}, 20, 768);
    // A layer's position is its left edge, so half its width is taken off to put the strip across
    // the centre.
    marker->setPositionX(VisibleRect::center().x - 10);
    scene()->addChild(marker, 5000);
    const RefPtr<Image> photo = SavePhotoDialog::capturePhoto(scene())->newImage();
    EXPECT_EQ(photo->getWidth(), 1363);
    // The middle column is 681, as the division drops the half. The strip reaches 10 to either
    // side, so a pixel of rounding in the crop doesn't matter.
    EXPECT_EQ(photo->getPixel(1363 / 2, 100), Color4B(255, 0, 0, 255));
}

TEST_F(DialogsTest, TheStarShowPaysItsStarsWithOrWithoutItsLayout) {
    launchWithoutGift();
    // Runs one star show from start to finish. The scene is LollyFreeze while the show is told
    // LollyDeco, so the show goes by the number it is given. The last wait lets the hub settle
    // before the total is read.
    const auto finishWith = [this](ProgressStar stars) {
        gotoScene(GameNumber::LollyFreeze);
        ShowStar* show = ShowStar::create(stars, true, GameNumber::Hub);
        show->setNowGameNumber(GameNumber::LollyDeco);
        show->show(scene(), 5000);
        await("the curtain", Loading::isLoading, 10);
        awaitScene(GameNumber::Hub);
        wait(10);
    };
    finishWith(2);
    EXPECT_EQ(Star::getTotalStar(), 2);
    EXPECT_EQ(GameConsole::getInstance()->activeEntityName, "seabg_004") << "the hub opens by the lollies' van";

    ScratchFolder folder;
    // Puts a damaged layout in the place of the real one for the second show. The stars must still
    // be paid, 2 and 3 making 5, and the trouble logged once.
    folder.write("game/json/stars.json", "damaged");
    const LogCapture log;
    finishWith(3);
    EXPECT_EQ(Star::getTotalStar(), 5);
    EXPECT_EQ(log.count("star show"), 1);
}

TEST_F(DialogsTest, TalksTakeTurnsAndEndOnceWhetherHeardOrSkipped) {
    launchWithoutGift();
    int ends = 0;
    // Three talks take turns, and the fourth round is back at the first.
    for (const int expected : {1, 2, 3, 1}) {
        // A weak pointer, because the test waits for it to turn null: a strong one would keep the
        // talk alive and the wait would never end.
        const WeakPtr<NpcTalking> talk = NpcTalking::create(scene()->getSceneJson(), GameNumber::KiteSelect);
        talk->setPosition(kDesignSize.center());
        talk->setNpcTalkEndCallBack([&ends] { ++ends; });
        scene()->addChild(talk, 9000);
        talk->setSkipButtonPostition({1200, 700});
        EXPECT_EQ(settings.getInt("P004lastnpcIndex"), expected);
        // Only the second talk is skipped. The second tap checks that skipping twice doesn't end
        // it twice, and the short limit of 2 instead of 20 shows that it left by the skip and not
        // by running out.
        if (expected == 2) {
            wait(1);
            tap({1200, 700});
            tap({1200, 700});
        }
        await(
            "the talk to leave", [&talk] { return !talk; }, expected == 2 ? 2 : 20);
    }
    // One end for each of the four talks; a double callback from the skipped one would make it 5.
    EXPECT_EQ(ends, 4);
}

// Two lines fill a talk's box. Each line is measured in the label that shows it, in each language's font, with the
// box's width and as high as its words take.
TEST_F(DialogsTest, EveryLineOfEveryTalkFitsItsBox) {
    launchWithoutGift();
    // Collected rather than failed at once, so that one run names all the lines that are too long.
    std::vector<std::string> tooLong;
    for (const int language : {ConfigLanguageSetting::kEnglish, ConfigLanguageSetting::kChinese}) {
        ConfigLanguageSetting::instance()->setCurLanguage(language);
        // Made after the language is set, and anew for each language, so that its labels are built
        // for the language being measured.
        const RefPtr<NpcTalking> talk = NpcTalking::create(nullptr, GameNumber::KiteSelect);
        ASSERT_NE(talk, nullptr);
        for (const GameRow& game : kGames) {
            if (!game.talks) continue;
            for (const dialogues::Talk& each : *game.talks) {
                const dialogues::Lines& lines =
                    language == ConfigLanguageSetting::kEnglish ? each.lines : each.chineseLines;
                for (const dialogues::Line& line : {lines.princess, lines.guest}) {
                    const std::vector<Node*> named =
                        findNodes([&](Node& node) { return node.getName() == line.label; }, talk.get());
                    auto* label = named.empty() ? nullptr : dynamic_cast<Label*>(named.front());
                    ASSERT_NE(label, nullptr) << line.label;
                    const Size box = label->getDimensions();
                    // A height of 0 lets the label grow with its text. With the box's height left
                    // in place, the content size couldn't show that the text needs more.
                    label->setDimensions(box.width, 0);
                    label->setString(line.text);
                    if (label->getContentSize().height > box.height) {
                        tooLong.push_back(format("%s: \"%s\" is %.0f high, its box %.0f",
                                                 gameGroupWord(game.group).c_str(), line.text,
                                                 label->getContentSize().height, box.height));
                    }
                    // The box is put back because other lines are measured in the same label, and
                    // the next one reads its limit from these dimensions.
                    label->setDimensions(box.width, box.height);
                }
            }
        }
    }
    EXPECT_THAT(tooLong, testing::IsEmpty());
}

TEST_F(WideDialogsTest, ATalkSoftensTheWholeSceneBehindIt) {
    // How much a row of the window changes from one pixel to the next.
    const auto sharpness = [this] {
        const RefPtr<Image> shot = screenshot();
        long change = 0;
        for (const int row : {200, 400, 600}) {
            for (int x = 1; x < shot->getWidth(); ++x) {
                const Color4B left = shot->getPixel(x - 1, row);
                const Color4B right = shot->getPixel(x, row);
                // Adds up the change in each colour channel: from (10, 10, 10) to (30, 10, 5) it
                // is 20 + 0 + 5 = 25. Hard edges give large sums, a blurred picture small ones.
                change += std::abs(left.r - right.r) + std::abs(left.g - right.g) + std::abs(left.b - right.b);
            }
        }
        return static_cast<double>(change);
    };
    launchWithoutGift();
    gotoScene(GameNumber::LollyMix);
    scene()->setEnabled(false, true);
    const double sharp = sharpness();
    NpcTalking* talk = NpcTalking::create(scene()->getSceneJson(), GameNumber::LollyClean);
    talk->setPosition(VisibleRect::center());
    // The two figures are drawn over the softened scene, and their own crisp edges would otherwise
    // count towards the sum.
    talk->princessSkeleton->setVisible(false);
    talk->guestSkeleton->setVisible(false);
    scene()->addChild(talk, 9000);
    // Compared with the same scene before the talk, so no fixed number is needed: a sum of 90000
    // has to fall below 30000.
    EXPECT_LT(sharpness(), sharp / 3);
}

TEST_F(WideDialogsTest, ATalkCoversTheWholeWindowAndDoesNotHandOverOnceTheChildHasGoneHome) {
    Director::instance().runWithScene(Scene::create());
    // One step makes the new scene the running one, which the next line relies on.
    step();
    Scene* stage = Director::instance().getRunningScene();
    KXLayer* game = KXLayer::create();
    // Lies beneath the talk and fails the test if a tap reaches it. The tap below is near the left
    // edge of the wide window, where a cover of the narrower design width could leave a gap.
    game->setOnClick([](Node*, KXTouchEvent*) { ADD_FAILURE() << "a tap went through the talk"; });
    stage->addChild(game);
    NpcTalking* talk = NpcTalking::create(nullptr, GameNumber::KiteSelect);
    talk->setPosition(VisibleRect::center());
    talk->setNpcTalkEndCallBack([] { ADD_FAILURE() << "the talk handed over"; });
    stage->addChild(talk);
    tap({20, 400});

    // The talk is disabled once its last line ends, but hasn't handed over yet. Going home in that
    // gap must cancel the hand-over, and the wait after it gives a late callback time to fail the
    // test.
    await("the last line to end", [talk] { return !talk->isEnabled(); });
    NotificationCenter::instance().postNotification(kGoHomeNotification);
    wait(2);
}

TEST_F(DialogsTest, SavedCreationsGoRoundTheirRing) {
    launchWithoutGift();
    ShowStar* show = ShowStar::create(0, false, GameNumber::Hub);
    Node* creation = LayerColor::create({0, 0, 255, 255}, 100, 100);
    // This type has no place to be saved in, so the call must report false rather than write
    // something.
    EXPECT_FALSE(show->saveItem(DiySaveType::Other, creation));
    ASSERT_TRUE(show->saveItem(DiySaveType::Dreamcatcher, creation));
    const std::string first = dataDir() + settings.getString("dream1");
    EXPECT_EQ(Image::load(first)->getPixel(5, 5), Color4B(0, 0, 255, 255));

    // Six creations fill the ring, so the seventh goes back to "dream1" and the file that was
    // there is removed.
    settings.setInt("dreamSum", 6);
    ASSERT_TRUE(show->saveItem(DiySaveType::Dreamcatcher, creation));
    EXPECT_EQ(show->getDiySaveKey(), "dream1");
    EXPECT_FALSE(FileSystem::fileExists(first));
}

}  // namespace
}  // namespace tavvy::test
