#include <algorithm>

#include "app/PBase.h"
#include "app/PLoader.h"
#include "app/VisibleRect.h"
#include "engine/core/Log.h"
#include "engine/skeleton/SkeletonNode.h"
#include "framework/node/KXBase.h"
#include "framework/node/KXButton.h"
#include "framework/platform/TRModalDialog.h"
#include "support/GameTest.h"
#include "support/Pictures.h"
#include "support/games/PlayThroughs.h"
#include "ui/picker/ScrollLayer.h"
#include "ui/stars/ProgressBar.h"
#include "ui/stars/Star.h"
#include "world/characters/ModelBase.h"

namespace tavvy::test {
namespace {

using testing::IsEmpty;

/// From 4:3 to 21:9: all of the stage's height shows, and more or less of its sides.
constexpr Size kWindows[] = {{1024, 768}, {1363, 768}, {1792, 768}};
/// A run of bare pixels this long down a side is a band, and no stray dark pixel of a drawing.
constexpr int kBand = 8;

/// Where a run of at least `kBand` pixels down column `x` shows the window's own colour: "x 0, y 120 to 768".
std::vector<std::string> bareBands(const Image& frame, int x) {
    std::vector<std::string> bands;
    int start = 0;
    for (int row = 0; row <= frame.getHeight(); ++row) {
        if (row < frame.getHeight() && frame.getPixel(x, row) == kBackdrop) continue;
        if (row - start >= kBand) bands.push_back(format("x %d, y %d to %d", x, start, row));
        start = row + 1;
    }
    return bands;
}

/// What a scene keeps at the edges of the window over its play, by name.
std::vector<std::pair<std::string, Node*>> furnitureOf(PBase& scene) {
    std::vector<std::pair<std::string, Node*>> furniture = {{"the home button", scene.getHomeButton()},
                                                            {"the camera", scene.getPhotoButton()},
                                                            {"the star counter", scene.getSceneStar()},
                                                            {"the star column", scene.getProgressBar()}};
    for (ScrollLayer* picker : findAll<ScrollLayer>()) furniture.emplace_back("the picker", picker);
    std::erase_if(furniture, [](const auto& piece) { return !piece.second || !isOnScreen(*piece.second); });
    return furniture;
}

float area(const Rect& box) { return box.size.width * box.size.height; }

/// How much a piece of furniture shows: the boxes of its pictures, no more, as a layout's own box may be as large as
/// the stage, a picker's switch stands out from its panel, and its list shows only the cells within its window.
struct Drawn {
    std::vector<Rect> parts;
    float area = 0;

