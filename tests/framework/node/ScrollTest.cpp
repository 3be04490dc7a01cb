/*
 * Checks horizontal and vertical scroll boxes: layout, dragging, paging, lazy loading, clicks,
 * refills and moving items. boxOf fills a box and puts it on the stage; swipe drags it and waits
 * until it rests. For these boxes the position is the scroll offset: a row runs from 0 down to 300
 * minus its length, a column from 0 up to its length minus 300. The tests compare that offset, the
 * places of the items and the callbacks.
 */
#include "NodeFixture.h"
#include "engine/nodes/LayerColor.h"
#include "framework/node/scroll/KXScrollLayer.h"

namespace tavvy::test {
namespace {

/// Three items of 100 fit either way.
constexpr Rect kWindow{200, 200, 300, 300};
constexpr Vec2 kMiddle = kWindow.center();

class Scrolling : public NodeFixture {
protected:
    static KXScrollLayer::Items items(int count, float length = 100) {
        KXScrollLayer::Items list;
        for (int i = 0; i < count; ++i) list.push_back(KXScrollItem::create(tile(kMiddle, nullptr), length, length));
        return list;
    }
    template <class Box = KXHScrollLayer>
    static KXScrollLayer* boxOf(int count) {
        KXScrollLayer* box = Box::create();
        box->initWithItems(items(count), kWindow, nullptr, false, kOpaque, kWhite, true);
        return add(box);
    }
    static Node* nodeOf(const KXScrollLayer* box, int index) { return box->getItem(index)->getContentNode(); }

