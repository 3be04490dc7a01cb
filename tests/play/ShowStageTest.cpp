#include <algorithm>
#include <span>

#include "app/PBase.h"
#include "app/VisibleRect.h"
#include "engine/core/Log.h"
#include "framework/layout/KXSkeletonAnimation.h"
#include "framework/node/KXButton.h"
#include "support/GameTest.h"
#include "ui/picker/ScrollLayer.h"
#include "ui/stars/ProgressBar.h"
#include "world/characters/ModelBase.h"
#include "world/characters/PrincessModel.h"

namespace tavvy::test {
namespace {

using testing::IsEmpty;

struct Stage {
    GameNumber show;
    int guests;
    Size window;
};

/// Each show with all its guests, from 4:3 to 21:9.
constexpr Stage kStages[] = {
    {GameNumber::TailShow, 3, {1024, 768}}, {GameNumber::TailShow, 3, {1363, 768}},
    {GameNumber::TailShow, 3, {1792, 768}}, {GameNumber::FanShow, 6, {1024, 768}},
    {GameNumber::FanShow, 6, {1363, 768}},  {GameNumber::FanShow, 6, {1792, 768}},
};
/// The mermaids take the show's places, which keep every face apart. The fan show's guests come in wherever chance
/// puts them, so only their size keeps Tavvy's face clear.
constexpr auto kPlacedStages = std::span(kStages).first(3);
constexpr auto kFanStages = std::span(kStages).last(3);

/// A face, from the brows' bone: the skull of the rigs, ears left out.
constexpr Rect kFace{-102, -84, 204, 212};
/// How much of the smaller of two faces the other may cover: a cheek behind a curl, no more.
constexpr float kFaceOverlap = 0.12f;

float scaleInWorld(Node& node) { return node.convertToWorldSpace({1, 0}).distance(node.convertToWorldSpace({0, 0})); }

Rect faceOf(ModelBase& model) {
    KXSkeletonAnimation& body = *model.getSkeleton();
    const float scale = scaleInWorld(body);
    return {body.getBoneWorldPosition("face") + kFace.origin * scale, kFace.size * scale};
}

/// The points of a figure that the furniture must leave in view: its face's corners, its hands and what they hold,
/// its fin.
std::vector<std::pair<std::string, Vec2>> outlineOf(ModelBase& model) {
    const Rect face = faceOf(model);
    std::vector<std::pair<std::string, Vec2>> points = {
        {"the face", {face.getMinX(), face.getMinY()}},
        {"the face", {face.getMaxX(), face.getMaxY()}},
        {"the face", {face.getMinX(), face.getMaxY()}},
        {"the face", {face.getMaxX(), face.getMinY()}},
    };
    for (const char* bone : {"handl", "handr", "fluke", "fan"}) {
        points.emplace_back(bone, model.getSkeleton()->getBoneWorldPosition(bone));
    }
    return points;
}

float area(const Rect& box) { return box.size.width * box.size.height; }

std::string nameOf(const ModelBase& model) {
    return dynamic_cast<const PrincessModel*>(&model) ? "Tavvy" : format("guest %d", model.getModelNo());
}

class ShowStageTest : public GameTest, public testing::WithParamInterface<Stage> {
protected:
    ShowStageTest() : GameTest({.size = GetParam().window}) {}

    static std::vector<ModelBase*> cast() {
        std::vector<ModelBase*> shown = findAll<ModelBase>(scene());
        std::erase_if(shown, [](ModelBase* model) { return !isOnScreen(*model); });
        return shown;
    }

