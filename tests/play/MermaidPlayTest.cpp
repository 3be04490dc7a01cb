/*
 * Plays the mermaid game by touch, from designing a tail to the show with guests, and judges the
 * result mostly by what can be seen. Colours are averaged from screenshots around a bone and
 * compared, within a tolerance, with item pictures or earlier samples; decorations are read from
 * named sprites on the skeleton. In the design scene the steps run in a fixed order of colour,
 * pattern, belt and decorations, each closed before the next picker is used. In the show, a
 * mermaid's user reference is the place she holds.
 */
#include <set>

#include "app/PBase.h"
#include "engine/core/Log.h"
#include "engine/render/Image.h"
#include "framework/layout/KXLayerJson.h"
#include "framework/layout/KXSkeletonAnimation.h"
#include "support/GameTest.h"
#include "support/HubWalk.h"
#include "support/games/MermaidSteps.h"
#include "ui/picker/ScrollLayer.h"
#include "ui/stars/Star.h"
#include "world/characters/PrincessModel.h"

namespace tavvy::test {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

// Holds for the pattern and decoration pickers. In the colour picker cell 0 is a colour like the
// others.
constexpr int kRemoveCell = 0;
constexpr int kRedCell = 1;
constexpr int kNavyCell = 7;
constexpr int kWavesCell = 5;
constexpr int kGoldBeltCell = 3;
// The skeleton's children that carry decorations. Their number is also the most she can wear at
// once.
constexpr const char* kAnchors[] = {"k001", "k002", "k003", "k004"};
// A point away from her and from the places, where a dropped item is not put on.
constexpr Vec2 kNowhere{200, 600};

std::string itemFile(const char* folder, int number) {
    // The number is padded to three digits: folder "deco" and number 3 give deco/003.png.
    return format("game/03_minigame/p002/%s/%03d.png", folder, number);
}

/// Averages out the scales and the pattern.
Color4B colorAround(const Image& image, Vec2 fromTopLeft, int reach) {
    // A reach of 20 sums 41 by 41 pixels, at most 428,655 a channel, which an int holds easily.
    // The reach must not be negative, or nothing is counted and the division fails.
    int r = 0, g = 0, b = 0, count = 0;
    for (int y = -reach; y <= reach; ++y) {
        for (int x = -reach; x <= reach; ++x, ++count) {
            const Color4B pixel = image.getPixel(fromTopLeft.x + x, fromTopLeft.y + y);
            r += pixel.r, g += pixel.g, b += pixel.b;
        }
    }
    return Color4B(r / count, g / count, b / count, kOpaque);
}

class MermaidPlayTest : public GameTest, public MermaidSteps {
protected:
    explicit MermaidPlayTest(const HarnessOptions& options = {}) : GameTest(options), MermaidSteps(driver()) {
        // Launched here rather than in SetUp, so the game is already running when a test body or a
        // derived fixture's constructor starts.
        launchWithoutGift();
    }

    void open(GameNumber number) {
        gotoScene(number);
        awaitPlay();
        awaitPicker();
    }

