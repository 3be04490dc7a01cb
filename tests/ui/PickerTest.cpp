/*
 * Drives the item pickers with simulated touches on an empty stage, then checks what they report
 * and where their nodes end up. The fixture's callbacks append words to one shared list, and
 * takeEvents empties it, so an expectation covers only what happened since the list was last
 * taken. Dragging an item out creates an adornment that the fixture watches through a weak
 * pointer, so a test can follow it without keeping it alive. Tests open the picker through show,
 * which wires the callbacks first; the test of the opening motion does without it.
 */
#include "engine/render/Image.h"
#include "support/GameTest.h"
#include "ui/AdornLayer.h"
#include "ui/dialogs/TipDialog.h"
#include "ui/picker/ScrollDoubleLayer.h"
#include "ui/picker/SpecialCells.h"

namespace tavvy::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// The picture of the adornments that the drag-out callback creates.
constexpr char kPicture[] = "game/01_common/starSmall.png";
// Spans x 300 to 500 and y 200 to 400, with its centre at {400, 300}; the drags to {800, 600}
// therefore miss it.
constexpr Rect kTarget{300, 200, 200, 200};

/// A picker on an empty stage, whose callbacks note their names.
struct PickerTest : GameTest {
    // The member initialiser of stage has already run when this body starts, so the scene exists
    // although it is declared further down.
    PickerTest() {
        Director::instance().runWithScene(stage);
        step();
    }

    // Takes a ScrollLayer pointer so that a ScrollDoubleLayer fits too; such a caller keeps its
    // own pointer for the calls that only the derived type has.
    ScrollLayer& show(ScrollLayer* picker, float offset = ScrollLayer::kRestingOffset) {
        const auto note = [this](const char* name) {
            // Copies the name pointer, because the parameter of the outer lambda is gone by the
            // time a touch arrives. The names are literals, so the pointer stays valid.
            return [=, this](Node*, KXTouchEvent*) { events.push_back(name); };
        };
        picker->setSelectScrollItemEvent(note("select"));
        picker->setClickScrollItemEvent(note("click"));
        picker->setFailedSelectItemEvent(note("failed"));
        // Overwrites the watched item on each call; a test that needs an earlier one must copy the
        // pointer first.
        picker->setScrollDragOutInitNodeCallBack([this](Node*, KXTouchEvent*) {
            dragged = AdornLayer::create(kPicture, DragoutType::SpriteAdornment, 1);
            return dragged.get();
        });
        // Decides by the position of the finger, not by the bounds of the dragged item.
        picker->setScrollItemMovingCollisionEvent(
            [](Node*, KXTouchEvent* event) { return kTarget.containsPoint(event->touch->getLocation()); });
        // Runs when a drop is accepted: the item stops following the finger, then goes on the
        // picker's stack, which is what the stack tests count on.
        picker->setScrollItemCollisonEndedEvent([this, picker](Node* cell, KXTouchEvent*) {
            events.push_back("drop");
            auto* object = static_cast<AdornLayer*>(static_cast<ScrollItem*>(cell)->getDragObject());
            object->followNode(nullptr);
            picker->addNodeIntoStack(object);
        });
        stage->addChild(picker);
        picker->show(0, offset);
        // Lets the opening motion finish, so that the cells are at rest when a test looks for
        // them.
        wait(2);
        return *picker;
    }

    std::vector<std::string> takeEvents() { return std::exchange(events, {}); }

    Scene* stage = Scene::create();
    std::vector<std::string> events;
    WeakPtr<AdornLayer> dragged;
};

// Selection is exclusive: tapping cell 1 also clears cell 0.
TEST_F(PickerTest, AClickSelectsOneCellAndTheLastCellCanBeScrolledTo) {
    ScrollLayer& picker = show(ScrollLayer::create("P002_color_"));
    ASSERT_EQ(picker.getItemChildCount(), std::ssize(ScrollItemTemplate::list("P002_color_")));
    tapCell(0);
    tapCell(1);
    EXPECT_THAT(takeEvents(), ElementsAre("select", "click", "select", "click"));
    EXPECT_FALSE(picker.getItemFromIndex(0)->getItemIsSelected());
    EXPECT_TRUE(picker.getItemFromIndex(1)->getItemIsSelected());

    // The last cell can only be reached by dragging the list, and that drag must not count as a
    // click or a selection.
    scrollTo(*picker.getItemFromIndex(picker.getItemChildCount() - 1));
    EXPECT_THAT(takeEvents(), IsEmpty());
}

