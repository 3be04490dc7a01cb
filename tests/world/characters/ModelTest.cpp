/*
 * Puts the princess and her guests on the stage and checks how they answer taps, timers, new
 * clothes and saved outfits. Animations are read from the body track, sounds from a list that
 * takeSounds empties, and looks by comparing screenshots. Outfits travel through the settings: one
 * princess saves a choice, and a newly created one shows what was saved. That is why the wardrobe
 * tests create her anew for each step.
 */
#include "app/AppTest.h"
#include "app/Notifications.h"
#include "config/ScrollItemTemplate.h"
#include "engine/events/NotificationCenter.h"
#include "engine/io/Settings.h"
#include "framework/layout/KXSkeletonAnimation.h"
#include "world/characters/GuestModel.h"
#include "world/characters/PrincessModel.h"

namespace tavvy::test {
namespace {

using testing::Contains;
using testing::StartsWith;

constexpr Vec2 kFeet{400, 30};
// Straight above the feet and well inside the figure, so that a tap here hits the model.
constexpr Vec2 kChest{400, 400};

class ModelTest : public AppTest {
protected:
    // Clears the stage first, so a single model is seen at a time. A model shown earlier must not
    // be used after the next call unless something else holds it.
    template <class Model>
    static Model* show(Model* model) {
        stage()->removeAllChildren();
        model->setPosition(kFeet);
        return add(model);
    }

    static std::string playing(const ModelBase* model) {
        return model->getSkeleton()->getPlayingAnimationName(ModelBase::kBodyTrack);
    }

    bool waitForIdle(const ModelBase* model) {
        // Compares with the model's own idle name, which can be changed, and gives up after ten
        // seconds.
        return waitUntil([&] { return playing(model) == model->getPlayNameWithChannel1(); }, 10);
    }