    explicit Drawn(Node& root) : parts(drawnParts(root)) {
        Rect bounds;
        for (const Rect& part : parts) bounds = bounds.size.width == 0 ? part : bounds.unionWithRect(part);
        area = coveredArea(parts, bounds);
    }
};

bool isWithin(Node& node, const std::vector<Node*>& owners) {
    for (Node* ancestor = &node; ancestor; ancestor = ancestor->getParent()) {
        if (std::ranges::count(owners, ancestor) > 0) return true;
    }
    return false;
}

/// The things on screen that a finger can take or tap, bar the furniture and what it holds, and the dialogs'.
std::vector<Node*> gamePieces(PBase& scene, const std::vector<Node*>& furniture) {
    std::vector<Node*> owners = furniture;
    owners.push_back(scene.getNextButton());
    owners.push_back(scene.getParticleButtonLayer());
    for (TRModalDialog* dialog : findAll<TRModalDialog>()) owners.push_back(dialog);
    const Rect window = VisibleRect::getVisibleRect();
    return findNodes([&](Node& node) {
        const KXBase* base = KXBase::convertToKXBase(&node);
        if (!base || !base->isEnabled() || !(base->isClickAble() || base->isMoveAble()) || !isOnScreen(node)) {
            return false;
        }
        // A ground that takes touches all over, such as a sheet to paint on, is no piece; nor is a figure, whose box is
        // far larger than what it draws.
        const Rect box = worldBox(node);
        return area(box) < area(window) / 4 && !dynamic_cast<SkeletonNode*>(&node) &&
               !dynamic_cast<ModelBase*>(&node) && !isWithin(node, owners);
    });
}

/// Pieces that the furniture covers, or that lie mostly outside the window: "scene 6: "kite" at 200,380 is under the
/// star column".
std::vector<std::string> piecesOutOfReach(GameNumber number, PBase& scene) {
    // Boxes are rough: a corner of one over a corner of another is not yet under it.
    constexpr float kOverlap = 0.25f;
    // The hub's panorama turns under the finger, and brings anything under the star counter and out again.
    // The hunt's animals walk in and out of the window by themselves.
    if (number == GameNumber::Hub || number == GameNumber::AnimalHunt) return {};
    const auto furniture = furnitureOf(scene);
    std::vector<Node*> furnitureNodes;
    for (const auto& [name, node] : furniture) furnitureNodes.push_back(node);
    std::vector<std::string> found;
    const Rect window = VisibleRect::getVisibleRect();
    for (Node* piece : gamePieces(scene, furnitureNodes)) {
        const Rect box = worldBox(*piece);
        const std::string what =
            format("scene %d: \"%s\" from %.0f,%.0f to %.0f,%.0f", static_cast<int>(number), piece->getName().c_str(),
                   box.getMinX(), box.getMinY(), box.getMaxX(), box.getMaxY());
        if (area(box.intersection(window)) < area(box) / 2) {
            found.push_back(what + " lies mostly outside the window");
        }
        for (const auto& [name, node] : furniture) {
            const Drawn over(*node);
            if (coveredArea(over.parts, box) > kOverlap * std::min(area(box), over.area)) {
                found.push_back(what + " is under " + name);
            }
        }
    }
    return found;
}

class WindowShapesTest : public GameTest, public testing::WithParamInterface<Size> {
protected:
    WindowShapesTest() : GameTest({.size = GetParam()}) {}
};

// Once its opening is over, every scene is a whole screen right out to the sides of the window, and what the child
// touches lies within it and clear of the furniture.
TEST_P(WindowShapesTest, EveryScenesOpeningFillsTheWindowAndKeepsItsPiecesClearOfTheFurniture) {
    launchWithoutGift();
    const RefPtr<Image> onTheHub = screenshot();
    std::vector<std::string> bare;
    const auto look = [&bare](GameNumber scene, const Image& frame) {
        for (const int x : {0, frame.getWidth() - 1}) {
            for (const std::string& band : bareBands(frame, x)) {
                bare.push_back(format("scene %d: ", static_cast<int>(scene)) + band);
            }
        }
    };
    look(GameNumber::Hub, *onTheHub);
    std::vector<std::string> outOfReach;
    for (const GameNumber scene : PLoader::getGameNumbers()) {
        gotoScene(scene);
        awaitPlay();
        look(scene, *screenshot());
        std::ranges::move(piecesOutOfReach(scene, *GameDriver::scene()), std::back_inserter(outOfReach));
    }
    EXPECT_THAT(bare, IsEmpty());
    EXPECT_THAT(outOfReach, IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(, WindowShapesTest, testing::ValuesIn(kWindows),
                         [](const auto& window) { return format("Wide%d", static_cast<int>(window.param.width)); });

class WindowShapesInPlayTest : public GameTest, public testing::WithParamInterface<std::tuple<Size, std::string>> {
protected:
    WindowShapesInPlayTest() : GameTest({.size = std::get<0>(GetParam())}) {}
};

// Some pieces come only later in a step, such as a tool after the one before it is used: in the middle of every step
// of a game, too, what the child touches lies within the window and clear of the furniture.
TEST_P(WindowShapesInPlayTest, EveryStepKeepsItsPiecesInTheWindowAndClearOfTheFurniture) {
    launchWithoutGift();
    const PlayThrough& row = playThrough(std::get<1>(GetParam()));
    enterGame(*this, row);
    std::vector<std::string> outOfReach;
    for (const PlayStep& step : row.steps) {
        step.begin(*this);
        for (const std::string& found : piecesOutOfReach(sceneNumber(), *scene())) {
            outOfReach.push_back(std::string(step.name) + ", " + found);
        }
        step.end(*this);
    }
    EXPECT_THAT(outOfReach, IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(, WindowShapesInPlayTest,
                         testing::Combine(testing::ValuesIn(kWindows), testing::ValuesIn(playableGames())),
                         [](const auto& param) {
                             return format("%s_Wide%d", std::get<1>(param.param).c_str(),
                                           static_cast<int>(std::get<0>(param.param).width));
                         });

}  // namespace
}  // namespace tavvy::test