TEST_F(PickerTest, AnOpeningListNeverRestsWithACellCutAtTheTopOfItsWindow) {
    // Neighbouring cells overlap by a few points, which the frame hides.
    constexpr float kOverlap = 10;
    // Built by hand, since show would wait two seconds and the frames of the opening would go by
    // unchecked.
    auto* picker = ScrollLayer::create("P003_blade_");
    stage->addChild(picker);
    picker->show(0);
    const KXScrollLayer& list = *picker->getScrollBox();
    // A list that fits its window would never scroll, and the checks below would prove nothing.
    ASSERT_GT(list.getMaxPosition(), list.getMinPosition() + kOverlap);
    float last = -1;
    int stillFrames = 0;
    for (int frame = 0; frame < 3 * kFramesPerSecond; ++frame) {
        step();
        // Compares this frame's position with the previous one and stores the new one in the same
        // step. Frames in which the list moved are skipped, as a cell may be cut while it slides.
        if (list.getPositionY() != std::exchange(last, list.getPositionY())) continue;
        ++stillFrames;
        const float top = list.getParent()->convertToWorldSpace({0, list.getScrollRect().getMaxY()}).y;
        for (int index = 0; index < picker->getItemChildCount(); ++index) {
            const Rect cell = worldBox(*picker->getItemFromIndex(index));
            // A cell counts as cut when it reaches more than 10 points both above and below the
            // edge. With the edge at 500, a cell from 450 to 520 fails, while one from 450 to 508
            // passes.
            EXPECT_FALSE(cell.getMaxY() > top + kOverlap && cell.getMinY() < top - kOverlap)
                << "cell " << index << " at frame " << frame;
        }
    }
    // Guards against a loop that passed only because the list hardly ever stood still.
    EXPECT_GT(stillFrames, kFramesPerSecond);
    EXPECT_EQ(list.getPositionY(), list.getMinPosition());
}

TEST_F(PickerTest, ADraggedItemStaysOnItsTargetAndFliesBackFromAnywhereElse) {
    ScrollLayer& picker = show(ScrollLayer::create("P002_color_"));
    dragCell(1, kTarget.center());
    wait(1);
    // The second drag below starts on the same cell, which is selected by now, so it reports no
    // further select.
    EXPECT_THAT(takeEvents(), ElementsAre("select", "drop"));
    EXPECT_TRUE(isNear(dragged->getPosition(), kTarget.center(), 40));
    EXPECT_EQ(picker.getStackTopNode(), dragged.get());

    dragCell(1, {800, 600});
    wait(1);
    EXPECT_THAT(takeEvents(), ElementsAre("failed"));
    // The item has left the scene but is still alive, since the weak pointer can be followed here.
    EXPECT_FALSE(dragged->getParent());
    EXPECT_TRUE(isOnScreen(*picker.getItemFromIndex(1)->getItemIconSprite()));
}

// Takes the screen with and without the item and counts the pixels that differ where item and cell
// overlap. If the picker drew over the item, hiding it would change nothing there.
TEST_F(PickerTest, AnItemJustPulledOutIsSeenOverItsCell) {
    ScrollLayer& picker = show(ScrollLayer::create("P002_color_"));
    ScrollItem& cell = *picker.getItemFromIndex(1);
    const Vec2 start = scrollTo(cell);
    touchDown(start);
    slide(start - Vec2{30, 0}, 0.1f);
    wait(0.5f);
    ASSERT_TRUE(dragged);
    // A finger's width out, the item still lies half over its cell.
    const Rect overCell = worldBox(*dragged).intersection(worldBox(*cell.getItemIconSprite()));
    ASSERT_GT(overCell.size.width * overCell.size.height, 1000);
    const RefPtr<Image> seen = screenshot();
    dragged->setVisible(false);
    const RefPtr<Image> without = screenshot();
    int shown = 0;
    int pixels = 0;
    for (int y = static_cast<int>(overCell.getMinY()); y < static_cast<int>(overCell.getMaxY()); ++y) {
        for (int x = static_cast<int>(overCell.getMinX()); x < static_cast<int>(overCell.getMaxX()); ++x) {
            // World y grows upwards while image rows count from the top: in an image 768 rows
            // high, y = 0 is row 767.
            const int row = seen->getHeight() - 1 - y;
            shown += isNear(seen->getPixel(x, row), without->getPixel(x, row), 24) ? 0 : 1;
            ++pixels;
        }
    }
    // An eighth of the overlap is enough: of 1600 pixels, more than 200 must differ.
    EXPECT_GT(shown, pixels / 8) << "the picker hides the item";
    touchUp();
}

TEST_F(PickerTest, AnItemInTheAirGoesWithItsList) {
    ScrollLayer& picker = show(ScrollLayer::create("P002_color_"));
    touchDown(scrollTo(*picker.getItemFromIndex(0)));
    slide({700, 500}, 0.5f);
    ASSERT_TRUE(dragged && dragged->isRunning());
    // The finger is still down here, so the release that follows reaches a scene without the
    // picker.
    picker.removeFromParent();
    touchUp();
    step();
    EXPECT_EQ(stage->getChildrenCount(), 0);
}