    static std::vector<ModelBase*> mermaids() {
        // Tavvy is among them, so a full show counts four: her and three guests. Hidden models are
        // dropped.
        std::vector<ModelBase*> shown = findAll<ModelBase>(scene());
        std::erase_if(shown, [](ModelBase* model) { return !model->isVisible(); });
        return shown;
    }
    static std::vector<std::string> decorationsOf(ModelBase& model) {
        std::vector<std::string> files;
        // The result follows the order of the anchors, not the order in which decorations were put
        // on.
        for (const char* name : kAnchors) {
            const auto* sprite = static_cast<KXSprite*>(model.getSkeleton()->getChildByName(name));
            const bool shown = sprite->isVisible() && !sprite->getSpriteFileName().empty();
            if (shown) files.push_back(sprite->getSpriteFileName());
        }
        return files;
    }
    Color4B colorAt(const char* boneName, ModelBase& model = tavvy(), float reach = 20) {
        const Vec2 point = bone(boneName, model);
        // The sampled square grows and shrinks with her, so it covers the same part of the body:
        // at a combined scale of 0.5, a reach of 20 becomes 10 pixels.
        const float scale = model.getScale() * model.getSkeleton()->getScale();
        // World points count y upwards and image rows run from the top, hence the flip.
        return colorAround(*screenshot(), {point.x, kDesignSize.height - point.y}, reach * scale);
    }
    /// What `colorAt("tail2")` should see of a colour.
    static Color4B colorOfCell(int cell) {
        // Cells count from 0 and files from 1, so cell 7 is compared with color/008.png.
        return colorAround(*Image::load(itemFile("color", cell + 1)), {180, 165}, 30);
    }
};

TEST_F(MermaidPlayTest, FromTheHubToThreeStarsWithTheSameTailOnEveryone) {
    ASSERT_TRUE(enterFromHub(*this, "mermaid"));
    awaitPlay();
    conjure(kNavyCell);
    // The colour alone earns nothing; the first star comes with the pattern.
    EXPECT_EQ(scene()->getProgressStarNum(), 0);
    closeStep();
    conjure(kWavesCell);
    EXPECT_EQ(scene()->getProgressStarNum(), 1);
    const Color4B tail = colorAt("tail3");
    closeStep();
    dragCell(kGoldBeltCell, bone("deco"));
    EXPECT_EQ(scene()->getProgressStarNum(), 2);
    wait(2);
    const Color4B belt = colorAt("deco", tavvy(), 8);
    closeStep();
    // All three land on the same anchor, each replacing the one before, so only decoration 3 is
    // left there. The star counts kinds used, not kinds still worn.
    for (const int cell : {1, 2, 3}) dragCell(cell, bone("k001"));
    EXPECT_EQ(scene()->getProgressStarNum(), 3) << "the third kind of decoration gives the last star";
    dragCell(4, bone("k004"));
    closeStep();

    awaitScene(GameNumber::TailShow);
    tapCell(0);
    // A guest let go away from the places still joins, as the count of four below shows.
    dragCell(1, kNowhere);
    tapCell(2);
    wait(2);
    ASSERT_EQ(mermaids().size(), 4u);
    for (ModelBase* mermaid : mermaids()) {
        SCOPED_TRACE(mermaid->getModelNo());
        EXPECT_TRUE(isNear(colorAt("tail3", *mermaid), tail, 25));
        EXPECT_TRUE(isNear(colorAt("deco", *mermaid, 8), belt, 25));
        EXPECT_THAT(decorationsOf(*mermaid), ElementsAre(itemFile("deco", 3), itemFile("deco", 4)));
        Node* onFin = mermaid->getSkeleton()->getChildByName("k004");
        const Vec2 before = onFin->getWorldPosition();
        wait(0.7f);
        EXPECT_GT(onFin->getWorldPosition().distance(before), 1) << "the tail moves, and its decorations with it";
    }

    tapNext();
    awaitScene(GameNumber::Hub);
    // The total is compared with 3 outright, so the test relies on starting without any stars.
    await("the stars to land", [] { return Star::getTotalStar() == 3; });
}

TEST_F(MermaidPlayTest, EveryItemCanBePutOn) {
    open(GameNumber::TailDesign);
    // The picker is fetched anew for each cell, and the count is that of the current step.
    for (int cell = 0; cell < awaitPicker().getItemChildCount(); ++cell) {
        conjure(cell);
        EXPECT_TRUE(isNear(colorAt("tail2"), colorOfCell(cell), 12)) << cell;
    }
    // The last colour of the loop, still without a pattern, is the base that the patterns are
    // measured against.
    const Color4B plain = colorAt("tail2");
    closeStep();
    for (int cell = 1; cell < awaitPicker().getItemChildCount(); ++cell) {
        conjure(cell);
        // A pattern shows as a rise in green of more than 8 over the plain tail.
        EXPECT_GT(colorAt("tail2").g, plain.g + 8) << cell;
    }
    tapCell(kRemoveCell);
    EXPECT_TRUE(isNear(colorAt("tail2"), plain, 6));
    closeStep();
    for (int cell = 0; cell < awaitPicker().getItemChildCount(); ++cell) {
        tapCell(cell);
        EXPECT_THAT(takeSounds(), Contains("P002:007")) << cell;
    }
    closeStep();
    for (int cell = 1; cell < awaitPicker().getItemChildCount(); ++cell) {
        tapCell(cell);
        EXPECT_THAT(decorationsOf(tavvy()), Contains(itemFile("deco", cell)));
        // From the fifth decoration on, the new one takes an occupied spot: the count stays at 4,
        // yet the newest is among them.
        EXPECT_EQ(std::ssize(decorationsOf(tavvy())), std::min(cell, 4)) << "free spots fill first";
    }
}

TEST_F(MermaidPlayTest, ATapOnlyLoadsTheWandWhichThenGivesWhatItShows) {
    open(GameNumber::TailDesign);
    tapCell(kRedCell);
    wait(2);
    EXPECT_FALSE(scene()->isNextButtonShown());
    // Bringing another cell into view drags across the picker, which must not change what the wand
    // holds.
    scrollTo(*awaitPicker().getItemFromIndex(kNavyCell));
    tap("wand");
    wait(2.5f);
    EXPECT_TRUE(isNear(colorAt("tail2"), colorOfCell(kRedCell), 12)) << "scrolling touched other cells";

    closeStep();
    tapCell(kRedCell);
    EXPECT_EQ(static_cast<KXSprite&>(node("wand")).getSpriteFileName(), itemFile("patternwand", kRedCell))
        << "the same cell index as in the step before";
    // Removing clears the tail but leaves the wand loaded, so the tap below brings the red cell's
    // pattern back.
    tapCell(kRemoveCell);
    const Color4B plain = colorAt("tail2");
    tap("wand");
    wait(2.5f);
    EXPECT_GT(colorAt("tail2").g, plain.g + 8) << "the remove cell is nothing to conjure with";
}

TEST_F(MermaidPlayTest, MissesRepeatsAndRemovedDecorationsDoNotCount) {
    open(GameNumber::TailDesign);
    passSteps(2);
    dragCell(1, kNowhere);
    EXPECT_FALSE(scene()->isNextButtonShown());
    tapCell(1);
    closeStep();
    tapCell(kRemoveCell);
    dragCell(1, kNowhere);
    EXPECT_FALSE(scene()->isNextButtonShown());

    // Four taps fill the four spots with only two kinds, so the star for the third kind is not
    // given.
    for (const int cell : {1, 1, 1, 2}) tapCell(cell);
    EXPECT_EQ(scene()->getProgressStarNum(), 2);
    // Tests and then decrements, so the body sees 3, 2, 1 and 0, the number left after each
    // removal, and the unsigned counter does not wrap inside it.
    for (size_t left = std::size(kAnchors); left-- > 0;) {
        tapCell(kRemoveCell);
        EXPECT_EQ(decorationsOf(tavvy()).size(), left);
    }
    // Decorations put on earlier let the step close, even though none is worn any more.
    closeStep();
    awaitScene(GameNumber::TailShow);
    awaitPicker();
    EXPECT_THAT(decorationsOf(tavvy()), IsEmpty());
    EXPECT_EQ(scene()->getProgressStarNum(), 2);
}

TEST_F(MermaidPlayTest, ATapOnTavvyLeavesTheCloseUpAndComesBack) {
    open(GameNumber::TailDesign);
    // She starts in the close-up: the first tap takes her to 0.82, the second back to 0.82 times
    // 1.8, about 1.476.
    for (const float scale : {0.82f, 0.82f * 1.8f}) {
        tap(bone("tail2"));
        wait(1);
        EXPECT_FLOAT_EQ(tavvy().getSkeleton()->getScale(), scale);
        EXPECT_LT(bone("crown").y, kDesignSize.height) << "the top of her head is in view";
    }
}

TEST_F(MermaidPlayTest, GuestsComeAndGoAndNeverShareAPlace) {
    open(GameNumber::TailShow);
    for (int round = 0; round < 3; ++round) {
        for (const int cell : {0, 1, 2}) tapCell(cell);
        std::set<Ref*> places;
        for (ModelBase* mermaid : mermaids()) places.insert(mermaid->getUserRef());
        // The same cells bring the guests in the first and third rounds and send them away in the
        // second, leaving Tavvy alone. Two mermaids in one place would make the set smaller than
        // four.
        EXPECT_EQ(places.size(), round == 1 ? 1u : 4u);
        wait(0.6f);
    }
    swim(tavvy(), mermaids().back()->getPositionWorld());
    EXPECT_EQ(tavvy().getUserRef(), nullptr) << "she has left her place, and this one is taken";
}

class NarrowMermaidPlayTest : public MermaidPlayTest {
protected:
    NarrowMermaidPlayTest() : MermaidPlayTest({.size = {1024, 768}}) {}
};

TEST_F(NarrowMermaidPlayTest, EveryoneInTheShowIsWholeAndClearOfThePicker) {
    // From the bones to the tips of the fingers and of the fin.
    constexpr float kHandReach = 40;
    // Bones end short of the drawn body, so a fluke bone must stay more than 90 points left of the
    // picker for the fin to be clear of it.
    constexpr float kFinReach = 90;
    open(GameNumber::TailShow);
    for (const int cell : {0, 1, 2}) tapCell(cell);
    wait(1);
    const float pickerLeft = worldBox(*awaitPicker().getScrollBox()).getMinX();
    ASSERT_EQ(mermaids().size(), 4u);
    for (ModelBase* mermaid : mermaids()) {
        for (const char* hand : {"handl", "handr"}) EXPECT_GT(bone(hand, *mermaid).x, kHandReach);
        EXPECT_LT(bone("fluke", *mermaid).x, pickerLeft - kFinReach);
    }
}

TEST_F(MermaidPlayTest, TakingANearbyPlaceFreesTheOneHeld) {
    open(GameNumber::TailShow);
    // Within reach of two places at once, which the real layout keeps too far apart.
    Node* nearby = scene()->getSceneJson()->getSubNode("001");
    // The place now lies 120 points to her right, and she swims 60, so she stops midway between it
    // and the one she holds.
    nearby->setPosition(tavvy().getPosition() + Vec2(120, 0));
    swim(tavvy(), tavvy().getPositionWorld() + Vec2(60, 0));
    ASSERT_EQ(tavvy().getUserRef(), nearby);

    for (const int cell : {0, 1, 2}) tapCell(cell);
    std::vector<std::string> held;
    for (ModelBase* mermaid : mermaids())
        held.push_back(static_cast<KXSkeletonAnimation*>(mermaid->getUserRef())->getName());
    // Tavvy holds "001", so a guest can only have "tavro" if she gave it up when she moved.
    EXPECT_THAT(held, UnorderedElementsAre("tavro", "001", "002", "003"));
}

TEST_F(MermaidPlayTest, AGuestFlickedOutOfThePickerArrives) {
    open(GameNumber::TailShow);
    const Vec2 cell = scrollTo(*awaitPicker().getItemFromIndex(0));
    touchDown(cell);
    // One jump of 40 points to the left, with no steps between and an immediate release, makes
    // this a flick and not a drag.
    touchMove(cell - Vec2(40, 0));
    touchUp();
    wait(1);
    EXPECT_EQ(mermaids().size(), 2u);
}

}  // namespace
}  // namespace tavvy::test