    /// The pixels of a still princess.
    std::string lookOf(PrincessModel* princess) {
        show(princess);
        const RefPtr<Image> image = screenshot();
        // Copies the bytes into a string, so they outlast the image and two looks can be compared
        // directly.
        return {reinterpret_cast<const char*>(image->getData()), image->getDataLength()};
    }
    // A new princess wears only what the settings hold, so this shows what was saved and not what
    // an earlier one had on.
    std::string savedLook() { return lookOf(PrincessModel::create(false)); }
};

TEST_F(ModelTest, ATapPlaysAnotherStandbyAnimationWithItsSoundButOnlyFromIdle) {
    GuestModel* guest = show(GuestModel::create(kFirstGirlModel));
    guest->setStandbyAnimation({"aniSmile", "aniNod"});
    // Sounds go with the animations by position: the first belongs to aniSmile, the second to
    // aniNod.
    guest->setClickModelSound({kButtonSound, kPopupSound});
    guest->initModelClickEvent({550, 400, 250, 680});
    int taps = 0;
    guest->setClickModelEndCallBack([&](Node*, KXTouchEvent*) { ++taps; });

    std::string last;
    for (int round = 0; round < 4; ++round) {
        tap(kChest);
        EXPECT_NE(playing(guest), last);
        last = playing(guest);
        // Falls into the running animation, so it changes neither animation nor sound, but it
        // still counts as a tap. Four rounds of two taps make the eight below.
        tap(kChest);
        EXPECT_EQ(playing(guest), last);
        EXPECT_EQ(takeSounds(), Strings{last == "aniSmile" ? kButtonSound : kPopupSound});
        ASSERT_TRUE(waitForIdle(guest));
    }
    EXPECT_EQ(taps, 8);
}

TEST_F(ModelTest, TheTimerKeepsAModelLivelyAndTheStarShowSilencesIt) {
    GuestModel* guest = show(GuestModel::create(kFirstBoyModel));
    guest->setStandbyAnimation({"aniSmile", "aniNod"});
    guest->setStandbySound({kButtonSound});
    guest->startPlayStandByAnimationSchedule(8);
    wait(8.1f);
    EXPECT_EQ(takeSounds(), Strings{kButtonSound});

    NotificationCenter::instance().postNotification(kShowCompletedNotification);
    // A whole further period passes: the model still leaves its idle animation, but without a
    // sound.
    wait(8);
    EXPECT_NE(playing(guest), ModelBase::kIdleAnimation);
    EXPECT_EQ(takeSounds(), Strings{});
}

TEST_F(ModelTest, AModelWithoutASkeletonIsHarmless) {
    // No skeleton belongs to this number, so the calls below must cope with a null skeleton, and
    // the click also with a null event.
    GuestModel* nobody = show(GuestModel::create(99));
    nobody->setStandbyAnimation({"aniSmile"});
    nobody->onClickModel(nobody, nullptr);
    EXPECT_EQ(nobody->getSkeleton(), nullptr);
}

TEST_F(ModelTest, EveryItemOfTheWardrobeGoesOnWithoutAComplaint) {
    // Pairs the prefix of a list with the method that puts its items on, so that one loop can
    // serve all eight kinds.
    const std::pair<const char*, void (PrincessModel::*)(const std::string&, bool)> lists[] = {
        {"P001_hair_", &PrincessModel::onHairChanged},          {"P001_dress_", &PrincessModel::onDressChanged},
        {"P001_dresstail_", &PrincessModel::onFishTailChanged}, {"P001_headdress_", &PrincessModel::onHeaddressChanged},
        {"P001_glass_", &PrincessModel::onGlassChaned},         {"P001_shoes_", &PrincessModel::onShoesChanged},
        {"P001_bracelet_", &PrincessModel::onBraceleChanged},   {"P001_acc_", &PrincessModel::onAccessoryChanged},
    };
    // Starts before the princess is created, so that errors from loading her are caught as well.
    const LogCapture log;
    PrincessModel* princess = show(PrincessModel::create());
    for (const auto& [prefix, putOn] : lists) {
        for (const ScrollItemTemplate* item : ScrollItemTemplate::list(prefix)) (princess->*putOn)(item->Key, false);
    }
    EXPECT_EQ(log.errors(), Strings{});
}

TEST_F(ModelTest, ATailReplacesDressAndShoesAndTheNextDressBringsTheShoesBack) {
    const std::string plain = savedLook();
    show(PrincessModel::create())->onShoesChanged("P001_shoes_003", true);
    const std::string shod = savedLook();
    // Compared inside EXPECT_TRUE, so that a failure does not print two screens of raw bytes.
    EXPECT_TRUE(shod != plain);

    show(PrincessModel::create())->onFishTailChanged("P001_dresstail_001", true);
    EXPECT_TRUE(savedLook() != shod);
    // Saving a tail empties the saved dress, but the shoes stay saved underneath.
    EXPECT_EQ(savedOutfitKey(MakeItemType::Dress), "");

    show(PrincessModel::create())->onDressChanged("P001_dress_001", true);
    // Equal to the earlier look with shoes, which shows that the tail hid them without forgetting
    // them, and that this dress is the one she wears by default.
    EXPECT_TRUE(savedLook() == shod);
}

TEST_F(ModelTest, SavedKeysThatNameNoSuchItemCountAsNothing) {
    const std::string plain = savedLook();
    // The first is no key at all, the second has the form of one but names no item, and the third
    // belongs to a list that is not clothing.
    for (const char* bad : {"rubbish", "P001_dress_099", "P002_color_001"}) {
        for (const char* part : {"hair", "dress", "fishtail", "headdressq", "glass", "shoes", "bracelet", "acc"}) {
            Settings::instance().setString(std::string("makeup") + part, bad);
        }
        EXPECT_TRUE(savedLook() == plain) << bad;
        EXPECT_FALSE(PrincessModel::isPrincessDressedFishTail());
    }
}

TEST_F(ModelTest, WithATailSheOnlyPlaysMermaidAnimationsAndKeepsAMermaidIdleOfHerOwn) {
    saveOutfitKey(MakeItemType::Tail, "P001_dresstail_001");
    // An ordinary idle is replaced by the mermaid one, while an idle that is already a mermaid
    // animation is kept.
    for (const auto& [asked, played] :
         {std::pair{"aniFanidle", "aniMermaidIdle"}, {"aniMermaidFanidle", "aniMermaidFanidle"}}) {
        PrincessModel* princess = PrincessModel::create();
        princess->setPlayNameWithChannel1(asked);
        EXPECT_EQ(playing(show(princess)), played);
    }

    PrincessModel* princess = show(PrincessModel::create());
    princess->onGlassChaned("P001_glass_002", true);
    EXPECT_THAT(PrincessModel::mermaidAnimations(), Contains(playing(princess)));
    princess->playAnimation("aniSmile", false);
    // The shorter beginning is needed because one animation of her rig is called aniMermasalute,
    // without the id.
    EXPECT_THAT(playing(princess), StartsWith("aniMerma"));
    // Lifts the restriction although she still wears the tail, so the same request now plays as
    // asked.
    princess->setEnforcePlayFishAni(false);
    princess->playAnimation("aniSmile", false);
    EXPECT_EQ(playing(princess), "aniSmile");
}

TEST_F(ModelTest, EveryThirdChoiceGetsACompliment) {
    PrincessModel* princess = show(PrincessModel::create());
    // Only saved choices count, so these three calls make two and bring no compliment; the hair
    // below is the third.
    for (const bool save : {true, false, true}) princess->onGlassChaned("P001_glass_002", save);
    EXPECT_THAT(takeSounds(), testing::Not(Contains("P001:001")));
    princess->onHairChanged("P001_hair_002", true);
    EXPECT_THAT(takeSounds(), Contains("P001:001"));
}

TEST_F(ModelTest, HerBubbleProposesTheDressUpRoomFirstAndNeverOneGameTwiceRunning) {
    writeSquare("game/02_main/icon/001.png");
    PrincessModel* princess = show(PrincessModel::create());
    princess->showRandomIconBubble(true);
    EXPECT_EQ(princess->getItemBubbleType(), EntityItemType::Cloth);
    // The choice is random, so one lucky round proves little; sixty in a row make a repeat likely
    // to show.
    for (int i = 0; i < 60; ++i) {
        const EntityItemType last = princess->getItemBubbleType();
        princess->showRandomIconBubble(false);
        EXPECT_NE(princess->getItemBubbleType(), last);
    }

    int taps = 0;
    princess->setClickModelEndCallBack([&](Node*, KXTouchEvent*) { ++taps; });
    // The bubble belongs to the model: a tap on it reaches the same callback as a tap on her body,
    // and exactly once.
    tapOn(princess->getChildByName("bubble"));
    EXPECT_EQ(taps, 1);
}

}  // namespace
}  // namespace tavvy::test