// Once an item has flown back, the picker must let go of it; otherwise removing the picker would
// take the item along from its new parent.
TEST_F(PickerTest, AnItemThatFlewBackAndWasThenPlacedByTheSceneOutlivesTheList) {
    ScrollLayer& picker = show(ScrollLayer::create("P002_color_"));
    dragCell(1, {800, 600});
    wait(1);
    stage->addChild(dragged);
    picker.removeFromParent();
    EXPECT_EQ(stage->getChildrenCount(), 1);
}

TEST_F(PickerTest, AFullStackRefusesDropsUntilOneIsThrownAway) {
    ScrollLayer& picker = show(ScrollLayer::create("P002_color_"));
    picker.setStackMaxNum(1);
    picker.setAutoDealCancel();
    dragCell(0, kTarget.center());
    // Kept apart because the next drag replaces the watched item.
    const WeakPtr<AdornLayer> placed = dragged;
    dragCell(0, kTarget.center());
    tapCell(0);
    // With room for one, the second drop fails even on the target. The last select comes from the
    // tap, which brings no click this time.
    EXPECT_THAT(takeEvents(), ElementsAre("select", "drop", "failed", "select"));

    picker.doEventClickCancelItem(nullptr, nullptr);
    wait(1);
    // Throwing away takes time: the item is still in the scene after one second and gone after
    // three, and only then is its place used again.
    EXPECT_TRUE(placed->isRunning());
    wait(2);
    EXPECT_FALSE(placed->isRunning());
    dragCell(0, kTarget.center());
    EXPECT_THAT(takeEvents(), ElementsAre("select", "drop"));
}

TEST_F(PickerTest, TheSwitchTucksThePanelAwayAndBringsItBack) {
    ScrollLayer& picker = show(ScrollLayer::create("P002_color_"));
    tap(*picker.getSwitchSprite());
    wait(1);
    EXPECT_EQ(picker.getPositionX(), kDesignSize.width + 50);
    tap(*picker.getSwitchSprite());
    wait(1);
    EXPECT_EQ(picker.getPositionX(), kDesignSize.width - 65);

    picker.reInit("P002_belt_", ScrollDragDir::Left, true, true, 0, false, 0, 65);
    // Looks the picker up afresh after reInit instead of going through the old reference.
    EXPECT_EQ(awaitPicker().getItemFromIndex(0)->getScrollItemKey(), "P002_belt_001");
}

TEST_F(PickerTest, ACountedCellRunsOutAndThenExplainsItself) {
    ScrollLayer& picker = show(ScrollLayer::create("P002_color_"));
    // The counted cell must be in place before the first drag, as the plain cell it replaces has
    // no number to run down.
    auto* cell = picker.replaceCell<ScrollNumItem>(0);
    cell->initItemNumberLabel(2);
    dragCell(0, {800, 600});
    dragCell(0, kTarget.center());
    tapCell(0);
    // Starting from two, a missed drag, a drop and a tap leave exactly zero. The next tap reports
    // nothing and opens the dialog instead.
    EXPECT_EQ(cell->getItemNum(), 0);
    takeEvents();
    tapCell(0);
    EXPECT_THAT(takeEvents(), IsEmpty());
    EXPECT_TRUE(findFirst<TipDialog>());
}

TEST_F(PickerTest, ACategoryOpensItsListOnceUnlessRefused) {
    // The picker writes into this array, so it must outlive the picker's use of it. Entries 0 to 3
    // start true and the rest false; at the end 1 and 3 are false while 2 is true.
    bool flags[11] = {true, true, true, true};
    auto* picker = ScrollDoubleLayer::create("P001_left_", 9, flags);
    picker->setCheckClickMenuUsableEvent([](Node* cell, KXTouchEvent*) { return cell->getTag() != 2; });
    picker->setClickMenuScrollItemEvent([this](Node*, KXTouchEvent*) { events.push_back("open"); });
    show(picker, ScrollDoubleLayer::kRestingOffset);
    for (const int category : {1, 1, 2}) {
        tap(scrollTo(*picker->getMenuItem(category)));
        wait(3);
    }
    // Three taps give one opening: the second tap on category 1 does not open it again, and
    // category 2 is refused, which also leaves the selected index at 1.
    EXPECT_THAT(takeEvents(), ElementsAre("open"));
    EXPECT_EQ(picker->getPreSelectMenuIndex(), 1);
    EXPECT_EQ(awaitPicker().getItemFromIndex(0)->getScrollItemKey(), "P001_dress_001");
    EXPECT_THAT(std::span(flags).subspan(1, 3), ElementsAre(false, true, false));
}

}  // namespace
}  // namespace tavvy::test
