/*
 * Runs the sale with products painted in three colours, so that a screenshot shows how a guest
 * holds one. openStall paints them and opens the scene, and watchVisit follows one guest from
 * arrival to leaving, noting the time in arrivals and comparing the middles of the colours. Each
 * call takes up one guest's whole visit, so the calls must keep step with the guests.
 */
#include <set>

#include "app/PBase.h"
#include "engine/core/Clock.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"
#include "framework/layout/KXLayerJson.h"
#include "support/GameTest.h"
#include "support/NodeQueries.h"
#include "ui/stars/ShowStar.h"
#include "world/characters/GuestModel.h"
#include "world/sale/SaleProductList.h"

namespace tavvy::test {
namespace {

// Colours that the stall and the cast don't use.
constexpr Color4B kTopLeft{255, 0, 0, 255};
constexpr Color4B kTopRight{0, 255, 0, 255};
constexpr Color4B kBottom{0, 0, 255, 255};

/// The middle of all pixels of this colour in the screen's middle, where a guest stands; y runs up.
Vec2 middleOf(Color4B color, const Image& screen) {
    Vec2 sum;
    int count = 0;
    for (int row = 0; row < screen.getHeight(); row += 2) {
        for (int x = screen.getWidth() / 2 - 120; x < screen.getWidth() / 2 + 120; x += 2) {
            if (screen.getPixel(x, row) != color) continue;
            // Image rows run down from the top, so the height less the row gives a y that runs up.
            sum += Vec2(x, screen.getHeight() - row);
            ++count;
        }
    }
    EXPECT_GT(count, 50);
    return sum / static_cast<float>(count);
}

class SaleTest : public GameTest {
protected:
    void openStall(GameNumber source, int width, int height) {
        launchWithoutGift();
        const RefPtr<Image> picture = Image::blank(width, height);
        for (int row = 0; row < height; ++row) {
            for (int x = 0; x < width; ++x) {
                picture->setPixel(x, row, row > height / 2 ? kBottom : x < width / 2 ? kTopLeft : kTopRight);
            }
        }
        for (int i = 0; i < 6; ++i) products.emplace_back(KXSprite::createWithTexture(Texture::fromImage(picture)));
        // The first product carries the number of the game it came from, which the star show is
        // later expected to give back.
        products.front()->setUserTag(static_cast<float>(source));
        gotoScene(GameNumber::Sale, products);
        awaitPlay();
    }

    static GuestModel* guest() {
        for (GuestModel* model : findAll<GuestModel>()) {
            if (model->getModelNo() != kSisterModel) return model;
        }
        // With no guest there this is null, which lets await use guest itself as its condition.
        return nullptr;
    }

    /// Gives the guest's model number, and notes when the guest came.
    int watchVisit() {
        await("a guest", guest);
        arrivals.push_back(engine::Clock::seconds());
        const int modelNo = guest()->getModelNo();
        wait(5.2f);
        const RefPtr<Image> screen = screenshot();
        const Vec2 left = middleOf(kTopLeft, *screen);
        const Vec2 right = middleOf(kTopRight, *screen);
        // The right half must lie to the right by more than twice the difference in height: a tilt
        // of up to about 26 degrees passes, a mirrored or sideways lolly doesn't.
        EXPECT_GT(right.x - left.x, 2 * std::abs(right.y - left.y)) << "upright and unmirrored, model " << modelNo;
        EXPECT_GT(left.y, middleOf(kBottom, *screen).y);
        await("the guest to leave", [] { return !guest(); });
        return modelNo;
    }

    static GameNumber gameOfStarShow() { return findFirst<ShowStar>()->getNowGameNumber(); }

    SaleProductList products;
    std::vector<double> arrivals;
};

TEST_F(SaleTest, SixGuestsEachHoldTheNextLollyUpright) {
    openStall(GameNumber::LollyDeco, 170, 280);
    EXPECT_EQ(scene()->getProgressStarNum(), 3);
    std::set<int> firstFive;
    for (int i = 0; i < 5; ++i) {
        firstFive.insert(watchVisit());
        EXPECT_FALSE(products[i]->isVisible());
        EXPECT_TRUE(products[i + 1]->isVisible());
    }
    // Five visits that give five different numbers mean that no model came twice.
    EXPECT_EQ(firstFive, (std::set{2, 3, 4, 5, 6}));
    // The sixth visit stands outside the loop, which looks at products[i + 1]; the last index is
    // 5.
    watchVisit();
    for (size_t next = 1; next < arrivals.size(); ++next) {
        EXPECT_NEAR(arrivals[next] - arrivals[next - 1], 14, 0.05) << "between guests " << next << " and " << next + 1;
    }
    EXPECT_FALSE(findFirst<ShowStar>());
    await(
        "the star show", [] { return findFirst<ShowStar>(); }, 1.1f);
    EXPECT_EQ(gameOfStarShow(), GameNumber::LollyDeco);
}

TEST_F(SaleTest, CottonCandyHasItsOwnStallAndAddsNoStarAndNextEndsTheSaleEarly) {
    openStall(GameNumber::CandyDeco, 400, 640);
    watchVisit();
    const KXLayerJson* layout = scene()->getSceneJson();
    EXPECT_TRUE(layout->getSubNode("cotton")->isVisible());
    EXPECT_FALSE(layout->getSubNode("icelolly")->isVisible());
    EXPECT_EQ(layout->getSubNode("c006"), products.back().get());
    EXPECT_EQ(scene()->getProgressStarNum(), 0);

    tapNext();
    await(
        "the star show", [] { return findFirst<ShowStar>(); }, 1.1f);
    EXPECT_EQ(gameOfStarShow(), GameNumber::CandyDeco);
    // The second product is still unsold, so the sale did end before its time.
    EXPECT_TRUE(products[1]->isVisible());
}

}  // namespace
}  // namespace tavvy::test
