/*
 * Plays the spa from end to end with simulated touches, then checks its state (stars, seating,
 * placed nodes) and its pictures. A test walks in from the hub with enterSpa or jumps straight to
 * a scene with gotoScene, and then drives it with the steps inherited from SpaSteps. SpaRoadTest
 * repeats the tests that depend on the layout at three window widths, while the SpaPlayTest tests
 * run once with the default options. The picture tests share one method: take a screenshot as a
 * base, change one thing, take another and let changedPixels mark the difference. The base
 * therefore has to be taken after everything else that shows has been settled or hidden.
 */
#include <algorithm>
#include <set>
#include <tuple>

#include "app/GameManager.h"
#include "app/VisibleRect.h"
#include "app/commands/CarryingCommands.h"
#include "engine/core/Log.h"
#include "engine/io/FileSystem.h"
#include "engine/scene/Director.h"
#include "framework/layout/KXLayerJson.h"
#include "framework/layout/KXSkeletonAnimation.h"
#include "framework/node/KXSprite.h"
#include "games/p008/P008_Face.h"
#include "games/p008/P008_Select.h"
#include "games/p008/P008_Stone.h"
#include "support/GameTest.h"
#include "support/HubWalk.h"
#include "support/LogCapture.h"
#include "support/NodeQueries.h"
#include "support/Pictures.h"
#include "support/ScratchFolder.h"
#include "support/games/SpaSteps.h"
#include "ui/picker/ScrollLayer.h"
#include "ui/stars/ProgressBar.h"
#include "ui/stars/ShowStar.h"
#include "ui/stars/Star.h"
#include "world/characters/GuestModel.h"
#include "world/characters/ModelBase.h"

namespace tavvy::test {
namespace {

// Joins the game harness with the spa's steps, so that a test can call both without a qualifier.
class SpaPlayTest : public GameTest, public SpaSteps {
protected:
    // GameTest stands first among the bases and so is constructed before driver() is called to
    // build SpaSteps; the order of the bases matters here.
    explicit SpaPlayTest(const HarnessOptions& options = {}) : GameTest(options), SpaSteps(driver()) {}

    // Runs before every test body, the parameterised ones included, so a body can start with
    // enterSpa or gotoScene.
    void SetUp() override { launchWithoutGift(); }

    // An ASSERT that fails here leaves this helper alone: awaitPlay is skipped, but the calling
    // test goes on to its next line.
    void enterSpa() {
        ASSERT_TRUE(enterFromHub(*this, "spa"));
        awaitPlay();
    }

    // Several nodes may bear the same name; one of them on the screen is enough.
    static bool isShown(const std::string& name) {
        return !findNodes([&](Node& found) { return found.getName() == name && isOnScreen(found); }).empty();
    }

    // The cast to a reference throws std::bad_cast when another scene is running, so call this
    // only while the terrace is the scene, not during a treatment.
    static P008_Select& terrace() { return dynamic_cast<P008_Select&>(*scene()); }

    /// Where the lying guest's bare back shows in a picture of the scene, under all that lies in front of it: the
    /// pixels that change when her back is taken away.
    std::vector<bool> bareBackIn(const Image& picture) {
        // The picture must show the scene exactly as it stands now, since any other difference
        // would count as back too. The result holds one flag per pixel, in the order of the
        // picture's rows.
        KXSkeletonAnimation& guest = *findFirst<GuestModel>(scene()->getSceneJson())->getSkeleton();
        guest.setSlotOpacity("back", 0);
        std::vector<bool> back = changedPixels(*screenshot(), picture);
        // The slot is put back before returning, because the callers go on to compare new
        // screenshots with the same base picture.
        guest.setSlotOpacity("back", 255);
        // With a back that is hidden or nearly so, every stone or cream layer would seem
        // misplaced; this check names the real cause.
        EXPECT_GT(std::ranges::count(back, true), 40000) << "her back shows";
        return back;
    }

    /// The files of the mats and the decorations, which must come back unchanged after a treatment.
    static std::vector<std::string> terracePictures() {
        // The files of "layer" come before those of "deco_layer", and nothing is sorted or merged.
        // Comparing two such lists therefore also notices a picture that is missing, doubled or
        // out of its order.
        std::vector<std::string> files;
        for (const char* name : {"layer", "deco_layer"}) {
            for (const KXSprite* sprite : findAll<KXSprite>(scene()->getSceneJson()->getSubNode(name))) {
                if (sprite->isVisible() && sprite->getOpacity() > 0) files.push_back(sprite->getSpriteFileName());
            }
        }
        return files;
    }