    /// Tavvy and every guest, each brought in by a tap on her cell.
    std::vector<ModelBase*> bringEveryone() {
        launchWithoutGift();
        gotoScene(GetParam().show);
        awaitPlay();
        awaitPicker();
        for (int cell = 0; cell < GetParam().guests; ++cell) {
            tapCell(cell);
            wait(0.6f);
        }
        wait(1.5f);
        return cast();
    }
};

/// Where two figures crowd each other's faces: a face that covers too much of the other, or one of the `limbs` of the
/// figure drawn in front over the eyes and mouth of the one behind, though a cheek may be touched.
std::vector<std::string> crowdedFaces(const std::vector<ModelBase*>& everyone, std::span<const char* const> limbs) {
    std::vector<std::string> crowded;
    for (size_t i = 0; i < everyone.size(); ++i) {
        for (size_t j = i + 1; j < everyone.size(); ++j) {
            const Rect a = faceOf(*everyone[i]);
            const Rect b = faceOf(*everyone[j]);
            const float covered = area(a.intersection(b)) / std::min(area(a), area(b));
            if (covered > kFaceOverlap) {
                crowded.push_back(format("%s and %s: %.0f%%", nameOf(*everyone[i]).c_str(),
                                         nameOf(*everyone[j]).c_str(), covered * 100));
            }
        }
    }
    // Drawn back to front, as the scene draws those of one parent.
    std::vector<ModelBase*> backToFront = everyone;
    std::ranges::stable_sort(backToFront, {}, &Node::getLocalZOrder);
    for (size_t back = 0; back < backToFront.size(); ++back) {
        const Rect face = faceOf(*backToFront[back]);
        const Rect middle{face.origin + Vec2{face.size.width, face.size.height} / 4, face.size / 2};
        for (size_t front = back + 1; front < backToFront.size(); ++front) {
            for (const char* limb : limbs) {
                const Vec2 point = backToFront[front]->getSkeleton()->getBoneWorldPosition(limb);
                if (middle.containsPoint(point)) {
                    crowded.push_back(format("%s's %s over %s", nameOf(*backToFront[front]).c_str(), limb,
                                             nameOf(*backToFront[back]).c_str()));
                }
            }
        }
    }
    return crowded;
}

using PlacedShowTest = ShowStageTest;

// However many mermaids the child brings, and at whatever width, each face shows whole beside the others.
TEST_P(PlacedShowTest, EveryMermaidBroughtInShowsHerFaceClearOfTheOthers) {
    const std::vector<ModelBase*> everyone = bringEveryone();
    ASSERT_EQ(std::ssize(everyone), GetParam().guests + 1);
    constexpr const char* kLimbs[] = {"handl", "handr", "fluke", "k004"};
    EXPECT_THAT(crowdedFaces(everyone, kLimbs), IsEmpty());
}

using FanShowTest = ShowStageTest;

/// The top of the pier's rail behind Tavvy's podium, where the deck ends: the farthest back that a guest stands.
constexpr float kRail = 250;

// A guest comes in anywhere along the front of the deck, right before Tavvy too. Tavvy on her podium is drawn larger
// than any guest, whose head then stays below her face, and a guest taken to the back of the deck keeps hers in view.
TEST_P(FanShowTest, AGuestAnywhereOnTheDeckIsSmallerThanTavvyAndLeavesHerFaceAndHerOwnInView) {
    launchWithoutGift();
    gotoScene(GetParam().show);
    awaitPlay();
    awaitPicker();
    ModelBase& tavvy = *findFirst<PrincessModel>();
    const Rect tavvysFace = faceOf(tavvy);
    const float top = VisibleRect::getVisibleRect().getMaxY();
    constexpr const char* kLimbs[] = {"handl", "handr", "fan"};
    for (int cell = 0; cell < GetParam().guests; ++cell) {
        tapCell(cell);
        wait(1.5f);
        std::vector<ModelBase*> both = cast();
        ASSERT_EQ(both.size(), 2u) << "guest " << cell;
        ModelBase& guest = *both[both[0] == &tavvy ? 1 : 0];
        SCOPED_TRACE(nameOf(guest));

        const Vec2 grip = faceOf(guest).center();
        drag(grip, {tavvy.getWorldPosition().x - guest.getWorldPosition().x + grip.x, grip.y});
        wait(0.5f);
        EXPECT_NEAR(guest.getWorldPosition().x, tavvy.getWorldPosition().x, 2) << "the guest didn't move before Tavvy";
        EXPECT_LT(area(faceOf(guest)), area(tavvysFace)) << "the guest is drawn as large as Tavvy";
        EXPECT_THAT(crowdedFaces(both, kLimbs), IsEmpty());

        const Vec2 again = faceOf(guest).center();
        drag(again, again + Vec2{0, kRail - guest.getWorldPosition().y});
        wait(0.5f);
        EXPECT_NEAR(guest.getWorldPosition().y, kRail, 2) << "the guest didn't go back to the rail";
        EXPECT_LT(faceOf(guest).getMaxY(), top) << "the head runs out of the window at the rail";

        tapCell(cell);
        wait(1);
    }
}

// However many friends the child brings, and at whatever width, each face, hand and fan stays clear of the buttons and
// the picker.
TEST_P(ShowStageTest, EveryGuestBroughtInStaysClearOfTheFurniture) {
    const std::vector<ModelBase*> everyone = bringEveryone();
    ASSERT_EQ(std::ssize(everyone), GetParam().guests + 1);

    PBase& show = *scene();
    std::vector<std::pair<std::string, Node*>> furniture = {{"the home button", show.getHomeButton()},
                                                            {"the camera", show.getPhotoButton()},
                                                            {"the next button", show.getNextButton()},
                                                            {"the star column", show.getProgressBar()},
                                                            {"the effect buttons", show.getParticleButtonLayer()},
                                                            {"the picker", &awaitPicker()}};
    const Rect window = VisibleRect::getVisibleRect();
    std::vector<std::string> hidden;
    for (ModelBase* model : everyone) {
        for (const auto& [part, point] : outlineOf(*model)) {
            const std::string what =
                format("%s's %s at %.0f,%.0f", nameOf(*model).c_str(), part.c_str(), point.x, point.y);
            if (!window.containsPoint(point)) hidden.push_back(what + " is outside the window");
            for (const auto& [name, piece] : furniture) {
                if (piece && isOnScreen(*piece) && worldBox(*piece).containsPoint(point)) {
                    hidden.push_back(what + " is under " + name);
                }
            }
        }
    }
    EXPECT_THAT(hidden, IsEmpty());
}

std::string stageName(const testing::TestParamInfo<Stage>& stage) {
    return format("Scene%dWide%d", static_cast<int>(stage.param.show), static_cast<int>(stage.param.window.width));
}

INSTANTIATE_TEST_SUITE_P(, ShowStageTest, testing::ValuesIn(kStages), stageName);
INSTANTIATE_TEST_SUITE_P(, PlacedShowTest, testing::ValuesIn(kPlacedStages), stageName);
INSTANTIATE_TEST_SUITE_P(, FanShowTest, testing::ValuesIn(kFanStages), stageName);

}  // namespace
}  // namespace tavvy::test