    /// A drag of exactly this many frames, and then time to come to rest.
    void swipe(Vec2 offset, int frames) {
        touchDown(kMiddle);
        // The frames pass before the single move, so their number sets the speed at release.
        step(frames);
        touchMove(kMiddle + offset);
        touchUp();
        wait(0.5f);
    }
};

TEST_F(Scrolling, ItemsAreLaidOutAlongTheAxisAndClipped) {
    KXScrollLayer* row = boxOf(5);
    EXPECT_EQ(nodeOf(row, 1)->getPosition(), (Vec2{350, 350}));
    EXPECT_EQ(row->getMinPosition(), -200);
    EXPECT_EQ(row->getItemScrollPosition(0), -100);
    EXPECT_EQ(pixelAt({490, 350}), kPaper);
    // Item 3 covers 500 to 600, so it is the clip that leaves this point empty.
    EXPECT_EQ(pixelAt({510, 350}), kBackdrop);

    KXScrollLayer* column = KXVScrollLayer::create();
    column->initWithItems(items(5), kWindow, nullptr, false, kOpaque, kWhite, false, false, true, 10, 5);
    // The gaps are 10 between items and 5 at the ends: 500 - 5 - 100 - 10 - 100 = 285. The length
    // is 5 × 100 + 4 × 10 + 2 × 5 = 550, so the offset goes up to 250.
    EXPECT_EQ(nodeOf(column, 1)->getBoundingBox(), (Rect{300, 285, 100, 100}));
    EXPECT_EQ(column->getMaxPosition(), 250);
    EXPECT_EQ(column->getItemScrollPosition(4), 250);
}

TEST_F(Scrolling, SmallRemainderMakesNoPage) {
    KXScrollLayer* box = KXHScrollLayer::create();
    // 612 leaves 12 beyond two windows, which is dropped; 618 leaves 18, which makes a third page.
    for (const auto& [length, pages] : {std::pair{612.f, 2}, {618.f, 3}, {10.f, 0}}) {
        box->initWithItems(items(1, length), kWindow);
        EXPECT_EQ(box->getPageCount(), pages);
    }
}

TEST_F(Scrolling, ReleaseFlingsByTheSpeedOfTheDrag) {
    // 50 points in 5 frames are 600 a second and run on for 100; in 10 frames they are 300 a
    // second and run on for 50; in 15 they are too slow. 29 points in 5 frames are faster than 50
    // in 10 but too short to fling. The drag of 140 stops at the end, 300 - 900 = -600, and the
    // pull past the start springs back to 0.
    const struct {
        float distance;
        int frames;
        float rest;
    } cases[] = {{-50, 5, -150}, {-50, 10, -100}, {-50, 15, -50}, {-50, 30, -50},
                 {-29, 5, -29},  {-140, 1, -600}, {80, 30, 0}};
    KXScrollLayer* box = boxOf(9);
    int stops = 0;
    box->setOnScrollStoped([&](KXScrollLayer*) { ++stops; });
    for (const auto& [distance, frames, rest] : cases) {
        box->setPosition(0, 0);
        swipe({distance, 40}, frames);
        EXPECT_TRUE(isNear(box->getPosition(), {rest, 0})) << distance << " in " << frames;
        EXPECT_EQ(std::exchange(stops, 0), 1);
    }
}

TEST_F(Scrolling, DragPastAnEndIsDampedOrStoppedDead) {
    KXScrollLayer* box = boxOf<KXVScrollLayer>(9);
    touchDown(kMiddle);
    touchMove(kMiddle - Vec2{0, 100});
    touchMove(kMiddle - Vec2{0, 130});
    // The first move starts at the end and counts in full; the second starts beyond it and counts
    // for a third: -100 - 30 / 3 = -110.
    EXPECT_NEAR(box->getPositionY(), -110, 0.01f);
    wait(0.4f);
    touchUp();
    wait(0.3f);

    box->setLimitScroll(true, 0, 20);
    touchDown(kMiddle);
    touchMove(kMiddle - Vec2{0, 100});
    EXPECT_EQ(box->getPositionY(), -20);
    touchUp();
}

TEST_F(Scrolling, PausedBoxResumesATenthOfASecondLater) {
    KXScrollLayer* box = boxOf(9);
    box->pauseScroll();
    box->resumeScroll();
    // The touch begins right after the resume, so the whole swipe is lost although its move comes
    // half a second later.
    swipe({-50, 0}, 30);
    EXPECT_EQ(box->getPositionX(), 0);
    swipe({-50, 0}, 30);
    EXPECT_NEAR(box->getPositionX(), -50, 0.01f);
}

TEST_F(Scrolling, PagesTurnOneAtATimeWithTheirIndicator) {
    KXTrackBar* bar = add(KXTrackBar::create());
    bar->setSpriteFile(picture("dot.png", {10, 10}, kBlue), picture("marker.png", {20, 20}, kRed), 1, 5);
    bar->setPosition(35, 10);
    KXScrollLayer* box = boxOf(9);
    box->pageMode = true;
    box->setPageChangedTrackbar(bar);
    std::vector<std::pair<int, int>> turns;
    box->setOnPageChange([&](Node*, int page, int former) { turns.emplace_back(former, page); });
    EXPECT_EQ(pixelAt({5, 5}), kRed);

    // Speed does not help here: 99 points fall back and 101 turn the page, about a third of the
    // window.
    swipe({-99, 0}, 5);
    EXPECT_EQ(box->getPositionX(), 0);
    swipe({-101, 0}, 5);
    EXPECT_EQ(box->getPositionX(), -300);
    EXPECT_EQ(box->getCurrentPageFirstItem(), box->getItem(3));
    EXPECT_EQ(pixelAt({5, 5}), kBlue);
    EXPECT_EQ(pixelAt({43, 15}), kRed);

    // Page 7 is brought down to the last one, 2, and the page after the last is 0.
    box->showPage(7, false, false);
    box->setIsPageScrollAni(false);
    box->showNextPage();
    EXPECT_THAT(turns, ElementsAre(std::pair{0, 1}, std::pair{1, 2}, std::pair{2, 0}));
}

TEST_F(Scrolling, LazyBoxShowsAndLoadsThreePages) {
    KXScrollLayer::Items list;
    for (int i = 0; i < 6; ++i) list.push_back(KXScrollItem::create(KXSprite::spriteWithoutLoad("tile.png"), 300, 300));
    KXScrollLayer* box = KXVScrollLayer::create();
    box->initWithItems(list, kWindow, nullptr, true);
    add(box)->showPage(3, false, false);
    EXPECT_EQ(box->getPositionY(), 900);

    std::string states;
    for (int i = 0; i < 6; ++i) {
        const auto* sprite = static_cast<KXSprite*>(nodeOf(box, i));
        // S is shown and loaded, l is loaded but hidden, - is not loaded. Pages 0 and 1 were
        // loaded at the start and stay so; page 3 then brings in its neighbours 2 and 4.
        states += sprite->isVisible() && sprite->isSpriteLoaded() ? 'S' : sprite->isSpriteLoaded() ? 'l' : '-';
    }
    EXPECT_EQ(states, "llSSS-");
}

TEST_F(Scrolling, OnlyClicksInsideTheWindowReachAnItem) {
    KXScrollLayer* box = boxOf(5);
    box->selectOnClick = true;
    box->setOnItemClick(note("item"));
    tap({250, 350});
    tap({450, 350});
    tap({550, 350});
    EXPECT_THAT(notes(), ElementsAre("item", "item"));
    EXPECT_EQ(box->getSelectedItem(), 2);
    EXPECT_FALSE(box->getItem(box->getPreSelectedItem())->getContentBase()->isSelected());
}

TEST_F(Scrolling, RefillKeepsListedNodesAndForgetsTheBackground) {
    KXScrollLayer* box = boxOf(4);
    box->setBackground(tile({}, nullptr), 0, 0);
    step();
    box->initWithItems(box->getItems(), kWindow);
    step();
    // The node is listed under a new item and has to survive the clearing of the old ones. The two
    // children counted below are this node and the new background.
    box->initWithItems({KXScrollItem::create(KXBase::convertToKXBase(nodeOf(box, 3)), 100, 100)}, kWindow);
    step();
    box->setBackground(tile({}, nullptr), 0, 0);
    EXPECT_EQ(box->getChildrenCount(), 2);
    EXPECT_EQ(nodeOf(box, 0)->getPosition(), (Vec2{250, 350}));
}

TEST_F(Scrolling, ChildrenBecomeItemsWhoseCellsMeetHalfway) {
    KXScrollLayer* box = add(KXVScrollLayer::create());
    box->setContentSize({120, 200});
    box->setPosition(300, 300);
    Node* low = tile({60, -100}, box);
    Node* high = tile({60, 140}, box);
    Node* plain = LayerColor::create(kRed, 10, 10);
    plain->setPosition(0, 60);
    box->addChild(plain);
    Node* backdrop = Node::create();
    box->getProtectedNode()->addChild(backdrop, 0, KXScrollLayer::kLayoutBackgroundTag);
    box->initWithSubNodes(true);
    box->lockLayerJsonBackground();

    ASSERT_EQ(box->getItemCount(), 2);
    EXPECT_EQ(box->getItem(high)->getCellSize(), (Size{120, 120}));
    // The centres lie 240 apart, so each cell gets 120; the low one adds the 50 down to its own
    // lower edge.
    EXPECT_EQ(box->getItem(low)->getCellSize(), (Size{120, 170}));
    box->showLast(false, false);
    step();
    // The lowest edge, at -150, has to rise to the bottom of the window: 300 + 150 = 450. The
    // locked background stays in the window's middle, (360, 400).
    EXPECT_EQ(box->getPosition(), (Vec2{300, 450}));
    EXPECT_TRUE(isNear(box->convertToWorldSpace(backdrop->getPosition()), {360, 400}));
}

TEST_F(Scrolling, InsertionsAndRemovalsSlideTheItemsBehindThem) {
    KXScrollLayer* box = boxOf(4);
    Node* last = nodeOf(box, 3);
    int done = 0;
    const auto count = [&](KXScrollLayer*) { ++done; };

    const auto added = KXScrollItem::create({"tile.png", "tile.png"}, 0, 350, 1);
    // Indexes are brought into range, so -2 means the front and 9 the end. The tags move on at
    // once, but this node joins the box only after its delay of 0.1 seconds.
    EXPECT_EQ(box->insertItem(-2, added[0], 0.2f, count, 0.1f), (Vec2{250, 350}));
    EXPECT_EQ(box->insertItem(9, added[1], 0.2f, count), (Vec2{750, 350}));
    EXPECT_EQ(last->getTag(), 4);
    EXPECT_FALSE(nodeOf(box, 0)->getParent());
    wait(0.4f);
    EXPECT_EQ(nodeOf(box, 0)->getParent(), box);
    EXPECT_TRUE(isNear(last->getPosition(), {650, 350}));
    EXPECT_EQ(box->getMinPosition(), -300);

    box->showLast(false, false);
    box->removeItem(added[0].get(), 0.2f, true, count);
    box->removeItem(nodeOf(box, 0), 0.2f, false, count);
    // This item is no longer listed, so its callback is not called and the count stays at 2 + 2.
    // The node removed with false remains a child beside the four items, which makes five.
    box->removeItem(added[0].get(), 0.2f, true, count);
    wait(0.6f);
    EXPECT_EQ(done, 4);
    EXPECT_EQ(box->getChildrenCount(), 5);
    EXPECT_TRUE(isNear(box->getItem(last)->getContentBase()->getSavedPosition(), {450, 350}));
    EXPECT_EQ(box->getPositionX(), -100);
}

}  // namespace
}  // namespace tavvy::test