    // Finds a character by her model number, which her node carries as its tag. Gives null when
    // she isn't there, and the first one found if two share the number.
    static ModelBase* modelOnTerrace(int modelNo) {
        const auto models = findAll<ModelBase>(scene()->getSceneJson());
        const auto found = std::ranges::find(models, modelNo, &ModelBase::getTag);
        return found == models.end() ? nullptr : *found;
    }

    /// Who lies where: for each character, her model, her lounger's game and where she lies.
    static std::set<std::tuple<int, int, int, int>> seating() {
        // A set, so the order in which the characters are found doesn't matter when two seatings
        // are compared. Its size counts distinct seats.
        std::set<std::tuple<int, int, int, int>> seats;
        for (const ModelBase* character : findAll<ModelBase>(scene()->getSceneJson())) {
            if (!character->isVisible()) continue;
            const Vec2 at = character->getWorldPosition();
            // Positions are cut to whole units, so 412.3 and 412.8 count as the same place.
            seats.emplace(character->getTag(), static_cast<int>(character->getUserTag()), static_cast<int>(at.x),
                          static_cast<int>(at.y));
        }
        return seats;
    }
};

// Runs the spa at the window width given by the parameter, always 768 high: 1024 gives 4:3 and
// 1792 gives 21:9.
class SpaRoadTest : public SpaPlayTest, public testing::WithParamInterface<int> {
protected:
    // GetParam can be used this early because GoogleTest sets the parameter before it constructs
    // the fixture.
    SpaRoadTest() : SpaPlayTest({.size = {GetParam(), 768}}) {}
};

TEST_P(SpaRoadTest, BuildsTheTerraceAndPlaysEveryTreatmentForThreeStars) {
    const int starsBefore = Star::getTotalStar();
    enterSpa();
    buildTerrace();
    EXPECT_EQ(scene()->getProgressStarNum(), 1);
    // Both records are taken once, before the first treatment, and every return is compared with
    // them rather than with the return before. A change that creeps in over several treatments is
    // thus noticed too.
    const std::vector<std::string> built = terracePictures();
    const auto seated = seating();
    ASSERT_EQ(seated.size(), 3u);

    for (const int treatment : {kStones, kFace, kCream}) {
        startTreatment(treatment);
        playTreatment(treatment);
        awaitTerrace();
        EXPECT_EQ(terracePictures(), built);
        EXPECT_EQ(seating(), seated) << "everyone comes back to her own lounger after treatment " << treatment;
        // Building the terrace gave the first star and the first treatment brings the second. The
        // third comes only with the last treatment, so inside the loop a lower bound fits every
        // round and the exact count follows after it.
        EXPECT_GE(scene()->getProgressStarNum(), 2);
    }
    EXPECT_EQ(scene()->getProgressStarNum(), 3);
    tapNext();
    await("the star show", [] { return findFirst<ShowStar>() != nullptr; });
    awaitScene(GameNumber::Hub);
    wait(10);
    EXPECT_EQ(Star::getTotalStar(), starsBefore + 3);
    EXPECT_THAT(missingAssets(), testing::IsEmpty());
}

// A tapped decoration finds a spot of its own: on the deck and inside the window, and clear of the picker that it
// came from and of the stars.
TEST_P(SpaRoadTest, TappedDecorationsStandOnTheDeckClearOfThePickerAndTheStars) {
    enterSpa();
    layMats();
    const Rect picker = worldBox(awaitPicker());
    // Cell 0 is the one that removes, so the decorations start at cell 1. The remainder walks
    // round them: after the last cell comes cell 1 again, and each decoration is tapped twice.
    for (int tap = 0; tap < 2 * kDecorationCells; ++tap) tapCell(1 + tap % kDecorationCells);
    const Rect window = VisibleRect::getVisibleRect();
    const Rect deck = worldBox(*scene()->getSceneJson()->getSubNode("bg001"));
    const Rect stars = worldBox(*scene()->getProgressBar());
    // Without a decoration the loop below would check nothing and the test would pass.
    ASSERT_FALSE(terrace().getDecorations().empty());
    for (Node* decoration : terrace().getDecorations()) {
        const Vec2 at = decoration->getWorldPosition();
        const Rect box = worldBox(*decoration);
        const std::string where = format("at %.0f,%.0f", at.x, at.y);
        // Only the point where the decoration stands must be on the deck and in the window. The
        // picker and the stars, in contrast, must be clear of its whole box.
        EXPECT_TRUE(window.containsPoint(at) && deck.containsPoint(at)) << where << " is off the deck";
        EXPECT_FALSE(box.intersectsRect(picker)) << where << " is under the picker";
        EXPECT_FALSE(box.intersectsRect(stars)) << where << " is under the stars";
    }
}

// The loungers stand side by side at every width. On a window wider than 4:3 each bubble also keeps off the other
// characters, whose hair it would otherwise hide; at 4:3 three of them and their bubbles can't all fit in a row.
TEST_P(SpaRoadTest, TheLoungersStandApartAndOnAWideWindowNoBubbleCoversAnotherCharacter) {
    enterSpa();
    buildTerrace();
    const Node* layer = scene()->getSceneJson()->getSubNode("layer");
    std::vector<Rect> loungers;
    for (int n = 1; n <= 3; ++n) loungers.push_back(worldBox(*layer->getChildByName(format("lounger%03d", n))));
    // Starting b after a compares each pair once: 1 with 2, 1 with 3, 2 with 3.
    for (size_t a = 0; a < loungers.size(); ++a) {
        for (size_t b = a + 1; b < loungers.size(); ++b) {
            EXPECT_FALSE(loungers[a].intersectsRect(loungers[b])) << "loungers " << a + 1 << " and " << b + 1;
        }
    }
    if (GetParam() <= 1024) return;

    std::vector<ModelBase*> characters = findAll<ModelBase>(scene()->getSceneJson());
    std::erase_if(characters, [](const ModelBase* character) { return !character->isVisible(); });
    ASSERT_EQ(characters.size(), 3u);
    // Leaves one character visible, with or without her bubble; null hides them all. The loop
    // below needs every figure alone, so that none is hidden behind another in the picture.
    const auto showOnly = [&](const ModelBase* shown, bool withBubble) {
        for (ModelBase* character : characters) character->setVisible(character == shown);
        if (shown) shown->getBubbleSprite()->setVisible(withBubble);
    };
    // The empty terrace is the base for the figures. Each figure in turn is the base for her own
    // bubble, so a bubble's mask holds the pixels that the bubble changes and not those of the
    // girl.
    showOnly(nullptr, false);
    const RefPtr<Image> terraceAlone = screenshot();
    std::vector<std::vector<bool>> figures;
    std::vector<std::vector<bool>> bubbles;
    for (const ModelBase* character : characters) {
        ASSERT_NE(character->getBubbleSprite(), nullptr);
        showOnly(character, false);
        const RefPtr<Image> figure = screenshot();
        figures.push_back(changedPixels(*figure, *terraceAlone));
        showOnly(character, true);
        bubbles.push_back(changedPixels(*screenshot(), *figure));
    }
    for (size_t bubble = 0; bubble < bubbles.size(); ++bubble) {
        for (size_t figure = 0; figure < figures.size(); ++figure) {
            // A bubble may cover the character it belongs to.
            if (figure == bubble) continue;
            int covered = 0;
            for (size_t pixel = 0; pixel < figures[figure].size(); ++pixel) {
                // Counts the pixels that are set in both masks, which is where this bubble would
                // hide that figure.
                covered += bubbles[bubble][pixel] && figures[figure][pixel] ? 1 : 0;
            }
            EXPECT_EQ(covered, 0) << "pixels of model " << characters[figure]->getTag() << " under the bubble of model "
                                  << characters[bubble]->getTag();
        }
    }
}

// Every place of every plan lies on her bare back, whichever stone comes to it and whichever of the two mats she lies
// on: each pixel that a place changes is one that her back shows, not her towel, an arm, her hair or the mat.
TEST_P(SpaRoadTest, EveryStonePlaceOfEveryPlanLiesOnHerBack) {
    constexpr const char* kPlans[] = {"plana", "planb", "planc"};
    for (const int mat : {0, 1}) {
        // Each mat needs a terrace built anew, since the mat is chosen while building and the
        // treatment then takes it over.
        gotoScene(GameNumber::SpaSelect);
        awaitPlay();
        buildTerrace(mat);
        startTreatment(kStones);
        KXLayerJson& layout = *scene()->getSceneJson();
        SCOPED_TRACE(dynamic_cast<KXSprite&>(node("cushion")).getSpriteFileName());
        // A finger held on a stone in the tray keeps the hint's finger away.
        touchDown(dynamic_cast<P008_Stone&>(*scene()).getPlacedStones().front()->getWorldPosition());
        wait(0.2f);
        // All three plans are hidden first, so that the bed in the base picture is free of places.
        // Each plan is then shown by itself.
        for (const char* plan : kPlans) layout.getSubNode(plan)->setVisible(false);
        const RefPtr<Image> bed = screenshot();
        const std::vector<bool> back = bareBackIn(*bed);

        const auto width = static_cast<size_t>(bed->getWidth());
        const View& view = Director::instance().getView();
        for (const char* name : kPlans) {
            Node& plan = *layout.getSubNode(name);
            std::vector<Node*> marks;
            for (Node* child : plan.getChildren()) {
                // The children named after the plan mark its places, such as names that begin with
                // "plana" under "plana".
                if (child->getName().starts_with(name)) {
                    marks.push_back(child);
                } else {
                    child->setVisible(false);  // The places of this visit's plan.
                }
            }
            ASSERT_FALSE(marks.empty()) << name;
            plan.setVisible(true);
            for (int picture = 1; picture <= P008_Stone::kStoneCount; ++picture) {
                std::vector<KXSprite*> places;
                // The stone is laid on all marks of the plan at once, so one screenshot per stone
                // picture is enough for the whole plan.
                for (Node* mark : marks) {
                    KXSprite* place = KXSprite::create(format("game/03_minigame/p008/stone/%03d_s.png", picture), true);
                    ASSERT_NE(place, nullptr);
                    // The mark's position is relative to the plan, so the new sprite must become a
                    // child of the same plan to lie on the mark.
                    place->setPosition(mark->getPosition());
                    plan.addChild(place);
                    places.push_back(place);
                }
                const std::vector<bool> laid = changedPixels(*screenshot(), *bed);
                std::vector<int> off(marks.size());
                for (size_t pixel = 0; pixel < laid.size(); ++pixel) {
                    // Only pixels that a stone changed outside the back are of interest.
                    if (!laid[pixel] || back[pixel]) continue;
                    // The flags run row by row: in a picture 1024 wide, flag 2050 is row 2, column
                    // 2.
                    const size_t row = pixel / width;
                    const Vec2 at(static_cast<float>(pixel % width), static_cast<float>(row));
                    // One picture shows all the stones, so a stray pixel is charged to the nearest
                    // mark. Distances are measured in picture pixels, which is why the marks go
                    // through pointToPixel first.
                    const auto nearest = std::ranges::min_element(marks, {}, [&](Node* mark) {
                        return view.pointToPixel(mark->getWorldPosition()).distance(at);
                    });
                    ++off[nearest - marks.begin()];
                }
                for (size_t mark = 0; mark < marks.size(); ++mark) {
                    EXPECT_EQ(off[mark], 0)
                        << "pixels of " << marks[mark]->getName() << " with stone " << picture << " off her back";
                }
                // The stones must go before the next picture is laid, or they would count among
                // its changed pixels.
                for (KXSprite* place : places) place->removeFromParent();
            }
            // Hidden again, so that the next plan is compared with the same bare bed.
            plan.setVisible(false);
        }
        // Lets go of the stone held since before the base picture; the next mat starts without a
        // finger down.
        touchUp();
    }
}

// A finger anywhere on the middle of a stone in the tray takes that stone, not one beside it or drawn over it: the
// stone's opaque body less a rim, at its centre and at its top, bottom, left and right, where a neighbour lies closest.
TEST_P(SpaRoadTest, ATouchOnTheMiddleOfAStoneInTheTrayTakesThatStone) {
    constexpr int kRim = 5;
    constexpr size_t kFullTray = P008_Stone::kStoneCount;
    for (int visit = 0; visit < 12; ++visit) {  // Until the plan that brings all ten stones comes.
        gotoScene(GameNumber::SpaStone);
        awaitPlay();
        if (dynamic_cast<P008_Stone&>(*scene()).getPlacedStones().size() == kFullTray) break;
    }
    // Fetched only after the last visit, because each gotoScene brings a new scene with stones of
    // its own. If no visit brought the full tray, the next line ends the test.
    const auto& stones = dynamic_cast<P008_Stone&>(*scene()).getPlacedStones();
    ASSERT_EQ(stones.size(), kFullTray);
    wait(1);  // The hand has brought the tray in.
    for (size_t a = 0; a < stones.size(); ++a) {
        for (size_t b = a + 1; b < stones.size(); ++b) {
            EXPECT_FALSE(worldBox(*stones[a]).intersectsRect(worldBox(*stones[b])))
                << stones[a]->getSpriteFileName() << " reaches into " << stones[b]->getSpriteFileName();
        }
    }

    for (KXSprite* stone : stones) {
        const RefPtr<Image> picture = Image::load(stone->getSpriteFileName());
        ASSERT_NE(picture, nullptr) << stone->getSpriteFileName();
        const int width = picture->getWidth();
        const int height = picture->getHeight();
        // True when the whole square of 11 by 11 pixels around the point lies in the picture and
        // is nearly opaque. Column 5 is the first that can pass: from column 4 the square would
        // reach to -1.
        const auto solid = [&](int x, int row) {
            for (int dy = -kRim; dy <= kRim; ++dy) {
                for (int dx = -kRim; dx <= kRim; ++dx) {
                    const int px = x + dx;
                    const int py = row + dy;
                    if (px < 0 || py < 0 || px >= width || py >= height || picture->getPixel(px, py).a < 250) {
                        return false;
                    }
                }
            }
            return true;
        };
        std::vector<Vec2> middle;  // Pixels, rows from the top.
        for (int row = 0; row < height; ++row) {
            for (int x = 0; x < width; ++x) {
                if (solid(x, row)) middle.emplace_back(static_cast<float>(x), static_cast<float>(row));
            }
        }
        ASSERT_FALSE(middle.empty()) << stone->getSpriteFileName();
        Vec2 centre;
        for (const Vec2 at : middle) centre += at;
        // The mean of all inner pixels. In a bent shape it could fall outside the stone, so the
        // touch goes to the inner pixel nearest to it.
        centre = centre / static_cast<float>(middle.size());
        // In order: the centre, then the topmost and the lowest inner pixel, then the leftmost and
        // the rightmost. Rows count downwards, so the smallest y is the top.
        const std::vector<Vec2> touches = {
            *std::ranges::min_element(middle, {}, [&](Vec2 at) { return at.distance(centre); }),
            *std::ranges::min_element(middle, {}, &Vec2::y), *std::ranges::max_element(middle, {}, &Vec2::y),
            *std::ranges::min_element(middle, {}, &Vec2::x), *std::ranges::max_element(middle, {}, &Vec2::x)};

        const Size size = stone->getContentSize();
        for (const Vec2 pixel : touches) {
            // Aims at the middle of the pixel, scales from picture to node and turns the rows
            // over, as a node's y counts upwards. With 100 rows on a node 50 high, row 0 gives
            // 49.75 and row 99 gives 0.25.
            const Vec2 inNode((pixel.x + 0.5f) * size.width / static_cast<float>(width),
                              size.height - (pixel.y + 0.5f) * size.height / static_cast<float>(height));
            const Vec2 at = stone->convertToWorldSpace(inNode);
            touchDown(at);
            // A stone in the hand is disabled, which tells which one was taken. This has to be
            // read while the finger is still down.
            std::vector<std::string> taken;
            for (const KXSprite* other : stones) {
                if (!other->isEnabled()) taken.push_back(other->getSpriteFileName());
            }
            touchUp();
            EXPECT_EQ(taken, std::vector<std::string>{stone->getSpriteFileName()})
                << format("a touch at %.0f,%.0f on ", at.x, at.y) << stone->getSpriteFileName();
            // A stone still on its way back would be disabled and so would count as taken by the
            // next touch.
            await("the stone back in the tray",
                  [&] { return std::ranges::all_of(stones, [](const KXSprite* any) { return any->isEnabled(); }); });
        }
    }
}

// Once she has come in, the attendant who brings the stones shows whole, from the bow in her hair to the tray's
// handles.
TEST_P(SpaRoadTest, TheAttendantWithTheStonesShowsWholeInTheWindow) {
    constexpr float kMargin = 8;
    gotoScene(GameNumber::SpaStone);
    awaitPlay();
    wait(1);
    auto& hand = dynamic_cast<KXSprite&>(*scene()->getSceneJson()->getSubNode("hand"));
    const RefPtr<Image> picture = Image::load(hand.getSpriteFileName());
    ASSERT_NE(picture, nullptr);
    const Size size = hand.getContentSize();
    // One factor, taken from the height, serves both directions; it relies on the node keeping the
    // picture's proportions.
    const float scale = size.height / static_cast<float>(picture->getHeight());
    Rect drawn;  // What the picture shows, in the world.
    bool any = false;
    for (int row = 0; row < picture->getHeight(); ++row) {
        for (int x = 0; x < picture->getWidth(); ++x) {
            // Every pixel that isn't fully transparent counts, so the picture's empty border
            // doesn't.
            if (picture->getPixel(x, row).a == 0) continue;
            const Vec2 at = hand.convertToWorldSpace(
                {static_cast<float>(x) * scale, size.height - static_cast<float>(row) * scale});
            // The first point starts the box. Joining it to the default Rect instead would stretch
            // the box to the world's origin.
            drawn = any ? drawn.unionWithRect({at, {}}) : Rect{at, {}};
            any = true;
        }
    }
    ASSERT_TRUE(any);
    const Rect window = VisibleRect::getVisibleRect();
    EXPECT_LE(drawn.getMaxY(), window.getMaxY() - kMargin) << "her hair is cut by the window's top";
    EXPECT_GE(drawn.getMinX(), window.getMinX() + kMargin);
    EXPECT_LE(drawn.getMaxX(), window.getMaxX() - kMargin);
}

// Each layer of the sun cream, spread out, lies on her bare back alone: not on her arms, her towel or the mat.
TEST_P(SpaRoadTest, EveryLayerOfTheSunCreamLiesOnHerBack) {
    gotoScene(GameNumber::SpaSunshine);
    spreadCream();
    wait(8);
    KXLayerJson& layout = *scene()->getSceneJson();
    layout.getSubNode("hand")->setVisible(false);  // The hint that shows how to rub it in.
    std::vector<KXSprite*> layers;
    // Takes cream001, cream002 and so on until a number is missing, so a gap in the numbering
    // would end the list early. The count below catches that.
    for (int n = 1; KXSprite* layer = layout.getSubSprite(format("cream%03d", n)); ++n) layers.push_back(layer);
    ASSERT_EQ(layers.size(), 3u);
    // All layers are made transparent before the base picture. Each is then shown alone, so that
    // none can hide behind another.
    for (KXSprite* layer : layers) layer->setOpacity(0);
    const RefPtr<Image> bed = screenshot();
    const std::vector<bool> back = bareBackIn(*bed);
    for (KXSprite* layer : layers) {
        layer->setOpacity(255);
        const std::vector<bool> creamed = changedPixels(*screenshot(), *bed);
        layer->setOpacity(0);
        int off = 0;
        for (size_t pixel = 0; pixel < creamed.size(); ++pixel) off += creamed[pixel] && !back[pixel] ? 1 : 0;
        // A layer that doesn't show has no pixel off her back either, so it must first prove to be
        // there.
        EXPECT_GT(std::ranges::count(creamed, true), 20000) << layer->getName() << " shows";
        EXPECT_EQ(off, 0) << "pixels of " << layer->getName() << " off her back";
    }
}

INSTANTIATE_TEST_SUITE_P(Widths, SpaRoadTest, testing::Values(1024, 1363, 1792));

// The count stays at 2 after the second treatment: one alone earns the second star, and Next is
// offered from then on.
TEST_F(SpaPlayTest, OneOrTwoTreatmentsAndThenNextGiveTwoStars) {
    const int starsBefore = Star::getTotalStar();
    enterSpa();
    buildTerrace();
    for (const int treatment : {kStones, kFace}) {
        startTreatment(treatment);
        playTreatment(treatment);
        awaitTerrace();
        EXPECT_EQ(scene()->getProgressStarNum(), 2);
        EXPECT_TRUE(scene()->isNextButtonShown());
    }
    tapNext();
    awaitScene(GameNumber::Hub);
    wait(10);
    EXPECT_EQ(Star::getTotalStar(), starsBefore + 2);
}

TEST_F(SpaPlayTest, EveryMatDecorationAndGuestIsPlacedOnce) {
    constexpr int kMats = 7;
    constexpr int kGuests = 3;  // Tavvy and two guests.
    enterSpa();
    awaitPicker();
    // Collects every mat picture seen so far. Seven mats share three nodes, so a mat laid early
    // may be replaced by a later one, but its file stays in the set.
    std::set<std::string> laid;
    for (int cell = 0; cell < kMats; ++cell) {
        tapCell(cell);
        wait(1);
        for (const char* mat : {"mat001", "mat002", "mat003"}) {
            if (isShown(mat)) laid.insert(dynamic_cast<KXSprite&>(node(mat)).getSpriteFileName());
        }
        EXPECT_THAT(laid, testing::Contains(format("game/03_minigame/p008/mat/%03d.png", cell + 1)));
    }
    tapNext();
    awaitPicker();
    for (int cell = 1; cell <= kDecorationCells; ++cell) {
        // Drops the decorations in a row, 100 apart: cell 1 at x 300, cell 2 at x 400. The number
        // placed must then equal the cell's number, so each drag adds exactly one.
        dragCell(cell, {static_cast<float>(200 + cell * 100), 80});
        wait(1);
        ASSERT_EQ(terrace().getDecorations().size(), static_cast<size_t>(cell));
    }
    tapNext();
    // Two loungers are free, and the picker leaves once they are taken: the first two guests lie down elsewhere.
    awaitPicker();
    for (const int cell : {2, 0}) tapCell(cell);
    wait(4);
    EXPECT_EQ(scene()->getProgressStarNum(), 1);
    EXPECT_EQ(findAll<ModelBase>(scene()->getSceneJson()).size(), static_cast<size_t>(kGuests));
    // Which guest gets the stones and which the cream isn't fixed, so the sum of the two tags is
    // compared, which is the same either way.
    EXPECT_EQ(characterOf(kStones).getTag() + characterOf(kCream).getTag(), kThirdGirlModel + kFirstGirlModel);
}

TEST_F(SpaPlayTest, EitherGuestMayGetEitherTreatment) {
    // The first guest laid down is the girl of the first cell; which game her lounger gets is drawn for each terrace.
    std::set<int> firstGuestGames;
    // Stops as soon as both games have come up, and after eight visits at the latest.
    for (int visit = 0; visit < 8 && firstGuestGames.size() < 2; ++visit) {
        gotoScene(GameNumber::SpaSelect);
        awaitPlay();
        layMats();
        decorate(1);
        awaitPicker();
        tapCell(0);
        wait(1);
        const ModelBase* first = modelOnTerrace(kFirstGirlModel);
        ASSERT_NE(first, nullptr);
        // She must be settled as one who goes along to a treatment before her user tag is read as
        // the game of her lounger.
        ASSERT_TRUE(first->getModelIsMoveScene());
        firstGuestGames.insert(static_cast<int>(first->getUserTag()));
    }
    EXPECT_EQ(firstGuestGames, (std::set<int>{kStones, kCream}));
}

TEST_F(SpaPlayTest, AGuestWhoFlewBackToHerCellAndWasThenTappedOnGoesWithTheTerrace) {
    enterSpa();
    layMats();
    decorate();
    awaitPicker();
    dragCell(0, {60, 700});  // Far from the loungers.
    wait(1);
    // characterOf throws when no one lies on the lounger of that treatment. Both throwing shows
    // that the dragged guest took neither.
    ASSERT_THROW(characterOf(kStones), DriveError);
    ASSERT_THROW(characterOf(kCream), DriveError);
    tapCell(0);
    wait(1);
    ModelBase* laid = modelOnTerrace(kFirstGirlModel);
    ASSERT_NE(laid, nullptr);
    ASSERT_TRUE(laid->getModelIsMoveScene());
    // A weak pointer doesn't keep her alive, and it turns empty when she is destroyed. After
    // goHome the raw pointer must not be used any more.
    const WeakPtr<ModelBase> guest(laid);
    goHome();
    EXPECT_FALSE(guest);
}

TEST_F(SpaPlayTest, ACrowdedTerraceRefusesDecorationsWithoutHanging) {
    enterSpa();
    layMats();
    awaitPicker();
    // Far more taps than there is room for. Reaching the lines below is itself part of the check,
    // as a search for a free spot that never ended would stop the test here.
    for (int tap = 0; tap < 160; ++tap) tapCell(1 + tap % kDecorationCells);
    const size_t placed = terrace().getDecorations().size();
    EXPECT_LE(placed, static_cast<size_t>(P008_Select::kDecorationLimit + 1));
    EXPECT_GT(placed, 10u);
    tapCell(0);  // The remove cell takes one back.
    wait(1);
    EXPECT_EQ(terrace().getDecorations().size(), placed - 1);
}

TEST_F(SpaPlayTest, APlacedDecorationNudgedALittleStaysWhereItWasPut) {
    enterSpa();
    layMats();
    awaitPicker();
    dragCell(1, {500, 60});  // Free deck in front of the loungers.
    wait(1);
    ASSERT_EQ(terrace().getDecorations().size(), 1u);
    Node& decoration = *terrace().getDecorations().front();
    const Vec2 before = decoration.getWorldPosition();
    // First a touch that doesn't move at all, then a small drag. Neither may take the decoration
    // off the deck.
    for (const Vec2 nudge : {Vec2{0, 0}, Vec2{12, 6}}) {
        drag(decoration.getWorldPosition(), decoration.getWorldPosition() + nudge);
        wait(1);
        ASSERT_EQ(terrace().getDecorations().size(), 1u);
    }
    // Only the second nudge moves it, so the distance is the length of (12, 6), about 13.4, give
    // or take 2.
    EXPECT_NEAR(decoration.getWorldPosition().distance(before), Vec2(12, 6).length(), 2);
}

TEST_F(SpaPlayTest, TheTerraceComesBackWithItsDecorationsFixedInPlace) {
    enterSpa();
    buildTerrace();
    startTreatment(kStones);
    playStones();
    awaitTerrace();
    std::vector<KXSprite*> decorations = findAll<KXSprite>(scene()->getSceneJson()->getSubNode("deco_layer"));
    // Sprites that are hidden can't be grabbed, so the drag needs one that shows.
    std::erase_if(decorations, [](KXSprite* sprite) { return !sprite->isVisible(); });
    ASSERT_FALSE(decorations.empty());
    const Vec2 before = decorations.front()->getWorldPosition();
    drag(before, before + Vec2{100, 0});
    wait(1);
    EXPECT_EQ(decorations.front()->getWorldPosition(), before);
}

TEST_F(SpaPlayTest, OnlyTheFirstTapOnAReturnCountsAndNextGoesAway) {
    enterSpa();
    buildTerrace();
    startTreatment(kStones);
    playStones();
    awaitTerrace();
    // Both points are worked out before the first tap, so the second tap doesn't depend on what
    // the first one sets off.
    const Vec2 faceTap = characterOf(kFace).getWorldPosition() + Vec2{0, 250};
    const Vec2 creamTap = characterOf(kCream).getWorldPosition() + Vec2{0, 250};
    tap(faceTap);
    wait(0.5f);
    EXPECT_FALSE(scene()->isNextButtonShown());
    // The second tap comes while the first is already leading away. The scene that follows must
    // still be the face's, not the cream's.
    tap(creamTap);
    awaitScene(GameNumber::SpaFace);
    const auto* command = dynamic_cast<GameSelect*>(GameManager::getInstance()->getFirstCommand());
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->getMatIndex(), 1);
    // Only the stones have been played, so at least one seat must still be marked as not done.
    EXPECT_THAT(command->seatDone, testing::Contains(false));
}

TEST_F(SpaPlayTest, AMaskJarHeldIntoTheBrushStepDrivesNothingWhenLetGo) {
    gotoScene(GameNumber::SpaFace);
    awaitPlay();
    auto& face = dynamic_cast<P008_Face&>(*scene());
    const Vec2 middle = pointOf("faceRect");
    await("the sponge", [&] { return face.getCurrentTool() != nullptr; });
    touchDown(pointOf("clean"));
    // The sponge is rubbed over the face for long enough to finish cleaning, which brings the jar
    // of the mask step.
    slide(middle, 0.5f);
    wait(4);
    touchUp();
    await("the jar", [&] { return face.getToolStep() == P008_Face::ToolStep::Mask && face.getCurrentTool(); });
    // Kept by reference, because getCurrentTool may give another tool once the step changes, and
    // the jar itself is checked at the end.
    KXSprite& jar = *face.getCurrentTool();
    touchDown(jar.getWorldPosition());
    slide(middle, 0.5f);
    // The finger stays down on the jar until the step has changed to the brush; only the letting
    // go afterwards is under test.
    await(
        "the brush", [&] { return face.getToolStep() == P008_Face::ToolStep::Brush; }, 20);
    wait(2);
    touchUp();
    wait(2);
    EXPECT_EQ(jar.getOpacity(), 0);
    EXPECT_FALSE(jar.isEnabled());
    EXPECT_EQ(face.getToolStep(), P008_Face::ToolStep::Brush);
}

/// A treatment's layout with one node that the treatment can't be played without given another name.
struct LackingNode {
    GameNumber scene;
    const char* layout;
    const char* node;
};

TEST_F(SpaPlayTest, ATreatmentWhoseLayoutLacksANodeSaysWhichAndLetsTheChildGoHome) {
    // Inside this test kFace is the path of a layout and hides the treatment of the same name.
    constexpr const char* kFace = "game/json/p008_face.json";
    constexpr const char* kTool = "game/json/p008_tool.json";
    for (const auto& [number, layout, name] : {
             LackingNode{GameNumber::SpaFace, kFace, "faceRect"},
             LackingNode{GameNumber::SpaFace, kFace, "clean"},
             LackingNode{GameNumber::SpaFace, kFace, "water_pos"},
             LackingNode{GameNumber::SpaTool, kTool, "f001"},
             LackingNode{GameNumber::SpaTool, kTool, "f003_s"},
             LackingNode{GameNumber::SpaTool, kTool, "wand"},
         }) {
        SCOPED_TRACE(name);
        std::string bytes = FileSystem::read(assetFolder() + layout);
        const std::string named = format("\"Name\":\"%s\"", name);
        const size_t at = bytes.find(named);
        ASSERT_NE(at, std::string::npos);
        // The name must occur once only, or a second node would still answer to it after the first
        // is renamed.
        ASSERT_EQ(bytes.find(named, at + 1), std::string::npos);
        // Inserts just before the closing quote, so "Name":"wand" becomes "Name":"wand-lost" and
        // the layout stays valid JSON.
        bytes.insert(at + named.size() - 1, "-lost");
        const ScratchFolder overInstallation;  // Found before the real assets.
        overInstallation.write(layout, bytes);
        // Listening starts before the scene is loaded, so messages from loading count too. Folder
        // and log are new in every round, which keeps the counts below to one node.
        const LogCapture log;

        gotoScene(number);
        awaitPlay();
        // Some play on the scene and a few seconds of running give later steps the chance to
        // stumble over the lacking node. The log must still hold a single error after that.
        drag(pointOf("homeButton") + Vec2{300, -300}, VisibleRect::center());
        wait(5);
        EXPECT_EQ(log.count(format("The layout lacks the node \"%s\"", name)), 1);
        EXPECT_THAT(log.errors(), testing::SizeIs(1));
        EXPECT_EQ(sceneNumber(), number);
        goHome();
    }
}

}  // namespace
}  // namespace tavvy::test
